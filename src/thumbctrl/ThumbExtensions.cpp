/*
 * Turns an owner's argument into a blank-separated extension list and tests file extensions
 * against such a list. MakeExtensionList does the first, cutting the argument with the recursive
 * splitter; ExtensionFilter does the second and splits at blanks alone, so other separators must
 * be gone by then. IsExtensionAllowed builds a new filter for each call.
 */
#include "thumbctrl/ThumbExtensions.h"

#include "thumbctrl/ThumbFiles.h"

#include <algorithm>

namespace thumbctrl {

// Recurses with one separator fewer until none is left, then appends the piece. Tokens are added
// to what the list already holds.
void strTokCocoa(const QString& text, const QString& separators, QStringList& tokens)
{
    if (separators.isEmpty()) {
        tokens.append(text);
        return;
    }
    const QChar last = separators.back();
    const QString inner = separators.left(separators.size() - 1);
    for (const QString& piece : text.split(last))
        strTokCocoa(piece, inner, tokens);
}

QStringList strTokWithNSString(const QString& text, const QString& separators)
{
    QStringList tokens;
    strTokCocoa(text, separators, tokens);
    std::reverse(tokens.begin(), tokens.end());
    return tokens;
}

QString MakeExtensionList(const QString& argument)
{
    if (argument.size() < 3)
        return QString::fromLatin1(kDefaultExtensions);
    QStringList reversed = strTokWithNSString(argument, QStringLiteral(" ,|"));
    // Undoes the reversal made by strTokWithNSString. Empty tokens survive the join, so "jpg, png"
    // becomes "jpg" and "png" with two blanks between them; ExtensionFilter skips the gap.
    std::reverse(reversed.begin(), reversed.end());
    return reversed.join(QLatin1Char(' '));
}

bool IsExtensionAllowed(const QString& list, const QString& path)
{
    return ExtensionFilter(list).allows(path);
}

ExtensionFilter::ExtensionFilter(const QString& list)
    : m_words(list.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    , m_pss(list == QLatin1String("pss"))
{
}

bool ExtensionFilter::allows(const QString& path) const
{
    return allowsExtension(FindExtensionThm(path));
}

bool ExtensionFilter::allowsExtension(QStringView extension) const
{
    if (extension.isEmpty())
        return false;
    if (m_pss && extension == QLatin1String("mov"))
        return true;
    return std::any_of(m_words.begin(), m_words.end(), [&](const QString& word) {
        return QStringView(word).compare(extension, Qt::CaseInsensitive) == 0;
    });
}

} // namespace thumbctrl
