// The start of every fuzz target of the designer's own files: the services the readers expect.
#include "designer/Support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    jorvfuzz::startDesignerServices();
    return 0;
}
