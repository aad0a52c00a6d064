// Runs a program of the build (the headless driver, the window program, the tools) from a test
// and waits for it.
#pragma once

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

// Runs argv[0] with `argv` and the test's environment; its exit code (0-255), or -1 when it could
// not be started or did not exit normally.
inline int RunProgram(std::vector<std::string> argv) {
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0].c_str(), nullptr, nullptr, args.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// What a shell command line printed on its standard output, and its exit code (-1 when it could
// not be run or did not exit normally). Redirections in the line choose what is read.
struct ShellRun {
    int code = -1;
    std::string out;
};

inline ShellRun RunShell(const std::string& command) {
    ShellRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace testsupport
