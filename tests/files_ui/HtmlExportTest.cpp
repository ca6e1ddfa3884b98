// SPDX-License-Identifier: MIT
#include "support/QtApplication.h"

#include <gtest/gtest.h>

#include "common/Localized.h"
#include "common/QtConvert.h"
#include "files/HtmlExport.h"
#include "files/ImageExport.h"
#include "support/TempDir.h"
#include "support/ScriptedPrompt.h"

#include <QtCore/QFile>
#include <QtCore/QXmlStreamReader>

#include <cstring>
#include <filesystem>

#include "ExportFixture.h"

namespace {

// Runs the HTML export command in a real frame, with file dialogs and questions answered by a
// script, and checks what ends up in a temporary folder. A test shows an image, queues the file
// name and any answer in `prompt`, runs the command, then looks at the recorded requests and
// messages and at the folder. A full export leaves two files there: the template copied under the
// chosen name, and the rendered view as dimen.png. The tests at the end need no frame and check
// the template folder, the template's markup and its copy in the build. TEST_SOURCE_DIR and
// TEST_BINARY_DIR must be set in the environment.
[[maybe_unused]] const bool g_qt = UseQtApplication();

std::string SourceTemplate() { return std::string(std::getenv("TEST_SOURCE_DIR")) + "/plugin/files/dimen.htm"; }

class HtmlExportTest : public ExportFrameFixture {
protected:
    void SetUp() override
    {
        ExportFrameFixture::SetUp();
        // Exports copy the template from the source tree unless a test names another folder after
        // this.
        SetTemplateFolder(QString::fromStdString(std::string(std::getenv("TEST_SOURCE_DIR")) + "/plugin/files"));
    }
    void TearDown() override
    {
        // The template folder is set through a free function and not held by the fixture, so it is
        // cleared here to keep one test's folder out of the next.
        SetTemplateFolder(QString());
        ExportFrameFixture::TearDown();
    }
    QString File(const char* name) const { return QString::fromStdString(dir.File(name)); }
    // The picture of an export, as the codec library reads it back.
    std::vector<uint8_t> Picture(const std::string& path)
    {
        const std::u16string path16 = ToU16(QString::fromStdString(path));
        char16_t error[128] = {};
        void* block = ImageLib_Load(path16.c_str(), error, 128);
        // An unreadable or absent picture gives an empty vector, which the callers' size checks
        // and comparisons then report.
        if (!block) return {};
        const DibHeader h = DibHeader::Read(static_cast<uint8_t*>(block));
        // Header and pixels without a colour table, which fits the 24-bit pictures an export
        // writes. For 32 × 30 a row is 96 bytes, so the length is 40 + 96 * 30 = 2920.
        const size_t length = 40 + static_cast<size_t>(DibStride(h.bitCount, h.width) * h.height);
        std::vector<uint8_t> bytes(static_cast<uint8_t*>(block), static_cast<uint8_t*>(block) + length);
        std::free(block);
        return bytes;
    }

