// SPDX-License-Identifier: MIT
#pragma once
// The scale that microscopy programs keep in a TIFF's ImageDescription: ImageJ's
// "unit=" line beside the XResolution it writes in pixels per that unit (with the
// ResolutionUnit "none"), and the OME-XML's PhysicalSizeX / PhysicalSizeY with their
// units. Both come before the resolution tags themselves, which then read as before.
#include <cstdint>
#include <optional>
#include <string_view>

namespace imagelib {

struct PelsPerMeter {
    int32_t x = 0, y = 0;
};

// Metres in one unit as ImageJ and OME write them: micron, um, µm (UTF-8, Latin-1 or
// ImageJ's "\u00B5m"), nm, mm, cm, m, inch / in, pm, Å; none for anything else.
std::optional<double> MetresPerUnit(std::string_view unit);

// An ImageJ description ("ImageJ=…" lines) with a known "unit=" (and "yunit=" for the
// vertical axis where given), the resolutions in pixels per that unit.
std::optional<PelsPerMeter> ImageJScale(std::string_view description, double xResolution, double yResolution);

// The first Pixels element of an OME-XML description: PhysicalSizeX and PhysicalSizeY
// (micrometres per pixel, or in PhysicalSizeXUnit / PhysicalSizeYUnit). Both sizes
// must be there, positive, in known units.
std::optional<PelsPerMeter> OmeScale(std::string_view description);

}  // namespace imagelib
