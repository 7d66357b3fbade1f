#pragma once

// Windows only: the program's text is UTF-8, the system's UTF-16.
#include <string>
#include <string_view>

std::wstring WideOf(std::string_view utf8);
std::string Utf8Of(std::wstring_view wide);

// The system's own text for a GetLastError() code, without its line end.
std::string SystemMessage(unsigned long error);
