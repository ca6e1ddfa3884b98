// SPDX-License-Identifier: MIT
// The Print Setting dialog and its command: sample buttons, font choice,
// export and import of print configuration files.
#include "PageFixtures.h"
#include "dialogs/ModalDriver.h"
#include "support/QtApplication.h"
#include "support/ScriptedPrompt.h"

#include "common/Localized.h"
#include "common/QtConvert.h"
#include "print/CPrnDlg.h"
#include "print/PrintConfigFile.h"
#include "print/PrintSettingCommand.h"
#include "shell/CPibView.h"
#include "shell/PrinterChoice.h"
#include "shell/UiText.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QPlainTextEdit>

#include <gtest/gtest.h>

#include <climits>

using namespace PrintSettingControls;

namespace {

// Runs the print setting command on a bare view, without a main frame, and checks which of the six
// page settings, three texts and three fonts, reach the view. A handler queued beforehand operates
// the modal dialog while the command is running, and the scripted prompt answers file and font
// requests and records messages. OK copies the dialog's values into the view and Cancel drops
// them, whereas an import changes only the dialog until OK. Configuration files are written and
// read back with the same functions the tests use for their input, apart from one malformed file
// built byte by byte.
[[maybe_unused]] const bool g_qt = UseQtApplication();

struct SampleRow {
    int32_t height;
    int32_t dpi;
    const char* expected;
};

TEST(SampleButtonText, FaceNameAndPointsByMulDiv)
{
    // Points are the height without its sign times 72, divided by the dpi and rounded: 16 * 72 /
    // 96 = 12, and 13 * 72 / 96 = 9.75 gives 10. The last row's 1500pt corresponds to a clamped
    // height of 2000, as 2000 * 72 / 96 = 1500.
    const SampleRow rows[] = {
        {-16, 96, "DejaVu Sans 12pt"},
        {16, 96, "DejaVu Sans 12pt"},
        {-16, 120, "DejaVu Sans 10pt"},  // 9.6
        {-13, 96, "DejaVu Sans 10pt"},   // 9.75
        {0, 96, "DejaVu Sans 0pt"},
        // a height from a file is clamped first: |INT_MIN| can't overflow
        {INT_MIN, 96, "DejaVu Sans 1500pt"},
    };
    for (const SampleRow& r : rows)
        EXPECT_EQ(SampleButtonText(Font(r.height), r.dpi), QString::fromLatin1(r.expected)) << r.height << " " << r.dpi;
}

// The three texts all differ from those of the view's starting values, so a text that was not
// imported shows up. The body holds a CR LF pair to check that line breaks survive the file.
PrintConfig SampleConfig()
{
    return PrintConfig{u"File title", u"Line 1\r\nLine 2",           u"File footer", Font(-20, u"DejaVu Serif"),
                       Font(-14),     Font(-11, u"DejaVu Sans Mono")};
}

ViewSettings ViewValues()
{
    ViewSettings s = PageSettings();
    s.header = u"View title";
    s.body = u"View body";
    s.footer = u"View footer";
    return s;
}

// Uses EXPECT and not ASSERT, so one run reports each of the six settings that differs.
void ExpectPageSettings(const ViewSettings& s, const PrintConfig& c)
{
    EXPECT_EQ(s.header, c.header);
    EXPECT_EQ(s.body, c.body);
    EXPECT_EQ(s.footer, c.footer);
    EXPECT_TRUE(s.headerFont == c.headerFont);
    EXPECT_TRUE(s.bodyFont == c.bodyFont);
    EXPECT_TRUE(s.footerFont == c.footerFont);
}

// Picks the six page settings out of the view's settings, so that a view's starting state can be
// compared in the same way as a file's content.
PrintConfig PageOf(const ViewSettings& s)
{
    return PrintConfig{s.header, s.body, s.footer, s.headerFont, s.bodyFont, s.footerFont};
}

// The document is declared before the view that is constructed on it, so it is also destroyed
// after it.
class PrintSetting : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        view.Settings() = ViewValues();
    }
    // Gives the path in the platform's file name encoding for the configuration file functions,
    // while the prompt's answers take the same path as a QString.
    std::string Path(const char* name) const
    {
        return QFile::encodeName(dir.filePath(QString::fromLatin1(name))).toStdString();
    }
    // The sample's face name and point size are read from its accessible name, so no drawn pixels
    // need comparing.
    QString SampleName(QDialog* d, int id) const { return ControlOf<QWidget>(d, id)->accessibleName(); }
    QString Body(QDialog* d) const { return ControlOf<QPlainTextEdit>(d, kBodyEdit)->toPlainText(); }

    QTemporaryDir dir;
    ScriptedPrompt prompt;
    MeasurementDocument document;
    CPibView view{document};
};

