// SPDX-License-Identifier: MIT
#include "support/RunProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

// Runs a program as a child and returns its exit code with all it wrote to standard output and
// error. The public runners meet in Run, which makes two pipes, starts the child, drains the pipes
// and only then waits for it. Waiting first could hang, as a child blocked on a full pipe never
// exits.
extern char** environ;

namespace {

// The test's environment with `overrides` replacing or adding their names.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& overrides)
{
    std::vector<std::string> entries;
    for (char** e = environ; *e; ++e) entries.emplace_back(*e);
    for (const std::string& o : overrides) {
        // The '=' stays in the name, so that LANG=C looks for "LANG=" and leaves LANGUAGE=de
        // alone.
        const std::string name = o.substr(0, o.find('=') + 1);
        bool replaced = false;
        for (std::string& e : entries)
            if (e.compare(0, name.size(), name) == 0) {
                e = o;
                replaced = true;
            }
        // Later overrides search the added entries too, so the last of two with the same new name
        // wins.
        if (!replaced) entries.push_back(o);
    }
    return entries;
}

// The pointers borrow the strings' buffers, so `strings` must outlive them unchanged; the closing
// null ends the array for exec and spawn.
std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Reads both pipes until both are closed, so that neither child stream can fill up and block it.
void Drain(int outFd, int errFd, std::string& out, std::string& err)
{
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* sinks[2] = {&out, &err};
    int open = 2;
    char buffer[4096];
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                // poll skips negative descriptors; without this an ended pipe would report its
                // hang-up every round and be counted down again.
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

// Starts the child with the pipes as its standard output and error: through
// posix_spawn, or fork and exec with `inChild` run in between.
ProgramResult Run(const std::string& program, const std::vector<std::string>& args,
                  const std::vector<std::string>& environment, const std::function<void()>* inChild)
{
    ProgramResult result;
    int outPipe[2], errPipe[2];
    // Close-on-exec covers these descriptors but not the copies dup2 makes at 1 and 2, so no spare
    // write end stays open in the program.
    if (::pipe2(outPipe, O_CLOEXEC) != 0) return result;
    if (::pipe2(errPipe, O_CLOEXEC) != 0) {
        ::close(outPipe[0]);
        ::close(outPipe[1]);
        return result;
    }
    std::vector<std::string> argvStrings{program};
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    std::vector<std::string> envStrings = ChildEnvironment(environment);
    std::vector<char*> argv = Pointers(argvStrings), envp = Pointers(envStrings);

    pid_t pid = 0;
    int spawned = 0;
    // The argument and environment arrays are ready before the fork, since the child may not
    // allocate. A failed exec shows up as exit code 127 on this path.
    if (inChild) {
        pid = ::fork();
        if (pid == 0) {
            ::dup2(outPipe[1], 1);
            ::dup2(errPipe[1], 2);
            (*inChild)();
            ::execvpe(program.c_str(), argv.data(), envp.data());
            ::_exit(127);
        }
        spawned = pid > 0 ? 0 : errno;
    } else {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
        posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
        // The error number is the return value here, not errno.
        spawned = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    // The parent's write ends must be closed by now, or the reads would never see the streams end.
    if (spawned == 0) Drain(outPipe[0], errPipe[0], result.out, result.err);
    ::close(outPipe[0]);
    ::close(errPipe[0]);
    if (spawned != 0) return result;

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    // A child killed by a signal has no exit status and gives −1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& environment)
{
    return Run(program, args, environment, nullptr);
}

ProgramResult RunPreparedProgram(const std::string& program, const std::vector<std::string>& args,
                                 const std::vector<std::string>& environment, const std::function<void()>& inChild)
{
    return Run(program, args, environment, &inChild);
}

std::string CliPath()
{
    const char* build = std::getenv("TEST_BINARY_DIR");
    return std::string(build ? build : ".") + "/bin/dimen-cli";
}

ProgramResult RunCli(const std::vector<std::string>& args, const std::vector<std::string>& environment)
{
    return RunProgram(CliPath(), args, environment);
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // "a\n\nb\n" gives "a", an empty line and "b": the final line break adds no further line.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
