// SPDX-License-Identifier: MIT
#include "measures/ResultsDock.h"

#include "common/QtConvert.h"
#include "common/U16Format.h"
#include "files/AtomicFile.h"
#include "files/FileMessages.h"
#include "measures/MeasureColumns.h"
#include "measures/ObjectShapes.h"
#include "document/MainWindowFrame.h"
#include "document/MeasurementView.h"
#include "shell/ObjectStatus.h"
#include "shell/Prompt.h"
#include "shell/SuggestedName.h"
#include "shell/UiText.h"

// Qt
#include <QtCore/QLocale>
#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

#include <numeric>

namespace {

// Keys of the column titles, in column order.
const char16_t* const kHeaderKeys[kResultsColumns] = {
    u"ids_dimen_results_number",    u"ids_dimen_results_area",      u"ids_dimen_results_perimeter",
    u"ids_dimen_results_centre_x",  u"ids_dimen_results_centre_y",  u"ids_dimen_results_diameter",
    u"ids_dimen_results_feret_max", u"ids_dimen_results_feret_min", u"ids_dimen_results_circularity",
    u"ids_dimen_results_edge",
};

// The text headerData appends to a column title, so each unit brings its own leading blank.
// Centres stay in pixels even for a calibrated image; the number, circularity and edge columns get
// no unit.
QString UnitOf(int column, bool calibrated)
{
    switch (column) {
    case kResultsArea: return calibrated ? QStringLiteral(" (\u00b5m\u00b2)") : QStringLiteral(" (px)");
    case kResultsPerimeter:
    case kResultsEquivalentDiameter:
    case kResultsFeretMax:
    case kResultsFeretMin: return calibrated ? QStringLiteral(" (\u00b5m)") : QStringLiteral(" (px)");
    case kResultsCentreX:
    case kResultsCentreY: return QStringLiteral(" (px)");
    default: return QString();
    }
}

// The user's decimal separator: a comma under German.
char DecimalPoint()
{
    // The cell and copy formatters take a single char, so a separator other than a comma becomes a
    // dot.
    const QString point = QLocale().decimalPoint();
    return point == QStringLiteral(",") ? ',' : '.';
}

}  // namespace

// Swaps in new rows under a model reset, which makes the views drop their selection and current
// cell; Refresh therefore selects the highlighted objects again afterwards.
void ResultsModel::SetTable(ResultsTable table)
{
    beginResetModel();
    table_ = std::move(table);
    // The order chosen last applies to the new rows too, so they agree with the header's arrow.
    // With sortColumn_ at -1 they stay as they were built.
    if (sortColumn_ >= 0) SortResults(table_.rows, sortColumn_, sortOrder_ == Qt::DescendingOrder);
    // The inverse of the row order: rows holding objects 2, 0, 1 give {1, 2, 0}, so object 2 is
    // found at row 0. The rows' indices must be exactly 0 to size - 1, since they are used here as
    // positions without a check.
    rowOfObject_.assign(table_.rows.size(), -1);
    for (size_t p = 0; p < table_.rows.size(); ++p) rowOfObject_[static_cast<size_t>(table_.rows[p].index)] = int(p);
    endResetModel();
}

int ResultsModel::RowOfObject(int32_t index) const
{
    // The range check also answers -1 for kNoResultsObject and for an index beyond the present
    // table.
    return index >= 0 && static_cast<size_t>(index) < rowOfObject_.size() ? rowOfObject_[static_cast<size_t>(index)]
                                                                          : -1;
}

int ResultsModel::rowCount(const QModelIndex& parent) const
{
    // Qt asks for the children of a cell with a valid parent; a flat table has none.
    return parent.isValid() ? 0 : static_cast<int>(table_.rows.size());
}

int ResultsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kResultsColumns; }

QVariant ResultsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || static_cast<size_t>(index.row()) >= table_.rows.size()) return {};
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    // Made anew at each request, so rows hold plain values and the text follows the locale and
    // calibration in force.
    return QString::fromStdString(ResultsCellText(table_.rows[static_cast<size_t>(index.row())], index.column(),
                                                  table_.calibrated, DecimalPoint()));
}

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= kResultsColumns)
        return {};
    return UiText(kHeaderKeys[section]) + UnitOf(section, table_.calibrated);
}

