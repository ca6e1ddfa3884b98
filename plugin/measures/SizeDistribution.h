// SPDX-License-Identifier: MIT
#pragma once
// The Size Distribution window: a histogram of the objects' equivalent diameters,
// drawn with QPainter, that can be saved as PNG or SVG.
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

#include "measures/SizeHistogram.h"

class MeasurementView;
class QPainter;

// The chart: bars, both axes with their labels and ticks, the title.
struct HistogramChart {
    Histogram histogram;
    QString title;   // with the count and the mean
    QString xLabel;  // with the unit
    QString yLabel;
};

// Draws the chart into the rectangle (0, 0, width, height) of the painter.
void DrawHistogram(QPainter& painter, const HistogramChart& chart, int width, int height);

// The chart of the view's objects, in µm with a resolution and in pixels without.
HistogramChart ChartOfObjects(const MeasurementView& view);

class HistogramWidget : public QWidget {
public:
    explicit HistogramWidget(HistogramChart chart, QWidget* parent = nullptr);
    const HistogramChart& Chart() const { return chart_; }
    QSize sizeHint() const override { return {640, 420}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    HistogramChart chart_;
};

class SizeDistributionDialog : public QDialog {
public:
    SizeDistributionDialog(const MeasurementView& view, QWidget* parent);
    HistogramWidget& Chart() { return *chart_; }
    // Asks for a file and writes the chart there: SVG for a .svg name, PNG otherwise.
    void Save();

private:
    HistogramWidget* chart_;
    QString suggestedName_;  // the image's name, for the saved chart
};

// Writes the chart, width × height, as SVG (path ending in .svg) or PNG by the rule of
// every file (common/SafeFileWriter.h); false on failure, with the write's reason in
// `reason` (0 when the chart could not be drawn).
bool SaveHistogram(const HistogramChart& chart, const QString& path, int width, int height, int* reason = nullptr);
