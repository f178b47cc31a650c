// The sizes the import dialog shows and adds up: file sizes in KB or MB, the space a package
// needs after unpacking (its field 8, in megabytes), and totals in MB or GB.
#pragma once

#include <QString>

#include <cstdint>

namespace gallery::package {

// The byte count in kilobytes, "%.2f KB" below 1024 KB, else "%.2f MB".
QString formatFileSize(std::uint64_t bytes);
// Field 8 with spaces and the letters M and B cut off at both ends, read as a decimal number of
// megabytes (C locale); 0 when it is no number.
double neededMegabytes(const QString& field);
// "%.2f MB"; with gigabytes allowed, from 1024 MB on "%.2f GB" of the value divided by 1024.
QString formatNeededSpace(double megabytes, bool allowGigabytes);
// Whether the needed megabytes fit: strictly less than the free bytes, in megabytes.
bool isSpaceAvailable(double neededMegabytes, std::uint64_t freeBytes);

} // namespace gallery::package
