/*
 * Draws the program's icon at several sizes and writes it as PNG, SVG and ICO files into a given
 * folder. ExportIconsMain goes through the files in turn and stops at the first failure, leaving
 * those already written. IcoFile builds the ICO in memory, encoding the images first because its
 * directory needs their lengths.
 */
#include "ui/icon_files.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

#include "ui/app_icon.h"

namespace {

// Low byte first: 256 in 2 bytes becomes 00 01. The size is at most 4, the width of the value.
void AppendLittleEndian(QByteArray& bytes, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.append(static_cast<char>(value >> (8 * i) & 0xFF));
}

// An ICO file whose images are PNG files, as Windows reads them since Vista:
// a 6-byte head (0, type 1, count), a 16-byte entry for each image (width
// and height, 0 meaning 256; colours 0; reserved 0; planes 1; bits 32; size;
// offset), then the PNG files.
QByteArray IcoFile(const QList<int>& sizes)
{
    QList<QByteArray> images;
    for (const int size : sizes) {
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        DrawAppIcon(size).save(&png, "PNG");
        images.append(png.data());
    }
    QByteArray ico;
    AppendLittleEndian(ico, 0, 2);
    AppendLittleEndian(ico, 1, 2);
    AppendLittleEndian(ico, static_cast<quint32>(images.size()), 2);
    // The first image follows the whole directory: with four images, at 6 + 16 * 4 = 70.
    auto offset = static_cast<quint32>(6 + 16 * images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        const int size = sizes[i] >= 256 ? 0 : sizes[i];
        AppendLittleEndian(ico, static_cast<quint32>(size), 1);
        AppendLittleEndian(ico, static_cast<quint32>(size), 1);
        // Two zero bytes in one call: colours, then reserved.
        AppendLittleEndian(ico, 0, 2);
        AppendLittleEndian(ico, 1, 2);
        AppendLittleEndian(ico, 32, 2);
        AppendLittleEndian(ico, static_cast<quint32>(images[i].size()), 4);
        AppendLittleEndian(ico, offset, 4);
        offset += static_cast<quint32>(images[i].size());
    }
    for (const QByteArray& image : images)
        ico.append(image);
    return ico;
}

}  // namespace

int ExportIconsMain(int argc, char* argv[])
{
    // Qt removes the options it knows from argc and argv, so the count below sees only what is
    // left.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: export_icons FOLDER\n");
        // Wrong usage returns 2, a folder or file that fails 1.
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (int size : {16, 32}) {
        const QString name = QString::number(size);
        if (!folder.mkpath(name) || !DrawAppIcon(size).save(folder.filePath(name + "/varnel.png")))
            return 1;
    }
    QFile svg(folder.filePath("varnel.svg"));
    if (!svg.open(QIODevice::WriteOnly) || svg.write(AppIconSvg()) < 0)
        return 1;
    QFile ico(folder.filePath("varnel.ico"));
    if (!ico.open(QIODevice::WriteOnly) || ico.write(IcoFile({16, 32, 48, 256})) < 0)
        return 1;
    return 0;
}
