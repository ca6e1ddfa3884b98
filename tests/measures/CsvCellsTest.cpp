// SPDX-License-Identifier: MIT
// Text cells of the object tables: quoted where CSV needs it, and for a spreadsheet
// never a formula, while the table for programs keeps a name as it is.
#include "measures/ObjectTable.h"

#include "segmentation/Segment.h"
#include "support/CaseNames.h"
#include "support/TestBitmap.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CellCase {
    const char* name;
    const char* text;
    const char* csv;          // for programs
    const char* spreadsheet;  // for a spreadsheet
};
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class CsvCells : public ::testing::TestWithParam<CellCase> {};

TEST_P(CsvCells, QuotedAndGuarded)
{
    const CellCase& c = GetParam();
    EXPECT_EQ(CsvField(c.text), c.csv);
    EXPECT_EQ(SpreadsheetField(c.text), c.spreadsheet);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvCells,
    ::testing::Values(CellCase{"Plain", "plate1/a.png", "plate1/a.png", "plate1/a.png"}, CellCase{"Empty", "", "", ""},
                      CellCase{"Comma", "a,b.png", "\"a,b.png\"", "\"a,b.png\""},
                      CellCase{"Quote", "say \"x\".png", "\"say \"\"x\"\".png\"", "\"say \"\"x\"\".png\""},
                      CellCase{"Formula", "=1+2.png", "=1+2.png", "'=1+2.png"},
                      CellCase{"Plus", "+cmd.png", "+cmd.png", "'+cmd.png"},
                      CellCase{"Minus", "-2+3.png", "-2+3.png", "'-2+3.png"},
                      CellCase{"At", "@SUM(A1).png", "@SUM(A1).png", "'@SUM(A1).png"},
                      CellCase{"Tab", "\tx.png", "\tx.png", "'\tx.png"},
                      CellCase{"FormulaWithComma", "=HYPERLINK(\"http://x\",\"y\")",
                               "\"=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\"",
                               "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
                      CellCase{"SignInside", "a=b-c.png", "a=b-c.png", "a=b-c.png"}),
    RowName());

// The layout decides: the same row of a table with a file column, for a program and
// for a spreadsheet.
TEST(CsvCells, TheSpreadsheetTableGuardsItsNames)
{
    TestBitmap bitmap(3, 3);
    bitmap.Set(1, 1, 0xFFFFFF);
    ImageDescriptor image;
    image.lpDib = bitmap.Data();
    image.lpBits = bitmap.Data() + bitmap.BitsOffset();
    image.nHeight = image.nWidth = 3;
    image.nStride = static_cast<int32_t>(bitmap.Stride());
    image.nBitCount = bitmap.Bits();
    image.nLength = bitmap.Length();
    CNum set;
    Segment(set, image);
    ASSERT_EQ(set.objects.size(), 1u);
    ObjectTableLayout layout;
    layout.fileColumn = true;
    const ImageScale scale{3, 3, 0};
    std::string program, spreadsheet;
    AppendObjectRows(program, layout, set.objects, {}, {0}, scale, "=2+5.png");
    layout.forSpreadsheet = true;
    AppendObjectRows(spreadsheet, layout, set.objects, {}, {0}, scale, "=2+5.png");
    EXPECT_EQ(program, "=2+5.png,0,1,4,1,1,1,1\n");
    EXPECT_EQ(spreadsheet, "'=2+5.png,0,1,4,1,1,1,1\n");
}

}  // namespace
