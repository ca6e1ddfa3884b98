// SPDX-License-Identifier: MIT
// The OpenCV side of the whole-process comparison: reads an image, keeps the pixels
// whose gray value lies in [MIN, MAX], labels them as 8-connected components with
// their statistics and prints one line per component (index, area, centre), as
// `dimen-cli segment` prints one per object.
//   dimen-bench-opencv IMAGE MIN MAX THREADS     (THREADS -1: OpenCV's default, every core)
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: dimen-bench-opencv IMAGE MIN MAX THREADS\n");
        return 2;
    }
    cv::setNumThreads(std::atoi(argv[4]));
    const cv::Mat image = cv::imread(argv[1], cv::IMREAD_COLOR);
    if (image.empty()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    cv::Mat gray, mask, labels, stats, centroids;
    cv::cvtColor(image, gray, cv::COLOR_BGR2GRAY);
    cv::inRange(gray, std::atoi(argv[2]), std::atoi(argv[3]), mask);
    const int count = cv::connectedComponentsWithStats(mask, labels, stats, centroids, 8, CV_32S);
    std::printf("index,area,centre_x,centre_y\n");
    for (int i = 1; i < count; ++i)
        std::printf("%d,%d,%.0f,%.0f\n", i - 1, stats.at<int>(i, cv::CC_STAT_AREA), centroids.at<double>(i, 0),
                    centroids.at<double>(i, 1));
    return 0;
}
