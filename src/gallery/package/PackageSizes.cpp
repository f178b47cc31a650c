/*
 * Turns byte counts and the package's own size text into numbers and labels, in units of 1024.
 */
#include "gallery/package/PackageSizes.h"

#include <QLocale>

namespace gallery::package {

namespace {

QString twoDecimals(double value)
{
    return QString::asprintf("%.2f", value);
}

bool isCut(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('M') || c == QLatin1Char('B');
}

} // namespace

QString formatFileSize(std::uint64_t bytes)
{
    const double kilobytes = double(bytes) / 1024.0;
    // The unit is chosen before rounding: 1536 bytes give "1.50 KB", while 1048575 bytes still
    // give "1024.00 KB".
    if (kilobytes < 1024.0)
        return twoDecimals(kilobytes) + QStringLiteral(" KB");
    return twoDecimals(kilobytes / 1024.0) + QStringLiteral(" MB");
}

double neededMegabytes(const QString& field)
{
    qsizetype first = 0;
    qsizetype last = field.size();
    while (first < last && isCut(field.at(first)))
        ++first;
    // "12.5 MB" loses B, M and the space and leaves "12.5"; a field of cut characters alone leaves
    // nothing, which is no number and gives 0.
    while (last > first && isCut(field.at(last - 1)))
        --last;
    bool ok = false;
    const double value = QLocale::c().toDouble(QStringView(field).mid(first, last - first), &ok);
    return ok && value > 0 ? value : 0.0;
}

QString formatNeededSpace(double megabytes, bool allowGigabytes)
{
    if (allowGigabytes && megabytes >= 1024.0)
        return twoDecimals(megabytes / 1024.0) + QStringLiteral(" GB");
    return twoDecimals(megabytes) + QStringLiteral(" MB");
}

bool isSpaceAvailable(double neededMegabytes, std::uint64_t freeBytes)
{
    // 1048576 is 1024 * 1024; an exact fit is refused.
    return neededMegabytes < double(freeBytes) / 1048576.0;
}

} // namespace gallery::package
