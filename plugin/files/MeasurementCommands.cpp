// SPDX-License-Identifier: MIT
#include "files/MeasurementCommands.h"
#include "files/FileMessages.h"

#include "common/Localized.h"
#include "common/QtConvert.h"
#include "files/MeasurementApply.h"
#include "files/MeasurementFile.h"
#include "segmentation/SegmentationChange.h"
#include "i18n.h"
#include "shell/CDllDlg.h"
#include "document/MeasurementView.h"
#include "segmentation/OutOfMemoryMessage.h"
#include "shell/Prompt.h"
#include "shell/SuggestedName.h"
#include "shell/UiText.h"
#include "shell/UndoCommands.h"

#include <string>

namespace {

AtomicWriteOptions g_writeOptions;

// The dialog of Save Measurement (`save`) or of Open Measurement. Opening uses the
// open kind, which accepts only an existing file: a dialog of the save kind there
// lets a user pick the file to open as the save target of the unsaved measurement.
Prompt::FileRequest MeasurementRequest(bool save, const QString& initialName = QString())
{
    Prompt::FileRequest request;
    request.save = save;
    request.initialName = initialName;
    request.defaultSuffix = QStringLiteral("msf");
    request.filter = LocalFileFilter(u"ids_dimen_filter_msf", QStringLiteral("*.msf"));
    request.confirmOverwrite = save;
    request.caption = UiText(save ? u"ids_dimen_savemeasurement" : u"ids_dimen_openmeasurement");
    return request;
}

void ShowFailure(FileResult result, const QString& path) { ReportFileResult(DialogOwnerWindow(), result, path); }

// The save dialog of Save Measurement and the write; -1 cancelled, 0 failed, 1 written.
int SaveThroughDialog(MeasurementView& view)
{
    const QString path = CurrentPrompt().ChooseFile(
        DialogOwnerWindow(), MeasurementRequest(true, SuggestedFileName(view, QStringLiteral(".msf"))));
    if (path.isEmpty()) return -1;
    if (!WriteMeasurementOfView(view, path)) return 0;
    view.SetMeasurementPath(path);
    view.UndoHistory().MarkClean();
    view.SetFlag(kMeasurementsChanged, false);
    return 1;
}

}  // namespace

void SetMeasurementWriteOptions(const AtomicWriteOptions& options) { g_writeOptions = options; }

bool WriteMeasurementOfView(MeasurementView& view, const QString& path)
{
    const MeasurementDocument& m = view.Document();
    ExtensionSection extension;
    SpanSource kept(m.keptExtension.data(), m.keptExtension.size());
    ReadExtensionSection(kept, extension);
    const WriteResult result =
        WriteMeasurementFile(PathFromQString(path), view.ViewBlock(), m.objectSet.Params(), m.dimensions.tangents,
                             m.dimensions.chains, g_writeOptions, extension);
    return ReportWriteResult(DialogOwnerWindow(), result, path);
}

bool ReadMeasurementIntoView(MeasurementView& view, const QString& path)
{
    MeasurementContent content;
    const FileResult result = ReadMeasurementFile(PathFromQString(path), content);
    if (result != FileResult::Ok) {
        ShowFailure(result, path);
        return false;
    }
    // The step keeps the measurement shown until now, image block included.
    std::unique_ptr<SegmentationChange> change = SegmentationChange::BeforeOpening(
        view.Document(), (view.ChangeFlags() & kObjectsFound) != 0, ShownNamesOf(view));
    if (!ApplyMeasurement(view.Document(), std::move(content))) {
        // The objects didn't fit: the measurement shown before comes back, its
        // image, parameters and dimensions from the step, its objects made again.
        UndoTarget target{view.Document(), (view.ChangeFlags() & kObjectsFound) != 0};
        change->Undo(target);
        view.ShowDocumentImage();
        ReportOutOfMemory(DialogOwnerWindow());
        return false;
    }
    view.UndoHistory().Push(std::move(change));
    // An image of another size needs another scroll range; this also repaints the whole view.
    view.ShowDocumentImage();
    return true;
}

void OnSaveMeasurement(MeasurementView& view) { SaveThroughDialog(view); }

void OnOpenMeasurement(MeasurementView& view)
{
    if (view.ChangeFlags() & kMeasurementsChanged) {
        const char16_t* question = i18n_stringW(u"ids_dimen_measurementsave");
        if (question && *question) {
            if (CurrentPrompt().Message(DialogOwnerWindow(), ToQString(question), Prompt::NoIcon,
                                        Prompt::YesNoCancel) != Prompt::AnswerYes)
                return;
            if (SaveThroughDialog(view) == 0) return;
        }
    }
    const QString path = CurrentPrompt().ChooseFile(DialogOwnerWindow(), MeasurementRequest(false));
    if (path.isEmpty()) return;
    if (!ReadMeasurementIntoView(view, path)) return;
    view.SetMeasurementPath(path);
    view.UndoHistory().MarkClean();
    view.SetFlag(kObjectsFound, true);
    view.SetFlag(kMeasurementsChanged, false);
}
