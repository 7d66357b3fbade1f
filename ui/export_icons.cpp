// Writes the icon files that are installed with the program:
// export_icons FOLDER  ->  FOLDER/16/varnel.png, FOLDER/32/varnel.png, FOLDER/varnel.svg
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

#include "ui/app_icon.h"

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: export_icons FOLDER\n");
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
    return 0;
}
