#pragma once

#include <string>
#include <string_view>

// What varnel-pal needs of its standard streams, the same on each system;
// standard_streams_posix.cpp and standard_streams_windows.cpp hold the ways.

// Sets the streams up before anything is written: bytes go out as they are,
// and a write that fails reports its error rather than ending the program.
void PrepareStandardStreams();

// True when standard output is a terminal or a console window, which binary
// output would garble; a file, a pipe or a null device is not one.
bool StandardOutputIsTerminal();

// Writes all of bytes to standard output, as they are: 0, or the errno of
// the failure.
int WriteStandardOutput(std::string_view bytes);

// Writes a message, UTF-8, to standard error: as it is, or on a console
// window in the console's own characters, so that names stay readable.
void WriteMessage(const std::string& text);
