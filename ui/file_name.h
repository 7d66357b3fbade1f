#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>

// File names between Qt and the palette file code, which takes the system's
// own bytes on POSIX, whatever they are, and UTF-8 on Windows, where the
// names are Unicode (QFile::encodeName would give the ANSI code page there).
inline std::string FileNameOf(const QString& path)
{
#ifdef _WIN32
    return path.toStdString();
#else
    return QFile::encodeName(path).toStdString();
#endif
}

inline QString QStringOfFileName(const std::string& path)
{
#ifdef _WIN32
    return QString::fromStdString(path);
#else
    return QFile::decodeName(QByteArray::fromStdString(path));
#endif
}
