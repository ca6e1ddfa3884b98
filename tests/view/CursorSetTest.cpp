// SPDX-License-Identifier: MIT
#include "view/CursorSet.h"

#include <QtGui/QBitmap>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include "resources/Resources.h"
#include "support/QtApplication.h"

namespace {

// Checks the cursors that CursorSet hands out and the pictures stored in the resources. One
// parameterised suite takes each listed cursor apart into bitmap and mask and counts its black and
// white pixels; a plain test covers the zoom index and an unknown id. A second parameterised suite
// loads pictures by resource path and compares their size. The Qt application is requested here,
// during static initialisation, because bitmap cursors need one.
[[maybe_unused]] const bool g_qt = UseQtApplication();

struct CursorCase {
    int id;
    QPoint hotSpot;
};
// gtest finds this by argument type, so it must stay in the namespace of CursorCase; without it a
// failure would print raw bytes.
void PrintTo(const CursorCase& c, std::ostream* os) { *os << "cursor " << c.id; }

class ViewCursors : public ::testing::TestWithParam<CursorCase> {};

TEST_P(ViewCursors, MonochromeWithOutlineAndHotSpot)
{
    const QCursor& cursor = CursorSet::Cursor(GetParam().id);
    EXPECT_EQ(&cursor, &CursorSet::Cursor(GetParam().id));  // loaded once, kept
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor.hotSpot(), GetParam().hotSpot);
    // As RGB32 both planes can be read with pixel() and qGray; dark then means a set bit.
    const QImage bits = cursor.bitmap().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage mask = cursor.mask().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(bits.size(), QSize(32, 32));
    ASSERT_EQ(mask.size(), QSize(32, 32));
    // A set bitmap bit (Qt::color1) reads black; black pixels must lie in the mask, and the mask
    // must also hold white ones, the outline.
    int black = 0, white = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool inMask = qGray(mask.pixel(x, y)) < 128;
            const bool set = qGray(bits.pixel(x, y)) < 128;
            // A bitmap bit set outside the mask has no dependable colour across platforms, so one
            // such pixel fails the cursor.
            ASSERT_FALSE(set && !inMask) << x << "," << y;
            black += set;
            // In the mask but not set in the bitmap is what a cursor draws white.
            white += inMask && !set;
        }
    // Of 1024 pixels, more than 40 of each colour rule out an empty or one-coloured picture.
    EXPECT_GT(black, 40);
    EXPECT_GT(white, 40);
    // The hot spot lies on the drawn picture.
    EXPECT_TRUE(qGray(mask.pixel(GetParam().hotSpot)) < 128);
}

// The case name is built from the id, so an id may be listed only once.
INSTANTIATE_TEST_SUITE_P(Cases, ViewCursors,
                         ::testing::Values(CursorCase{kGrabCursor, {15, 15}}, CursorCase{kOpenHandCursor, {15, 15}},
                                           CursorCase{kZoomBothCursor, {13, 11}}, CursorCase{kZoomInCursor, {13, 11}},
                                           CursorCase{kZoomOutCursor, {13, 11}}),
                         [](const auto& info) { return "Cursor" + std::to_string(info.param.id); });

TEST(ViewCursors, ZoomIndexAndUnknownId)
{
    // Addresses are compared, so the zoom index must lead to the very cursor object that the id
    // gives, not to an equal copy.
    EXPECT_EQ(&CursorSet::ZoomCursor(0), &CursorSet::Cursor(kZoomBothCursor));
    EXPECT_EQ(&CursorSet::ZoomCursor(1), &CursorSet::Cursor(kZoomInCursor));
    EXPECT_EQ(&CursorSet::ZoomCursor(2), &CursorSet::Cursor(kZoomOutCursor));
    // An id without a cursor yields the plain arrow instead of an error.
    EXPECT_EQ(CursorSet::Cursor(4711).shape(), Qt::ArrowCursor);
}

struct PictureCase {
    const char* path;
    // Both width and height, in pixels.
    int size;
};
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.path; }

// The picture's file name without its folder and extension, "-" and "@" as "_".
std::string PictureName(const ::testing::TestParamInfo<PictureCase>& info)
{
    std::string name = info.param.path;
    name = name.substr(name.rfind('/') + 1);
    name = name.substr(0, name.rfind('.'));
    for (char& c : name)
        if (c == '-' || c == '@') c = '_';
    return name;
}

class Pictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(Pictures, InTheResourcesAtTheirSize)
{
    // Called before the path is opened, since a ":/" path is found only once its resources are
    // registered.
    InitDimenResources();
    const QImage image(QString::fromLatin1(GetParam().path));
    // Stops here when the picture is missing, as the checks below would only repeat that failure.
    ASSERT_FALSE(image.isNull()) << GetParam().path;
    EXPECT_EQ(image.size(), QSize(GetParam().size, GetParam().size));
    EXPECT_TRUE(image.hasAlphaChannel());
}

// The "@2x" pictures are listed with their real pixel size, so 32 beside the plain 16 for
// toolbar-57603.
INSTANTIATE_TEST_SUITE_P(
    Cases, Pictures,
    ::testing::Values(
        PictureCase{":/dimen/images/toolbar-57603.png", 16}, PictureCase{":/dimen/images/toolbar-57603@2x.png", 32},
        PictureCase{":/dimen/images/toolbar-32778.png", 16}, PictureCase{":/dimen/images/toolbar-32797.png", 16},
        PictureCase{":/dimen/images/toolbar-32771.png", 16}, PictureCase{":/dimen/images/toolbar-32772.png", 16},
        PictureCase{":/dimen/images/toolbar-32786.png", 16}, PictureCase{":/dimen/images/toolbar-32787@2x.png", 32},
        PictureCase{":/dimen/images/toolbar-57609.png", 16}, PictureCase{":/dimen/images/frame-icon-16.png", 16},
        PictureCase{":/dimen/images/frame-icon-48.png", 48}, PictureCase{":/dimen/images/frame-icon-256.png", 256},
        // The print preview's buttons.
        PictureCase{":/dimen/images/preview-print.png", 24}, PictureCase{":/dimen/images/preview-close.png", 24},
        PictureCase{":/dimen/images/preview-zoom-in.png", 24}, PictureCase{":/dimen/images/preview-zoom-out.png", 24},
        PictureCase{":/dimen/images/preview-fit-page@2x.png", 48}),
    PictureName);

}  // namespace
