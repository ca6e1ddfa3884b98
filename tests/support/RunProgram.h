// SPDX-License-Identifier: MIT
#pragma once
// Runs a program as a child process, without a shell: every argument reaches
// it exactly as given. Its output is collected through pipes, so no file is left anywhere.
#include <functional>
#include <string>
#include <vector>

struct ProgramResult {
    int exitCode = -1;  // −1 when it couldn't start or didn't exit normally
    std::string out, err;
};

// `program` is a path, or a name looked up in PATH. `environment` entries
// ("NAME=value") are set on top of the test's own environment.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& environment = {});

// As RunProgram, with `inChild` run in the child between fork and exec, after the pipes
// are in place: to change its limits, user, signal dispositions or standard output. It
// may only make system calls (no allocation: the test may have threads).
ProgramResult RunPreparedProgram(const std::string& program, const std::vector<std::string>& args,
                                 const std::vector<std::string>& environment, const std::function<void()>& inChild);

// The built dimen-cli (from the build folder CTest names in TEST_BINARY_DIR).
ProgramResult RunCli(const std::vector<std::string>& args, const std::vector<std::string>& environment = {});
std::string CliPath();
using CliResult = ProgramResult;

// The lines of a program's output, without their line breaks.
std::vector<std::string> Lines(const std::string& text);
