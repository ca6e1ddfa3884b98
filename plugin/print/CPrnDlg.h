// SPDX-License-Identifier: MIT
#pragma once
#include <QtCore/QString>

#include <cstdint>
#include <memory>

#include "common/LogFontW.h"
#include "print/PrintConfigFile.h"
#include "shell/CDllDlg.h"

class QAbstractButton;
class QObject;

// The text of a font sample button: the face name and the size in points,
// |height| × 72 / screenDpiY, by "%s %dpt". Heights are clamped first.
QString SampleButtonText(const LogFontW& font, int32_t screenDpiY);

// The Print Setting dialog's controls, by their ids in its template.
namespace PrintSettingControls {
constexpr int kHeaderEdit = 1033, kBodyEdit = 1038, kFooterEdit = 1044;
constexpr int kHeaderSample = 1034, kBodySample = 1036, kFooterSample = 1039;
constexpr int kHeaderFontButton = 1035, kBodyFontButton = 1037, kFooterFontButton = 1040;
constexpr int kExportButton = 1042, kImportButton = 1043;
}  // namespace PrintSettingControls

// The Print Setting dialog: edits copies of the page's three texts and three
// fonts, chooses fonts among the printer's, and exports and imports them as a
// print configuration file. The caller applies the values on OK.
class CPrnDlg : public CDllDlg {
public:
    static constexpr int kTemplateId = 1073;

    explicit CPrnDlg(QWidget* parent = nullptr);
    ~CPrnDlg() override;

    // header, body, footer and their fonts; heights in screen pixels.
    PrintConfig values;

    // Writes the fields to `path`; the messages are the only outcome. True on success.
    bool WriteConfigFile(const QString& path);
    // Replaces the fields from `path` when the whole file is sound; otherwise
    // shows the message and keeps every field. True on success.
    bool ReadConfigFile(const QString& path);

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(bool save) override;

private:
    void ChooseFont(int section);
    void OnExport();
    void OnImport();
    LogFontW* SectionFont(int section);
    // Dialog base units of the screen: the sample sizes use the view's screen resolution.
    int ScreenDpiY() const;

    std::unique_ptr<QObject> samplePainter_;
};
