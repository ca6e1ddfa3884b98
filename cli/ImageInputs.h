// SPDX-License-Identifier: MIT
#pragma once
// The images named on the command line: files as given, folders as their images.
#include <cstdint>
#include <string>
#include <vector>

struct ImageInput {
    std::string path;
    std::string error;        // set when the argument can't be read as a file or folder
    uint32_t page = 0;        // of a multi-page TIFF, from 0
    std::string name = {};    // as the table and messages give it: the path, or "path#3" for a page
    uint32_t sampleBits = 8;  // of the page, as its file's headers say (16 for deep samples)
};

// Each argument in order; a folder contributes the entries directly in it whose names
// end in an image extension (those the image codec library reads), sorted by name byte
// by byte, except folders: an entry that is no file, such as a link to nothing or a
// FIFO, is an input that fails when it is read. A folder that can't be listed becomes
// one input carrying its error; one without images is said on standard error.
std::vector<ImageInput> ExpandImageInputs(const std::vector<std::string>& arguments, bool& anyFolder);

// Appends the names of a list file, or of standard input for "-": one a line or, with
// `nulSeparated`, each ended by a NUL byte (the last one may lack its end). Names are
// taken byte for byte; empty ones are passed over. False, with the one-line error,
// when the list can't be read.
bool ReadNameList(const std::string& list, bool nulSeparated, std::vector<std::string>& names, std::string& error);

// Every page of a multi-page file an input of its own, named "path#k" (k from 1); with
// `page` (from 1) that page of each file alone, named so. Inputs whose headers can't be
// read stay as they are, to fail when they are loaded.
std::vector<ImageInput> ExpandPages(std::vector<ImageInput> inputs, uint32_t page = 0);

// Whether the file name ends in an extension the image codec library knows.
bool HasImageExtension(const std::string& name);
