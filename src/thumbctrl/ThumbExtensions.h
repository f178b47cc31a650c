// The extension list of a thumbnail list: how an owner's argument becomes the list and which
// files the list admits.
#pragma once

#include <QString>
#include <QStringList>

namespace thumbctrl {

// The list a thumbnail list starts with and keeps for a missing or too short argument.
inline constexpr const char* kDefaultExtensions = "bmp dvf tga jpg jpeg png gif tif tiff";

// Appends the tokens of text split at the separator characters: the text is cut at the last
// separator, each piece at the one before it, down to the first; empty tokens between adjacent
// separators stay.
void strTokCocoa(const QString& text, const QString& separators, QStringList& tokens);
// The tokens of strTokCocoa in reverse order.
QStringList strTokWithNSString(const QString& text, const QString& separators);

// The list for an owner's argument: the default for one shorter than 3 characters, else its
// tokens at " ,|" joined by one blank in their order.
QString MakeExtensionList(const QString& argument);
// Whether the path's extension is in the list (case ignored); a list of exactly "pss" also admits
// the lower-case extension "mov".
bool IsExtensionAllowed(const QString& list, const QString& path);

// The same test with the list split once, for filtering many files.
class ExtensionFilter {
public:
    explicit ExtensionFilter(const QString& list);
    bool allows(const QString& path) const;
    // The same for an extension already taken from a path.
    bool allowsExtension(QStringView extension) const;

private:
    QStringList m_words;
    bool m_pss;
};

} // namespace thumbctrl
