#pragma once

#include <QWidget>

#include <functional>

// Runs act once the window is on screen, where the window manager has
// placed it: a window put beside it then knows where it stands. At once if
// it is already exposed.
void WhenFirstExposed(QWidget& window, std::function<void()> act);
