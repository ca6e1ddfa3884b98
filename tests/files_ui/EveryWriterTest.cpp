// SPDX-License-Identifier: MIT
// Every writer of the system keeps one rule for its target: a read-only file
// is refused with its reason, a file's mode is kept, a symbolic link is written
// through (a dangling one gets its target), a pipe is never replaced, and the
// name is the bytes it was given.
#include "support/QtApplication.h"

#include "ImageLib.h"
#include "common/QtConvert.h"
#include "shared/SafeFileWriter.h"
#include "shared/U16Text.h"
#include "files/HtmlExport.h"
#include "files/MeasurementFile.h"
#include "files/SaveTypes.h"
#include "measures/SizeDistribution.h"
#include "support/TempDir.h"
#include "files/MeasurementFixtures.h"
#include "plugin_settings.h"
#include "print/PdfFile.h"
#include "print/PrintConfigFile.h"

// Qt
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[maybe_unused]] const bool g_qt = UseQtApplication();

// A writer of one kind of file: "" when it wrote `path`, else what it reports.
struct Writer {
    const char* name;
    std::string (*write)(const std::string& path);
};

std::string Reason(int reason) { return reason == 0 ? std::string() : WriteFailureText(reason); }
std::string Reason(const WriteResult& r) { return r.result == FileResult::Ok ? std::string() : Reason(r.reason); }

std::string WriteMeasurement(const std::string& path)
{
    ImageBlock block = MakeTestBlock(6, 4);
    const WriteResult r = WriteMeasurementFile(path, block, SegmentationParams{}, {}, {});
    ReleaseImageBlock(block);
    return Reason(r);
}

std::string WritePrintConfig(const std::string& path)
{
    PrintConfig config;
    config.header = u"Report";
    return Reason(WritePrintConfigFile(path, config));
}

std::string WriteImage(const std::string& path)
{
    ImageBlock block = MakeTestBlock(6, 4);
    std::array<uint8_t, kImageLibRecordSize> record{};
    OptionsValue options{};
    iopt_get_default(options.data(), kImageLibPng);
    PackSaveRecord(record.data(), kImageLibPng, options);
    const bool saved = ImageLib_Save(U16FromPath(path).c_str(), block.data, record.data()) != 0;
    ReleaseImageBlock(block);
    return saved ? std::string() : Utf8FromU16(RecordFailureText(record.data()));
}

std::string WriteHtmlPage(const std::string& path)
{
    static TempDir templates;
    const std::string page = templates.File("dimen.htm");
    WriteAllBytes(page, {'<', 'p', '>'});
    return Reason(CopyFileReplacing(QStringFromPath(page), QStringFromPath(path)));
}

std::string WritePdf(const std::string& path)
{
    return Reason(WritePdfFile(
        path, [](QPdfWriter& writer) { writer.setResolution(300); },
        [](QPainter& painter, QPdfWriter&) { painter.drawLine(0, 0, 100, 100); }));
}

std::string WriteSizeChart(const std::string& path)
{
    HistogramChart chart;
    chart.title = QStringLiteral("Sizes");
    int reason = 0;
    return SaveHistogram(chart, QStringFromPath(path), 64, 48, &reason) ? std::string() : Reason(reason);
}

std::string WriteSettings(const std::string& path)
{
    setenv("DIMEN_SETTINGS_FILE", path.c_str(), 1);
    const int written = plugin_setregstring(u"Dimension", u"Header", u"Report");
    unsetenv("DIMEN_SETTINGS_FILE");
    return written == 1 ? std::string() : std::string("not written");
}

const Writer kWriters[] = {
    {"MeasurementFile", WriteMeasurement},
    {"PrintConfiguration", WritePrintConfig},
    {"Image", WriteImage},
    {"HtmlPage", WriteHtmlPage},
    {"Pdf", WritePdf},
    {"SizeChart", WriteSizeChart},
    {"Settings", WriteSettings},
};

mode_t ModeOf(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

bool IsLink(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// The folder's names, but the settings' lock file, which stays by design.
std::set<std::string> Names(const TempDir& dir)
{
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
        const std::string name = e.path().filename().string();
        if (name.size() < 5 || name.compare(name.size() - 5, 5, ".lock") != 0) names.insert(name);
    }
    return names;
}

const std::vector<uint8_t> kOld = {'o', 'l', 'd'};

}  // namespace

