// SPDX-License-Identifier: MIT
#include "print/CPrnDlg.h"
#include "files/FileMessages.h"

#include "common/Localized.h"
#include "common/MulDiv.h"
#include "common/QtConvert.h"
#include "i18n.h"
#include "print/PrinterReadiness.h"
#include "shell/PrinterChoice.h"
#include "shell/Prompt.h"
#include "shell/UiText.h"

#include <QtCore/QFile>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

using namespace PrintSettingControls;

// Carries the header, body and footer texts and their fonts between `values` and the controls of a
// print settings dialog, and to and from .pcf files. DoDataExchange is the path for the texts in
// both directions: export runs it to collect what was typed before writing, and import runs it the
// other way after a successful read. Fonts take a shorter path: ChooseFont changes them in
// `values` directly, and the sample buttons look them up there each time they are painted. The
// accessible names of those buttons are set separately and must be renewed wherever a font
// changes.
QString ConfigFilter() { return LocalFileFilter(u"ids_dimen_filter_pcf", QStringLiteral("*.pcf")); }

// The edit boxes show line breaks as "\n"; the fields keep the CR LF of the
// platform's multi-line edit, so an untouched text round-trips unchanged.
QString ForEditBox(const std::u16string& text)
{
    QString s = ToQString(text);
    // Pairs go first; if single CRs were replaced before them, each CR LF would become two line
    // breaks.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

void ExchangeMultiLine(bool save, QPlainTextEdit* edit, std::u16string& field)
{
    // Without the edit box the field is left alone in both directions.
    if (!edit) return;
    if (!save) {
        edit->setPlainText(ForEditBox(field));
        return;
    }
    const QString typed = edit->toPlainText();
    // Compared in the form the box shows, so a field holding a lone CR or LF keeps it unless the
    // text was really edited. Once it was, every line break is stored as CR LF.
    if (typed == ForEditBox(field)) return;
    QString stored = typed;
    stored.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    field = ToU16(stored);
}

// The three sections' fields start at one edge: their label column is as wide
// as the widest label of the language shown (the footer has none).
void AlignSections(QWidget* dialog)
{
    int widest = 0;
    for (const char* label : {"headerContentLabel", "bodyContentLabel"})
        if (auto* l = dialog->findChild<QLabel*>(QString::fromLatin1(label)))
            widest = std::max(widest, l->sizeHint().width());
    for (const char* grid : {"titleGrid", "textGrid"})
        if (auto* g = dialog->findChild<QGridLayout*>(QString::fromLatin1(grid))) g->setColumnMinimumWidth(0, widest);
    // The footer's label column is empty, and a grid puts no spacing after an empty column.
    if (auto* g = dialog->findChild<QGridLayout*>(QStringLiteral("footerGrid")))
        g->setColumnMinimumWidth(0, widest + std::max(0, g->horizontalSpacing()));
}

// Paints the three sample buttons: the button's frame, then the sample text in
// the section's own (unscaled) font, centred, one line, "&" as itself.
class SamplePainter : public QObject {
public:
    using FontOf = std::function<const LogFontW*(QObject*)>;
    SamplePainter(FontOf fontOf, int screenDpiY) : fontOf_(std::move(fontOf)), dpiY_(screenDpiY) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning false passes the event on, so clicks, keys and focus work as on an ordinary
        // push button.
        if (event->type() != QEvent::Paint) return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        const LogFontW* font = fontOf_(watched);
        if (!button || !font) return false;
        QPainter painter(button);
        QStyleOptionButton option;
        option.initFrom(button);
        // Clears the button features, so the frame is drawn as that of a plain button, neither
        // default nor flat. The pressed look isn't part of initFrom and is added on the next line.
        option.features = QStyleOptionButton::None;
        if (button->isDown()) option.state |= QStyle::State_Sunken;
        // Draws only the frame; the button's own label is left out because the sample text takes
        // its place.
        button->style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, button);
        painter.setFont(ToQFont(*font));
        painter.setPen(button->palette().color(QPalette::ButtonText));
        painter.drawText(button->rect(), Qt::AlignCenter | Qt::TextSingleLine, SampleButtonText(*font, dpiY_));
        if (button->hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(button);
            focus.rect = button->style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, button);
            button->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, button);
        }
        // Stops the event here; otherwise the button's own painting would cover the sample.
        return true;
    }

