// SPDX-License-Identifier: MIT
#include "support/QtApplication.h"

#include <gtest/gtest.h>

#include "common/Localized.h"
#include "common/QtConvert.h"
#include "files/ImageExport.h"
#include "support/TempDir.h"
#include "support/ScriptedPrompt.h"

#include <QtWidgets/QLabel>

#include <filesystem>

#include "ExportFixture.h"
#include "ScriptedSaveDialog.h"

namespace {

// Runs the image export and Save As commands in a real frame, with a scripted save dialog, and
// checks the written files by loading them back. Export draws the dimensions into a 24-bit picture
// of the image's size and leaves the view's path alone; Save As writes the plain image and, when
// it succeeds, makes the chosen file the view's path. A test queues its choices in `saveDialog`
// before it runs a command. Each dialog takes the next one, and a dialog with none left counts as
// cancelled. Failures show up as messages in `prompt`.
[[maybe_unused]] const bool g_qt = UseQtApplication();

// An image file read back through the codec library.
struct LoadedImage {
    DibHeader header;
    std::vector<uint8_t> bytes;
};
LoadedImage Load(const std::string& path)
{
    char16_t error[256] = {};
    const std::u16string path16 = ToU16(QString::fromStdString(path));
    void* block = ImageLib_Load(path16.c_str(), error, 256);
    if (!block) {
        // ASSERT macros work only in functions returning void, so a failed load is recorded this
        // way and an empty image returned.
        ADD_FAILURE() << "can't load " << path << ": " << QString::fromUtf16(error).toStdString();
        return {};
    }
    LoadedImage image;
    image.header = DibHeader::Read(static_cast<uint8_t*>(block));
    const int64_t stride = DibStride(image.header.bitCount, image.header.width);
    const auto* bytes = static_cast<uint8_t*>(block);
    const size_t length = 40 + static_cast<size_t>(stride * image.header.height);
    image.bytes.assign(bytes, bytes + length);
    std::free(block);
    return image;
}

class ImageExportTest : public ExportFrameFixture {
protected:
    // A two-segment chain through the centres of the three squares.
    void AddChain()
    {
        // A square of 5 pixels from 5 covers 5 to 9, so its centre is 7; one from 20 covers 20 to
        // 24, with its centre at 22.
        document.dimensions.chains = {
            {ChainElement{7, 7, 7, 7}, ChainElement{22, 7, 22, 7}, ChainElement{7, 22, 7, 22}}};
    }
    QString File(const char* name) const { return QString::fromStdString(dir.File(name)); }
    // Reads the header afresh from the view's own block at each call, so a change made by a
    // command is seen.
    uint32_t ViewClrUsed() { return DibHeader::Read(View().ViewBlock().data).clrUsed; }

