#pragma once

// The window program, varnel [FILE]: its options, then the window. The
// program's own main only calls it, and so compiles without Qt's headers.
int VarnelMain(int argc, char* argv[]);
