// The sizing rules of a new album.
#include "albumsetup/AlbumSizing.h"

#include "albumsetup/ConfigText.h"

#include "effects/services/StringUnitHelpers.h"
#include "platform/Strings.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace albumsetup {

namespace {

constexpr int kPixelUnit = 0;

using archiving::pagesizing::truncated;

} // namespace

float pixelRound(float x)
{
    const float up = std::ceil(x);
    // A whole number has a difference of 0 and comes back unchanged; 10.7 becomes 11, while 10.3
    // is 0.7 below its ceiling and stays 10.3.
    return up - x < 0.5f ? up : x;
}

float recordPixels(const QString& value, int units, float dpi, bool roundFlag)
{
    return convert_Units(units, kPixelUnit, configFloat(value), dpi, roundFlag ? 1 : 0);
}

QString albumSizeText(float width, float height, int unit, int dpi, unsigned rulerMode)
{
    struct RulerUnit {
        int code;
        const char* name;
    };
    static constexpr RulerUnit kRulerUnits[] = {{1, "Inches"}, {3, "Cms"}, {2, "MM"}};
    // The table is indexed by ruler mode, not by unit code: mode 1 picks code 3, centimetres.
    // Modes above 2 are held at the last entry, so 5 gives millimetres.
    const RulerUnit& ruler = kRulerUnits[std::min(rulerMode, 2u)];
    return platform::Strings::format(
        QStringLiteral("%1.2f X %1.2f ( %d ) - %@"),
        {double(convert_Units(unit, ruler.code, width, float(dpi), 0)),
         double(convert_Units(unit, ruler.code, height, float(dpi), 0)), dpi,
         platform::Strings::localized(ruler.name)});
}

int recordWholePixels(const QString& value, int units, float dpi)
{
    return truncated(pixelRound(recordPixels(value, units, dpi)));
}

QString nextAlbumName(const QStringList& entries, const QString& base)
{
    bool found = false;
    qint64 largest = 0;
    const QSet<QString> taken(entries.begin(), entries.end());
    for (const QString& entry : entries) {
        if (entry.contains(QLatin1Char('.')) || !entry.startsWith(base))
            continue;
        found = true;
        // Held in 64 bits so that adding 1 to a suffix of 2147483647 does not overflow. For base
        // "Album" with "Album1", "Album3" and "Album9.bak", the dotted entry is skipped, the
        // largest is 3 and the result is "Album4"; the gap at 2 is not filled.
        largest = std::max(largest, qint64(configInt(entry.mid(base.size()))));
    }
    if (!found)
        return base;
    qint64 number = largest + 1;
    // Compares whole names against all entries, so the result does not rest on how configInt read
    // a suffix.
    while (taken.contains(base + QString::number(number)))
        ++number;
    return base + QString::number(number);
}

} // namespace albumsetup
