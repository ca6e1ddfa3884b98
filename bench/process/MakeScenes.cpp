// SPDX-License-Identifier: MIT
// Writes the whole-process benchmark's images into a folder: the four generated
// 4000 × 3000 24-bit scenes of the segmentation benchmark as BMP files, and an
// 8192 × 8192 1-bit PNG with a single white pixel on every other row and column.
//   dimen-bench-scenes FOLDER
#include "segmentation/BenchImages.h"

#include "image/DibHeader.h"

#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

bool WriteBmp(const std::string& path, const BenchImage& image)
{
    // A file header in front of the packed bitmap; the scenes have no colour table.
    std::vector<uint8_t> header(14, 0);
    header[0] = 'B';
    header[1] = 'M';
    Put32(header, 2, static_cast<uint32_t>(14 + image.block.size()));
    Put32(header, 10, 14 + DibHeader::kSize);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(header.data(), 1, header.size(), f) == header.size() &&
                    std::fwrite(image.block.data(), 1, image.block.size(), f) == image.block.size();
    return std::fclose(f) == 0 && ok;
}

bool WriteDots(const std::string& path, uint32_t side)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, side, side, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    std::vector<png_byte> dots(side / 8, 0x40), empty(side / 8, 0);  // x = 1, 3, 5, ...: 0b01010101
    for (png_byte& b : dots) b = 0x55;
    for (uint32_t y = 0; y < side; ++y) png_write_row(png, y % 2 ? dots.data() : empty.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: dimen-bench-scenes FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const struct {
        BenchScene scene;
        const char* name;
    } scenes[] = {{BenchScene::Discs, "discs"},
                  {BenchScene::Particles, "particles"},
                  {BenchScene::HoledEllipse, "holed-ellipse"},
                  {BenchScene::Noise, "noise"}};
    for (const auto& s : scenes) {
        const BenchImage& image = GetBenchImage(s.scene);
        const std::string path = folder + "/" + s.name + ".bmp";
        if (!WriteBmp(path, image)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s %d %d\n", path.c_str(), image.grayMin, image.grayMax);
    }
    const std::string dots = folder + "/dots.png";
    if (!WriteDots(dots, 8192)) {
        std::fprintf(stderr, "cannot write %s\n", dots.c_str());
        return 1;
    }
    std::printf("%s 180 255\n", dots.c_str());
    return 0;
}
