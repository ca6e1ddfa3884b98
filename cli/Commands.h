// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <vector>

#include <cstdio>

#include "FileNames.h"

// Exit codes of every subcommand.
enum ExitCode : int { kExitOk = 0, kExitUnreadable = 1, kExitUsage = 2 };

// Reports a failure in one line on stderr and gives the subcommand's exit code.
// File names in it are escaped already (FileNames.h); what else could break the line
// is escaped here (OneLineMessage).
inline int Fail(ExitCode code, const std::string& message)
{
    std::fprintf(stderr, "dimen-cli: %s\n", OneLineMessage(message).c_str());
    return code;
}

// One subcommand: its name, a line for the overview, its help text and its entry,
// which gets the arguments after the subcommand's name.
struct CliCommand {
    const char* name;
    const char* summary;
    const char* help;
    int (*run)(const std::vector<std::string>& args);
};

extern const CliCommand kSegmentCommand;
extern const CliCommand kTangentsCommand;
extern const CliCommand kGapCommand;
extern const CliCommand kChainCommand;
extern const CliCommand kPrintCommand;
extern const CliCommand kShowCommand;
extern const CliCommand kRenderCommand;
extern const CliCommand kNewCommand;
