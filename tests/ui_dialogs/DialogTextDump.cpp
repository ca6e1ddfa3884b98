// SPDX-License-Identifier: MIT
// Opens every dialog of the window in the language the catalogues choose (DIMEN_LANG),
// as the commands open them, and prints each visible text with the width its
// control has and the width it needs, one line each:
//     dialog <TAB> control path <TAB> width <TAB> needed width (-1: not checked) <TAB> text
// A test runs this once per language and compares the two.
#include <QtCore/QLibraryInfo>
#include <QtCore/QLocale>
#include <QtCore/QTimer>
#include <QtCore/QTranslator>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QToolButton>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "dimension/TangentSettingCommand.h"
#include "files/HtmlExport.h"
#include "files/ImageExport.h"
#include "files/MeasurementCommands.h"
#include "print/PrintCommands.h"
#include "print/PrintSettingCommand.h"
#include "resources/Resources.h"
#include "segmentation/ParameterCommand.h"
#include "support/TestBitmap.h"
#include "entry/PluginCommands.h"
#include "ui/CMainFrame.h"
#include "ui/ClosePrompt.h"
#include "ui/CPibView.h"
#include "ui/ImageMessage.h"
#include "ui/Prompt.h"
#include "ui/UiText.h"

#include "ImageLib.h"

namespace {

int g_failures = 0;

QString Escaped(QString text)
{
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u'\n', QStringLiteral("\\n"));
    text.replace(u'\t', QStringLiteral("\\t"));
    return text;
}

// The control's place in the dialog: object names, or class and position among its siblings.
QString PathOf(const QWidget* widget, const QWidget* dialog)
{
    QStringList parts;
    for (const QObject* o = widget; o && o != dialog; o = o->parent()) {
        QString part = o->objectName();
        if (part.isEmpty()) {
            int index = 0;
            if (o->parent())
                for (const QObject* sibling : o->parent()->children()) {
                    if (sibling == o) break;
                    if (sibling->metaObject() == o->metaObject() && sibling->objectName().isEmpty()) ++index;
                }
            part = QStringLiteral("%1#%2").arg(QLatin1String(o->metaObject()->className())).arg(index);
        }
        parts.prepend(part);
    }
    return parts.join(u'/');
}

void Print(const QString& dialog, const QString& path, int width, int needed, const QString& text)
{
    std::printf("%s\t%s\t%d\t%d\t%s\n", dialog.toUtf8().constData(), path.toUtf8().constData(), width, needed,
                Escaped(text).toUtf8().constData());
}

// Every text the user sees in `dialog`: its title, labels, buttons, group box
// titles and the items of lists to choose from (not the folders of a file dialog).
void DumpTexts(const QString& name, QWidget* dialog)
{
    Print(name, QStringLiteral("title"), -1, -1, dialog->windowTitle());
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(dialog)) continue;
        const QString path = PathOf(w, dialog);
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().isEmpty()) continue;
            // A wrapping label breaks its lines instead of being cut.
            Print(name, path, label->width(), label->wordWrap() ? -1 : label->sizeHint().width(), label->text());
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            auto* tool = qobject_cast<QToolButton*>(w);
            const bool textShown = !tool || tool->toolButtonStyle() != Qt::ToolButtonIconOnly || tool->icon().isNull();
            if (button->text().isEmpty() || !textShown) continue;
            Print(name, path, button->width(), button->sizeHint().width(), button->text());
        } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
            if (!box->title().isEmpty()) Print(name, path, box->width(), box->minimumSizeHint().width(), box->title());
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            if (combo->objectName() == QLatin1String("lookInCombo")) continue;  // folders: the user's names
            for (int i = 0; i < combo->count(); ++i)
                Print(name, path + QStringLiteral("#item%1").arg(i), -1, -1, combo->itemText(i));
        }
    }
}

