// SPDX-License-Identifier: MIT
// dimen-cli new, show and render, run as a program on images and files written here.
#include "support/RunProgram.h"

#include "ImageLib.h"
#include "common/Localized.h"
#include "shared/U16Text.h"
#include "support/TempDir.h"
#include "shared/DibHeader.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <gtest/gtest.h>

#include <cmath>

#include "files_ui/ExportFixture.h"

namespace {

// The three squares as a BMP file, 10000 pixels per metre (100 um a pixel).
std::string WriteSquaresImage(const TempDir& dir)
{
    ImageBlock block = MakeGrayImage(32, 30, ThreeSquares(), 256, 10000);
    const std::string path = dir.File("squares.bmp");
    // A failed save is recorded with EXPECT because gtest's ASSERT macros need a function that
    // returns void. The block is released after the save, which still reads its data.
    EXPECT_TRUE(ImageLib_Save(U16FromUtf8(path).c_str(), block.data, nullptr));
    ReleaseImageBlock(block);
    return path;
}

// Runs show on the file and parses its standard output. A bad exit code or malformed JSON is
// recorded as a failure but does not stop the test. The caller then gets an empty object, whose
// missing keys read as 0 or empty strings.
QJsonObject ShowJson(const std::string& file)
{
    const CliResult r = RunCli({"show", file, "--format", "json"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(r.out), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << r.out;
    return doc.object();
}

// gtest builds a new fixture object for each test, so no test sees the files another one wrote.
class CliMeasurementTest : public ::testing::Test {
protected:
    void SetUp() override { image = WriteSquaresImage(dir); }
    TempDir dir;
    std::string image;
};

TEST_F(CliMeasurementTest, NewBuildsTheChainAsPickingWouldAndShowRebuildsIt)
{
    // Five points go in and three elements come out, because the third point is dropped and the
    // fifth falls on an object the chain already ends with.
    const std::string msf = dir.File("m.msf");
    // (0, 0) lies on no object; (8, 22) on the object picked just before.
    const CliResult made = RunCli({"new", image, "-o", msf, "--chain", "6,8;21,6;0,0;8,21;8,22"});
    ASSERT_EQ(made.exitCode, 0) << made.err;

    const QJsonObject shown = ShowJson(msf);
    const QJsonObject img = shown["image"].toObject();
    EXPECT_EQ(img["width"].toInt(), 32);
    EXPECT_EQ(img["height"].toInt(), 30);
    EXPECT_EQ(img["bit_count"].toInt(), 8);
    EXPECT_EQ(img["x_pels_per_meter"].toInt(), 10000);
    // The new command was given no --gray, so this is the lower bound it uses by default.
    EXPECT_EQ(shown["parameters"].toObject()["gray_min"].toInt(), 180);
    EXPECT_EQ(shown["objects"].toInt(), 3);

    const QJsonArray chains = shown["chains"].toArray();
    // The size is asserted, not just expected, because the next line indexes the first chain.
    ASSERT_EQ(chains.size(), 1);
    const QJsonArray elements = chains[0].toObject()["elements"].toArray();
    ASSERT_EQ(elements.size(), 3);
    // The columns are centre x, centre y, picked x and picked y. The pick (6, 8) lies in the
    // square centred on (7, 7), and both points are kept. The last row holds (8, 21), so the
    // repeated pick at (8, 22) did not replace it.
    const int expected[3][4] = {{7, 7, 6, 8}, {22, 7, 21, 6}, {7, 22, 8, 21}};
    for (int k = 0; k < 3; ++k) {
        const QJsonObject e = elements[k].toObject();
        EXPECT_EQ(e["centre_x"].toInt(), expected[k][0]) << k;
        EXPECT_EQ(e["centre_y"].toInt(), expected[k][1]) << k;
        EXPECT_EQ(e["picked_x"].toInt(), expected[k][2]) << k;
        EXPECT_EQ(e["picked_y"].toInt(), expected[k][3]) << k;
    }
    // 15 pixels at 100 um each; then the diagonal of 15 × 15 pixels; 45 degrees at the middle.
    const QJsonArray segments = chains[0].toObject()["segments"].toArray();
    ASSERT_EQ(segments.size(), 2);
    EXPECT_EQ(segments[0].toObject()["label"].toString(), QStringLiteral("1500.00um"));
    EXPECT_EQ(segments[1].toObject()["label"].toString(), QStringLiteral("2121.32um"));
    // From (22, 7) to (7, 22) is 15 pixels along both axes, so the length is the root of 225 +
    // 225, about 21.2132.
    EXPECT_NEAR(segments[1].toObject()["length_px"].toDouble(), std::sqrt(450.0), 1e-3);
    const QJsonArray angles = chains[0].toObject()["angles"].toArray();
    // An angle needs a segment on both sides, so three elements give one. At (22, 7) the
    // directions are (-15, 0) and (-15, 15), which are 45 degrees apart.
    ASSERT_EQ(angles.size(), 1);
    EXPECT_EQ(angles[0].toObject()["label"].toString(), QStringLiteral("45.000"));
    EXPECT_TRUE(shown["tangents"].toArray().isEmpty());
    EXPECT_NE(made.err.find("0,0"), std::string::npos) << "the dropped point is reported";
}

TEST_F(CliMeasurementTest, TangentRecordsComeBackWithTheirElevenFieldsAndLengths)
{
    const std::string msf = dir.File("t.msf");
    ASSERT_EQ(RunCli({"new", image, "-o", msf, "--tangent", "1,2"}).exitCode, 0);
    const QJsonArray tangents = ShowJson(msf)["tangents"].toArray();
    ASSERT_GE(tangents.size(), 2);
    // Records count rows from the bottom, so y = 7 becomes row 22 in an image of 30 rows.
    const int rowOfCentres = 30 - 1 - 7;  // both squares are centred on image row y = 7
    for (const QJsonValue& v : tangents) {
        const QJsonObject t = v.toObject();
        EXPECT_EQ(t["first_index"].toInt(), 1);
        EXPECT_EQ(t["second_index"].toInt(), 2);
        EXPECT_EQ(t["first_centre_row"].toInt(), rowOfCentres);
        EXPECT_EQ(t["second_centre_row"].toInt(), rowOfCentres);
        // The sum is compared so that the test does not depend on which of the two squares has
        // index 1. Either order gives 29.
        EXPECT_EQ(t["first_centre_x"].toInt() + t["second_centre_x"].toInt(), 7 + 22);
        const double dx = t["second_touch_x"].toInt() - t["first_touch_x"].toInt();
        // Rows count upwards and y downwards, but that flips just the sign of the difference,
        // which hypot ignores.
        const double dy = t["second_touch_row"].toInt() - t["first_touch_row"].toInt();
        const double length = std::hypot(dx, dy);
        EXPECT_NEAR(t["length_px"].toDouble(), length, 1e-3);
        // Dividing by 10000 pixels per metre gives metres, and the factor 1000000 turns them into
        // micrometres. A length of 15 pixels reads 1500.00um.
        EXPECT_EQ(t["label"].toString(), QString::asprintf("%.2fum", length / 10000 * 1000000));
        EXPECT_TRUE(t["outer"].toInt() == 0 || t["outer"].toInt() == 1);
    }
    const CliResult text = RunCli({"show", msf});
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_NE(text.out.find("objects: 3"), std::string::npos) << text.out;
}

TEST_F(CliMeasurementTest, RenderWritesThePictureWithItsDimensionsAtTheImagesSize)
{
    const std::string msf = dir.File("m.msf");
    ASSERT_EQ(RunCli({"new", image, "-o", msf, "--chain", "7,7;22,7"}).exitCode, 0);
    const std::string png = dir.File("out.png");
    // The offscreen platform lets Qt draw on a machine without a display.
    const CliResult r = RunCli({"render", msf, png}, {"QT_QPA_PLATFORM=offscreen"});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    char16_t error[128] = {};
    void* block = ImageLib_Load(U16FromUtf8(png).c_str(), error, 128);
    ASSERT_NE(block, nullptr);
    const auto* bytes = static_cast<const uint8_t*>(block);
    const DibHeader h = DibHeader::Read(bytes);
    EXPECT_EQ(h.width, 32);
    EXPECT_EQ(h.height, 30);
    EXPECT_EQ(h.bitCount, 24);
    // Rows are padded to a multiple of four bytes. Here 32 pixels of 3 bytes make 96, so no
    // padding is added.
    const int64_t stride = DibStride(24, 32);
    // Takes y from the top although the rows are stored from the bottom up, after a 40-byte
    // header. Pixel (15, 7) starts at 40 + 22 × 96 + 45 = 2197. The bytes come as blue, green,
    // red, so {0, 0, 255} is red.
    auto pixel = [&](int x, int y) {
        const uint8_t* p = bytes + 40 + (30 - 1 - y) * stride + 3 * x;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(pixel(15, 7), (std::array<int, 3>{0, 0, 255})) << "the segment in red";
    EXPECT_EQ(pixel(7, 22), (std::array<int, 3>{255, 255, 255})) << "the square away from the chain";
    EXPECT_EQ(pixel(28, 26), (std::array<int, 3>{0, 0, 0}));
    // The loaded block is freed last, since the header pointer and the pixel lambda read straight
    // from it.
    std::free(block);
}

TEST_F(CliMeasurementTest, RefusedOrMissingFilesExitWithOneAndThePlugInsText)
{
    const std::string msf = dir.File("m.msf");
    ASSERT_EQ(RunCli({"new", image, "-o", msf}).exitCode, 0);
    std::vector<uint8_t> bytes = ReadAllBytes(msf);
    // One byte of a file that was valid is changed, so the refusal can be put down to the
    // signature.
    bytes[38] = 'x';  // the signature's zero byte
    WriteAllBytes(dir.File("bad.msf"), bytes);
    // The expected texts are looked up through the localization functions, so the test does not
    // repeat their wording.
    const std::string badFormat = Utf8FromU16(LocalText(u"ids_dimen_badformat"));
    const std::string missing = dir.File("absent.msf");
    const std::string openFail = Utf8FromU16(LocalFormat(u"ids_dimen_openfail", {U16FromUtf8(missing)}));

    struct Case {
        std::vector<std::string> args;
        std::string text;
    };
    // The broken and the absent file go through both show and render, which must report the same
    // text. The last two cases fail in new, one on its input and one on its output folder.
    const Case cases[] = {
        {{"show", dir.File("bad.msf")}, badFormat},
        {{"render", dir.File("bad.msf"), dir.File("o.png")}, badFormat},
        {{"show", missing}, openFail},
        {{"render", missing, dir.File("o.png")}, openFail},
        {{"new", dir.File("absent.bmp"), "-o", dir.File("n.msf")}, "absent.bmp"},
        {{"new", image, "-o", dir.File("no-folder/n.msf")},
         Utf8FromU16(LocalFormat(u"ids_dimen_writefail",
                                 {U16FromUtf8(dir.File("no-folder/n.msf")), u"No such file or directory"}))},
    };
    for (const Case& c : cases) {
        const CliResult r = RunCli(c.args, {"QT_QPA_PLATFORM=offscreen"});
        EXPECT_EQ(r.exitCode, 1) << c.args[0] << " " << c.args[1];
        EXPECT_NE(r.err.find(c.text), std::string::npos) << r.err;
    }
    // Both render cases name o.png, and neither may leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.File("o.png")));
}

TEST_F(CliMeasurementTest, UsageErrorsExitWithTwo)
{
    const std::string msf = dir.File("m.msf");
    ASSERT_EQ(RunCli({"new", image, "-o", msf}).exitCode, 0);
    // The measurement file and the image are valid, so the arguments alone cause the failures. In
    // "1,2;x" one malformed point spoils the whole list. The pair "0,3" is well formed, but the
    // three objects have indices 0 to 2.
    const std::vector<std::vector<std::string>> cases = {
        {"show"},
        {"show", msf, msf},
        {"show", msf, "--format", "xml"},
        {"show", msf, "--bogus"},
        {"render", msf},
        {"render", msf, dir.File("out.gif")},
        {"render", msf, dir.File("no-extension")},
        {"new", image},
        {"new", "-o", dir.File("n.msf")},
        {"new", image, "-o", dir.File("n.msf"), "--chain", "1,2;x"},
        {"new", image, "-o", dir.File("n.msf"), "--tangent", "0"},
        {"new", image, "-o", dir.File("n.msf"), "--tangent", "0,3"},
        {"new", image, "-o", dir.File("n.msf"), "--gray", "abc"},
    };
    for (const auto& args : cases) {
        const CliResult r = RunCli(args);
        std::string line;
        for (const std::string& a : args) line += a + " ";
        EXPECT_EQ(r.exitCode, 2) << line << "\n" << r.err;
        EXPECT_FALSE(r.err.empty()) << line;
    }
    // Four of the cases above that name n.msf also have a valid image, so this shows that bad
    // options are refused before the output is written.
    EXPECT_FALSE(std::filesystem::exists(dir.File("n.msf")));
}

}  // namespace
