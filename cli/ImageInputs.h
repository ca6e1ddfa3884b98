// SPDX-License-Identifier: MIT
#pragma once
// The images named on the command line: files as given, folders as their images.
#include <string>
#include <vector>

struct ImageInput {
    std::string path;
    std::string error;  // set when the argument can't be read as a file or folder
};

// Each argument in order; a folder contributes the entries directly in it whose names
// end in an image extension (those the image codec library reads), sorted by name byte
// by byte, except folders: an entry that is no file, such as a link to nothing or a
// FIFO, is an input that fails when it is read. A folder that can't be listed becomes
// one input carrying its error; one without images is said on standard error.
std::vector<ImageInput> ExpandImageInputs(const std::vector<std::string>& arguments, bool& anyFolder);

// Whether the file name ends in an extension the image codec library knows.
bool HasImageExtension(const std::string& name);