// Runs `open`, which shows one modal dialog (and may open more from inside it):
// `inside` gets the dialog once it shows, and must end it.
void WhenShown(std::function<void(QDialog*)> inside)
{
    QTimer::singleShot(0, [inside] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            std::fprintf(stderr, "no dialog showed (%s)\n",
                         QApplication::activeModalWidget()
                             ? QApplication::activeModalWidget()->metaObject()->className()
                             : "none");
            ++g_failures;
            return;
        }
        inside(dialog);
    });
}

// Dumps the dialog that shows next and cancels it.
void DumpAndCancel(const char* name)
{
    WhenShown([name](QDialog* dialog) {
        DumpTexts(QString::fromLatin1(name), dialog);
        dialog->reject();
    });
}

QAbstractButton* ButtonNamed(QWidget* dialog, const char* objectName)
{
    return dialog->findChild<QAbstractButton*>(QString::fromLatin1(objectName));
}

void DumpEveryDialog(CPibView& view)
{
    DumpAndCancel("parameter");
    OnParameter(view);
    DumpAndCancel("tangent-setting");
    OnTangentSetting(view);

    // The print configuration's file dialogs open from the Print Setting dialog.
    WhenShown([](QDialog* dialog) {
        DumpTexts(QStringLiteral("print-setting"), dialog);
        DumpAndCancel("print-setting-export");
        ButtonNamed(dialog, "id1042")->click();
        DumpAndCancel("print-setting-import");
        ButtonNamed(dialog, "id1043")->click();
        dialog->reject();
    });
    OnPrintSetting(view);

    // Save As, and the options dialog of each format that has one.
    WhenShown([](QDialog* dialog) {
        DumpTexts(QStringLiteral("save-as"), dialog);
        dialog->reject();
    });
    OnSaveAs(view);
    for (const auto& [format, name] : {std::pair{kImageLibPng, "png-options"}, std::pair{kImageLibJpeg, "jpeg-options"},
                                       std::pair{kImageLibTiff, "tiff-options"}}) {
        uint8_t value[kImageLibOptionsSize];
        iopt_get_default(value, format);
        DumpAndCancel(name);
        iopt_Dlg(value, format, nullptr, 0);
    }

    // Opening with unsaved measurements: the question, Yes, the save dialog, then the open dialog.
    view.SetFlag(kMeasurementsChanged, true);
    WhenShown([](QDialog* question) {
        DumpTexts(QStringLiteral("open-question"), question);
        WhenShown([](QDialog* save) {
            DumpTexts(QStringLiteral("save-measurement"), save);
            DumpAndCancel("open-measurement");
            save->reject();
        });
        if (auto* box = qobject_cast<QMessageBox*>(question)) box->button(QMessageBox::Yes)->click();
    });
    OnOpenMeasurement(view);

    DumpAndCancel("export-html");
    OnExportHtml(view);
    DumpAndCancel("print-to-pdf");
    CurrentPrompt().ChooseFile(nullptr, PdfFileRequest());
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    InitDimenResources();
    // Qt's own dialog texts in the catalogues' language, as the plug-in's thread does it.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(UiText(u"ids_dimen_language")), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    MeasurementDocument document{UniqueImageBlock(TestBitmap(8, 8).Release())};
    auto* frame = new CMainFrame(document, PluginCommands());
    if (!frame->Create()) return 1;
    // The image message brings the document's image to the view, as on opening the window.
    QCoreApplication::postEvent(frame, new ImageMessageEvent(document.Block().data, 0));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    if (!frame->View().HasImage()) {
        std::fprintf(stderr, "the view shows no image\n");
        return 1;
    }
    DumpEveryDialog(frame->View());

    // Closing with unsaved measurements.
    frame->View().SetFlag(kMeasurementsChanged, true);
    WhenShown([](QDialog* question) {
        DumpTexts(QStringLiteral("close-question"), question);
        if (auto* box = qobject_cast<QMessageBox*>(question)) box->button(QMessageBox::Cancel)->click();
    });
    MayCloseWindow(frame->View(), *frame);
    delete frame;
    return g_failures == 0 ? 0 : 1;
}
