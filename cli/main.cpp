#include "cli/varnel_pal.h"

int main(int argc, char* argv[])
{
    return RunVarnelPal(argc, argv);
}
