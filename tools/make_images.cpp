// SPDX-License-Identifier: MIT
// Draws the plug-in's toolbar pictures, frame icon and cursors and writes them as PNG files.
//   dimen-make-images [output folder]
// Toolbar pictures are drawn on a 16-unit grid at 16 and 32 pixels (the second as "@2x", which
// QIcon picks up on high-density screens); cursors are 32 × 32 in black, white and transparent.
#include <QtCore/QDir>
#include <QtCore/QString>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

using Drawing = std::function<void(QPainter&)>;

QString g_dir;

bool Save(const QImage& image, const QString& name)
{
    const QString path = QDir(g_dir).filePath(name);
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// A picture drawn on a 16 × 16 grid, rendered at `size` pixels.
QImage Render(int size, const Drawing& draw)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(size / 16.0, size / 16.0);
    draw(p);
    return image;
}

QPen Pen(const QColor& c, qreal width)
{
    return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A sheet of paper with its top-right corner folded.
void Page(QPainter& p, qreal l, qreal t, qreal r, qreal b, qreal fold)
{
    const QPolygonF sheet({{l, t}, {r - fold, t}, {r, t + fold}, {r, b}, {l, b}});
    p.setPen(Pen(QColor(0x40, 0x40, 0x48), 1.0));
    p.setBrush(Qt::white);
    p.drawPolygon(sheet);
    p.setBrush(QColor(0xd8, 0xd8, 0xe0));
    p.drawPolygon(QPolygonF({{r - fold, t}, {r - fold, t + fold}, {r, t + fold}}));
}

void TextLines(QPainter& p, qreal l, qreal r, std::initializer_list<qreal> ys)
{
    p.setPen(Pen(QColor(0x90, 0x98, 0xa8), 1.0));
    for (qreal y : ys) p.drawLine(QPointF(l, y), QPointF(r, y));
}

void Floppy(QPainter& p)
{
    const QColor dark(0x0d, 0x2a, 0x50);
    p.setPen(Pen(dark, 1.0));
    p.setBrush(QColor(0x2b, 0x57, 0x97));
    p.drawPolygon(QPolygonF({{1.5, 1.5}, {12.5, 1.5}, {14.5, 3.5}, {14.5, 14.5}, {1.5, 14.5}}));
    p.setBrush(QColor(0xc8, 0xcc, 0xd2));  // metal shutter with its slot
    p.drawRect(QRectF(4.5, 1.5, 7, 4.5));
    p.setPen(Qt::NoPen);
    p.setBrush(dark);
    p.drawRect(QRectF(8.5, 2.5, 1.5, 2.5));
    p.setPen(Pen(dark, 1.0));
    p.setBrush(Qt::white);  // label
    p.drawRect(QRectF(3.5, 8.5, 9, 6));
    TextLines(p, 5, 11, {10.5, 12.5});
}

void SendPage(QPainter& p)
{
    Page(p, 5.5, 1.5, 14.5, 14.5, 3.5);
    TextLines(p, 8, 12.5, {7.5, 9.5, 11.5});
    p.setPen(Pen(QColor(0x0b, 0x5d, 0x1e), 0.9));
    p.setBrush(QColor(0x2c, 0xb0, 0x48));
    p.drawPolygon(QPolygonF({{0.8, 9}, {5.5, 4.5}, {5.5, 7}, {10.5, 7}, {10.5, 11}, {5.5, 11}, {5.5, 13.5}}));
}

void ThinCross(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(Qt::black, 1.0);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.drawLine(QPointF(1, 7.5), QPointF(15, 7.5));
    p.drawLine(QPointF(7.5, 1), QPointF(7.5, 15));
}

// A capsule from (x, top) to (x, bottom), `width` wide.
QPainterPath Finger(qreal x, qreal top, qreal bottom, qreal width, qreal degrees, QPointF pivot)
{
    QPainterPath f;
    f.addRoundedRect(QRectF(x - width / 2, top, width, bottom - top), width / 2, width / 2);
    QTransform t;
    t.translate(pivot.x(), pivot.y());
    t.rotate(degrees);
    t.translate(-pivot.x(), -pivot.y());
    return t.map(f);
}

// The open hand, fingers spread, on a grid of `unit` (1 for the toolbar's 16, 2 for a cursor).
QPainterPath OpenHand(qreal u)
{
    QPainterPath hand;
    hand.addRoundedRect(QRectF(4.6 * u, 7.6 * u, 7.4 * u, 6.6 * u), 2.2 * u, 2.2 * u);
    const QPointF base(8.3 * u, 10 * u);
    hand = hand.united(Finger(5.4 * u, 3.2 * u, 10 * u, 1.9 * u, -10, base));
    hand = hand.united(Finger(7.4 * u, 1.6 * u, 10 * u, 1.9 * u, -3, base));
    hand = hand.united(Finger(9.4 * u, 2.0 * u, 10 * u, 1.9 * u, 4, base));
    hand = hand.united(Finger(11.3 * u, 3.6 * u, 10.5 * u, 1.8 * u, 11, base));
    hand = hand.united(Finger(3.2 * u, 6.6 * u, 12.2 * u, 1.9 * u, -42, QPointF(4.8 * u, 12 * u)));
    return hand.simplified();
}

// The closed hand: a fist with four knuckles and the thumb folded over.
QPainterPath ClosedHand(qreal u)
{
    QPainterPath hand;
    hand.addRoundedRect(QRectF(4.5 * u, 6.4 * u, 7.6 * u, 6.4 * u), 2.2 * u, 2.2 * u);
    for (int i = 0; i < 4; ++i)
        hand = hand.united(Finger((5.6 + 1.8 * i) * u, (4.8 + (i == 0 || i == 3 ? 0.5 : 0)) * u, 8.5 * u,
                                  1.9 * u, 0, QPointF()));
    hand = hand.united(Finger(3.9 * u, 7.2 * u, 10.8 * u, 1.9 * u, 0, QPointF()));
    return hand.simplified();
}

void Hand(QPainter& p)
{
    p.setPen(Pen(QColor(0x6b, 0x44, 0x23), 0.9));
    p.setBrush(QColor(0xf6, 0xcf, 0xa4));
    p.drawPath(OpenHand(1.0).translated(0.2, 0.6));
}

void ZoomPage(QPainter& p)
{
    Page(p, 1.5, 0.5, 11.5, 13.5, 3);
    TextLines(p, 3.5, 8, {4.5, 6.5});
    p.setPen(Pen(QColor(0x5a, 0x3a, 0x1a), 2.4));
    p.drawLine(QPointF(11.6, 11.6), QPointF(14.6, 14.6));
    p.setPen(Pen(QColor(0x30, 0x30, 0x30), 1.3));
    p.setBrush(QColor(0xa8, 0xd8, 0xf0, 0xd0));
    p.drawEllipse(QPointF(8.8, 8.8), 3.9, 3.9);
    p.setPen(Pen(Qt::white, 0.9));
    p.drawArc(QRectF(6.6, 6.6, 4.4, 4.4), 100 * 16, 70 * 16);  // a glint on the glass
}

void CentreDistance(QPainter& p)
{
    const QPointF a(4.3, 11.2), b(11.4, 4.6);
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(QColor(0xd0, 0x10, 0x10), 1.3));
    p.drawEllipse(a, 3.2, 3.2);
    p.drawEllipse(b, 3.4, 3.4);
    p.setPen(Pen(QColor(0x20, 0x20, 0x20), 1.0));
    p.drawLine(a, b);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x20, 0x20));
    p.drawEllipse(a, 0.9, 0.9);
    p.drawEllipse(b, 0.9, 0.9);
}

