#pragma once

#ifndef _WIN32
#include <functional>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs check as a user without root's right to read or write every file: as
// root, in a child process that has dropped to "nobody" first. True when
// check held.
inline bool AsOrdinaryUser(const std::function<bool()>& check)
{
    if (::geteuid() != 0)
        return check();
    const pid_t child = ::fork();
    if (child == 0) {
        const gid_t nobody = 65534;
        const bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(nobody) == 0
                             && ::setuid(nobody) == 0 && ::geteuid() == nobody;
        ::_exit(dropped && check() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)
           && WEXITSTATUS(status) == 0;
}
#endif