class EveryWriter : public ::testing::TestWithParam<Writer> {
protected:
    std::string Write(const std::string& path) { return GetParam().write(path); }
    TempDir dir;
};

// Root could write it; it is refused all the same, and the reason says why.
TEST_P(EveryWriter, RefusesAReadOnlyTargetWithItsReason)
{
    const std::string path = dir.File("locked.out");
    WriteAllBytes(path, kOld);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const std::string failure = Write(path);
    EXPECT_FALSE(failure.empty());
    if (std::string(GetParam().name) != "Settings") {  // the store reports no reason, only its result
        EXPECT_NE(failure.find(std::strerror(EACCES)), std::string::npos) << failure;
    }
    EXPECT_EQ(ReadAllBytes(path), kOld);
    EXPECT_EQ(ModeOf(path), 0444u);
    EXPECT_EQ(Names(dir), std::set<std::string>{"locked.out"});
}

TEST_P(EveryWriter, KeepsTheModeOfTheFileItReplaces)
{
    const std::string path = dir.File("private.out");
    WriteAllBytes(path, kOld);
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    ASSERT_EQ(Write(path), "");
    EXPECT_NE(ReadAllBytes(path), kOld);
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_EQ(Names(dir), std::set<std::string>{"private.out"});
}

TEST_P(EveryWriter, WritesThroughALinkAndCreatesADanglingLinksTarget)
{
    WriteAllBytes(dir.File("real.out"), kOld);
    ASSERT_EQ(::chmod(dir.File("real.out").c_str(), 0640), 0);
    ASSERT_EQ(::symlink("real.out", dir.File("link.out").c_str()), 0);
    ASSERT_EQ(Write(dir.File("link.out")), "");
    EXPECT_TRUE(IsLink(dir.File("link.out")));
    EXPECT_NE(ReadAllBytes(dir.File("real.out")), kOld);
    EXPECT_EQ(ModeOf(dir.File("real.out")), 0640u);

    ASSERT_EQ(::symlink("made.out", dir.File("dangling.out").c_str()), 0);
    ASSERT_EQ(Write(dir.File("dangling.out")), "");
    EXPECT_TRUE(IsLink(dir.File("dangling.out")));
    EXPECT_FALSE(ReadAllBytes(dir.File("made.out")).empty());
    EXPECT_EQ(Names(dir), (std::set<std::string>{"dangling.out", "link.out", "made.out", "real.out"}));
}

// As the kernel refuses a shell's ">" through it: nobody's link in a sticky
// folder that everyone may write does not lead root's write to its target.
TEST_P(EveryWriter, DoesNotFollowAnotherUsersLinkInASharedFolder)
{
    const std::string shared = dir.File("shared"), link = shared + "/report.out";
    WriteAllBytes(dir.File("victim.conf"), kOld);
    ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    ASSERT_EQ(::symlink("../victim.conf", link.c_str()), 0);
    if (::lchown(link.c_str(), 65534, 65534) != 0) GTEST_SKIP() << "only root can give a link to another user";
    const std::string failure = Write(link);
    EXPECT_FALSE(failure.empty());
    if (std::string(GetParam().name) != "Settings") {
        EXPECT_NE(failure.find("another user"), std::string::npos) << failure;
    }
    EXPECT_EQ(ReadAllBytes(dir.File("victim.conf")), kOld);
    EXPECT_TRUE(IsLink(link));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(shared), {}), 1);
}

TEST_P(EveryWriter, NeverReplacesAPipe)
{
    const std::string path = dir.File("pipe.out");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_NE(Write(path), "");
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// Latin-1 names are bytes that are no UTF-8: "ré" and "rè" must stay two files
// of their own names, not one "r\uFFFD" written twice; names up to 255 bytes work.
TEST_P(EveryWriter, WritesTheNameItWasGiven)
{
    const std::string acute = "r\xE9.out", grave = "r\xE8.out", longest = std::string(251, 'n') + ".out";
    for (const std::string& name : {acute, grave, longest}) ASSERT_EQ(Write(dir.File(name)), "") << name.size();
    EXPECT_EQ(Names(dir), (std::set<std::string>{acute, grave, longest}));
}

INSTANTIATE_TEST_SUITE_P(Writers, EveryWriter, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<Writer>& info) { return std::string(info.param.name); });
