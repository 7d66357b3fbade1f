#pragma once

// export_icons FOLDER: writes the icon files that are installed with the
// program, FOLDER/16/varnel.png, FOLDER/32/varnel.png, FOLDER/varnel.svg,
// and FOLDER/varnel.ico, the Windows program's icon. In the window's library,
// so that export_icons' own main compiles without Qt's headers.
int ExportIconsMain(int argc, char* argv[]);
