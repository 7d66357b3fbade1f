#include "cli/standard_streams.h"

#include <csignal>
#include <unistd.h>

#include "palette_files/file_output.h"

void PrepareStandardStreams()
{
    // A write past a file size limit then fails like any other, with its
    // message and status, instead of ending the program unannounced.
    ::signal(SIGXFSZ, SIG_IGN);
}

bool StandardOutputIsTerminal()
{
    return ::isatty(STDOUT_FILENO) != 0;
}

int WriteStandardOutput(std::string_view bytes)
{
    return WriteAll(STDOUT_FILENO, bytes);
}

void WriteMessage(const std::string& text)
{
    WriteAll(STDERR_FILENO, text);
}