private:
    FontOf fontOf_;
    int dpiY_;
};

}  // namespace

QString SampleButtonText(const LogFontW& font, int32_t screenDpiY)
{
    // Font heights are in screen pixels and may be negative, hence the absolute value. A height of
    // −16, if the clamp leaves it as it is, gives 16 × 72 / 96 = 12 points at 96 dpi.
    const int32_t points = MulDiv(std::abs(ClampedFontHeight(font.height)), 72, screenDpiY);
    return ToQString(FormatU16(u"%s %dpt", u"%s %dpt", {font.FaceName(), int64_t{points}}));
}

CPrnDlg::CPrnDlg(QWidget* parent) : CDllDlg(kTemplateId, parent) {}

CPrnDlg::~CPrnDlg() = default;

int CPrnDlg::ScreenDpiY() const
{
    const QWidget* w = Window();
    // Falls back to 96 dpi while there is no window, so the conversions between font height and
    // points always have a divisor.
    return w ? w->logicalDpiY() : 96;
}

bool CPrnDlg::OnInitDialog()
{
    CDllDlg::OnInitDialog();
    i18n_dialog(Window(), u"IDD_DIMEN_PRN");
    // Measures the labels as they stand at this moment, so it has to follow the call that
    // translates the dialog.
    AlignSections(Window());

    // The function returns pointers into `values` and is asked on each paint, so a new font shows
    // at the next repaint without telling the painter. The dpi, in contrast, is taken once, here.
    auto* painter = new SamplePainter(
        [this](QObject* button) -> const LogFontW* {
            if (button == ControlWidget(kHeaderSample)) return &values.headerFont;
            if (button == ControlWidget(kBodySample)) return &values.bodyFont;
            if (button == ControlWidget(kFooterSample)) return &values.footerFont;
            return nullptr;
        },
        ScreenDpiY());
    // The dialog object owns the painter, not the window. Qt drops a deleted event filter from the
    // objects it watched, so replacing an earlier painter leaves none of them calling it.
    samplePainter_.reset(painter);
    const std::pair<int, const LogFontW*> samples[] = {
        {kHeaderSample, &values.headerFont}, {kBodySample, &values.bodyFont}, {kFooterSample, &values.footerFont}};
    for (const auto& [id, font] : samples) {
        if (QWidget* button = ControlWidget(id)) {
            button->installEventFilter(painter);
            // Assistive tools read what the painted sample shows.
            button->setAccessibleName(SampleButtonText(*font, ScreenDpiY()));
        }
    }

    const std::pair<int, std::function<void()>> commands[] = {
        {kHeaderFontButton, [this] { ChooseFont(kHeaderSample); }},
        {kBodyFontButton, [this] { ChooseFont(kBodySample); }},
        {kFooterFontButton, [this] { ChooseFont(kFooterSample); }},
        {kExportButton, [this] { OnExport(); }},
        {kImportButton, [this] { OnImport(); }},
    };
    // Controls absent from the template are skipped. The window is the context of each connection,
    // so the handlers, which capture this object, are disconnected when the window is destroyed.
    for (const auto& [id, run] : commands)
        if (auto* button = Control<QAbstractButton>(id))
            QObject::connect(button, &QAbstractButton::clicked, Window(), run);
    return true;
}

// With `save` true the controls are read into `values`, with false they are filled from it. The
// fonts have no part in saving, since `values` already holds them; on the way out only the sample
// buttons' names and pictures are renewed.
bool CPrnDlg::DoDataExchange(bool save)
{
    // ExchangeText works on a QString while the field is UTF-16, so the header goes through a
    // copy, which is stored back only when saving.
    QString header = ToQString(values.header);
    ExchangeText(save, kHeaderEdit, header);
    if (save) values.header = ToU16(header);
    ExchangeMultiLine(save, Control<QPlainTextEdit>(kBodyEdit), values.body);
    ExchangeMultiLine(save, Control<QPlainTextEdit>(kFooterEdit), values.footer);
    if (!save) {
        for (int id : {kHeaderSample, kBodySample, kFooterSample})
            if (QWidget* button = ControlWidget(id)) {
                // SectionFont is dereferenced unchecked because the loop passes only the three ids
                // it knows.
                button->setAccessibleName(SampleButtonText(*SectionFont(id), ScreenDpiY()));
                button->update();
            }
    }
    return true;
}

