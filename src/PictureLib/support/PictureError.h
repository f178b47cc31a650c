// The one way the image library words a failure: a printf-style message written once, where the
// fault is found, into an error text (an image's szLastError, the EXIF reader's, the JPEG and PNG
// coders' while their C library runs); callers pass it on untouched.
#pragma once

#include <cstdarg>
#include <cstddef>

namespace picturelib {

// Bytes of every error text of the library: 255 characters and the terminating NUL.
inline constexpr std::size_t kErrorTextSize = 256;

// Writes the message into `text` (kErrorTextSize bytes), cut to fit and NUL-terminated, and
// answers false, so that a reader can `return formatError(...)`. A message new to the library
// names the field and its value ("Bad BMP size %lld x %lld").
[[gnu::format(printf, 2, 3)]] bool formatError(char* text, const char* format, ...);
[[gnu::format(printf, 2, 0)]] bool formatErrorV(char* text, const char* format, std::va_list args);

} // namespace picturelib
