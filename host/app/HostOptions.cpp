// SPDX-License-Identifier: MIT
#include "HostOptions.h"

#include "ImageLib.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

// Turns the host's command line into a HostOptions and supplies the help text that goes with it.
// The parser walks the arguments once, left to right, writing each accepted value straight into
// the caller's struct and stopping at the first bad one with a reason in the error string. It only
// checks the form and range of values; no file is opened here. The caller prints the usage text
// after a parse error and also when help was asked for, so limits quoted in it must follow the
// checks below.
const char* HostUsage()
{
    return "Usage: dimen-host [--um-per-pixel X] [--on-send FILE] [--max-image-megapixels N] [--page N]\n"
           "                  [--display-range LO:HI] [--] IMAGE\n"
           "Opens IMAGE (BMP, PNG, JPEG or TIFF) in the measurement window; a measurement file\n"
           "(.msf) opens with its image, parameters and dimensions, as Open Measurement does.\n"
           "  --um-per-pixel X  calibration: X micrometres per pixel (sets the image's resolution)\n"
           "  --on-send FILE    save every image the window sends back to FILE (format from its extension)\n"
           "  --max-image-megapixels N  open images of up to N megapixels (whole number, 1 to 2000;\n"
           "                    300 by default)\n"
           "  --page N          open page N (from 1) of a multi-page TIFF; the title says how many\n"
           "                    pages the file has\n"
           "  --display-range LO:HI  show a 16-bit image with the samples LO to HI as 0 to 255 (by\n"
           "                    default its smallest to its largest sample); the window measures\n"
           "                    the 8-bit image shown\n"
           "  --help            show this text\n";
}

// Fields are filled as the arguments are read, so after a false return the struct may be half
// written. A repeated option overwrites its earlier value, while a second image is refused.
bool ParseHostOptions(int argc, char** argv, HostOptions& o, std::string& error)
{
    bool optionsEnded = false;  // after "--" every argument is a name, even "-x"
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Takes the following argument and moves i past it, so the loop doesn't see it again.
        // Whatever follows is taken, even a dash name: "--on-send --page" saves to a file called
        // "--page".
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (optionsEnded) {
            if (!o.image.empty()) {
                error = "only one image, please";
                return false;
            }
            o.image = arg;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad argument later still fails the call.
            o.help = true;
        } else if (arg == "--on-send") {
            const char* v = value("--on-send");
            if (!v) return false;
            o.onSend = v;
        } else if (arg == "--max-image-megapixels") {
            const char* v = value("--max-image-megapixels");
            if (!v) return false;
            char* end = nullptr;
            // strtoll sets errno on overflow but never clears it; a stale value would refuse a
            // good number.
            errno = 0;
            const long long n = std::strtoll(v, &end, 10);
            if (errno || end == v || *end || n < 1 || uint64_t(n) * 1000000 > kImageLibMaxPixelsCeiling) {
                error = std::string("--max-image-megapixels wants a whole number from 1 to 2000, not '") + v + "'";
                return false;
            }
            o.maxImagePixels = uint64_t(n) * 1000000;
        } else if (arg == "--page") {
            const char* v = value("--page");
            if (!v) return false;
            char* end = nullptr;
            errno = 0;
            const long long n = std::strtoll(v, &end, 10);
            // The lower bound matters because the caller passes page - 1 as an unsigned index,
            // where 0 would wrap round.
            if (errno || end == v || *end || n < 1 || n > 1000000000) {
                error = std::string("--page wants a page number from 1 on, not '") + v + "'";
                return false;
            }
            o.page = uint32_t(n);
        } else if (arg == "--display-range") {
            const char* v = value("--display-range");
            if (!v) return false;
            char* end = nullptr;
            errno = 0;
            const long long low = std::strtoll(v, &end, 10);
            // For "100:4000" the first number stops at the colon and the second starts at "4000";
            // "100:" leaves end at second and is refused below.
            const bool colon = end != v && *end == ':';
            const char* second = colon ? end + 1 : end;
            const long long high = colon ? std::strtoll(second, &end, 10) : 0;
            if (errno || !colon || end == second || *end || low < 0 || high > 65535 || low >= high) {
                error = std::string("--display-range wants LO:HI, whole numbers from 0 to 65535 with LO below HI, "
                                    "not '") +
                        v + "'";
                return false;
            }
            o.displayRange = true;
            o.displayLow = int32_t(low);
            o.displayHigh = int32_t(high);
        } else if (arg == "--um-per-pixel") {
            const char* v = value("--um-per-pixel");
            if (!v) return false;
            char* end = nullptr;
            errno = 0;
            const double x = std::strtod(v, &end);
            // Written as !(x > 0) so that NaN is refused too. The last test keeps pixels per metre
            // within the header's signed 32-bit field: 0.5 gives 2000000, but 0.0001 would give
            // 10000000000.
            if (errno || end == v || *end || !(x > 0) || !std::isfinite(x) || 1e6 / x > 2147483647.0) {
                error = std::string("--um-per-pixel wants a positive number, not '") + v + "'";
                return false;
            }
            o.umPerPixel = x;
        } else if (!arg.empty() && arg[0] == '-') {
            error = "unknown option " + arg;
            return false;
        } else if (o.image.empty()) {
            o.image = arg;
        } else {
            error = "only one image, please";
            return false;
        }
    }
    // Help alone needs no image.
    if (!o.help && o.image.empty()) {
        error = "no image given";
        return false;
    }
    return true;
}
