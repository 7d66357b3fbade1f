#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

// What varnel-pal was asked to do.
struct Conversion {
    std::string File;
    std::optional<std::string> Output;  // -o OUT; standard output when absent
    bool Binary = false;                // the 32 bytes instead of the listing
    bool CrLf = false;                  // the listing's lines end in CR LF
    bool Indent = false;                // the listing's lines begin with a tab
};

struct ShowHelp {};
struct ShowVersion {};
struct UsageError {
    std::string Message;
};

using Command = std::variant<Conversion, ShowHelp, ShowVersion, UsageError>;

// Reads the arguments GNU-style: options anywhere, "--" ending them,
// "-o OUT", "-oOUT", "--output OUT" and "--output=OUT" alike. --help and
// --version answer as soon as they are met.
Command ParseCommandLine(int argc, char* argv[]);

constexpr std::string_view UsageLine = "Usage: varnel-pal [OPTION]... FILE\n";

// The --help text.
std::string UsageText();
