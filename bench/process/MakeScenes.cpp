// SPDX-License-Identifier: MIT
// Writes the whole-process benchmark's images into a folder: the four generated
// 4000 × 3000 24-bit scenes of the segmentation benchmark as BMP files; each 8-bit
// gray PNG photograph of PHOTOS (if given) enlarged to 4000 × 3000 (bilinear) as a
// 24-bit BMP; and an 8192 × 8192 1-bit PNG with a single white pixel on every other
// row and column. Prints one line per image: its path and the gray window to use.
//   dimen-bench-scenes FOLDER [PHOTOS...]
#include "segmentation/BenchImages.h"

#include "shared/DibHeader.h"

#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Stores v lowest byte first whatever the host's byte order, as BMP header fields are laid out:
// 0x01020304 becomes 04 03 02 01. The four bytes from `at` must already exist in `out`, since
// nothing is resized here.
void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// Needs only the image's block, so an image whose descriptor was never filled in can be written
// too.
bool WriteBmp(const std::string& path, const BenchImage& image)
{
    // A file header in front of the packed bitmap; the scenes have no colour table.
    std::vector<uint8_t> header(14, 0);
    header[0] = 'B';
    header[1] = 'M';
    Put32(header, 2, static_cast<uint32_t>(14 + image.block.size()));
    // Where the pixel rows start, counted from the start of the file: straight after the two
    // headers, because no colour table lies between them.
    Put32(header, 10, 14 + DibHeader::kSize);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(header.data(), 1, header.size(), f) == header.size() &&
                    std::fwrite(image.block.data(), 1, image.block.size(), f) == image.block.size();
    // The file is closed first, even after a failed write, and a failed close counts as a failure
    // because buffered bytes may only reach the disk then.
    return std::fclose(f) == 0 && ok;
}

