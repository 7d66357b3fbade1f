#pragma once

#include <QString>

// The program's name, as its windows and messages show it.
inline QString ProgramName() { return QStringLiteral("Varnel"); }

// The window's own title: the name and the version.
inline QString ProgramCaption() { return ProgramName() + QStringLiteral(" " VARNEL_VERSION); }