// Gives a pointer into `values`, so writing through it changes the setting itself; any other id
// gives null, which ChooseFont checks for.
LogFontW* CPrnDlg::SectionFont(int section)
{
    switch (section) {
    case kHeaderSample: return &values.headerFont;
    case kBodySample: return &values.bodyFont;
    case kFooterSample: return &values.footerFont;
    default: return nullptr;
    }
}

void CPrnDlg::ChooseFont(int section)
{
    LogFontW* font = SectionFont(section);
    if (!font || !Window()) return;
    if (!HasAnyPrinter()) {
        CurrentPrompt().Message(Window(), UiText(u"ids_halvaro_prndlg_default"), Prompt::NoIcon, Prompt::Ok);
        return;
    }
    // Made only to find out whether the current printer can be painted on; the font prompt isn't
    // given it and gets just a flag asking for printer fonts.
    std::unique_ptr<QPrinter> printer = MakeCurrentPrinter();
    if (!CanPaintOn(printer.get())) {
        CurrentPrompt().Message(Window(), UiText(u"ids_halvaro_prndlg_context"), Prompt::Error, Prompt::Ok);
        return;
    }
    // The prompt works on a copy, so cancelling leaves the section's font as it was. A font
    // without a character set (0) gets the default one when the choice is stored.
    QFont chosen = ToQFont(*font);
    if (CurrentPrompt().ChooseFont(Window(), chosen, /*printerFonts*/ true)) {
        *font = FromQFont(chosen, ScreenDpiY(), font->charSet ? font->charSet : kDefaultCharSet);
        if (QWidget* button = ControlWidget(section)) button->setAccessibleName(SampleButtonText(*font, ScreenDpiY()));
    }
    Window()->update();
    for (QWidget* child : Window()->findChildren<QWidget*>()) child->update();
}

void CPrnDlg::OnExport()
{
    // Collects the typed texts first, so the file holds what the boxes show. `values` keeps these
    // texts even when the file prompt is then cancelled.
    DoDataExchange(true);
    Prompt::FileRequest request;
    request.save = true;
    request.defaultSuffix = QStringLiteral("pcf");
    request.filter = ConfigFilter();
    request.confirmOverwrite = true;
    request.caption = UiText(u"ids_dimen_exportpcf");
    const QString path = CurrentPrompt().ChooseFile(Window(), request);
    if (!path.isEmpty()) WriteConfigFile(path);
}

void CPrnDlg::OnImport()
{
    Prompt::FileRequest request;
    request.save = false;
    request.defaultSuffix = QStringLiteral("pcf");
    request.filter = ConfigFilter();
    request.caption = UiText(u"ids_dimen_importpcf");
    const QString path = CurrentPrompt().ChooseFile(Window(), request);
    // On a cancelled prompt or a failed read the controls aren't refilled, so texts typed but not
    // yet collected stay in the boxes. After a successful read they are replaced by those from
    // `values`.
    if (path.isEmpty() || !ReadConfigFile(path)) return;
    DoDataExchange(false);
    if (Window()) {
        Window()->update();
        for (QWidget* child : Window()->findChildren<QWidget*>()) child->update();
    }
}

bool CPrnDlg::WriteConfigFile(const QString& path)
{
    return ReportWriteResult(Window(), WritePrintConfigFile(PathFromQString(path), values), path);
}

bool CPrnDlg::ReadConfigFile(const QString& path)
{
    // The result decides whether OnImport refreshes the dialog; OnExport has nothing to do after
    // its write and ignores the one it gets.
    return ReportFileResult(Window(), ReadPrintConfigFile(PathFromQString(path), values), path);
}