TEST_F(PrintSetting, OkReplacesTheSixSettingsAndCancelKeepsThem)
{
    // The handler has to be registered before the command runs, because the command does not
    // return until the dialog closes. Control 2 cancels the dialog and control 1 accepts it, so
    // each handler must end by clicking one of them.
    WhenModal([](QDialog* d) {
        EXPECT_EQ(TextOf(d, kHeaderEdit), QStringLiteral("View title"));
        EXPECT_EQ(ControlOf<QPlainTextEdit>(d, kFooterEdit)->toPlainText(), QStringLiteral("View footer"));
        SetText(d, kHeaderEdit, QStringLiteral("Typed"));
        Click(d, 2);
    });
    OnPrintSetting(view);
    ExpectPageSettings(view.Settings(), PageOf(ViewValues()));

    WhenModal([](QDialog* d) {
        // The ampersand must come back as typed, neither dropped nor doubled as in a label with a
        // keyboard shortcut.
        SetText(d, kHeaderEdit, QStringLiteral("Typed & kept"));
        ControlOf<QPlainTextEdit>(d, kBodyEdit)->setPlainText(QStringLiteral("one\ntwo"));
        Click(d, 1);
    });
    OnPrintSetting(view);
    EXPECT_EQ(view.Settings().header, u"Typed & kept");
    // The body keeps the platform's line breaks.
    EXPECT_EQ(view.Settings().body, u"one\r\ntwo");
    EXPECT_EQ(view.Settings().footer, u"View footer");
}

