// SPDX-License-Identifier: MIT
#pragma once
// The Results dock: a sortable table of the found objects with a summary line,
// whose selection and the view's highlighted object follow each other.
#include <QtCore/QAbstractTableModel>
#include <QtWidgets/QDockWidget>

#include <cstdint>

#include "measures/ResultsTable.h"

class MeasurementView;
class QLabel;
class QTableView;

constexpr int32_t kNoResultsObject = -1;

// The table's rows as a Qt model; sorting reorders the rows themselves, and the
// selection follows its objects there.
class ResultsModel : public QAbstractTableModel {
public:
    explicit ResultsModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
    void SetTable(ResultsTable table);
    const ResultsTable& Table() const { return table_; }
    // The position of the row of object `index`, or -1.
    int RowOfObject(int32_t index) const;
    // The object of the row at `row`, or kNoResultsObject.
    int32_t ObjectAt(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The column titles with their units, as the header and the copied text show them.
    std::vector<std::string> Headers() const;

private:
    ResultsTable table_;
    std::vector<int> rowOfObject_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

class ResultsDock : public QDockWidget {
public:
    static constexpr const char* kObjectName = "dimenResultsDock";

    explicit ResultsDock(MeasurementView& view, QWidget* parent = nullptr);

    // Rebuilds the table when the objects changed since it was built (only while shown).
    void Refresh();
    // The selected rows, their header first, tab-separated, in the user's locale.
    QString SelectedText() const;
    // Writes every object with every measure as dimen-cli segment --measure all does.
    void ExportCsv();

    // The width it opens with: every column, the scroll bar and the margins.
    int WidthForColumns() const;
    // Keeps the width it has (one restored from the settings): the columns don't set it then.
    void KeepWidth(bool keep) { widthChosen_ = keep; }

    ResultsModel& Model() { return model_; }
    QTableView& Table() { return *table_; }
    QLabel& Summary() { return *summary_; }

protected:
    // Ctrl+C in the table copies the selected rows, not the table's current cell.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnSelectionChanged();
    void SelectObject(int32_t index);
    void ShowSummary();
    // Once per window, when it is docked: as wide as its columns, at most half the window.
    void FitWidthToColumns();
    // The row wholly in view, also when the dock has only just been laid out.
    void ScrollRowIntoView(int row);

    MeasurementView& view_;
    ResultsModel model_;
    QTableView* table_;
    QLabel* summary_;
    uint64_t generation_ = ~uint64_t{0};
    bool selecting_ = false;  // while the dock itself selects, no highlight is set back
    bool widthChosen_ = false;
};

// The dock of the view's window, made on first use (null for a view without a window).
ResultsDock* FindResultsDock(MeasurementView& view);
ResultsDock* EnsureResultsDock(MeasurementView& view);
// At the window's start: the dock, shown when the settings say it was shown last
// time, where it was and as wide as it was.
void AttachResultsDock(MeasurementView& view);
