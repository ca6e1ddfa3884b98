// SPDX-License-Identifier: MIT
// dimen-cli's print and render: dimen-cli-draw runs them in this process's place, with the
// same command line. It lies beside this program (the build tree) or in the private
// library folder of an installed tree; both are found from this program's own file, never
// from the environment or the arguments.
#include "Commands.h"
#include "DrawingCommands.h"
#include "FileNames.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// This program's folder; empty when it can't be told.
std::string OwnFolder()
{
    std::vector<char> path(4096);
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0 || static_cast<size_t>(n) >= path.size()) return {};
    const std::string file(path.data(), static_cast<size_t>(n));
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

int RunDrawingProgram()
{
    const std::string folder = OwnFolder();
    std::string program;
    for (const char* relative : {"/dimen-cli-draw", "/../lib/dimen/dimen-cli-draw"}) {
        program = folder + relative;
        if (!folder.empty() && access(program.c_str(), X_OK) == 0) break;
        program.clear();
    }
    if (program.empty()) return Fail(kExitUnreadable, "the drawing program dimen-cli-draw is not installed");
    // The name it was called by stays: messages name the program the user ran.
    std::vector<std::string> line = RememberedCommandLine();
    if (line.empty()) line.push_back(program);
    std::vector<char*> argv;
    for (std::string& arg : line) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::fflush(nullptr);
    execv(program.c_str(), argv.data());
    return Fail(kExitUnreadable, "cannot run " + ShownName(program) + ": " + std::strerror(errno));
}

}  // namespace

int RunPrint(const std::vector<std::string>&) { return RunDrawingProgram(); }
int RunRender(const std::vector<std::string>&) { return RunDrawingProgram(); }
