/*
 * Follows links in both paths with stat; if either cannot be examined, the answer is false.
 */
#include "cli/same_file.h"

#include <sys/stat.h>

bool IsSameFile(const std::string& one, const std::string& other)
{
    struct stat first {}, second {};
    return ::stat(one.c_str(), &first) == 0 && ::stat(other.c_str(), &second) == 0 && first.st_dev == second.st_dev
           && first.st_ino == second.st_ino;
}
