// SPDX-License-Identifier: MIT
#include "ImageInputs.h"

#include "FileNames.h"
#include "ImageLib.h"
#include "shared/U16Text.h"
#include "files/SaveTypes.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

// Turns command line arguments and list files into the images to be processed. ReadNameList
// gathers names, ExpandImageInputs replaces folders by the image files in them, and ExpandPages
// then splits multi-page files into one input per page. Problems with a single argument travel
// along in its ImageInput instead of ending the run, so the other inputs still go ahead.
// HasImageExtension filters folder entries only; a file named directly is taken whatever its
// extension.
bool HasImageExtension(const std::string& name)
{
    const size_t dot = name.rfind('.');
    // A name without a dot or ending in one has no extension. The last dot counts: "a.b.tif" gives
    // "tif".
    if (dot == std::string::npos || dot + 1 == name.size()) return false;
    const std::u16string extension = LowerAscii(U16FromUtf8(name.substr(dot + 1)));
    // The table ends with an entry whose extension is null. Only the name is lowercased, so the
    // comparison relies on lowercase entries.
    for (const ImageLibExtEntry* e = ImageLib_ExtFmt(); e && e->extension; ++e)
        if (extension == e->extension) return true;
    return false;
}

namespace {

// The image files of one folder, sorted; false with `error` when it can't be read.
bool ListFolder(const std::string& folder, std::vector<std::string>& files, std::string& error)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir) {
        error = "cannot read folder " + ShownName(folder) + ": " + std::strerror(errno);
        return false;
    }
    // Adds a slash only where one is lacking, so "scans/" doesn't give "scans//a.tif".
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || !HasImageExtension(name)) continue;
        // Folders inside are not searched, whatever their names. Every other entry is an
        // input: one that is no image file (a link to nothing, a link loop, a FIFO) then
        // fails with its reason, as its name given on the command line would.
        struct stat st {};
        if (stat((prefix + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
        files.push_back(prefix + name);
    }
    closedir(dir);
    // readdir promises no order; sorting makes the results repeatable. All paths share the prefix,
    // so this orders them by name.
    std::sort(files.begin(), files.end());
    return true;
}

}  // namespace

std::vector<ImageInput> ExpandImageInputs(const std::vector<std::string>& arguments, bool& anyFolder)
{
    std::vector<ImageInput> inputs;
    anyFolder = false;
    for (const std::string& a : arguments) {
        struct stat st {};
        if (stat(a.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            // Set even when the folder turns out to be unreadable or empty: it tells what kind of
            // argument was given, not what was found.
            anyFolder = true;
            std::vector<std::string> files;
            std::string error;
            if (!ListFolder(a, files, error)) {
                inputs.push_back({a, error});
                continue;
            }
            if (files.empty())
                std::fprintf(stderr, "dimen-cli: folder %s holds no image files\n", ShownName(a).c_str());
            for (std::string& f : files) inputs.push_back({std::move(f), {}});
        } else {
            inputs.push_back({a, {}});  // a missing file fails when it is read, with the reader's message
        }
    }
    return inputs;
}

bool ReadNameList(const std::string& list, bool nulSeparated, std::vector<std::string>& names, std::string& error)
{
    const bool standardInput = list == "-";
    // Opened in binary mode, since names are bytes and either separator must arrive unchanged.
    std::FILE* in = standardInput ? stdin : std::fopen(list.c_str(), "rb");
    if (!in) {
        error = "cannot read list " + ShownName(list) + ": " + std::strerror(errno);
        return false;
    }
    const char end = nulSeparated ? '\0' : '\n';
    // Lives outside the read loop, so a name cut by the end of one buffer continues in the next.
    std::string name;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
        for (size_t i = 0; i < n; ++i) {
            if (buffer[i] != end) {
                name += buffer[i];
            } else if (!name.empty()) {
                names.push_back(std::move(name));
                // A moved-from string has no definite content; clearing it gives the next name an
                // empty start.
                name.clear();
            }
        }
    }
    const bool failed = std::ferror(in) != 0;
    // Saved before fclose, which may change errno. Standard input is not closed, as it wasn't
    // opened here.
    const int why = errno;
    if (!standardInput) std::fclose(in);
    if (failed) {
        error = "cannot read list " + (standardInput ? std::string("from standard input") : ShownName(list)) + ": " +
                std::strerror(why);
        // Names read before the failure have already been appended to `names`, so a caller must go
        // by the result.
        return false;
    }
    if (!name.empty()) names.push_back(std::move(name));
    return true;
}

std::vector<ImageInput> ExpandPages(std::vector<ImageInput> inputs, uint32_t page)
{
    std::vector<ImageInput> pages;
    pages.reserve(inputs.size());
    for (ImageInput& input : inputs) {
        input.name = input.path;
        // These stand when the headers can't be read: one page of 8-bit samples.
        uint32_t count = 1, bits = 8;
        // An input that already carries an error isn't probed.
        const bool probed =
            input.error.empty() && ImageLib_ProbePages(U16FromPath(input.path).c_str(), &count, &bits, nullptr, 0) != 0;
        // Set before the copies below are made, so each page inherits it.
        if (probed) input.sampleBits = bits;
        // The asked page is not compared with `count` here. Page 3 becomes index 2 with the name
        // "path#3".
        if (page > 0) {
            input.page = page - 1;
            input.name = input.path + "#" + std::to_string(page);
            pages.push_back(std::move(input));
        } else if (!probed || count <= 1) {
            pages.push_back(std::move(input));
        } else {
            for (uint32_t k = 0; k < count; ++k) {
                // A copy, not a move: the path is needed again for the next page.
                ImageInput one = input;
                one.page = k;
                one.name = input.path + "#" + std::to_string(k + 1);
                pages.push_back(std::move(one));
            }
        }
    }
    return pages;
}