// Reorders table_.rows in place, then tells Qt where each remembered cell went. The column and
// order are kept for the next SetTable.
void ResultsModel::sort(int column, Qt::SortOrder order)
{
    sortColumn_ = column;
    sortOrder_ = order;
    // This has to come before the persistent indexes are read: on this signal the selection model
    // turns its selection into such indexes.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The selection and the current cell are persistent indexes: they follow their objects.
    const QModelIndexList before = persistentIndexList();
    std::vector<int32_t> objects;
    // Objects are noted while the row numbers still fit; after the sort, a row number alone no
    // longer tells which object it meant.
    for (const QModelIndex& i : before) objects.push_back(table_.rows[static_cast<size_t>(i.row())].index);
    SortResults(table_.rows, column, order == Qt::DescendingOrder);
    for (size_t p = 0; p < table_.rows.size(); ++p) rowOfObject_[static_cast<size_t>(table_.rows[p].index)] = int(p);
    QModelIndexList after;
    // RowOfObject reads the inverse just rebuilt. If object 5 moves from row 0 to row 3, an index
    // at (0, 2) becomes (3, 2). Both lists must run in the same order, as Qt pairs them by
    // position.
    for (int k = 0; k < before.size(); ++k) after.append(index(RowOfObject(objects[size_t(k)]), before[k].column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int32_t ResultsModel::ObjectAt(int row) const
{
    return row >= 0 && static_cast<size_t>(row) < table_.rows.size() ? table_.rows[static_cast<size_t>(row)].index
                                                                     : kNoResultsObject;
}

std::vector<std::string> ResultsModel::Headers() const
{
    std::vector<std::string> headers;
    for (int c = 0; c < kResultsColumns; ++c) headers.push_back(headerData(c, Qt::Horizontal).toString().toStdString());
    return headers;
}

ResultsDock::ResultsDock(MeasurementView& view, QWidget* parent) : QDockWidget(parent), view_(view)
{
    // FindResultsDock looks the dock up by this name.
    setObjectName(kObjectName);
    setWindowTitle(UiText(u"ids_dimen_results_title"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    table_ = new QTableView(body);
    table_->setModel(&model_);
    table_->setSortingEnabled(true);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->setVisible(false);
    // Section -1 means no sorted column: the header shows no arrow until a title is clicked.
    table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    summary_ = new QLabel(body);
    summary_->setWordWrap(true);
    auto* buttons = new QHBoxLayout();
    auto* exportButton = new QPushButton(UiText(u"ids_dimen_results_export"), body);
    buttons->addStretch();
    buttons->addWidget(exportButton);
    layout->addWidget(table_);
    layout->addWidget(summary_);
    layout->addLayout(buttons);
    setWidget(body);

    // The dock sees the table's events first, so eventFilter can take the copy key before the
    // table's own handling.
    table_->installEventFilter(this);
    // Must come after setModel, which gives the table a new selection model; a connection to the
    // earlier one would hear nothing.
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { OnSelectionChanged(); });
    // A sort moves the selected objects' rows: the current one stays in sight.
    connect(table_->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, [this] {
        const QModelIndex current = table_->currentIndex();
        if (current.isValid()) ScrollRowIntoView(current.row());
    });
    connect(exportButton, &QPushButton::clicked, this, [this] { ExportCsv(); });
    // Refresh does nothing while the dock is hidden, so changes made meanwhile are caught up with
    // here.
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible) Refresh();
    });
    view_.WhenStateChanges(this, [this] { Refresh(); });
    view_.WhenHighlightChanges(this, [this](int32_t index) { SelectObject(index); });
}

void ResultsDock::Refresh()
{
    // Leaves generation_ as it is, so the next call after showing still sees the difference and
    // rebuilds.
    if (isHidden()) return;
    const MeasurementDocument& document = view_.Document();
    // State changes that leave the objects alone end here and keep the rows, the selection and the
    // scroll position.
    if (document.ObjectsGeneration() == generation_) return;
    generation_ = document.ObjectsGeneration();
    const CBaseDib* image = document.Image();
    const ImageScale scale{image ? image->Width() : 0, image ? image->Height() : 0, document.XPelsPerMeter()};
    // With the flag set, OnSelectionChanged returns at once, so replacing the rows can't clear the
    // view's highlight.
    selecting_ = true;
    model_.SetTable(BuildResultsTable(document.objectSet.objects, scale));
    selecting_ = false;
    table_->resizeColumnsToContents();
    ShowSummary();
    // Needs the column widths set just above, from which WidthForColumns adds up its result.
    if (!widthChosen_) FitWidthToColumns();
    // Brings back the selection lost in the reset. It has to follow selecting_ = false, since
    // SelectObject returns while the flag is set.
    SelectObject(view_.HighlightedObject());
}

int ResultsDock::WidthForColumns() const
{
    const QMargins margins = widget()->layout()->contentsMargins();
    // The vertical scroll bar counts even while it isn't shown, so its later appearance doesn't
    // cover part of the last column.
    return table_->horizontalHeader()->length() + 2 * table_->frameWidth() +
           table_->verticalScrollBar()->sizeHint().width() + margins.left() + margins.right() + 2;
}

void ResultsDock::FitWidthToColumns()
{
    auto* window = qobject_cast<QMainWindow*>(parentWidget());
    // widthChosen_ stays false here, so a later rebuild tries again once the dock sits in a main
    // window.
    if (!window || isFloating()) return;
    widthChosen_ = true;
    // At most half the window: the image keeps the larger part, and the table scrolls.
    const int width = std::min(WidthForColumns(), std::max(window->width() / 2, 200));
    window->resizeDocks({this}, {width}, Qt::Horizontal);
}

void ResultsDock::ShowSummary()
{
    if (!(view_.ChangeFlags() & kObjectsFound)) {
        summary_->setText(UiText(u"ids_dimen_results_notyet"));  // nothing was measured yet
        return;
    }
    const ResultsTable& t = model_.Table();
    const ObjectSummary& s = t.summary;
    // Factor from pixels to the shown unit: lengths take it once, areas twice. At 0.5 µm per
    // pixel, 400 px of area become 400 × 0.5 × 0.5 = 100 µm², and a diameter of 20 px becomes 10
    // µm.
    const double length = t.calibrated ? t.umPerPixel : 1;
    const QLocale locale;
    const QString unit = t.calibrated ? QStringLiteral("\u00b5m") : QStringLiteral("px");
    const QString area =
        locale.toString(static_cast<double>(s.totalArea) * length * length, 'f', t.calibrated ? 1 : 0) +
        (t.calibrated ? QStringLiteral(" \u00b5m\u00b2") : QStringLiteral(" px"));
    const QString fraction = locale.toString(100 * s.areaFraction, 'f', 2) + QStringLiteral(" %");
    const QString mean = locale.toString(s.equivalentDiameter.mean * length, 'f', 2) + QLatin1Char(' ') + unit;
    const QString median = locale.toString(s.equivalentDiameter.median * length, 'f', 2) + QLatin1Char(' ') + unit;
    const QString leftOut = LeftOutText(view_.Document().objectSet.leftOut);
    if (!leftOut.isEmpty()) {
        // The reason for objects left out is an extra second argument, hence a pattern of its own.
        // The arguments must keep the order of the pattern's placeholders.
        summary_->setText(ToQString(FormatU16(
            ToU16(UiText(u"ids_dimen_results_summary_leftout")),
            u"%d objects (%s), total area %s, area fraction %s, mean diameter %s, median diameter %s",
            {FormatArg(int64_t{s.count}), ToU16(leftOut), ToU16(area), ToU16(fraction), ToU16(mean), ToU16(median)})));
        return;
    }
    summary_->setText(
        ToQString(FormatU16(ToU16(UiText(u"ids_dimen_results_summary")),
                            u"%d objects, total area %s, area fraction %s, mean diameter %s, median "
                            u"diameter %s",
                            {FormatArg(int64_t{s.count}), ToU16(area), ToU16(fraction), ToU16(mean), ToU16(median)})));
}

// Passes the table's selection on to the view, an empty list when no row is selected.
void ResultsDock::OnSelectionChanged()
{
    if (selecting_) return;
    // The current row's object first: it is the one the view scrolls to.
    std::vector<int32_t> objects;
    const QModelIndex current = table_->selectionModel()->currentIndex();
    // The current row may itself be unselected, for instance after a Ctrl+click on it; then it
    // isn't put first.
    if (current.isValid() && table_->selectionModel()->isRowSelected(current.row(), {}))
        objects.push_back(model_.ObjectAt(current.row()));
    for (const QModelIndex& r : table_->selectionModel()->selectedRows()) {
        const int32_t index = model_.ObjectAt(r.row());
        // The object put in front is skipped when its row comes up again: rows of objects 4, 7, 9
        // with 7 current give 7, 4, 9.
        if (index != kNoResultsObject && (objects.empty() || index != objects.front())) objects.push_back(index);
    }
    // A highlight notice arriving from the view during these calls ends at SelectObject's check
    // instead of rebuilding the selection the user is making.
    selecting_ = true;
    view_.SetHighlightedObjects(objects);
    if (!objects.empty()) view_.ScrollObjectIntoView(objects.front());
    selecting_ = false;
}

// The opposite direction of OnSelectionChanged: the rows selected come from all the view's
// highlighted objects, while `index` only decides the current row and where to scroll.
void ResultsDock::SelectObject(int32_t index)
{
    if (selecting_) return;
    selecting_ = true;
    QItemSelection selection;
    for (const int32_t object : view_.HighlightedObjects()) {
        const int row = model_.RowOfObject(object);
        // Spans all columns because isRowSelected and selectedRows count only rows selected in
        // full.
        if (row >= 0) selection.select(model_.index(row, 0), model_.index(row, kResultsColumns - 1));
    }
    QItemSelectionModel& model = *table_->selectionModel();
    // With nothing highlighted the selection is empty, and this call clears the table's.
    model.select(selection, QItemSelectionModel::ClearAndSelect);
    const int row = model_.RowOfObject(index);
    if (row >= 0) {
        // NoUpdate moves the current cell without touching the selection just made; a plain
        // setCurrentIndex on the view would reduce it to one row.
        model.setCurrentIndex(model_.index(row, 0), QItemSelectionModel::NoUpdate);
        ScrollRowIntoView(row);
    }
    selecting_ = false;
}

void ResultsDock::ScrollRowIntoView(int row)
{
    table_->scrollTo(model_.index(row, 0));
    // Before the dock's first layout the table doesn't know its height yet: once more after it.
    QTimer::singleShot(0, table_, [this, row] {
        // The table may have been rebuilt with fewer rows before the timer fires. With table_ as
        // context, the call is dropped if the table is gone.
        if (row < model_.rowCount()) table_->scrollTo(model_.index(row, 0));
    });
}

QString ResultsDock::SelectedText() const
{
    std::vector<size_t> positions;
    for (const QModelIndex& r : table_->selectionModel()->selectedRows()) positions.push_back(size_t(r.row()));
    // Qt returns selected rows in no promised order; sorting the positions gives the copied lines
    // the order seen on screen.
    std::sort(positions.begin(), positions.end());
    return QString::fromStdString(ResultsTabText(model_.Table(), positions, model_.Headers(), DecimalPoint()));
}

bool ResultsDock::eventFilter(QObject* watched, QEvent* event)
{
    // Tested before the cast below, which is valid only for key events.
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (watched == table_ && key && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        // Qt sends ShortcutOverride first. Accepting it keeps a copy shortcut elsewhere in the
        // window from taking the key, which then arrives as a KeyPress; only that one copies.
        if (event->type() == QEvent::KeyPress) QGuiApplication::clipboard()->setText(SelectedText());
        event->accept();
        return true;
    }
    return QDockWidget::eventFilter(watched, event);
}

void ResultsDock::ExportCsv()
{
    Prompt::FileRequest request;
    request.save = true;
    request.defaultSuffix = QStringLiteral("csv");
    request.filter = UiText(u"ids_dimen_results_csvfilter") + QStringLiteral(" (*.csv)");
    request.confirmOverwrite = true;
    request.caption = UiText(u"ids_dimen_results_export");
    request.initialName = SuggestedFileName(view_, QStringLiteral(".csv"));
    const QString path = CurrentPrompt().ChooseFile(view_.DialogOwner(), request);
    // An empty path means no file was chosen, and nothing is written.
    if (path.isEmpty()) return;

    const MeasurementDocument& document = view_.Document();
    const CBaseDib* image = document.Image();
    const ImageScale scale{image ? image->Width() : 0, image ? image->Height() : 0, document.XPelsPerMeter()};
    const ObjectList& objects = document.objectSet.objects;
    ObjectTableLayout layout;
    layout.forSpreadsheet = true;
    std::string error;
    ParseMeasureList("all", layout.measures, error);
    std::vector<size_t> all(objects.size());
    // Positions 0, 1, 2 and so on: the file lists every object in the document's order, whatever
    // the dock's sorting or selection.
    std::iota(all.begin(), all.end(), size_t{0});
    // The header and the rows must get the same layout and scale, or the µm columns of one would
    // be missing in the other.
    std::string text = ObjectTableHeader(layout, scale.Calibrated());
    AppendObjectRows(text, layout, objects, MeasureShapes(objects, scale.width, scale.height), all, scale, "");
    const WriteResult result = WriteFileAtomically(
        PathFromQString(path), [&text](ByteSink& sink) { return sink.Write(text.data(), text.size()); });
    ReportWriteResult(view_.DialogOwner(), result, path);
}

ResultsDock* FindResultsDock(MeasurementView& view)
{
    MainWindowFrame* frame = view.Frame();
    if (!frame || !frame->Window()) return nullptr;
    // ResultsDock declares no Q_OBJECT, so the type alone would match any QDockWidget; the name is
    // what picks this one.
    return frame->Window()->findChild<ResultsDock*>(QString::fromLatin1(ResultsDock::kObjectName));
}

ResultsDock* EnsureResultsDock(MeasurementView& view)
{
    if (ResultsDock* dock = FindResultsDock(view)) return dock;
    MainWindowFrame* frame = view.Frame();
    if (!frame) return nullptr;
    auto* dock = new ResultsDock(view);
    dock->hide();
    frame->AddDock(dock, Qt::RightDockWidgetArea);
    dock->hide();
    // The setting follows the dock, whoever closes it (its close button, the command).
    QObject::connect(dock, &QDockWidget::visibilityChanged, dock, [&view, dock] {
        // Once the dock's window is no longer visible, the setting keeps its value.
        if (!dock->window() || dock->window()->isVisible()) view.Settings().resultsDock = dock->isVisible() ? 1 : 0;
        view.NotifyStateChanged();
    });
    return dock;
}

void AttachResultsDock(MeasurementView& view)
{
    // Read before the dock is made and its layout restored, since a visibility change on the way
    // can overwrite the setting.
    const bool shown = view.Settings().resultsDock != 0;
    ResultsDock* dock = EnsureResultsDock(view);
    if (!dock) return;
    // Where the dock was and how wide, as the last window left it.
    // (Restoring may show the dock: it must not take the columns' width meanwhile.)
    dock->KeepWidth(true);
    // When no layout was restored the flag falls back to false, and the first Refresh of the
    // docked table fits the width to its columns.
    dock->KeepWidth(view.Frame()->RestoreDockLayout());
    // Last, so the setting decides over whatever visibility the restored layout brought; showing
    // the dock also triggers the Refresh that fills it.
    dock->setVisible(shown);
}