TEST_F(PrintSetting, ImportThenCancelLeavesTheViewUnchanged)
{
    ASSERT_EQ(WritePrintConfigFile(Path("in.pcf"), SampleConfig()), FileResult::Ok);
    prompt.files = {dir.filePath(QStringLiteral("in.pcf"))};
    WhenModal([this](QDialog* d) {
        Click(d, kImportButton);
        EXPECT_EQ(TextOf(d, kHeaderEdit), QStringLiteral("File title"));
        // The file holds CR LF, but the plain text edit reports each line break as a single LF.
        EXPECT_EQ(Body(d), QStringLiteral("Line 1\nLine 2"));
        // The file's header font has height -20, which is 20 * 72 / 96 = 15 points at 96 dpi.
        EXPECT_EQ(SampleName(d, kHeaderSample), QStringLiteral("DejaVu Serif 15pt"));
        Click(d, 2);
    });
    OnPrintSetting(view);
    ExpectPageSettings(view.Settings(), PageOf(ViewValues()));
    ASSERT_EQ(prompt.fileRequests.size(), 1u);
    const Prompt::FileRequest& r = prompt.fileRequests[0];
    EXPECT_FALSE(r.save);
    EXPECT_EQ(r.defaultSuffix, QStringLiteral("pcf"));
    // An import proposes no file name; the user starts from an empty one.
    EXPECT_TRUE(r.initialName.isEmpty());
    EXPECT_EQ(r.filter, QStringLiteral("Print Configuration Files (*.pcf);;All Files (*)"));
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(PrintSetting, ImportThenOkTakesTheFilesSettingsExactly)
{
    ASSERT_EQ(WritePrintConfigFile(Path("in.pcf"), SampleConfig()), FileResult::Ok);
    prompt.files = {dir.filePath(QStringLiteral("in.pcf"))};
    WhenModal([](QDialog* d) {
        Click(d, kImportButton);
        Click(d, 1);
    });
    OnPrintSetting(view);
    // The comparison covers the body's CR LF as well, so its way through the edit control and back
    // must not alter the line breaks.
    ExpectPageSettings(view.Settings(), SampleConfig());
}

TEST_F(PrintSetting, ExportRightAfterTypingWritesTheTypedText)
{
    prompt.files = {dir.filePath(QStringLiteral("out.pcf"))};
    WhenModal([](QDialog* d) {
        // The export follows the typing with no OK in between, so it has to take the text from the
        // control and not from the view's settings.
        SetText(d, kHeaderEdit, QStringLiteral("Just typed"));
        Click(d, kExportButton);
        Click(d, 2);
    });
    OnPrintSetting(view);
    PrintConfig written;
    ASSERT_EQ(ReadPrintConfigFile(Path("out.pcf"), written), FileResult::Ok);
    EXPECT_EQ(written.header, u"Just typed");
    EXPECT_EQ(written.body, u"View body");
    // The fonts were not touched in the dialog, so the exported one must equal the view's.
    EXPECT_TRUE(written.headerFont == ViewValues().headerFont);
    ASSERT_EQ(prompt.fileRequests.size(), 1u);
    EXPECT_TRUE(prompt.fileRequests[0].save);
    EXPECT_TRUE(prompt.fileRequests[0].confirmOverwrite);
    EXPECT_EQ(prompt.fileRequests[0].defaultSuffix, QStringLiteral("pcf"));
    EXPECT_EQ(view.Settings().header, u"View title") << "Cancel after the export";
}

// Body length 4098 bytes: above the body's capacity of 4096.
void WriteOverlongBody(const std::string& path)
{
    std::vector<uint8_t> bytes;
    // Appends 39 bytes: the 38 characters of the text and its terminating zero, which is part of
    // the marker in the file.
    auto sig = [&] {
        const char* s = "{C1BD9CD4-7D5A-4198-83D1-509A9835BF96}";
        bytes.insert(bytes.end(), s, s + 39);
    };
    // Writes the lowest byte first: 4098, or 0x1002, becomes 02 10 followed by six zero bytes.
    auto u64 = [&](uint64_t v) {
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    sig();
    sig();
    // The length counts bytes, and the two zero bytes that follow are the whole of this first
    // text.
    u64(2);
    bytes.insert(bytes.end(), {0, 0});
    sig();
    u64(4098);
    // As many bytes follow as the length announces, so the body cannot be refused for being cut
    // short, only for exceeding the capacity.
    bytes.insert(bytes.end(), 4098, 'a');
    QFile file(QFile::decodeName(path.c_str()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

TEST_F(PrintSetting, ABadFileIsRefusedAndTheDialogKeepsItsValues)
{
    WriteOverlongBody(Path("bad.pcf"));
    prompt.files = {dir.filePath(QStringLiteral("bad.pcf"))};
    WhenModal([this](QDialog* d) {
        // Typed before the failing import, so the checks can tell values kept as they were from
        // values reset to the view's.
        SetText(d, kHeaderEdit, QStringLiteral("Typed before"));
        Click(d, kImportButton);
        EXPECT_EQ(TextOf(d, kHeaderEdit), QStringLiteral("Typed before"));
        EXPECT_EQ(Body(d), QStringLiteral("View body"));
        EXPECT_EQ(SampleName(d, kHeaderSample), QStringLiteral("DejaVu Sans 12pt"));
        Click(d, 1);
    });
    OnPrintSetting(view);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, UiText(u"ids_dimen_badformat"));
    EXPECT_EQ(prompt.messages[0].icon, Prompt::Error);
    // The refused import does not block the dialog: OK still applies what it holds, here the typed
    // header beside the view's own body and font.
    EXPECT_EQ(view.Settings().header, u"Typed before");
    EXPECT_EQ(view.Settings().body, u"View body");
    EXPECT_TRUE(view.Settings().headerFont == ViewValues().headerFont);
}

TEST_F(PrintSetting, FilesThatCantBeOpenedOrCreatedNameTheirPath)
{
    struct Row {
        int button;
        const char* file;
        const char16_t* key;  // reading names the path; writing also the reason
    };
    for (const Row& r : {Row{kImportButton, "missing.pcf", u"ids_dimen_openfail"},
                         Row{kExportButton, "no/such/folder/out.pcf", u"ids_dimen_writefail"}}) {
        // A prompt of its own for each row starts with no messages, so exactly one is expected
        // each time. It receives the dialog's requests in place of the fixture's prompt.
        ScriptedPrompt local;
        const QString path = dir.filePath(QString::fromLatin1(r.file));
        local.files = {path};
        WhenModal([&](QDialog* d) {
            Click(d, r.button);
            // Cancelling closes the dialog without changing the view, so the second row starts
            // from the same settings as the first.
            Click(d, 2);
        });
        OnPrintSetting(view);
        ASSERT_EQ(local.messages.size(), 1u) << r.file;
        std::vector<FormatArg> args{ToU16(path)};
        // Only a failed export passes a second argument, the system's reason, here that the folder
        // does not exist. A failed import formats the path alone.
        if (r.button == kExportButton) args.push_back(std::u16string(u"No such file or directory"));
        EXPECT_EQ(local.messages[0].text, ToQString(LocalFormat(r.key, args)));
        EXPECT_EQ(local.messages[0].icon, Prompt::Error);
    }
}

TEST_F(PrintSetting, WithoutAnyPrinterTheFontChoiceShowsTheDefaultMessage)
{
    // The outcome depends on the machine: with a printer installed the font dialog would open and
    // no message would appear.
    if (HasAnyPrinter()) GTEST_SKIP() << "a printer is installed here";
    // An answer stands ready, so an unchanged font and an empty call list show that the font
    // dialog was not asked at all.
    prompt.fontAnswer = QFont(QStringLiteral("DejaVu Serif"));
    WhenModal([](QDialog* d) {
        Click(d, kHeaderFontButton);
        Click(d, 1);
    });
    OnPrintSetting(view);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, UiText(u"ids_halvaro_prndlg_default"));
    EXPECT_EQ(prompt.messages[0].icon, Prompt::NoIcon);
    EXPECT_EQ(prompt.messages[0].buttons, Prompt::Ok);
    EXPECT_TRUE(prompt.fontCalls.empty());
    EXPECT_TRUE(view.Settings().headerFont == ViewValues().headerFont);
}

TEST_F(PrintSetting, WithAPrinterTheChosenPrinterFontReplacesTheSectionsFont)
{
    // The choice is reached by reference and shared beyond this test, so a copy is kept to put
    // back afterwards.
    PrinterChoice saved = CurrentPrinterChoice();
    CurrentPrinterChoice().chosen = true;  // Qt's PDF output
    QFont chosen(QStringLiteral("DejaVu Serif"));
    chosen.setPixelSize(24);
    prompt.fontAnswer = chosen;
    WhenModal([this](QDialog* d) {
        Click(d, kBodyFontButton);
        // The chosen 24 pixels read as 18 points: 24 * 72 / 96 = 18. The header's sample must stay
        // at 12pt, since only the body's button was pressed.
        EXPECT_EQ(SampleName(d, kBodySample), QStringLiteral("DejaVu Serif 18pt"));
        EXPECT_EQ(SampleName(d, kHeaderSample), QStringLiteral("DejaVu Sans 12pt"));
        Click(d, 1);
    });
    OnPrintSetting(view);
    // Restored before the ASSERT below, which would leave the test early on failure and pass the
    // changed choice on to later tests.
    CurrentPrinterChoice() = saved;
    ASSERT_EQ(prompt.fontCalls.size(), 1u);
    EXPECT_TRUE(prompt.fontCalls[0].printerFonts) << "the printer's fonts";
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_EQ(view.Settings().bodyFont.FaceName(), u"DejaVu Serif");
    // A pixel size is stored as a negative height, so 24 pixels become -24.
    EXPECT_EQ(view.Settings().bodyFont.height, -24);
    EXPECT_TRUE(view.Settings().headerFont == ViewValues().headerFont);
}

}  // namespace
