// Read by LeakSanitizer in the sanitized test builds, and unused otherwise:
// the D-Bus and fontconfig libraries that Qt loads keep allocations until
// exit, which would be reported as leaks of ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n"
           "leak:libfontconfig.so\n";
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
