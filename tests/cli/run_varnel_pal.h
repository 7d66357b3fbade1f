#pragma once

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// What a run of the built varnel-pal gave.
struct ProgramRun {
    int Status = -1;  // the exit status; -1 when it did not exit
    int Signal = 0;   // the signal that ended it, if one did
    std::string Out;
    std::string Err;
};

#ifdef _WIN32
#include "tests/cli/run_program_windows.h"
#else
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// Runs program, found on the PATH unless it is a path, with args. Its
// standard output goes to a pipe, or to stdoutPath when given; its standard
// error to a pipe.
inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                             const std::optional<std::string>& stdoutPath = std::nullopt)
{
    int out[2], err[2];
    EXPECT_EQ(::pipe2(out, O_CLOEXEC), 0);
    EXPECT_EQ(::pipe2(err, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    if (stdoutPath)
        ::posix_spawn_file_actions_addopen(&actions, 1, stdoutPath->c_str(), O_WRONLY | O_NOCTTY, 0);
    else
        ::posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    ::posix_spawn_file_actions_adddup2(&actions, err[1], 2);

    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // Signals that the test run itself ignores or blocks, as a shell's
    // background job ignores SIGINT and SIGQUIT, are the program's to take as
    // a user's terminal would send them.
    posix_spawnattr_t attributes;
    EXPECT_EQ(::posix_spawnattr_init(&attributes), 0);
    sigset_t all, none;
    ::sigfillset(&all);
    ::sigemptyset(&none);
    EXPECT_EQ(::posix_spawnattr_setsigdefault(&attributes, &all), 0);
    EXPECT_EQ(::posix_spawnattr_setsigmask(&attributes, &none), 0);
    EXPECT_EQ(::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK), 0);
    pid_t child = 0;
    const int spawned = ::posix_spawnp(&child, program.c_str(), &actions, &attributes, argv.data(), environ);
    ::posix_spawnattr_destroy(&attributes);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);

    ProgramRun run;
    EXPECT_EQ(spawned, 0);
    // Both pipes at once, so that a full one never stalls the other.
    pollfd pipes[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* texts[2] = {&run.Out, &run.Err};
    int open = 2;
    while (spawned == 0 && open > 0 && ::poll(pipes, 2, -1) > 0) {
        for (int i = 0; i < 2; ++i) {
            if (pipes[i].fd < 0 || pipes[i].revents == 0)
                continue;
            char buffer[4096];
            const ssize_t count = ::read(pipes[i].fd, buffer, sizeof buffer);
            if (count > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(count));
            } else {
                ::close(pipes[i].fd);
                pipes[i].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& pipe : pipes) {
        if (pipe.fd >= 0)
            ::close(pipe.fd);
    }
    int status = 0;
    if (spawned == 0 && ::waitpid(child, &status, 0) == child) {
        if (WIFEXITED(status))
            run.Status = WEXITSTATUS(status);
        else if (WIFSIGNALED(status))
            run.Signal = WTERMSIG(status);
    }
    return run;
}

#endif

inline ProgramRun RunVarnelPal(const std::vector<std::string>& args,
                               const std::optional<std::string>& stdoutPath = std::nullopt)
{
    return RunProgram(VARNEL_PAL, args, stdoutPath);
}
