#pragma once

#include <QFile>
#include <QString>

#include <string>

// A file name as the palette file code takes it: the system's own bytes on
// POSIX, whatever they are; UTF-8 on Windows, where the names are Unicode.
inline std::string FileNameOf(const QString& path)
{
#ifdef _WIN32
    return path.toStdString();
#else
    return QFile::encodeName(path).toStdString();
#endif
}
