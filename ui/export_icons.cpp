/*
 * Starts the icon export and returns its result as exit code.
 */
#include "ui/icon_files.h"

int main(int argc, char* argv[])
{
    return ExportIconsMain(argc, argv);
}
