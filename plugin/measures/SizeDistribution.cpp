// SPDX-License-Identifier: MIT
#include "measures/SizeDistribution.h"

#include "common/QtConvert.h"
#include "shared/SafeFileWriter.h"
#include "common/U16Format.h"
#include "files/WriteFailure.h"
#include "measures/ObjectSummary.h"
#include "measures/ShapeMeasures.h"
#include "document/MeasurementView.h"
#include "shell/Prompt.h"
#include "shell/SuggestedName.h"
#include "shell/UiText.h"

// Qt
#include <QtCore/QBuffer>
#include <QtCore/QLocale>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtSvg/QSvgGenerator>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// A round step for about `ticks` ticks over `range`: 1, 2 or 5 times a power of ten.
double TickStep(double range, int ticks)
{
    // Written as a negation so that NaN takes this way out as well as zero and negative ranges;
    // the logarithm below needs a positive number.
    if (!(range > 0)) return 1;
    const double raw = range / ticks;
    // The largest power of ten not above the raw step. A range of 12 over 5 ticks gives raw 2.4
    // and decade 1, so the loop passes over 1 and 2 and returns 5. A range of 37 gives raw 7.4,
    // which even 5 doesn't reach, so the step becomes 10.
    const double decade = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * decade >= raw) return m * decade;
    return 10 * decade;
}

}  // namespace

// Lays everything out from the painter's current font height, so the same code serves the widget,
// the PNG and the SVG. The painter's state is saved first and restored last, because the pen, the
// brush and, for the y label, the coordinate system change on the way.
void DrawHistogram(QPainter& painter, const HistogramChart& chart, int width, int height)
{
    painter.save();
    painter.fillRect(0, 0, width, height, Qt::white);
    const QFontMetrics fm = painter.fontMetrics();
    const int margin = fm.height();
    // Title above; below the plot one line of tick labels, then the axis label.
    const QRect plot(margin * 4, margin * 3, width - margin * 5, height - margin * 7);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, margin / 2, width, fm.height() * 2), Qt::AlignHCenter | Qt::AlignTop, chart.title);
    const Histogram& h = chart.histogram;
    // Starts at 1 rather than 0, so yMax stays positive and the divisions by it hold even when
    // there are no counts.
    int64_t top = 1;
    for (int64_t c : h.counts) top = std::max(top, c);
    // Counts are whole numbers, so the step never goes below 1: a top of 2 would give 0.5 and is
    // raised to 1. A top of 7 gives step 2, and yMax is rounded up to 8, so the highest bar ends
    // within the axis.
    const double yStep = std::max(1.0, TickStep(static_cast<double>(top), 5));
    const double yMax = std::ceil(static_cast<double>(top) / yStep) * yStep;
    const size_t bins = h.counts.size();
    // In a window too small for a plot, or without bins, the bars and axes are left out, while the
    // title and axis labels are still drawn. The check also keeps the bar width from being divided
    // by zero bins.
    if (plot.width() > 0 && plot.height() > 0 && bins > 0) {
        // Bars.
        const double barWidth = static_cast<double>(plot.width()) / static_cast<double>(bins);
        painter.setBrush(QColor(70, 110, 180));
        for (size_t b = 0; b < bins; ++b) {
            const double barHeight = plot.height() * static_cast<double>(h.counts[b]) / yMax;
            painter.drawRect(QRectF(plot.left() + barWidth * static_cast<double>(b), plot.bottom() - barHeight,
                                    barWidth, barHeight));
        }
        painter.setBrush(Qt::NoBrush);
        // Axes with ticks.
        painter.drawLine(plot.bottomLeft(), plot.bottomRight());
        painter.drawLine(plot.bottomLeft(), plot.topLeft());
        const QLocale locale;
        // The small allowance keeps the last tick when repeated adding has carried y slightly past
        // yMax.
        for (double y = 0; y <= yMax + 1e-9; y += yStep) {
            const int py = plot.bottom() - static_cast<int>(std::lround(plot.height() * y / yMax));
            painter.drawLine(plot.left() - 4, py, plot.left(), py);
            painter.drawText(QRect(0, py - fm.height() / 2, plot.left() - 6, fm.height()),
                             Qt::AlignRight | Qt::AlignVCenter,
                             locale.toString(static_cast<qlonglong>(std::llround(y))));
        }
        // The axis runs from the left edge of the first bin to the right edge of the last: a start
        // of 3 and four bins of width 2 span 3 to 11.
        const double x0 = h.start, x1 = h.start + h.width * static_cast<double>(bins);
        const double xStep = TickStep(x1 - x0, 6);
        // Just enough decimals to tell neighbouring ticks apart: a step of 0.5 gives 1, a step of
        // 0.02 gives 2, and steps from 1 upwards give none.
        const int decimals = xStep >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(xStep)));
        // Ticks stand on multiples of the step, not on the bin edges: with x0 = 3.2 and a step of
        // 2 the first is at 4. The allowance is scaled by the step, so it stays negligible for
        // very small ranges too.
        for (double x = std::ceil(x0 / xStep) * xStep; x <= x1 + 1e-9 * xStep; x += xStep) {
            const int px = plot.left() + static_cast<int>(std::lround(plot.width() * (x - x0) / (x1 - x0)));
            painter.drawLine(px, plot.bottom(), px, plot.bottom() + 4);
            painter.drawText(QRect(px - 40, plot.bottom() + 5, 80, fm.height()), Qt::AlignHCenter | Qt::AlignTop,
                             locale.toString(x, 'f', decimals));
        }
    }
    painter.drawText(QRect(plot.left(), plot.bottom() + 8 + fm.height(), plot.width(), fm.height()), Qt::AlignHCenter,
                     chart.xLabel);
    // Moves the origin to the left edge at the plot's mid-height before turning, so that x then
    // runs up the image. A rectangle from minus half to plus half the plot height thus centres the
    // label along the y axis, reading upwards.
    painter.translate(margin / 2, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRect(-plot.height() / 2, 0, plot.height(), fm.height()), Qt::AlignHCenter, chart.yLabel);
    painter.restore();
}

