// SPDX-License-Identifier: MIT
#pragma once
#include <functional>
#include <string>

#include "shared/SafeFileWriter.h"

class QPainter;
class QPdfWriter;

// A one-page PDF written by the rule of every file (common/SafeFileWriter.h):
// the PDF writer draws into the new file, which replaces the target only when
// the writer finished and every byte was written and synced. Qt's PDF writer
// doesn't tell when its device runs out of room; this does.
//
// `configure` sets the page size, margins and resolution before drawing;
// `draw` paints the page. Returns 0, or the reason: the errno of a failed
// write, SafeFileWriter::kNotRegularFile, or EIO when the PDF writer can't start.
int WritePdfFile(const std::string& path, const std::function<void(QPdfWriter&)>& configure,
                 const std::function<void(QPainter&, QPdfWriter&)>& draw,
                 const SafeFileWriter::Options& options = SafeFileWriter::Options());
