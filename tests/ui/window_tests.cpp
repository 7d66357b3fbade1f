// window_tests NAME [QTEST OPTION...]: runs the window's test of that name
// as QTEST_MAIN would have, with an application of its own.
#include <QApplication>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "tests/ui/window_test.h"

namespace {

std::map<std::string, MakeWindowTest>& WindowTests()
{
    static std::map<std::string, MakeWindowTest> tests;
    return tests;
}

}  // namespace

bool RegisterWindowTest(const char* name, MakeWindowTest make)
{
    return WindowTests().emplace(name, make).second;
}

int main(int argc, char* argv[])
{
    const auto test = argc >= 2 ? WindowTests().find(argv[1]) : WindowTests().end();
    if (test == WindowTests().end()) {
        std::fprintf(stderr, "usage: window_tests NAME [QTEST OPTION...], NAME one of:\n");
        for (const auto& [name, make] : WindowTests())
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    const std::unique_ptr<QObject> object = test->second();
    // QTest reads the options after the name, as if the program were the
    // test's own; Qt's options are out of argv by now.
    std::vector<char*> arguments{argv[0]};
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    return QTest::qExec(object.get(), static_cast<int>(arguments.size()), arguments.data());
}
