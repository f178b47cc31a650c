#include "platform/FontManager.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

namespace platform {
namespace {

QString withoutSpaces(QString text)
{
    text.remove(' ');
    return text;
}

// The family fontconfig picks for a name.
QString matchedFamily(const QString& name)
{
    QFont font(name);
    return QFontInfo(font).family();
}

} // namespace

QStringList FontManager::availableFontFamilies()
{
    return QFontDatabase::families();
}

std::optional<QString> FontManager::resolveFamily(const QString& family)
{
    if (family.isEmpty())
        return std::nullopt;
    if (QFontDatabase::hasFamily(family))
        return family;
    // Every unknown name gets fontconfig's default family; a name its rules know (metric aliases
    // such as Arial -> Liberation Sans) gets another one. A name whose rules lead to the default
    // family itself is taken as not installed, as the Mac would.
    const QString matched = matchedFamily(family);
    const QString fallback = matchedFamily(QStringLiteral("jorv.no-such-family"));
    if (matched.isEmpty() || matched == fallback || !QFontDatabase::hasFamily(matched))
        return std::nullopt;
    return matched;
}

std::vector<FontMember> FontManager::availableMembersOfFontFamily(const QString& family)
{
    std::vector<FontMember> members;
    const std::optional<QString> installed = resolveFamily(family);
    if (!installed)
        return members;
    for (const QString& style : QFontDatabase::styles(*installed))
        members.push_back({memberFontName(*installed, style), style});
    return members;
}

QString FontManager::memberFontName(const QString& family, const QString& styleName)
{
    return withoutSpaces(family) + '-' + withoutSpaces(styleName);
}

std::optional<FontMember> FontManager::memberForFontName(const QString& fontName, QString* family)
{
    const qsizetype dash = fontName.lastIndexOf('-');
    if (dash <= 0)
        return std::nullopt;
    const QString familyPart = fontName.left(dash);
    for (const QString& candidate : QFontDatabase::families()) {
        if (withoutSpaces(candidate) != familyPart)
            continue;
        for (const QString& style : QFontDatabase::styles(candidate)) {
            if (memberFontName(candidate, style) == fontName) {
                if (family)
                    *family = candidate;
                return FontMember{fontName, style};
            }
        }
    }
    return std::nullopt;
}

} // namespace platform
