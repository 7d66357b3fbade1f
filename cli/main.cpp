#include "cli/varnel_pal.h"

#ifdef _WIN32
#include <string>
#include <vector>

#include "palette_files/windows_text.h"

// The arguments as the system has them, in UTF-16, passed on in UTF-8: main's
// would come in the ANSI code page, with "?" for what it cannot spell.
int wmain(int argc, wchar_t* argv[])
{
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(Utf8Of(argv[i]));
    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    return RunVarnelPal(argc, pointers.data());
}
#else
int main(int argc, char* argv[])
{
    return RunVarnelPal(argc, argv);
}
#endif
