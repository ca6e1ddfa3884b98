// SPDX-License-Identifier: MIT
#include "OpenedMeasurement.h"

#include "FileNames.h"
#include "common/Localized.h"
#include "shared/U16Text.h"
#include "files/MeasurementApply.h"
#include "files/MeasurementFile.h"
#include "plugin_settings.h"

#include "shared/DibHeader.h"

#include <cstdio>

// Opens a measurement file by reading it into a local content and handing that to the document;
// StoredUnitChoice separately reads one setting. Extension problems are printed but don't fail the
// call. The extension is moved out and a given resolution set before ApplyMeasurement takes the
// content, so the document is built with the new resolution. A failed read leaves the members as
// they were, but after a failed apply path_ and extension_ are already replaced.
bool OpenedMeasurement::Open(const std::string& path, std::string& error,
                             const std::optional<ChosenResolution>& resolution)
{
    MeasurementContent content;
    switch (ReadMeasurementFile(path, content)) {
    case FileResult::Ok: break;
    case FileResult::OpenFailed:
        error = Utf8FromU16(LocalFormat(u"ids_dimen_openfail", {ShownNameU16(path)}));
        return false;
    case FileResult::ShortWrite:
    case FileResult::BadFormat: error = Utf8FromU16(LocalText(u"ids_dimen_badformat")); return false;
    }
    for (const ExtensionProblem& problem : content.extension.problems)
        std::fprintf(stderr, "dimen-cli: %s: %s\n", ShownName(path).c_str(), DescribeProblem(problem).c_str());
    extension_ = std::move(content.extension);
    path_ = path;
    if (resolution) {
        std::fprintf(
            stderr, "dimen-cli: %s\n",
            ResolutionNote(*resolution, DibHeader::Read(content.block.data).xPelsPerMeter, ShownName(path)).c_str());
        SetBlockResolution(content.block, resolution->pelsPerMeter);
    }
    if (ApplyMeasurement(document_, std::move(content))) return true;
    error = Utf8FromU16(LocalText(u"ids_dimen_outofmemory"));
    return false;
}

// The unsigned stored value is handed on as a signed choice without a check of its range.
int32_t StoredUnitChoice()
{
    uint32_t value = 0;
    plugin_getregdword(u"Dimension", u"Resolution", &value, 0);
    return static_cast<int32_t>(value);
}
