#pragma once

// The whole of varnel-pal: reads the command line, converts the palette
// file and writes it, and returns the exit status.
int RunVarnelPal(int argc, char* argv[]);
