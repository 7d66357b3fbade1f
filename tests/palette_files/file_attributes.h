#pragma once

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <ostream>
#include <string>

#include "tests/cli/run_varnel_pal.h"

constexpr const char* SetFacl = "/usr/bin/setfacl";

// What a save must keep of a file besides its content: the ACL is one of
// the extended attributes, system.posix_acl_access.
struct FileAttributes {
    uid_t Owner = 0;
    gid_t Group = 0;
    mode_t Mode = 0;  // the permission bits, setuid, setgid and sticky
    std::map<std::string, std::string> Extended;
    bool operator==(const FileAttributes&) const = default;
};

inline void PrintTo(const FileAttributes& attributes, std::ostream* out)
{
    *out << "owner " << attributes.Owner << ", group " << attributes.Group << ", mode 0" << std::oct
         << attributes.Mode << std::dec;
    for (const auto& [name, value] : attributes.Extended)
        *out << ", " << name << " (" << value.size() << " bytes)";
}

inline FileAttributes AttributesOf(const std::string& path)
{
    FileAttributes attributes;
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    attributes.Owner = status.st_uid;
    attributes.Group = status.st_gid;
    attributes.Mode = status.st_mode & 07777;
    char names[4096];
    const ssize_t length = ::llistxattr(path.c_str(), names, sizeof names);
    for (ssize_t start = 0; start < length; start += static_cast<ssize_t>(std::strlen(names + start)) + 1) {
        char value[4096];
        const ssize_t size = ::lgetxattr(path.c_str(), names + start, value, sizeof value);
        EXPECT_GE(size, 0) << names + start;
        attributes.Extended[names + start] = std::string(value, size > 0 ? static_cast<std::size_t>(size) : 0);
    }
    return attributes;
}

inline bool HasAcl(const std::string& path)
{
    return AttributesOf(path).Extended.contains("system.posix_acl_access");
}

// Gives path what a save loses most easily: an ACL that lets user 1234 write
// while the group only reads (the group bits show the ACL's mask, rw), setuid
// and setgid, and two extended attributes of the user's, one of them empty.
// Empty, or why this file system or system cannot hold them.
inline std::string GiveEveryAttribute(const std::string& path)
{
    if (::access(SetFacl, X_OK) != 0)
        return std::string(SetFacl) + " is missing (Debian package acl)";
    const ProgramRun acl = RunProgram(SetFacl, {"-m", "u:1234:rw-,g::r--,o::r--", path});
    if (acl.Status != 0)
        return "no ACLs here: " + acl.Err;
    if (::chmod(path.c_str(), 06664) != 0)
        return std::string("chmod: ") + std::strerror(errno);
    for (const auto& [name, value] : {std::pair<const char*, std::string>{"user.colour", "blue"}, {"user.empty", ""}})
        if (::setxattr(path.c_str(), name, value.data(), value.size(), 0) != 0)
            return std::string("no extended attributes here: ") + std::strerror(errno);
    const FileAttributes given = AttributesOf(path);
    if (given.Mode != 06664 || given.Extended.size() != 3)
        return "the attributes did not hold here";
    return {};
}

// Gives folder a default ACL, which every new file in it takes. Empty, or why not.
inline std::string GiveDefaultAcl(const std::string& folder)
{
    if (::access(SetFacl, X_OK) != 0)
        return std::string(SetFacl) + " is missing (Debian package acl)";
    const ProgramRun acl = RunProgram(SetFacl, {"-d", "-m", "u:1234:rwx", folder});
    return acl.Status == 0 ? std::string() : "no ACLs here: " + acl.Err;
}
#endif
