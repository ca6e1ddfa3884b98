// SPDX-License-Identifier: MIT
#pragma once
// A measurement file opened as the window opens it: the image, the stored
// parameters, the objects found again and both dimension lists rebuilt.
#include <string>

#include "SegmentedImage.h"
#include "files/ExtensionSection.h"
#include "image/ImageBlock.h"
#include "document/MeasurementDocument.h"

class OpenedMeasurement {
public:
    OpenedMeasurement() = default;
    OpenedMeasurement(const OpenedMeasurement&) = delete;
    OpenedMeasurement& operator=(const OpenedMeasurement&) = delete;

    // False for a file that can't be opened or is refused; `error` then holds
    // the text of "ids_dimen_openfail" (with the path) or "ids_dimen_badformat".
    // What of the extension section couldn't be read is said on standard error,
    // one line per problem; the file opens all the same.
    // A resolution given replaces the image's own before the objects are found.
    bool Open(const std::string& path, std::string& error, const std::optional<ChosenResolution>& resolution = {});

    const MeasurementDocument& State() const { return document_; }
    const ImageBlock& Block() const { return document_.Block(); }
    // What the file kept after its closing signature, known chunks and unknown ones.
    const ExtensionSection& Extension() const { return extension_; }
    const std::string& Path() const { return path_; }

private:
    MeasurementDocument document_;
    ExtensionSection extension_;
    std::string path_;
};

// The unit choice ("Resolution") of the settings store, as the drawing labels lengths.
int32_t StoredUnitChoice();
