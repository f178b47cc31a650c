// The library's one message writer.
#include "PictureLib/support/PictureError.h"

#include <cstdio>

namespace picturelib {

// The variadic form wraps its arguments in a va_list for formatErrorV, where vsnprintf bounds the
// write; both return false whatever vsnprintf reports.
bool formatError(char* text, const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    formatErrorV(text, format, args);
    va_end(args);
    return false;
}

bool formatErrorV(char* text, const char* format, std::va_list args)
{
    std::vsnprintf(text, kErrorTextSize, format, args);
    return false;
}

} // namespace picturelib
