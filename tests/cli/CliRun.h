// SPDX-License-Identifier: MIT
#pragma once
// Runs the built dimen-cli and collects its exit code, standard output and error.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// RunCli quotes the arguments into one shell command, waits for it to end, then reads both
// redirected streams back from files into a CliResult.
struct CliResult {
    int exitCode = -1;
    std::string out, err;
};

inline std::string ReadWholeFile(const std::string& path)
{
    // A file that can't be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string ShellQuote(const std::string& s)
{
    std::string q = "'";
    // A single quote can't stand inside single quotes, so it closes them, adds an escaped quote
    // and reopens: it's becomes 'it'\''s'.
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline CliResult RunCli(const std::vector<std::string>& args, const std::string& environment = "")
{
    const std::string dir = std::getenv("TEST_BINARY_DIR") ? std::getenv("TEST_BINARY_DIR") : ".";
    // per process, since the tests may run side by side
    const std::string tag = std::to_string(getpid());
    // Calls in one process share these files and overwrite them, so they must not overlap.
    const std::string outPath = dir + "/cli-test-stdout-" + tag + ".txt",
                      errPath = dir + "/cli-test-stderr-" + tag + ".txt";
    // Left unquoted so that the shell reads NAME=value as an assignment.
    std::string command = environment + " " + ShellQuote(dir + "/bin/dimen-cli");
    for (const std::string& a : args) command += " " + ShellQuote(a);
    command += " >" + ShellQuote(outPath) + " 2>" + ShellQuote(errPath);
    CliResult r;
    const int status = std::system(command.c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadWholeFile(outPath);
    r.err = ReadWholeFile(errPath);
    return r;
}
