// SPDX-License-Identifier: MIT
// dimen-cli: measuring objects in microscope images without a window.
#include "Commands.h"

#include "common/BuildInfo.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The subcommands, in the order --help lists them.
const CliCommand* const kCommands[] = {
    &kSegmentCommand, &kTangentsCommand, &kChainCommand, &kPrintCommand, &kShowCommand, &kRenderCommand, &kNewCommand,
};

void PrintOverview(std::FILE* out)
{
    std::fprintf(out, "Usage: dimen-cli COMMAND [ARGUMENTS]\n       dimen-cli --help | --version\n\nCommands:\n");
    for (const CliCommand* c : kCommands) std::fprintf(out, "  %-12s %s\n", c->name, c->summary);
    std::fprintf(out, "\nExit codes: 0 success, 1 an input file can't be read, 2 bad arguments.\n\n");
    for (const CliCommand* c : kCommands) std::fprintf(out, "%s\n", c->help);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "dimen-cli: no command given (try dimen-cli --help)\n");
        return kExitUsage;
    }
    const std::string first = argv[1];
    if (first == "--help" || first == "-h") {
        PrintOverview(stdout);
        return kExitOk;
    }
    if (first == "--version") {
        std::printf("dimen-cli %s\n", DimenVersion());
        return kExitOk;
    }
    for (const CliCommand* c : kCommands) {
        if (first != c->name) continue;
        const std::vector<std::string> args(argv + 2, argv + argc);
        for (const std::string& a : args) {
            if (a == "--") break;  // what follows are names, even "--help"
            if (a == "--help" || a == "-h") {
                std::printf("%s\n", c->help);
                return kExitOk;
            }
        }
        return c->run(args);
    }
    std::fprintf(stderr, "dimen-cli: unknown command '%s' (try dimen-cli --help)\n", first.c_str());
    return kExitUsage;
}
