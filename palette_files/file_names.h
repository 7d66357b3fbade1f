#pragma once

#include <filesystem>
#include <string>

// Parts of a file name (UTF-8 on Windows, the system's bytes on POSIX), as
// std::filesystem::path's filename() and stem() give them, but never
// converted: a path made of a std::string is read in the ANSI code page on
// Windows, and loses every character outside it.

// The name without its folder.
inline std::string BaseNameOf(const std::string& path)
{
#ifdef _WIN32
    const std::size_t slash = path.find_last_of("/\\");
#else
    const std::size_t slash = path.rfind('/');
#endif
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name without its folder and its extension.
inline std::string StemOf(const std::string& path)
{
    const std::string name = BaseNameOf(path);
    const std::size_t dot = name.rfind('.');
    if (name == ".." || dot == std::string::npos || dot == 0)
        return name;
    return name.substr(0, dot);
}

// The path of a name, for the standard library's files: read as UTF-8, which
// is the name's own bytes on POSIX.
inline std::filesystem::path PathOf(const std::string& name)
{
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}