    // The folder and the prompt outlive the frame, because TearDown deletes the frame before the
    // fixture's members are destroyed.
    TempDir dir;
    ScriptedPrompt prompt;
};

TEST_F(HtmlExportTest, WritesTheTemplateUnderTheChosenNameAndThePictureBesideIt)
{
    Show(MakeGrayImage(32, 30, ThreeSquares()));
    document.dimensions.chains = {{ChainElement{7, 7, 7, 7}, ChainElement{22, 7, 22, 7}}};
    // The page exists beforehand, so the test also covers replacing one.
    WriteAllBytes(dir.File("report.html"), {'o', 'l', 'd'});
    prompt.files = {File("report.html")};
    ASSERT_TRUE(frame->RunCommand(kCmdExportHtml));

    ASSERT_EQ(prompt.fileRequests.size(), 1u);
    const Prompt::FileRequest& r = prompt.fileRequests[0];
    EXPECT_TRUE(r.save);
    EXPECT_TRUE(r.confirmOverwrite);
    EXPECT_EQ(r.defaultSuffix, QStringLiteral("htm"));
    EXPECT_EQ(r.filter, QStringLiteral("HTML Files (*.htm *.html);;All Files (*)"));
    EXPECT_EQ(r.caption, QStringLiteral("Export HTML Page"));
    // No message although report.html existed: the question about the page is left to the file
    // dialog through confirmOverwrite, and dimen.png is new here.
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_EQ(ReadAllBytes(dir.File("report.html")), ReadAllBytes(SourceTemplate())) << "replaced by the template";
    const std::vector<uint8_t> picture = Picture(dir.File("dimen.png"));
    ASSERT_GE(picture.size(), 40u);
    const DibHeader h = DibHeader::Read(picture.data());
    EXPECT_EQ(h.width, 32);
    EXPECT_EQ(h.height, 30);
    EXPECT_EQ(h.bitCount, 24);
    // The page and dimen.png, with no temporary file left over.
    EXPECT_EQ(dir.EntryCount(), 2u);
}

TEST_F(HtmlExportTest, TwoExportsIntoOneFolderShareTheLaterPicture)
{
    Show(MakeGrayImage(32, 30, ThreeSquares()));
    prompt.files = {File("first.htm")};
    ASSERT_TRUE(frame->RunCommand(kCmdExportHtml));
    const std::vector<uint8_t> plain = Picture(dir.File("dimen.png"));

    // The first export had no chain; this one runs down the left side from (7, 7) to (7, 22), so
    // the two pictures must differ.
    document.dimensions.chains = {{ChainElement{7, 7, 7, 7}, ChainElement{7, 22, 7, 22}}};
    prompt.files = {File("second.htm")};
    prompt.answers = {Prompt::AnswerYes};
    ASSERT_TRUE(frame->RunCommand(kCmdExportHtml));
    ASSERT_EQ(prompt.messages.size(), 1u) << "the first page's picture is replaced only after a question";
    // Cleared so that the last check speaks for the reference rendering alone.
    prompt.messages.clear();
    const QString reference = File("reference.png");
    // Renders the same view straight to a file, which gives the pixels that the shared picture
    // must have.
    ASSERT_TRUE(RenderAndSave(View(), &reference));

    EXPECT_TRUE(std::filesystem::exists(dir.File("first.htm")));
    EXPECT_TRUE(std::filesystem::exists(dir.File("second.htm")));
    EXPECT_EQ(dir.EntryCount(), 4u) << "two pages, one dimen.png and the reference";
    const std::vector<uint8_t> shared = Picture(dir.File("dimen.png"));
    EXPECT_EQ(shared, Picture(dir.File("reference.png")));
    EXPECT_NE(shared, plain) << "the second export drew its chain";
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(HtmlExportTest, AnExistingPictureIsReplacedOnlyAfterTheQuestionOfThePage)
{
    Show(MakeGrayImage(32, 30, ThreeSquares()));
    const std::vector<uint8_t> old = {'o', 'l', 'd'};
    // No has to come first: after a Yes the page would already exist, and its absence could no
    // longer show that No wrote nothing.
    for (const int answer : {Prompt::AnswerNo, Prompt::AnswerYes}) {
        const bool yes = answer == Prompt::AnswerYes;
        WriteAllBytes(dir.File("dimen.png"), old);
        prompt.messages.clear();
        prompt.answers = {answer};
        prompt.files = {File("page.htm")};
        // The result says that the command ran, not that it wrote something; it is true for the
        // answer No as well.
        ASSERT_TRUE(frame->RunCommand(kCmdExportHtml));

        ASSERT_EQ(prompt.messages.size(), 1u);
        EXPECT_EQ(prompt.messages[0].text,
                  ToQString(LocalFormat(u"ids_halvaro_savedlg_replace", {ToU16(File("dimen.png"))})));
        EXPECT_EQ(prompt.messages[0].icon, Prompt::Warning);
        EXPECT_EQ(prompt.messages[0].buttons, Prompt::YesNo);
        EXPECT_EQ(ReadAllBytes(dir.File("dimen.png")) == old, !yes) << "answer " << answer;
        EXPECT_EQ(std::filesystem::exists(dir.File("page.htm")), yes) << "No writes nothing at all";
    }
    EXPECT_EQ(Picture(dir.File("dimen.png")).size(), 40u + 32u * 3u * 30u);
}

TEST_F(HtmlExportTest, WithoutImageThePageIsCopiedAndThePictureReportedMissing)
{
    prompt.files = {File("page.htm")};
    ASSERT_TRUE(frame->RunCommand(kCmdExportHtml)) << "always enabled";
    // A picture that can't be made doesn't hold back the page, which is copied all the same.
    EXPECT_TRUE(std::filesystem::exists(dir.File("page.htm")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("dimen.png")));
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, ToQString(LocalText(u"ids_dimen_pngfail")));
    EXPECT_EQ(prompt.messages[0].icon, Prompt::Error);
}

TEST_F(HtmlExportTest, MissingTemplateShowsTheSystemsReasonAndWritesNothing)
{
    Show(MakeGrayImage(32, 30, ThreeSquares()));
    SetTemplateFolder(QString::fromStdString(dir.File("no-template-here")));
    prompt.files = {File("page.htm")};
    ASSERT_TRUE(frame->RunCommand(kCmdExportHtml));
    ASSERT_EQ(prompt.messages.size(), 1u);
    // strerror gives text in the system's 8-bit encoding, hence the conversion before it is
    // compared with the message.
    const std::u16string reason = ToU16(QString::fromLocal8Bit(std::strerror(ENOENT)));
    EXPECT_EQ(prompt.messages[0].text,
              ToQString(LocalFormat(u"ids_dimen_copyfail", {ToU16(File("page.htm")), reason})));
    EXPECT_EQ(prompt.messages[0].icon, Prompt::Error);
    // Once the page can't be copied, no picture is written either.
    EXPECT_EQ(dir.EntryCount(), 0u);
}

TEST_F(HtmlExportTest, CancelledDialogWritesNothing)
{
    Show(MakeGrayImage(32, 30, ThreeSquares()));
    // No file name is queued, which the scripted prompt treats as a cancelled dialog.
    ASSERT_TRUE(frame->RunCommand(kCmdExportHtml));
    EXPECT_EQ(prompt.fileRequests.size(), 1u);
    EXPECT_EQ(dir.EntryCount(), 0u);
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(HtmlExportTest, ExportingOverTheTemplateItselfKeepsIt)
{
    const std::vector<uint8_t> original = ReadAllBytes(SourceTemplate());
    WriteAllBytes(dir.File("dimen.htm"), original);
    // Source and target are now the same file, so a copy that emptied its target before reading
    // would lose the template.
    SetTemplateFolder(QString::fromStdString(dir.Path()));
    Show(MakeGrayImage(32, 30, ThreeSquares()));
    prompt.files = {File("dimen.htm")};
    ASSERT_TRUE(frame->RunCommand(kCmdExportHtml));
    EXPECT_EQ(ReadAllBytes(dir.File("dimen.htm")), original);
    EXPECT_TRUE(std::filesystem::exists(dir.File("dimen.png")));
    EXPECT_TRUE(prompt.messages.empty());
}

TEST(HtmlTemplateFolder, IsTheFolderOfTheModuleHoldingTheCode)
{
    // With no folder set, TemplateFolder falls back to the folder of the module that holds the
    // code.
    SetTemplateFolder(QString());
    // The code is linked into this test program, in the build's bin folder.
    EXPECT_EQ(TemplateFolder(), QString::fromStdString(std::string(std::getenv("TEST_BINARY_DIR")) + "/bin/"));
}

TEST(HtmlTemplate, IsAWellFormedSelfContainedPageShowingThePicture)
{
    QFile file(QString::fromStdString(SourceTemplate()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The page is read as XML, which is stricter than HTML: an unclosed tag is an error here.
    QXmlStreamReader xml(&file);
    bool hasTitle = false;
    int pictures = 0;
    while (!xml.atEnd()) {
        if (!xml.readNext() || !xml.isStartElement()) continue;
        // readElementText moves on to the closing tag and raises an error if the title holds other
        // elements, which the check after the loop reports.
        if (xml.name() == QLatin1String("title")) hasTitle = !xml.readElementText().trimmed().isEmpty();
        if (xml.name() == QLatin1String("img") && xml.attributes().value("src") == QLatin1String("dimen.png"))
            ++pictures;
        for (const char* linkAttribute : {"src", "href"}) {
            const QString target = xml.attributes().value(QLatin1String(linkAttribute)).toString();
            // A colon would mean a scheme such as https: or data:, and a leading // another host.
            // A missing attribute reads as empty and passes.
            EXPECT_FALSE(target.contains(u':') || target.startsWith(QStringLiteral("//")))
                << "external resource " << target.toStdString();
        }
        EXPECT_NE(xml.name(), QLatin1String("link")) << "no linked style sheets";
        EXPECT_NE(xml.name(), QLatin1String("script"));
    }
    // atEnd is also true after a parse error, so leaving the loop doesn't yet prove that the whole
    // page was read.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line " << xml.lineNumber();
    EXPECT_TRUE(hasTitle);
    EXPECT_EQ(pictures, 1);
}

TEST(HtmlTemplate, TheBuildPutsItBesideThePlugIn)
{
    const std::string built = std::string(std::getenv("TEST_BINARY_DIR")) + "/lib/dimen.htm";
    EXPECT_TRUE(std::filesystem::exists(std::string(std::getenv("TEST_BINARY_DIR")) + "/lib/libdimen.so"));
    // The template is looked up beside the module, so the build's copy has to lie next to the
    // library and match the source byte for byte.
    EXPECT_EQ(ReadAllBytes(built), ReadAllBytes(SourceTemplate()));
}

}  // namespace