// Draws the two outer common tangents of two circles, each lengthened a little past its ends.
void OuterTangents(QPainter& p, QPointF c1, qreal r1, QPointF c2, qreal r2)
{
    const QPointF d = c2 - c1;
    const qreal distance = std::hypot(d.x(), d.y());
    const qreal base = std::atan2(d.y(), d.x());
    const qreal theta = std::acos((r1 - r2) / distance);
    for (qreal sign : {1.0, -1.0}) {
        const qreal a = base + sign * theta;
        const QPointF n(std::cos(a), std::sin(a));
        const QPointF p1 = c1 + r1 * n, p2 = c2 + r2 * n;
        const QPointF along = (p2 - p1) / std::hypot((p2 - p1).x(), (p2 - p1).y());
        p.drawLine(p1 - 1.2 * along, p2 + 1.2 * along);
    }
}

void Tangents(QPainter& p)
{
    const QPointF a(4.6, 10.8), b(11.0, 5.2);
    const qreal ra = 2.4, rb = 3.4;
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(QColor(0x30, 0x30, 0x38), 1.1));
    p.drawEllipse(a, ra, ra);
    p.drawEllipse(b, rb, rb);
    p.setPen(Pen(QColor(0x10, 0xa0, 0x20), 1.2));
    OuterTangents(p, a, ra, b, rb);
}

