#include "cli/standard_streams.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "palette_files/file_output.h"
#include "palette_files/windows_text.h"

namespace {

constexpr int StandardOutput = 1;
constexpr int StandardError = 2;

// True when descriptor is a console window.
bool IsTerminal(int descriptor)
{
    // _isatty is true for any character device, NUL among them; only a
    // console has a console mode.
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && ::GetFileType(handle) == FILE_TYPE_CHAR
           && ::GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

void PrepareStandardStreams()
{
    // In text mode every LF written would become CR LF, in --binary too.
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}

bool StandardOutputIsTerminal()
{
    return IsTerminal(StandardOutput);
}

int WriteStandardOutput(std::string_view bytes)
{
    return WriteAll(StandardOutput, bytes);
}

void WriteMessage(const std::string& text)
{
    // A console reads bytes in its own code page, not UTF-8: it is given
    // the text's characters instead.
    if (IsTerminal(StandardError)) {
        const std::wstring wide = WideOf(text);
        DWORD written = 0;
        ::WriteConsoleW(reinterpret_cast<HANDLE>(::_get_osfhandle(StandardError)), wide.data(),
                        static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    WriteAll(StandardError, text);
}
