// SPDX-License-Identifier: MIT
#include "support/TestTiff.h"

#include <tiffio.h>

#include <cstring>

// Writes each page as one TIFF directory: first its tags, then its rows from top to bottom, then
// the directory that completes it. A failure in writing rows or a directory clears `ok`, which
// stays false for the rest of the call, and the file is closed in either case.
bool WriteTestTiff(const std::string& path, const std::vector<TestTiffPage>& pages)
{
    TIFF* t = TIFFOpen(path.c_str(), "w");
    if (!t) return false;
    bool ok = true;
    for (const TestTiffPage& p : pages) {
        TIFFSetField(t, TIFFTAG_IMAGEWIDTH, p.width);
        TIFFSetField(t, TIFFTAG_IMAGELENGTH, p.height);
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, p.bits);
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, p.samples);
        TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, p.samples == 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK);
        // The whole page is a single strip.
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, p.height);
        if (pages.size() > 1) {
            // Only files of several pages carry page tags. The number counts from 0 and comes from
            // the page's position in the vector, which works because `p` is a reference into it.
            TIFFSetField(t, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
            TIFFSetField(t, TIFFTAG_PAGENUMBER, uint16_t(&p - pages.data()), uint16_t(pages.size()));
        }
        if (!p.description.empty()) TIFFSetField(t, TIFFTAG_IMAGEDESCRIPTION, p.description.c_str());
        if (p.resolutionUnit) {
            TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, p.resolutionUnit);
            TIFFSetField(t, TIFFTAG_XRESOLUTION, p.xResolution);
            TIFFSetField(t, TIFFTAG_YRESOLUTION, p.yResolution);
        }
        const size_t perRow = size_t(p.width) * p.samples;
        // An RGB page 5 wide at 16 bits has 15 samples per row, so 30 bytes.
        std::vector<uint8_t> row(perRow * (p.bits / 8));
        for (uint32_t y = 0; y < p.height && ok; ++y) {
            for (uint32_t x = 0; x < p.width; ++x)
                for (uint32_t s = 0; s < p.samples; ++s) {
                    const uint32_t v = p.value(x, y, s);
                    // Samples are interleaved, as PLANARCONFIG_CONTIG declares: green of pixel 2
                    // in RGB is at index 7.
                    const size_t i = size_t(x) * p.samples + s;
                    if (p.bits == 16) {
                        const uint16_t w = uint16_t(v);
                        std::memcpy(&row[2 * i], &w, 2);  // libtiff writes host order
                    } else {
                        row[i] = uint8_t(v);
                    }
                }
            ok = TIFFWriteScanline(t, row.data(), y, 0) >= 0;
        }
        // This also starts an empty directory, so every page sets all its tags afresh.
        ok = ok && TIFFWriteDirectory(t);
    }
    TIFFClose(t);
    return ok;
}
