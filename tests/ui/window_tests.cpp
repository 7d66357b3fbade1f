// window_tests NAME [QTEST OPTION...]: runs the window's test of that name
// as QTEST_MAIN would have, with an application of its own.
#include <QApplication>
#include <QTest>

#include <cstdio>
#include <cstdlib>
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
    if (!WindowTests().emplace(name, make).second) {
        std::fprintf(stderr, "window_tests: two tests are named %s\n", name);
        std::abort();
    }
    return true;
}

int main(int argc, char* argv[])
{
    // First, as QTEST_MAIN has it: the application takes its own options,
    // such as -platform, out of argv wherever they stand.
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    const auto test = argc >= 2 ? WindowTests().find(argv[1]) : WindowTests().end();
    if (test == WindowTests().end()) {
        std::fprintf(stderr, "usage: window_tests NAME [QTEST OPTION...], NAME one of:\n");
        for (const auto& [name, make] : WindowTests())
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    const std::unique_ptr<QObject> object = test->second();
    // QTest reads the options after the name, as if the program were the test's own.
    std::vector<char*> arguments{argv[0]};
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    return QTest::qExec(object.get(), static_cast<int>(arguments.size()), arguments.data());
}
