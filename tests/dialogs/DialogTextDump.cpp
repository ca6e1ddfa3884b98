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

#include <QtCore/QPointer>

#include <cstdio>
#include <cstdlib>
#include <deque>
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
#include "shell/CMainFrame.h"
#include "shell/ClosePrompt.h"
#include "shell/CPibView.h"
#include "shell/ImageMessage.h"
#include "shell/Prompt.h"
#include "shell/UiText.h"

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

// The dialogs the sweep expects, in the order they show, each with what to do
// inside it. A dialog is matched when it shows, not when some event loop next
// runs: its action is posted to the dialog itself and runs once it is the modal
// window, inside its own event loop. A dialog nobody expected, or an expected
// one that never showed, is a failure, so a step can't drop out of the sweep
// unnoticed.
struct Expected {
    const char* name;
    std::function<void(QDialog*)> inside;
};
std::deque<Expected> g_expected;

void Fail(const QString& text)
{
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    ++g_failures;
}

void Expect(const char* name, std::function<void(QDialog*)> inside) { g_expected.push_back({name, std::move(inside)}); }

// Dumps the dialog that shows next and cancels it.
void ExpectAndCancel(const char* name)
{
    Expect(name, [name](QDialog* dialog) {
        DumpTexts(QString::fromLatin1(name), dialog);
        dialog->reject();
    });
}

// Runs `expected.inside` in `dialog` once the dialog is the modal window. Until
// then (the dialog is still on its way up) it tries again a little later.
void HandleWhenModal(QPointer<QDialog> dialog, Expected expected, int triesLeft)
{
    if (!dialog) return Fail(QStringLiteral("%1 closed before the sweep saw it").arg(expected.name));
    if (QApplication::activeModalWidget() == dialog) return expected.inside(dialog);
    if (triesLeft == 0) {
        Fail(QStringLiteral("%1 showed but never became the modal window").arg(expected.name));
        return dialog->reject();
    }
    QTimer::singleShot(10, dialog, [dialog, expected, triesLeft] { HandleWhenModal(dialog, expected, triesLeft - 1); });
}

class DialogWatcher : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() != QEvent::Show || event->spontaneous() || !dialog || !dialog->isWindow()) return false;
        QPointer<QDialog> guard(dialog);
        if (g_expected.empty()) {
            Fail(QStringLiteral("an unexpected dialog showed: %1 \"%2\"")
                     .arg(QLatin1String(dialog->metaObject()->className()), dialog->windowTitle()));
            QMetaObject::invokeMethod(
                dialog,
                [guard] {
                    if (guard) guard->reject();
                },
                Qt::QueuedConnection);
            return false;
        }
        Expected next = std::move(g_expected.front());
        g_expected.pop_front();
        QMetaObject::invokeMethod(
            dialog, [guard, next] { HandleWhenModal(guard, next, 500); }, Qt::QueuedConnection);
        return false;
    }
};

// Runs `open` (a command, or a call that shows a dialog); every dialog expected
// by then must have shown by the time it returns.
void Sweep(const std::function<void()>& open)
{
    open();
    for (const Expected& left : g_expected) Fail(QStringLiteral("%1 never showed").arg(left.name));
    g_expected.clear();
}

QAbstractButton* ButtonNamed(QWidget* dialog, const char* objectName)
{
    return dialog->findChild<QAbstractButton*>(QString::fromLatin1(objectName));
}

void DumpEveryDialog(CPibView& view)
{
    Sweep([&] {
        ExpectAndCancel("parameter");
        OnParameter(view);
    });
    Sweep([&] {
        ExpectAndCancel("tangent-setting");
        OnTangentSetting(view);
    });

    // The print configuration's file dialogs open from the Print Setting dialog.
    Sweep([&] {
        Expect("print-setting", [](QDialog* dialog) {
            DumpTexts(QStringLiteral("print-setting"), dialog);
            ExpectAndCancel("print-setting-export");
            ButtonNamed(dialog, "id1042")->click();
            ExpectAndCancel("print-setting-import");
            ButtonNamed(dialog, "id1043")->click();
            dialog->reject();
        });
        OnPrintSetting(view);
    });

    // Save As, and the options dialog of each format that has one.
    Sweep([&] {
        ExpectAndCancel("save-as");
        OnSaveAs(view);
    });
    for (const auto& [format, name] : {std::pair{kImageLibPng, "png-options"}, std::pair{kImageLibJpeg, "jpeg-options"},
                                       std::pair{kImageLibTiff, "tiff-options"}}) {
        Sweep([format = format, name = name] {
            uint8_t value[kImageLibOptionsSize];
            iopt_get_default(value, format);
            ExpectAndCancel(name);
            iopt_Dlg(value, format, nullptr, 0);
        });
    }

    // Opening with unsaved measurements: the question, Yes, the save dialog, then the open dialog.
    view.SetFlag(kMeasurementsChanged, true);
    Sweep([&] {
        Expect("open-question", [](QDialog* question) {
            DumpTexts(QStringLiteral("open-question"), question);
            if (auto* box = qobject_cast<QMessageBox*>(question)) box->button(QMessageBox::Yes)->click();
        });
        ExpectAndCancel("save-measurement");
        ExpectAndCancel("open-measurement");
        OnOpenMeasurement(view);
    });

    Sweep([&] {
        ExpectAndCancel("export-html");
        OnExportHtml(view);
    });
    Sweep([] {
        ExpectAndCancel("print-to-pdf");
        CurrentPrompt().ChooseFile(nullptr, PdfFileRequest());
    });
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
    DialogWatcher watcher;
    app.installEventFilter(&watcher);
    DumpEveryDialog(frame->View());

    // Closing with unsaved measurements.
    frame->View().SetFlag(kMeasurementsChanged, true);
    Sweep([frame] {
        Expect("close-question", [](QDialog* question) {
            DumpTexts(QStringLiteral("close-question"), question);
            if (auto* box = qobject_cast<QMessageBox*>(question)) box->button(QMessageBox::Cancel)->click();
        });
        if (MayCloseWindow(frame->View(), *frame)) Fail(QStringLiteral("the close question was not answered Cancel"));
    });
    delete frame;
    return g_failures == 0 ? 0 : 1;
}
