// Font lookup by family and style (the stand-in for the Mac's NSFontManager): installed families,
// the members of a family, and family names that fontconfig maps onto an installed family.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace platform {

// One face of a family: its font name (unique among all installed faces, accepted by
// Font::fontWithName) and its style name ("Regular", "Bold Italic", ...).
struct FontMember {
    QString fontName;
    QString styleName;

    friend bool operator==(const FontMember&, const FontMember&) = default;
};

// Answers from Qt's font database, which sits on fontconfig. Any thread.
class FontManager {
public:
    // The installed families. Names that only fontconfig's substitution rules know ("Arial" and
    // "Helvetica" become Liberation Sans) are not listed, as they are not installed.
    static QStringList availableFontFamilies();

    // The members of an installed family, or of the family that fontconfig substitutes for a
    // name it knows by its rules; empty for a name fontconfig only answers with its default.
    static std::vector<FontMember> availableMembersOfFontFamily(const QString& family);

    // The installed family a name stands for: itself when installed, the family fontconfig's
    // rules substitute for it, or none when the name would only get the default family.
    static std::optional<QString> resolveFamily(const QString& family);

    // The member's font name of an installed family and style ("Liberation Sans" and "Bold
    // Italic" give "LiberationSans-BoldItalic").
    static QString memberFontName(const QString& family, const QString& styleName);

    // The installed family and style a member font name stands for, or none.
    static std::optional<FontMember> memberForFontName(const QString& fontName, QString* family);
};

} // namespace platform
