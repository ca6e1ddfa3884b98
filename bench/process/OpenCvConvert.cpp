// SPDX-License-Identifier: MIT
// Writes an image again in the formats users are sent, as OpenCV's imwrite writes them: PNG at
// compression 1, TIFF with LZW (imwrite's default) and with Deflate, and JPEG at its default
// quality. Prints the path of each file written, a line each.
//   dimen-bench-convert IMAGE OUT     writes OUT.png, OUT-lzw.tif, OUT-deflate.tif, OUT.jpg
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: dimen-bench-convert IMAGE OUT\n");
        return 2;
    }
    const cv::Mat image = cv::imread(argv[1], cv::IMREAD_UNCHANGED);
    if (image.empty()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string out = argv[2];
    const struct {
        const char* suffix;
        std::vector<int> options;
    } files[] = {
        {".png", {cv::IMWRITE_PNG_COMPRESSION, 1}},
        {"-lzw.tif", {cv::IMWRITE_TIFF_COMPRESSION, 5}},
        {"-deflate.tif", {cv::IMWRITE_TIFF_COMPRESSION, 8}},
        {".jpg", {}},
    };
    for (const auto& file : files) {
        const std::string path = out + file.suffix;
        if (!cv::imwrite(path, image, file.options)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
