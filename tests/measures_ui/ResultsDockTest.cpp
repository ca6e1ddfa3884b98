// SPDX-License-Identifier: MIT
// The Results dock over a shown view: its rows, sorting, the selection and the
// view's highlighted object following each other, copying in both locales, and the
// CSV export in the command line's format.
#include "support/QtApplication.h"
#include "shell/ObjectViewFixture.h"

#include "measures/ResultsDock.h"
#include "segmentation/SegmentDocument.h"
#include "support/RunProgram.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"

#include <QtCore/QLocale>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

[[maybe_unused]] const bool g_qt = UseQtApplication();

class ResultsDockTest : public ObjectViewFixture {
protected:
    void SetUp() override
    {
        Show(SquareAndBar(), 200, 150);
        dock = std::make_unique<ResultsDock>(*view);
        dock->show();
        dock->Refresh();
    }
    void TearDown() override
    {
        dock.reset();
        QLocale::setDefault(QLocale::c());
    }
    // The client point of the view that shows image pixel (x, y), y from the top.
    QPoint ClientOf(int32_t x, int32_t y)
    {
        const QSize area = view->viewport()->size();
        for (int cy = 0; cy < area.height(); ++cy)
            for (int cx = 0; cx < area.width(); ++cx) {
                int32_t ix = 0, iy = 0;
                if (view->ClientToImage(QPoint(cx, cy), ix, iy) && ix == x && iy == y) return QPoint(cx, cy);
            }
        ADD_FAILURE() << "pixel " << x << ", " << y << " isn't shown";
        return {};
    }
    // The rows selected in the table, top to bottom.
    std::vector<int> SelectedRows() const
    {
        std::vector<int> rows;
        for (const QModelIndex& r : dock->Table().selectionModel()->selectedRows()) rows.push_back(r.row());
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // The object index of each row, top to bottom.
    std::vector<int32_t> Order() const
    {
        std::vector<int32_t> order;
        for (const ResultsRow& r : dock->Model().Table().rows) order.push_back(r.index);
        return order;
    }
    std::unique_ptr<ResultsDock> dock;
};

// Object 0 is the 4 × 2 bar (area 8), object 1 the 3 × 3 square (area 9).
TEST_F(ResultsDockTest, RowsInListOrderSortedByAnyColumn)
{
    ASSERT_EQ(dock->Model().rowCount(), 2);
    EXPECT_EQ(Order(), (std::vector<int32_t>{0, 1}));
    dock->Table().sortByColumn(kResultsArea, Qt::DescendingOrder);
    EXPECT_EQ(Order(), (std::vector<int32_t>{1, 0}));
    dock->Table().sortByColumn(kResultsFeretMin, Qt::AscendingOrder);  // bar 2 wide, square 3
    EXPECT_EQ(Order(), (std::vector<int32_t>{0, 1}));
    dock->Table().sortByColumn(kResultsCentreY, Qt::AscendingOrder);  // square higher up
    EXPECT_EQ(Order(), (std::vector<int32_t>{1, 0}));
    EXPECT_NE(dock->Summary().text().indexOf(QStringLiteral("2 objects")), -1) << dock->Summary().text().toStdString();
}

TEST_F(ResultsDockTest, SummarySaysWhatTheLimitsLeftOut)
{
    document.objectSet.params.areaMin = 9;
    document.objectSet.params.perimeterMax = 11;  // the square's perimeter is 12
    SegmentDocument(document);
    dock->Refresh();
    EXPECT_EQ(dock->Model().rowCount(), 0);
    EXPECT_TRUE(dock->Summary().text().startsWith(QStringLiteral(
        "0 objects (1 smaller than the area minimum, 1 with a perimeter above the maximum), total area 0 px")))
        << dock->Summary().text().toStdString();
}

TEST_F(ResultsDockTest, SelectionAndHighlightFollowEachOther)
{
    dock->Table().sortByColumn(kResultsArea, Qt::DescendingOrder);
    dock->Table().selectRow(0);
    EXPECT_EQ(view->HighlightedObject(), 1) << "the square's row";
    view->SetHighlightedObject(0);
    const QModelIndexList rows = dock->Table().selectionModel()->selectedRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.front().row(), 1) << "the bar is the second row";
    view->SetHighlightedObject(kNoObject);
    EXPECT_TRUE(dock->Table().selectionModel()->selectedRows().isEmpty());
}

// A press in the count mode highlights the object under it, which selects that
// object's row wherever sorting put it; a row selected in the table highlights its
// object. Each change reaches the view's highlight watchers once: the dock and the
// view don't echo each other.
TEST_F(ResultsDockTest, CountModePressSelectsTheObjectsRowAndARowHighlightsItsObject)
{
    QObject watcher;
    std::vector<int32_t> heard;
    view->WhenHighlightChanges(&watcher, [&heard](int32_t index) { heard.push_back(index); });
    dock->Table().sortByColumn(kResultsArea, Qt::DescendingOrder);  // the square (object 1) on top
    ASSERT_EQ(view->ToolMode(), kCountMode);
    struct PressCase {
        const char* what;
        int32_t x, y;  // image pixel, y from the top
        int32_t object;
        std::vector<int> rows;
    };
    const PressCase presses[] = {
        {"the square's middle", 3, 2, 1, {0}},
        {"the bar", 8, 5, 0, {1}},
        {"the background", 0, 0, kNoObject, {}},
    };
    for (const PressCase& c : presses) {
        Press(ClientOf(c.x, c.y));
        EXPECT_EQ(view->HighlightedObject(), c.object) << c.what;
        EXPECT_EQ(SelectedRows(), c.rows) << c.what;
    }
    dock->Table().selectRow(1);
    EXPECT_EQ(view->HighlightedObject(), 0) << "the bar's row";
    EXPECT_EQ(SelectedRows(), (std::vector<int>{1}));
    EXPECT_EQ(heard, (std::vector<int32_t>{1, 0, kNoObject, 0}));
}