// `side` must be a multiple of 8, because each row is packed as side / 8 whole bytes.
bool WriteDots(const std::string& path, uint32_t side)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error in any of the later calls by jumping back here, so the png
    // structures and the file are given up in this one place.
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
    // The leftmost pixel is the highest bit of a byte, so 0x55 sets the odd columns. It replaces
    // the fill value given above in every byte.
    for (png_byte& b : dots) b = 0x55;
    // Only odd rows carry dots, so two white pixels never touch, not even at a corner. A side of
    // 8192 gives 4096 × 4096 = 16,777,216 separate dots.
    for (uint32_t y = 0; y < side; ++y) png_write_row(png, y % 2 ? dots.data() : empty.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

struct GrayPicture {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> pixels;  // top row first
};

// Reads through libpng's simplified interface: the begin call takes in the header, the finish call
// decodes the pixels. `out` may be partly filled when false is returned.
bool ReadGrayPng(const std::string& path, GrayPicture& out)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Must be set between the two calls: it asks for one gray byte per pixel, and PNG_IMAGE_SIZE
    // below is worked out from it.
    image.format = PNG_FORMAT_GRAY;
    out.width = image.width;
    out.height = image.height;
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed without padding, which is what the indexing by y * width
    // in Enlarged relies on.
    const bool ok = png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

// The picture enlarged to the scenes' size, bilinear, as gray 24-bit pixels.
BenchImage Enlarged(const GrayPicture& picture)
{
    constexpr int32_t kWidth = kBenchSceneWidth, kHeight = kBenchSceneHeight;
    BenchImage image = BlankBenchImage();
    const int32_t stride = static_cast<int32_t>(DibStride(24, kWidth));
    uint8_t* bits = image.block.data() + DibHeader::kSize;
    // Coordinates outside the picture are moved to its nearest edge, so the edge pixels repeat
    // outwards and the interpolation below needs no special case at the border. The picture must
    // not be empty.
    auto at = [&](int64_t x, int64_t y) {
        x = x < 0 ? 0 : (x >= picture.width ? picture.width - 1 : x);
        y = y < 0 ? 0 : (y >= picture.height ? picture.height - 1 : y);
        return static_cast<double>(picture.pixels[static_cast<size_t>(y) * picture.width + static_cast<size_t>(x)]);
    };
    for (int32_t y = 0; y < kHeight; ++y) {
        // Maps pixel centre to pixel centre. With a picture 1500 rows high, y = 0 gives 0.5 * 1500
        // / 3000 - 0.5 = -0.25 and y = 1 gives 0.25.
        const double sy = (y + 0.5) * picture.height / kHeight - 0.5;
        // A cast rounds towards zero, so -0.25 would become row 0 with a negative weight. Since sy
        // never falls below -0.5, -1 is the right floor for every negative value: -0.25 gives y0 =
        // -1 and fy = 0.75, and both rows are then clamped to row 0.
        const int64_t y0 = static_cast<int64_t>(sy < 0 ? -1 : sy);
        const double fy = sy - static_cast<double>(y0);
        uint8_t* row = bits + static_cast<size_t>(kHeight - 1 - y) * stride;  // bottom-up
        for (int32_t x = 0; x < kWidth; ++x) {
            const double sx = (x + 0.5) * picture.width / kWidth - 0.5;
            const int64_t x0 = static_cast<int64_t>(sx < 0 ? -1 : sx);
            const double fx = sx - static_cast<double>(x0);
            const double v = (1 - fy) * ((1 - fx) * at(x0, y0) + fx * at(x0 + 1, y0)) +
                             fy * ((1 - fx) * at(x0, y0 + 1) + fx * at(x0 + 1, y0 + 1));
            // The weights add up to 1, so v stays within 0 to 255 and adding a half rounds it to
            // the nearest value without overflow.
            const uint8_t g = static_cast<uint8_t>(v + 0.5);
            row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = g;
        }
    }
    // The descriptor is still unset here; only the block is ready for use.
    return image;
}

// The Otsu threshold T of the picture's gray values; the window T + 1 .. 255 keeps the
// bright objects.
int OtsuThreshold(const GrayPicture& picture)
{
    // Tries every split of the gray values into t and below against those above t, keeping running
    // sums so that each split costs constant time.
    double histogram[256] = {};
    for (uint8_t v : picture.pixels) ++histogram[v];
    const double total = static_cast<double>(picture.pixels.size());
    double sum = 0;
    for (int i = 0; i < 256; ++i) sum += i * histogram[i];
    double below = 0, sumBelow = 0, best = -1;
    int threshold = 0;
    for (int t = 0; t < 256; ++t) {
        below += histogram[t];
        sumBelow += t * histogram[t];
        // With one side empty its mean would divide by zero. This also rules out t = 255, so T + 1
        // never exceeds 255. A picture of a single gray value skips every t and returns 0.
        if (below == 0 || below == total) continue;
        const double m0 = sumBelow / below, m1 = (sum - sumBelow) / (total - below);
        // The between-class variance times the squared pixel count, a constant factor that leaves
        // the position of the maximum unchanged.
        const double between = below * (total - below) * (m0 - m1) * (m0 - m1);
        // Ties keep the lowest t: for a picture of only 10s and 200s, every t from 10 to 199
        // scores the same and 10 is returned, giving the window 11 .. 255.
        if (between > best) {
            best = between;
            threshold = t;
        }
    }
    return threshold;
}

// Drops the folders and the last extension only: "a/b.c.png" gives "b.c".
std::string BaseName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

// Returns 2 for wrong usage and 1 at the first image that cannot be read or written. A line is
// printed only once its file is complete, so the lines already printed name finished files.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: dimen-bench-scenes FOLDER [PHOTOS...]\n");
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
    for (int i = 2; i < argc; ++i) {
        GrayPicture picture;
        if (!ReadGrayPng(argv[i], picture)) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        // The prefix keeps a photograph called discs.png from overwriting the scene of that name.
        const std::string path = folder + "/photo-" + BaseName(argv[i]) + ".bmp";
        if (!WriteBmp(path, Enlarged(picture))) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        // The threshold comes from the picture before enlargement, while the file holds the
        // interpolated pixels.
        std::printf("%s %d 255\n", path.c_str(), OtsuThreshold(picture) + 1);
    }
    const std::string dots = folder + "/dots.png";
    if (!WriteDots(dots, 8192)) {
        std::fprintf(stderr, "cannot write %s\n", dots.c_str());
        return 1;
    }
    std::printf("%s 180 255\n", dots.c_str());
    return 0;
}
