#pragma once

// RunProgram on Windows: the program's standard output and error come back
// through pipes, each drained by a thread of its own so that neither stalls.
#include <windows.h>

#include <thread>

#include "palette_files/windows_text.h"

// One argument as the C runtime's command line parser reads it back.
inline std::wstring QuotedArgument(const std::wstring& argument)
{
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return argument;
    std::wstring quoted = L"\"";
    for (std::size_t i = 0;; ++i) {
        std::size_t backslashes = 0;
        while (i < argument.size() && argument[i] == L'\\') {
            ++i;
            ++backslashes;
        }
        if (i == argument.size()) {
            quoted.append(backslashes * 2, L'\\');
            break;
        }
        if (argument[i] == L'"')
            quoted.append(backslashes * 2 + 1, L'\\');
        else
            quoted.append(backslashes, L'\\');
        quoted += argument[i];
    }
    return quoted + L"\"";
}

inline void DrainInto(HANDLE pipe, std::string& text)
{
    char buffer[4096];
    DWORD count = 0;
    while (::ReadFile(pipe, buffer, sizeof buffer, &count, nullptr) && count > 0)
        text.append(buffer, count);
}

// Runs program, a path, with args (UTF-8). Its standard output goes to a pipe,
// or to the file or device stdoutPath when given; its standard error to a pipe.
inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                             const std::optional<std::string>& stdoutPath = std::nullopt)
{
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE outRead = nullptr, outWrite = nullptr, errRead = nullptr, errWrite = nullptr;
    EXPECT_TRUE(::CreatePipe(&outRead, &outWrite, &inherited, 0));
    EXPECT_TRUE(::CreatePipe(&errRead, &errWrite, &inherited, 0));
    ::SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
    HANDLE out = outWrite;
    if (stdoutPath) {
        out = ::CreateFileW(WideOf(*stdoutPath).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            &inherited, OPEN_EXISTING, 0, nullptr);
        EXPECT_NE(out, INVALID_HANDLE_VALUE) << *stdoutPath;
    }

    std::wstring commandLine = QuotedArgument(WideOf(program));
    for (const std::string& arg : args)
        commandLine += L" " + QuotedArgument(WideOf(arg));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = INVALID_HANDLE_VALUE;
    startup.hStdOutput = out;
    startup.hStdError = errWrite;
    PROCESS_INFORMATION process{};
    const bool started = ::CreateProcessW(WideOf(program).c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                          0, nullptr, nullptr, &startup, &process);
    EXPECT_TRUE(started) << program;
    ::CloseHandle(outWrite);
    ::CloseHandle(errWrite);
    if (stdoutPath)
        ::CloseHandle(out);

    ProgramRun run;
    std::thread outReader(DrainInto, outRead, std::ref(run.Out));
    DrainInto(errRead, run.Err);
    outReader.join();
    ::CloseHandle(outRead);
    ::CloseHandle(errRead);
    if (started) {
        ::WaitForSingleObject(process.hProcess, INFINITE);
        DWORD status = 0;
        if (::GetExitCodeProcess(process.hProcess, &status))
            run.Status = static_cast<int>(status);
        ::CloseHandle(process.hProcess);
        ::CloseHandle(process.hThread);
    }
    return run;
}