HistogramChart ChartOfObjects(const MeasurementView& view)
{
    const MeasurementDocument& document = view.Document();
    const int32_t ppm = document.XPelsPerMeter();
    // Micrometres per pixel, or 1 to leave pixels as they are: 10000 pixels per metre give 100 µm.
    // The unit in the labels is chosen by the same test and must stay in step with it.
    const double length = ppm > 0 ? 1e6 / ppm : 1;
    const QString unit = ppm > 0 ? QStringLiteral("\u00b5m") : QStringLiteral("px");
    std::vector<double> diameters;
    for (const CRally& o : document.objectSet.objects) diameters.push_back(EquivalentDiameter(o.area) * length);
    HistogramChart chart;
    // The values are scaled before binning, so the bin edges and the mean are already in the unit
    // shown and need no conversion later.
    chart.histogram = BinValues(std::move(diameters));
    const QString mean = QLocale().toString(chart.histogram.mean, 'f', 2) + QLatin1Char(' ') + unit;
    chart.title = ToQString(FormatU16(ToU16(UiText(u"ids_dimen_sizes_chart")), u"%d objects, mean diameter %s",
                                      {FormatArg(int64_t{chart.histogram.total}), ToU16(mean)}));
    chart.xLabel = ToQString(
        FormatU16(ToU16(UiText(u"ids_dimen_sizes_xaxis")), u"Equivalent diameter (%s)", {FormatArg(ToU16(unit))}));
    chart.yLabel = UiText(u"ids_dimen_sizes_yaxis");
    return chart;
}

HistogramWidget::HistogramWidget(HistogramChart chart, QWidget* parent) : QWidget(parent), chart_(std::move(chart)) {}