void Printer(QPainter& p)
{
    const QColor dark(0x3a, 0x3f, 0x45);
    p.setPen(Pen(dark, 0.9));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5.5));  // paper waiting at the back
    p.setBrush(QColor(0x9a, 0xa2, 0xac));
    p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1.2, 1.2);
    p.setBrush(QColor(0x60, 0x66, 0x6e));
    p.drawRect(QRectF(3.5, 10, 9, 1.2));  // output slot
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 10.8, 7, 4.2));  // printed sheet
    TextLines(p, 6, 10, {12.6, 13.9});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0xc0, 0x30));
    p.drawEllipse(QPointF(12.6, 8.3), 0.7, 0.7);
}

// The print preview's buttons, on the same grid, drawn at 24 and 48 pixels.
const QColor kDark(0x3a, 0x3f, 0x45);

// A magnifier over the page: a plus in the lens for zooming in, a minus for out.
void PreviewZoom(QPainter& p, bool in)
{
    p.setPen(Pen(kDark, 2.2));
    p.drawLine(QPointF(10.4, 10.4), QPointF(14.2, 14.2));
    p.setPen(Pen(kDark, 1.2));
    p.setBrush(QColor(0xe4, 0xf0, 0xff));
    p.drawEllipse(QPointF(6.5, 6.5), 5.0, 5.0);
    p.setPen(Pen(kDark, 1.4));
    p.drawLine(QPointF(4.2, 6.5), QPointF(8.8, 6.5));
    if (in) p.drawLine(QPointF(6.5, 4.2), QPointF(6.5, 8.8));
}

// A page with a red cross over its corner: leave the preview.
void PreviewClose(QPainter& p)
{
    Page(p, 2.5, 1.5, 11.5, 14.5, 3);
    TextLines(p, 4.5, 9.5, {6.5, 8.5});
    p.setPen(Pen(QColor(0xc8, 0x24, 0x1c), 2.0));
    p.drawLine(QPointF(9, 9), QPointF(14, 14));
    p.drawLine(QPointF(14, 9), QPointF(9, 14));
}

// A page with an arrow towards each corner: the whole page in the window.
void PreviewFitPage(QPainter& p)
{
    Page(p, 4.5, 3.5, 11.5, 12.5, 2);
    p.setPen(Pen(QColor(0x20, 0x60, 0xc0), 1.1));
    const QPointF corners[] = {{1, 1}, {15, 1}, {1, 15}, {15, 15}};
    for (const QPointF& c : corners) {
        const qreal sx = c.x() < 8 ? 1 : -1, sy = c.y() < 8 ? 1 : -1;
        const QPointF inner(c.x() + 2.6 * sx, c.y() + 2.6 * sy);
        p.drawLine(inner, c);
        p.drawLine(c, QPointF(c.x() + 1.6 * sx, c.y()));
        p.drawLine(c, QPointF(c.x(), c.y() + 1.6 * sy));
    }
}

// A small landscape in a wooden frame.
void FrameIcon(QPainter& p)
{
    p.setPen(Pen(QColor(0x5a, 0x35, 0x12), 0.6));
    p.setBrush(QColor(0xa8, 0x6c, 0x30));
    p.drawRect(QRectF(0.5, 1.5, 15, 13));
    p.setBrush(QColor(0xd8, 0xa4, 0x62));
    p.drawRect(QRectF(1.7, 2.7, 12.6, 10.6));
    const QRectF view(2.6, 3.6, 10.8, 8.8);
    QLinearGradient sky(view.topLeft(), view.bottomLeft());
    sky.setColorAt(0, QColor(0x4a, 0x9a, 0xe8));
    sky.setColorAt(1, QColor(0xc4, 0xe4, 0xff));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRect(view);
    p.save();
    p.setClipRect(view);
    p.setBrush(QColor(0xff, 0xd2, 0x30));
    p.drawEllipse(QPointF(11.2, 5.6), 1.3, 1.3);
    p.setBrush(QColor(0x6c, 0x8a, 0x9c));  // distant mountain
    p.drawPolygon(QPolygonF({{2.6, 10.5}, {6.2, 5.8}, {9.6, 10.5}}));
    p.setBrush(QColor(0x3d, 0x9a, 0x40));  // near hills
    QPainterPath hills(QPointF(2.6, 10.2));
    hills.cubicTo(QPointF(5, 8.2), QPointF(8, 8.6), QPointF(9.5, 9.6));
    hills.cubicTo(QPointF(11, 8.4), QPointF(12.6, 8.4), QPointF(13.4, 9.0));
    hills.lineTo(13.4, 12.4);
    hills.lineTo(2.6, 12.4);
    hills.closeSubpath();
    p.drawPath(hills);
    p.restore();
}

