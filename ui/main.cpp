/*
 * Passes the arguments to VarnelMain and returns its exit code.
 */
#include "ui/varnel_main.h"

int main(int argc, char* argv[])
{
    return VarnelMain(argc, argv);
}
