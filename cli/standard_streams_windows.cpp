#include "cli/standard_streams.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

void PrepareStandardStreams()
{
    // In text mode every LF written would become CR LF, in --binary too.
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}

bool IsTerminal(int descriptor)
{
    // _isatty is true for any character device, NUL among them; only a
    // console has a console mode.
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && ::GetFileType(handle) == FILE_TYPE_CHAR
           && ::GetConsoleMode(handle, &mode) != 0;
}
