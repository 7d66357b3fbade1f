#pragma once

#include <QObject>

#include <memory>

// The window's Qt Tests are one program, which reads Qt's and the window's
// headers once for all of them: each test file registers its test object
// under its file's name, and "window_tests NAME [QTEST OPTION...]" runs it.
using MakeWindowTest = std::unique_ptr<QObject> (*)();

bool RegisterWindowTest(const char* name, MakeWindowTest make);

// In place of QTEST_MAIN(Class) at the end of a test file.
#define VARNEL_WINDOW_TEST(Class, name)                                                           \
    [[maybe_unused]] static const bool Class##Registered =                                        \
        RegisterWindowTest(name, [] { return std::unique_ptr<QObject>(std::make_unique<Class>()); })
