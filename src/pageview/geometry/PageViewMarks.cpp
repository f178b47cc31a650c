// Placeholder marks, caption and bar code placement of the page paint.
#include "pageview/geometry/PageViewMarks.h"

#include <QFileInfo>

namespace pageview::marks {

namespace {

// The whole name has to match, so "h.JPG" counts but "myH.jpg" does not.
bool isPlaceholderName(const QString& name)
{
    return name.compare(QLatin1String(kPlaceholderLandscape), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String(kPlaceholderPortrait), Qt::CaseInsensitive) == 0;
}

// The folder joined with a file name, as a path component is appended: one separator between.
QString joined(const QString& folder, const char* name)
{
    QString base = folder;
    // Trailing separators go so that exactly one can be added back. The size test keeps the root
    // folder "/" from becoming empty, and the root case below then avoids a doubled separator.
    while (base.size() > 1 && base.endsWith(QLatin1Char('/')))
        base.chop(1);
    if (base.isEmpty())
        return QLatin1String(name);
    if (base == QLatin1String("/"))
        return base + QLatin1String(name);
    return base + QLatin1Char('/') + QLatin1String(name);
}

} // namespace

bool hasPlaceholderFileName(const QString& path)
{
    // Only the text of the path is split, so the file need not exist and its folder plays no part.
    return isPlaceholderName(QFileInfo(path).fileName());
}

bool isPlaceholderPath(const QString& path, const QString& applicationFolder)
{
    // The comparison is textual: another spelling of the same location, such as one with ".." in
    // it, does not match.
    return path.compare(joined(applicationFolder, kPlaceholderLandscape), Qt::CaseInsensitive) == 0
        || path.compare(joined(applicationFolder, kPlaceholderPortrait), Qt::CaseInsensitive) == 0;
}

NumberMark numberMark(const platform::Rect& frame, float zoom)
{
    // Zoom must not be 0. At zoom 2 the circle is 18 across and the font size is 9 + 10 = 19, as
    // the added 10 does not scale.
    const double diameter = 36.0 / zoom;
    const platform::Point c = frame.mid();
    return {{c.x - diameter / 2.0, c.y - diameter / 2.0, diameter, diameter}, 18.0 / zoom + 10.0};
}

platform::Point numberOrigin(const NumberMark& mark, double textWidth, float zoom)
{
    // At zoom 2, a circle whose left and top are 91 and a text 6 wide give x 91 + 2 + 3 = 96 and y
    // 93.5.
    return {mark.circle.minX() + 4.0 / zoom + textWidth / 2.0, mark.circle.minY() + 5.0 / zoom};
}

QString captionProjectName(const QString& projectName)
{
    constexpr int kMaxName = 50;
    if (projectName.size() <= kMaxName)
        return projectName;
    // The dots come on top of the limit, so a name of 51 characters comes out as 53.
    return projectName.left(kMaxName) + QStringLiteral("...");
}

QString coverStyleField(const QString& coverPageStyle)
{
    // Empty fields are kept by the split, so "a;;c" gives an empty style, just as "a" does, and
    // captionText then leaves the cover out.
    const QStringList fields = coverPageStyle.split(QLatin1Char(';'));
    return fields.size() >= 2 ? fields.at(1) : QString();
}

QString captionText(const QString& projectName, const QString& pageName, const QString& albumType,
                    const QString& coverText, const QString& coverPageStyle)
{
    QString text = captionProjectName(projectName) + QStringLiteral(" : ") + pageName;
    if (!albumType.isEmpty())
        text += QStringLiteral(" -- ") + albumType;
    // The cover's style is named only when the album has one: never a bare "Cover :".
    if (const QString cover = coverStyleField(coverPageStyle); !cover.isEmpty())
        text += QStringLiteral(" - ") + coverText + QStringLiteral(" : ") + cover;
    return text;
}

std::optional<platform::Rect> barCodeRect(const BarCode& barCode, const platform::Size& canvas,
                                          int index, bool hasCoverPage)
{
    // Only a bar code with both sides zero counts as absent; one with a single zero side still
    // gets a rectangle.
    if (barCode.width == 0.0f && barCode.height == 0.0f)
        return std::nullopt;
    if (index != 0 || !hasCoverPage)
        return std::nullopt;
    const float cw = float(canvas.width);
    const float ch = float(canvas.height);
    // The offsets are half the canvas, less 2 percent across and plus 2 percent in height. On a
    // 1000 x 500 canvas x loses 480 and y loses 260, so a bar code at 500, 300 lands at 20, 40.
    const float x = barCode.x - (0.5f * cw - 2.0f * cw / 100.0f);
    const float y = barCode.y - (0.5f * ch + 2.0f * ch / 100.0f);
    // The negative height makes the rectangle reach from y towards smaller values: y 40 with
    // height 30 covers 10 to 40 once standardised.
    return platform::Rect(x, y, barCode.width, -barCode.height).standardized();
}

} // namespace pageview::marks
