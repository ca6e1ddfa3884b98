// SPDX-License-Identifier: MIT
#include "view/CursorSet.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>
#include <QtGui/QBitmap>
#include <QtGui/QImage>

#include <map>

#include "resources/Resources.h"

namespace {

struct CursorPicture {
    int id;
    int hotX;
    int hotY;
};

constexpr CursorPicture kCursors[] = {
    {kGrabCursor, 15, 15},   {kOpenHandCursor, 15, 15}, {kZoomBothCursor, 13, 11},
    {kZoomInCursor, 13, 11}, {kZoomOutCursor, 13, 11},
};

// The picture is stored as black, white and transparent pixels: black ones set the bitmap,
// every opaque one sets the mask (black on a white outline).
QCursor LoadCursor(const CursorPicture& entry)
{
    const QImage picture(QStringLiteral(":/dimen/images/cursor-%1.png").arg(entry.id));
    if (picture.isNull()) return QCursor(Qt::ArrowCursor);
    QImage bits(picture.size(), QImage::Format_MonoLSB);
    QImage mask(picture.size(), QImage::Format_MonoLSB);
    for (QImage* m : {&bits, &mask}) {
        m->setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});  // index 1 = color1 = a set bit
        m->fill(0);
    }
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            if (qAlpha(c) < 128) continue;
            mask.setPixel(x, y, 1);
            if (qGray(c) < 128) bits.setPixel(x, y, 1);
        }
    }
    return QCursor(QBitmap::fromImage(bits), QBitmap::fromImage(mask), entry.hotX, entry.hotY);
}

std::map<int, QCursor>* g_cursors = nullptr;

// The pixmaps belong to the application object: drop them with it, so a later one loads afresh.
void ReleaseCursors()
{
    delete g_cursors;
    g_cursors = nullptr;
}

std::map<int, QCursor>& Cursors()
{
    if (!g_cursors) {
        InitDimenResources();
        g_cursors = new std::map<int, QCursor>;
        for (const CursorPicture& entry : kCursors) g_cursors->emplace(entry.id, LoadCursor(entry));
        g_cursors->emplace(0, QCursor(Qt::ArrowCursor));
        qAddPostRoutine(ReleaseCursors);
    }
    return *g_cursors;
}

}  // namespace

const QCursor& CursorSet::Cursor(int resourceId)
{
    std::map<int, QCursor>& cursors = Cursors();
    const auto it = cursors.find(resourceId);
    return it != cursors.end() ? it->second : cursors.at(0);
}

const QCursor& CursorSet::ZoomCursor(int zoomCursorIndex)
{
    static constexpr int kByIndex[] = {kZoomBothCursor, kZoomInCursor, kZoomOutCursor};
    return Cursor(zoomCursorIndex >= 0 && zoomCursorIndex < 3 ? kByIndex[zoomCursorIndex] : 0);
}
