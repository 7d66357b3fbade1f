#pragma once

// varnel-pal's exit statuses, one for each outcome; --help, the manual page
// and the README list them.
enum class ExitStatus {
    Written = 0,
    TooManyColours = 1,
    BadUsage = 2,
    MalformedFile = 3,
    FileNotFound = 4,
    FileUnreadable = 5,  // a folder, a pipe, a device, no permission, a read error
    OutputFailed = 6,    // binary to a terminal, or OUT or standard output not written
};
