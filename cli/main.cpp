// SPDX-License-Identifier: MIT
// dimen-cli: measuring objects in microscope images without a window.
#include "CliOptions.h"
#include "Commands.h"
#include "DrawingCommands.h"
#include "FileNames.h"
#include "StandardOutput.h"

#include "common/BuildInfo.h"
#include "common/ThreadsSetting.h"
#include "common/WorkerPool.h"
#include "common/LargeBlockCache.h"

#include <malloc.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The subcommands, in the order --help lists them.
const CliCommand* const kCommands[] = {
    &kSegmentCommand, &kTangentsCommand, &kGapCommand,    &kChainCommand,
    &kPrintCommand,   &kShowCommand,     &kRenderCommand, &kNewCommand,
};

void PrintOverview()
{
    PrintOut("Usage: dimen-cli [--threads N] COMMAND [ARGUMENTS]\n       dimen-cli --help | --version\n\n"
             "Commands:\n");
    for (const CliCommand* c : kCommands) PrintOut("  %-12s %s\n", c->name, c->summary);
    PrintOut("\nBefore the command:\n"
             "  --threads N          segment each image on N threads (1 to %u; by default the\n"
             "                       settings store's value \"threads\" under \"Dimension\", and\n"
             "                       with none, or 0 there, every core the program may run on)\n",
             static_cast<unsigned>(kMaxWorkerThreads));
    PrintOut("\nExit codes: 0 success, 1 an input file can't be read or the output can't be written,\n"
             "2 bad arguments.\n\n");
    for (const CliCommand* c : kCommands) PrintOut("%s\n", c->help);
}

// Takes "--threads N" or "--threads=N" at argv[at]; false with a message when N is
// not a whole number from 1 to kMaxWorkerThreads.
bool ReadThreadsOption(int argc, char** argv, int& at, size_t& threads)
{
    const std::string arg = argv[at];
    std::string value;
    if (arg.size() > 10 && arg.compare(0, 10, "--threads=") == 0) {
        value = arg.substr(10);
    } else if (at + 1 < argc) {
        value = argv[++at];
    } else {
        std::fprintf(stderr, "dimen-cli: option --threads needs a value\n");
        return false;
    }
    const auto n = ParseInt(value);
    if (!n || *n < 1 || static_cast<uint32_t>(*n) > kMaxWorkerThreads) {
        std::fprintf(stderr, "dimen-cli: option --threads needs a whole number from 1 to %u, not '%s'\n",
                     static_cast<unsigned>(kMaxWorkerThreads), OneLineMessage(value).c_str());
        return false;
    }
    threads = static_cast<size_t>(*n);
    return true;
}

}  // namespace

namespace {

int Run(int argc, char** argv)
{
    // Each thread that allocates would get a heap of its own, each holding 64 MB of
    // address space: with the worker pool on every core that is a gigabyte, enough
    // to use up an address-space limit (ulimit -v) before any image is read. Two
    // heaps were measured as fast. The environment's MALLOC_ARENA_MAX still decides.
    if (!std::getenv("MALLOC_ARENA_MAX")) mallopt(M_ARENA_MAX, 2);
    RememberCommandLine(argc, argv);
    // The blocks that one image frees serve the next one, or go back with the exit:
    // offering their pages back on the way is a pass over them that nothing gains.
    OfferCachedLargeBlockPages(false);
    int at = 1;
    size_t threads = 0;  // from the settings store
    while (at < argc && std::strncmp(argv[at], "--threads", 9) == 0 && (argv[at][9] == '\0' || argv[at][9] == '=')) {
        if (!ReadThreadsOption(argc, argv, at, threads)) return kExitUsage;
        ++at;
    }
    if (at >= argc) {
        std::fprintf(stderr, "dimen-cli: no command given (try dimen-cli --help)\n");
        return kExitUsage;
    }
    if (threads > 0) WorkerPool::Instance().SetThreads(threads);
    else ApplyThreadsSetting();
    const std::string first = argv[at];
    if (first == "--help" || first == "-h") {
        PrintOverview();
        return kExitOk;
    }
    if (first == "--version") {
        PrintOut("dimen-cli %s\n", DimenVersion());
        return kExitOk;
    }
    for (const CliCommand* c : kCommands) {
        if (first != c->name) continue;
        const std::vector<std::string> args(argv + at + 1, argv + argc);
        for (const std::string& a : args) {
            if (a == "--") break;  // what follows are names, even "--help"
            if (a == "--help" || a == "-h") {
                PrintOut("%s\n", c->help);
                return kExitOk;
            }
        }
        return c->run(args);
    }
    std::fprintf(stderr, "dimen-cli: unknown command '%s' (try dimen-cli --help)\n", OneLineMessage(first).c_str());
    return kExitUsage;
}

}  // namespace

int main(int argc, char** argv)
{
    // Past a file-size limit (ulimit -f) a write fails with "File too large" and is
    // reported like any other, instead of the signal ending the run without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    return FinishOut(Run(argc, argv));
}