// The selection is of objects, not of row positions: every sort keeps it on the
// same object, the view keeps showing that object, and Ctrl+C copies its row.
TEST_F(ResultsDockTest, SortingKeepsTheSelectionOnTheSameObject)
{
    view->SetHighlightedObject(0);  // the bar, as a press in the count mode does
    ASSERT_EQ(SelectedRows(), (std::vector<int>{0}));
    struct SortCase {
        int column;
        Qt::SortOrder order;
        int barRow;
    };
    const SortCase sorts[] = {
        {kResultsArea, Qt::DescendingOrder, 1},    {kResultsNumber, Qt::AscendingOrder, 0},
        {kResultsNumber, Qt::DescendingOrder, 1},  {kResultsCentreY, Qt::AscendingOrder, 1},
        {kResultsFeretMin, Qt::AscendingOrder, 0},
    };
    for (const SortCase& c : sorts) {
        dock->Table().sortByColumn(c.column, c.order);
        EXPECT_EQ(SelectedRows(), (std::vector<int>{c.barRow})) << "column " << c.column << ", order " << c.order;
        EXPECT_EQ(dock->Table().currentIndex().row(), c.barRow) << "column " << c.column;
        EXPECT_EQ(view->HighlightedObject(), 0) << "column " << c.column;
    }
    dock->Table().sortByColumn(kResultsArea, Qt::DescendingOrder);
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QCoreApplication::sendEvent(&dock->Table(), &copy);
    const QString copied = QGuiApplication::clipboard()->text();
    const QStringList lines = copied.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << copied.toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("1\t8\t"))) << "the bar, number 1, area 8: " << copied.toStdString();
}

// Several selected rows highlight all their objects, the current row's first; the
// view's highlights select all their rows, wherever sorting put them.
TEST_F(ResultsDockTest, SeveralSelectedRowsHighlightAllTheirObjects)
{
    dock->Table().sortByColumn(kResultsArea, Qt::DescendingOrder);  // the square (object 1) on top
    dock->Table().selectRow(1);
    QItemSelectionModel& selection = *dock->Table().selectionModel();
    selection.setCurrentIndex(dock->Model().index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 1}));
    EXPECT_EQ(view->HighlightedObjects(), (std::vector<int32_t>{1, 0})) << "the current row's object first";
    dock->Table().sortByColumn(kResultsNumber, Qt::AscendingOrder);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 1}));
    EXPECT_EQ(dock->SelectedText().count(QLatin1Char('\n')), 3) << "the header and both objects";
    view->SetHighlightedObjects({1});
    EXPECT_EQ(SelectedRows(), (std::vector<int>{1}));
    view->SetHighlightedObjects({0, 1});
    EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 1}));
    EXPECT_EQ(view->HighlightedObjects(), (std::vector<int32_t>{0, 1})) << "the dock doesn't set them back";
    dock->Table().clearSelection();
    EXPECT_EQ(view->HighlightedObject(), kNoObject);
}

TEST_F(ResultsDockTest, CopiedRowsUseTheUsersDecimalSeparator)
{
    dock->Table().selectAll();
    const std::string header = "No.\tArea (px)\tPerimeter (px)\tCentre x (px)\tCentre y (px)\tEquivalent diameter "
                               "(px)\tFeret max (px)\tFeret min (px)\tCircularity\tTouches edge\n";
    // The bar: √(32/π) across as a disc, √20 along its diagonal, 2 wide.
    EXPECT_EQ(dock->SelectedText().toStdString(), header + "1\t8\t12\t9\t5\t3.192\t4.472\t2.000\t1.0000\t0\n"
                                                           "2\t9\t12\t3\t2\t3.385\t4.243\t3.000\t1.0000\t0\n");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const std::string german = header + "1\t8\t12\t9\t5\t3,192\t4,472\t2,000\t1,0000\t0\n"
                                        "2\t9\t12\t3\t2\t3,385\t4,243\t3,000\t1,0000\t0\n";
    EXPECT_EQ(dock->SelectedText().toStdString(), german);
    // Ctrl+C in the table puts them on the clipboard.
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QCoreApplication::sendEvent(&dock->Table(), &copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), german);
}

TEST_F(ResultsDockTest, ExportWritesTheCommandLinesColumns)
{
    TempDir dir;
    const std::string image = dir.File("shown.bmp");
    {
        TestBitmap bitmap(12, 8, 24);
        bitmap.FillRect(2, 1, 3, 3, 0xFFFFFF).FillRect(7, 5, 4, 2, 0xFFFFFF);
        ASSERT_TRUE(bitmap.WriteBmp(image));
    }
    ScriptedPrompt prompt;
    prompt.files.push_back(QString::fromStdString(dir.File("results.csv")));
    dock->ExportCsv();
    const CliResult cli = RunCli({"segment", image, "--gray", "180:255", "--measure", "all"});
    ASSERT_EQ(cli.exitCode, 0) << cli.err;
    const std::vector<uint8_t> written = ReadAllBytes(dir.File("results.csv"));
    EXPECT_EQ(std::string(written.begin(), written.end()), cli.out);
}

}  // namespace
