// SPDX-License-Identifier: MIT
// The size histogram's bins, and the chart saved as PNG and as SVG.
#include "support/QtApplication.h"

#include "measures/SizeDistribution.h"
#include "support/TempDir.h"

#include <QtCore/QFile>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <numeric>

namespace {

[[maybe_unused]] const bool g_qt = UseQtApplication();

int64_t Total(const Histogram& h) { return std::accumulate(h.counts.begin(), h.counts.end(), int64_t{0}); }

TEST(SizeHistogram, FreedmanDiaconisWithAtLeastFiveBins)
{
    // 1 … 100: IQR 49.5, 2 IQR / 100^(1/3) = 21.3, so 99 / 21.3 → 5 bins of 19.8.
    std::vector<double> hundred(100);
    std::iota(hundred.begin(), hundred.end(), 1.0);
    Histogram h = BinValues(hundred);
    ASSERT_EQ(h.counts.size(), 5u);
    EXPECT_DOUBLE_EQ(h.start, 1);
    EXPECT_DOUBLE_EQ(h.width, 19.8);
    EXPECT_EQ(h.counts, (std::vector<int64_t>{20, 20, 20, 20, 20}));
    EXPECT_DOUBLE_EQ(h.mean, 50.5);

    // 1000 evenly spread over [0, 1): IQR 0.5, 2 × 0.5 / 10 = 0.1, so 10 bins of 100.
    std::vector<double> spread(1000);
    for (size_t i = 0; i < spread.size(); ++i) spread[i] = (static_cast<double>(i) + 0.5) / 1000;
    h = BinValues(spread);
    ASSERT_EQ(h.counts.size(), 10u);
    for (int64_t c : h.counts) EXPECT_EQ(c, 100);

    // All equal: five bins of width 1, the values in the middle one.
    h = BinValues({4, 4, 4});
    EXPECT_EQ(h.counts, (std::vector<int64_t>{0, 0, 3, 0, 0}));
    EXPECT_DOUBLE_EQ(h.start, 1.5);

    // The largest value falls into the last bin, none is lost.
    h = BinValues({0, 1, 1, 2, 9, 10});
    EXPECT_EQ(Total(h), 6);
    EXPECT_EQ(h.counts.back(), 2);
    EXPECT_TRUE(BinValues({}).counts.empty());
}

TEST(SizeHistogram, SavedAsPngOrSvg)
{
    TempDir dir;
    HistogramChart chart;
    chart.histogram = BinValues({1, 2, 2, 3, 3, 3, 4, 4, 5});
    chart.title = QStringLiteral("9 objects");
    chart.xLabel = QStringLiteral("Equivalent diameter (px)");
    chart.yLabel = QStringLiteral("Count");
    const QString png = QString::fromStdString(dir.File("h.png")), svg = QString::fromStdString(dir.File("h.svg"));
    ASSERT_TRUE(SaveHistogram(chart, png, 320, 200));
    ASSERT_TRUE(SaveHistogram(chart, svg, 320, 200));
    const QImage image(png);
    EXPECT_EQ(image.size(), QSize(320, 200));
    EXPECT_EQ(image.pixel(2, 2) & 0xFFFFFFu, 0xFFFFFFu) << "white background";
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("<svg")) << text.left(200).toStdString();
    EXPECT_TRUE(text.contains("Count"));
}

}  // namespace
