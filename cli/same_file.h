#pragma once

#include <string>

// Whether the two paths (UTF-8) name one file that is there, through any
// link or other name: the same device and inode, or on Windows the same
// volume and file index. same_file_posix.cpp and same_file_windows.cpp
// hold the two systems' ways.
bool IsSameFile(const std::string& one, const std::string& other);