// A cursor: `shape` filled white with a black contour, pixel-exact, then ringed with white so it
// shows on dark images as well as on bright ones.
QImage Cursor(const std::function<void(QPainter&)>& shape)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        shape(p);
    }
    // Snap to three values, then add the ring.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb c = image.pixel(x, y);
            image.setPixel(x, y, qAlpha(c) < 128 ? qRgba(0, 0, 0, 0) : qGray(c) < 128 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    QImage ringed = image;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) continue;
            bool nearBlack = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && nx < 32 && ny >= 0 && ny < 32 && image.pixel(nx, ny) == qRgb(0, 0, 0))
                        nearBlack = true;
                }
            if (nearBlack) ringed.setPixel(x, y, qRgb(255, 255, 255));
        }
    return ringed;
}

void HandCursor(QPainter& p, const QPainterPath& hand)
{
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(Qt::white);
    p.drawPath(hand);
}

// Magnifier with its lens centred on the hot spot (13, 11); `sign` draws what the lens shows.
void Magnifier(QPainter& p, const std::function<void(QPainter&)>& sign)
{
    p.setPen(QPen(Qt::black, 4.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(19.5, 17.5), QPointF(26.5, 24.5));
    p.setPen(QPen(Qt::black, 2.0));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(13.5, 11.5), 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    sign(p);
}

void Plus(QPainter& p, int cx, int cy, int arm)
{
    p.drawRect(cx - arm, cy, 2 * arm + 2, 2);
    p.drawRect(cx, cy - arm, 2, 2 * arm + 2);
}

void Minus(QPainter& p, int cx, int cy, int arm) { p.drawRect(cx - arm, cy, 2 * arm + 2, 2); }

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    g_dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(DIMEN_IMAGES_DIR);
    QDir().mkpath(g_dir);

    const struct {
        int id;
        Drawing draw;
    } toolbar[] = {
        {57603, Floppy}, {32778, SendPage}, {32797, ThinCross}, {32771, Hand},
        {32772, ZoomPage}, {32786, CentreDistance}, {32787, Tangents}, {57609, Printer},
    };
    bool ok = true;
    for (const auto& t : toolbar) {
        ok &= Save(Render(16, t.draw), QStringLiteral("toolbar-%1.png").arg(t.id));
        ok &= Save(Render(32, t.draw), QStringLiteral("toolbar-%1@2x.png").arg(t.id));
    }
    for (int size : {16, 48, 256}) ok &= Save(Render(size, FrameIcon), QStringLiteral("frame-icon-%1.png").arg(size));

    const struct {
        const char* name;
        Drawing draw;
    } preview[] = {
        {"print", Printer},
        {"close", PreviewClose},
        {"zoom-in", [](QPainter& p) { PreviewZoom(p, true); }},
        {"zoom-out", [](QPainter& p) { PreviewZoom(p, false); }},
        {"fit-page", PreviewFitPage},
    };
    for (const auto& b : preview) {
        ok &= Save(Render(24, b.draw), QStringLiteral("preview-%1.png").arg(QLatin1String(b.name)));
        ok &= Save(Render(48, b.draw), QStringLiteral("preview-%1@2x.png").arg(QLatin1String(b.name)));
    }

    ok &= Save(Cursor([](QPainter& p) {
                   HandCursor(p, ClosedHand(2.0).translated(-0.8, 2.2));
                   for (int x : {12, 15, 19}) p.drawLine(x, 13, x, 16);  // gaps between the knuckles
                   p.drawLine(9, 18, 9, 22);                             // the folded thumb
               }),
               "cursor-1036.png");
    ok &= Save(Cursor([](QPainter& p) { HandCursor(p, OpenHand(2.0).translated(-0.6, 0.6)); }), "cursor-1038.png");
    ok &= Save(Cursor([](QPainter& p) {
                   Magnifier(p, [](QPainter& q) {
                       Plus(q, 13, 7, 3);
                       Minus(q, 13, 14, 3);
                   });
               }),
               "cursor-1040.png");
    ok &= Save(Cursor([](QPainter& p) { Magnifier(p, [](QPainter& q) { Plus(q, 13, 11, 4); }); }), "cursor-1042.png");
    ok &= Save(Cursor([](QPainter& p) { Magnifier(p, [](QPainter& q) { Minus(q, 13, 11, 4); }); }), "cursor-1044.png");
    return ok ? 0 : 1;
}
