/*
 * Walks the command line once and returns the first argument that starts with a dash and whose
 * name is in neither of two tables. A name in the first table also uses up the argument after it,
 * so that a value is not taken for an option.
 */
#include "ui/qt_options.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

// Those that take the next argument as their value, unless given "=value".
constexpr std::string_view ValueOptions[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
    "qwindowtitle", "icon", "session", "display", "geometry", "title", "name", "visual", "style", "stylesheet",
};
constexpr std::string_view FlagOptions[] = {
    "reverse", "widgetcount", "qmljsdebugger", "nograb", "dograb", "sync", "testability", "cmap",
};

bool IsIn(const auto& names, std::string_view name)
{
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

}  // namespace

std::optional<std::string> FirstUnknownOption(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.size() < 2 || argument[0] != '-')
            continue;  // a file, "-" too
        // Qt reads "--style" as "-style".
        std::string_view name = argument.substr(argument[1] == '-' ? 2 : 1);
        const std::size_t equals = name.find('=');
        const bool valued = equals != std::string_view::npos;
        name = name.substr(0, equals);
        if (IsIn(ValueOptions, name)) {
            // "-style fusion" steps over "fusion"; "-style=fusion" carries its value, so the
            // argument after it is looked at as usual.
            if (!valued)
                ++i;
            continue;
        }
        // A bare "--" leaves an empty name, which neither table holds, so it is returned too.
        if (!IsIn(FlagOptions, name))
            return std::string(argument);
    }
    return std::nullopt;
}