    TempDir dir;
    ScriptedPrompt prompt;
    ScriptedSaveDialog saveDialog;
};

TEST_F(ImageExportTest, ExportIsEnabledByTheDimensionListsAndSaveAsByTheImage)
{
    EXPECT_FALSE(State(kCmdExportImage).enabled);
    EXPECT_FALSE(State(kCmdSaveAs).enabled);
    Show(MakeGrayImage(32, 30, ThreeSquares()));
    EXPECT_FALSE(State(kCmdExportImage).enabled) << "no dimension yet";
    EXPECT_TRUE(State(kCmdSaveAs).enabled);
    // Plain Save stays disabled even with an image shown.
    EXPECT_FALSE(State(kCmdSave).enabled);
    // The new chain has no elements yet; the command looks at whether the list has an entry, not
    // at what the entry holds.
    document.dimensions.StartChain();
    EXPECT_TRUE(State(kCmdExportImage).enabled) << "an empty chain counts";
}

TEST_F(ImageExportTest, ExportWritesA24BitFileOfTheImagesSizeWhateverTheZoom)
{
    Show(MakeGrayImage(32, 30, ThreeSquares()));
    AddChain();
    // One choice for each of the two exports below, used in this order.
    saveDialog.answers = {ScriptedSaveDialog::Choose(File("zoom1.png"), kImageLibPng),
                          ScriptedSaveDialog::Choose(File("zoom3.png"), kImageLibPng)};
    ASSERT_TRUE(frame->RunCommand(kCmdExportImage));
    View().ZoomIn();
    View().ZoomIn();
    // Makes sure that the view has left 1:1, since otherwise equal files would prove nothing about
    // the zoom.
    ASSERT_NE(View().ZoomNumerator(), View().ZoomDenominator());
    ASSERT_TRUE(frame->RunCommand(kCmdExportImage));

    ASSERT_EQ(saveDialog.requests.size(), 2u);
    EXPECT_TRUE(saveDialog.requests[0].initialName.isEmpty());
    EXPECT_EQ(saveDialog.requests[0].types.size(), 4u) << "the formats that store 24 bits";
    const LoadedImage one = Load(dir.File("zoom1.png"));
    const LoadedImage three = Load(dir.File("zoom3.png"));
    EXPECT_EQ(one.header.width, 32);
    EXPECT_EQ(one.header.height, 30);
    EXPECT_EQ(one.header.bitCount, 24);
    EXPECT_EQ(one.bytes, three.bytes) << "the export doesn't depend on the view's zoom";
    // A pixel of the segment from (7, 7) to (22, 7) in the dimension colour, red by default.
    const int64_t stride = DibStride(24, 32);
    // Rows are stored bottom up, so row 7 from the top is stored row 22. With 96 bytes a row the
    // pixel (15, 7) starts at 40 + 22 * 96 + 45 = 2197, and its bytes are blue, green, red.
    const uint8_t* p = one.bytes.data() + 40 + (30 - 1 - 7) * stride + 3 * 15;
    EXPECT_EQ((std::array<int, 3>{p[0], p[1], p[2]}), (std::array<int, 3>{0, 0, 255}));
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_TRUE(View().ImagePath().isEmpty()) << "the export changes no view state";
}

TEST_F(ImageExportTest, CancelledExportWritesNothing)
{
    Show(MakeGrayImage(32, 30, ThreeSquares()));
    AddChain();
    // No choice is queued, so the dialog opens once and is cancelled.
    ASSERT_TRUE(frame->RunCommand(kCmdExportImage));
    EXPECT_EQ(saveDialog.requests.size(), 1u);
    EXPECT_EQ(dir.EntryCount(), 0u);
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(ImageExportTest, SaveAsOfAn8BitImageLeavesItsHeaderAt256ColoursAndKeepsThePlainImage)
{
    Show(MakeGrayImage(32, 30, ThreeSquares(), /*clrUsed=*/0));
    // In an 8-bit header a colour count of 0 stands for the full 256, so the image is valid as it
    // is.
    AddChain();
    ASSERT_EQ(ViewClrUsed(), 0u);
    saveDialog.answers = {ScriptedSaveDialog::Choose(File("plain.bmp"), kImageLibBmp)};
    ASSERT_TRUE(frame->RunCommand(kCmdSaveAs));
    // Save As writes the count into the header of the view's block itself, not just into the file.
    EXPECT_EQ(ViewClrUsed(), 256u);
    EXPECT_EQ(saveDialog.requests.at(0).types.size(), 4u);
    const LoadedImage saved = Load(dir.File("plain.bmp"));
    EXPECT_EQ(saved.header.width, 32);
    const int64_t stride = DibStride(saved.header.bitCount, 32);
    const size_t bitsOffset = saved.bytes.size() - static_cast<size_t>(stride) * 30;
    const size_t pixel = (saved.header.bitCount == 8) ? 1 : 3;
    // (15, 7) lies on the chain's first segment, but the plain image there is black.
    EXPECT_EQ(saved.bytes.at(bitsOffset + (30 - 1 - 7) * stride + pixel * 15), 0);
    EXPECT_EQ(View().ImagePath(), File("plain.bmp"));
    // Brings the status panes up to date, so that the path pane can be compared with the new path.
    frame->UpdateUserInterface();
    EXPECT_EQ(frame->Pane(kPanePath)->text(), File("plain.bmp"));
}

TEST_F(ImageExportTest, SecondSaveAsOffersTheFirstName)
{
    Show(MakeGrayImage(32, 30, ThreeSquares(), 256));
    saveDialog.answers = {ScriptedSaveDialog::Choose(File("first.tif"), kImageLibTiff)};
    ASSERT_TRUE(frame->RunCommand(kCmdSaveAs));
    ASSERT_TRUE(frame->RunCommand(kCmdSaveAs));  // cancelled
    ASSERT_EQ(saveDialog.requests.size(), 2u);
    EXPECT_TRUE(saveDialog.requests[0].initialName.isEmpty());
    // The dialog is offered the file name alone, without its folder.
    EXPECT_EQ(saveDialog.requests[1].initialName, QStringLiteral("first.tif"));
    EXPECT_EQ(View().ImagePath(), File("first.tif")) << "a cancelled Save As changes nothing";
}

TEST_F(ImageExportTest, RefusedSaveShowsTheLibrarysReasonAndKeepsTheImagePath)
{
    Show(MakeGrayImage(32, 30, ThreeSquares(), 256));
    // A path set beforehand tells an untouched path from one that the refused save cleared.
    View().SetImagePath(File("before.png"));
    // The folder doesn't exist, so the file can't be created.
    const QString target = File("missing-folder/x.png");
    saveDialog.answers = {ScriptedSaveDialog::Choose(target, kImageLibPng)};
    ASSERT_TRUE(frame->RunCommand(kCmdSaveAs));
    ASSERT_EQ(prompt.messages.size(), 1u);
    const QString text = prompt.messages[0].text;
    // Formatted with an empty reason, the message gives the part that doesn't depend on the
    // library. The real message must begin with it and be longer, which shows that a reason
    // follows without fixing its wording.
    const QString withoutReason = ToQString(LocalFormat(u"ids_halvaro_savefilefail1", {ToU16(target), u""}));
    EXPECT_TRUE(text.startsWith(withoutReason) && text.size() > withoutReason.size()) << text.toStdString();
    EXPECT_EQ(prompt.messages[0].icon, Prompt::Warning);
    EXPECT_EQ(View().ImagePath(), File("before.png"));
}

TEST_F(ImageExportTest, RefusedSaveWithoutReasonShowsTheShortText)
{
    // There is no chain here: RenderAndSave is called directly, past the command that needs one to
    // be enabled.
    Show(MakeGrayImage(32, 30, ThreeSquares()));
    const QString target = File("missing-folder/dimen.png");
    EXPECT_FALSE(RenderAndSave(View(), &target));  // no record, so no reason
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, ToQString(LocalFormat(u"ids_halvaro_savefilefail2", {ToU16(target)})));
    EXPECT_EQ(prompt.messages[0].icon, Prompt::Warning);
}

TEST_F(ImageExportTest, PathWithoutAnyDotFailsSilently)
{
    // A dot in a folder name would count too, so the temporary folder's dots are replaced as well:
    // a folder /tmp/a.b would give /tmp/a_b/picture.
    const QString noDot = QString::fromStdString(dir.Path()).replace(u'.', u'_') + QStringLiteral("/picture");
    // create_directories returns false when the folder is already there, so an existing one is
    // accepted too.
    ASSERT_TRUE(std::filesystem::create_directories(std::filesystem::path(noDot.toStdString()).parent_path()) ||
                std::filesystem::exists(std::filesystem::path(noDot.toStdString()).parent_path()));
    Show(MakeGrayImage(32, 30, ThreeSquares()));
    saveDialog.answers = {ScriptedSaveDialog::Choose(noDot, kImageLibPng)};
    // The command reports that it ran although nothing was saved; the checks below show the
    // failure.
    ASSERT_TRUE(frame->RunCommand(kCmdSaveAs));
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_FALSE(std::filesystem::exists(noDot.toStdString()));
    EXPECT_TRUE(View().ImagePath().isEmpty());
    EXPECT_EQ(ViewClrUsed(), 256u) << "the colour count is stated before the path is looked at";
}

TEST_F(ImageExportTest, ChosenFormatAndOptionsReachTheCodecLibrary)
{
    Show(MakeGrayImage(32, 30, ThreeSquares(), 256));
    // A JPEG name saved as the chosen BMP: the record, not the extension, decides.
    saveDialog.answers = {ScriptedSaveDialog::Choose(File("really-a-bitmap.jpg"), kImageLibBmp)};
    ASSERT_TRUE(frame->RunCommand(kCmdSaveAs));
    const std::vector<uint8_t> bytes = ReadAllBytes(dir.File("really-a-bitmap.jpg"));
    ASSERT_GE(bytes.size(), 2u);
    // A BMP file begins with the letters BM, a JPEG file with the bytes FF D8, so two bytes are
    // enough to tell which format was written.
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
}

}  // namespace
