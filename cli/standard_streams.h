#pragma once

#include <string>

// What varnel-pal needs of its standard streams, the same on each system;
// standard_streams_posix.cpp and standard_streams_windows.cpp hold the ways.

// Sets the streams up before anything is written: bytes go out as they are,
// and a write that fails reports its error rather than ending the program.
void PrepareStandardStreams();

// True when descriptor is a terminal or a console window, which binary
// output would garble; a file, a pipe or a null device is not one.
bool IsTerminal(int descriptor);

// Writes a message, UTF-8, to standard error: as it is, or on a console
// window in the console's own characters, so that names stay readable.
void WriteMessage(const std::string& text);