void HistogramWidget::paintEvent(QPaintEvent*)
{
    // The chart is drawn afresh at the widget's present size on each paint, so it follows a resize
    // without any cached picture.
    QPainter painter(this);
    DrawHistogram(painter, chart_, width(), height());
}

// Picks the format from the path's ending alone; a name with some other suffix still gets PNG
// data. Nothing touches the target file until the drawing in memory has succeeded.
bool SaveHistogram(const HistogramChart& chart, const QString& path, int width, int height, int* reason)
{
    // Drawn into memory first, then written by the rule of every file.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(QSize(width, height));
        svg.setViewBox(QRect(0, 0, width, height));
        svg.setTitle(chart.title);
        // Declared after the generator, so it is destroyed first, at the end of this branch.
        // Ending the painter is what completes the SVG in the buffer, and that has to happen
        // before the buffer is written out.
        QPainter painter(&svg);
        if (!painter.isActive()) return false;
        DrawHistogram(painter, chart, width, height);
    } else {
        // A new QImage holds undefined pixels; the white fill at the start of DrawHistogram covers
        // all of them.
        QImage image(width, height, QImage::Format_RGB32);
        if (image.isNull()) return false;
        {
            // The inner block ends the painter before the image is encoded.
            QPainter painter(&image);
            DrawHistogram(painter, chart, width, height);
        }
        if (!image.save(&buffer, "PNG")) return false;
    }
    const int failed = WriteWholeFile(PathFromQString(path), buffer.data().constData(), size_t(buffer.data().size()));
    if (reason) *reason = failed;
    return failed == 0;
}

SizeDistributionDialog::SizeDistributionDialog(const MeasurementView& view, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(UiText(u"ids_dimen_sizes_title"));
    auto* layout = new QVBoxLayout(this);
    // The chart is computed once, here, and the widget keeps its own copy; the view isn't kept, so
    // later changes to the objects don't show in an open window.
    chart_ = new HistogramWidget(ChartOfObjects(view), this);
    suggestedName_ = SuggestedFileName(view, QStringLiteral("-sizes.png"));
    layout->addWidget(chart_, 1);
    auto* buttons = new QDialogButtonBox(this);
    // The action role makes the button emit neither accepted nor rejected, so the window stays
    // open after saving.
    QPushButton* save = buttons->addButton(UiText(u"ids_dimen_sizes_save"), QDialogButtonBox::ActionRole);
    buttons->addButton(QDialogButtonBox::Close);
    layout->addWidget(buttons);
    connect(save, &QPushButton::clicked, this, [this] { Save(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void SizeDistributionDialog::Save()
{
    Prompt::FileRequest request;
    request.save = true;
    request.defaultSuffix = QStringLiteral("png");
    request.filter = UiText(u"ids_dimen_sizes_pngfilter") + QStringLiteral(" (*.png);;") +
                     UiText(u"ids_dimen_sizes_svgfilter") + QStringLiteral(" (*.svg)");
    request.confirmOverwrite = true;
    request.caption = UiText(u"ids_dimen_sizes_save");
    request.initialName = suggestedName_;
    const QString path = CurrentPrompt().ChooseFile(this, request);
    if (path.isEmpty()) return;
    // SaveHistogram sets the reason only when it reaches the write, so this starting 0 is what
    // marks a drawing that failed earlier.
    int reason = 0;
    // A small window is still saved at 640 × 420 or more; a larger one is saved at the size it has
    // on screen.
    if (SaveHistogram(chart_->Chart(), path, std::max(chart_->width(), 640), std::max(chart_->height(), 420), &reason))
        return;
    // A failed write names its reason; a chart that couldn't be drawn has none.
    const QString text = reason != 0 ? ToQString(WriteFailureMessage(ToU16(path), reason))
                                     : ToQString(FormatU16(ToU16(UiText(u"ids_dimen_sizes_savefail")),
                                                           u"%s could not be written.", {FormatArg(ToU16(path))}));
    CurrentPrompt().Message(this, text, Prompt::Warning, Prompt::Ok);
}
