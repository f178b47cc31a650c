// The photo editor's answer to the designer.
#include "platform/EditorFileList.h"

#include "platform/HandOverFiles.h"
#include "platform/MessageChannel.h"

#include <QStringList>

namespace platform {

namespace {

// A path that would split into two lines, or end the list early, cannot be handed back.
bool isLine(const QString& text)
{
    return !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
}

void appendLine(QByteArray& text, const QString& line)
{
    text += line.toUtf8();
    text += '\n';
}

} // namespace

QString EditorFileList::path(const QString& folder)
{
    return HandOverFiles::path(QLatin1String(kFileName), folder);
}

QByteArray EditorFileList::pairText(const QString& original, const QString& saved)
{
    QByteArray text;
    // One unusable path drops the whole pair, because a lone line would shift every later path
    // into the wrong half of its pair.
    if (isLine(original) && isLine(saved)) {
        appendLine(text, original);
        appendLine(text, saved);
    }
    return text;
}

QByteArray EditorFileList::listText(const std::vector<Pair>& pairs)
{
    QByteArray text;
    for (const auto& [original, saved] : pairs)
        text += pairText(original, saved);
    appendLine(text, QLatin1String(kEndLine));
    return text;
}

bool EditorFileList::writePair(const QString& original, const QString& saved, const QString& folder)
{
    const QByteArray text = pairText(original, saved);
    // An empty text means the pair was refused; HandOverFiles::write is then not called, so no
    // empty list replaces an earlier one.
    return !text.isEmpty() && HandOverFiles::write(path(folder), text);
}

bool EditorFileList::writeList(const std::vector<Pair>& pairs, const QString& folder)
{
    return HandOverFiles::write(path(folder), listText(pairs));
}

std::optional<std::vector<EditorFileList::Pair>> EditorFileList::parse(const QByteArray& text)
{
    const auto decoded = decodeUtf8Strict(text);
    if (!decoded)
        return std::nullopt;
    const QStringList lines = decoded->split(QLatin1Char('\n'));
    // The split leaves an empty piece after the last line end. "a\nb\nEOF\n" gives 4 pieces and (4
    // - 1) / 2 = 1 pair, the division dropping the end line; "a\nb\n" gives 3 pieces and also 1
    // pair.
    const qsizetype pairCount = (lines.size() - 1) / 2;
    std::vector<Pair> pairs;
    pairs.reserve(std::size_t(pairCount));
    for (qsizetype i = 0; i < pairCount; ++i)
        pairs.emplace_back(lines[2 * i], lines[2 * i + 1]);
    return pairs;
}

std::optional<std::vector<EditorFileList::Pair>> EditorFileList::take(const QString& folder)
{
    const auto bytes = HandOverFiles::take(path(folder));
    // A missing list and one that is not valid UTF-8 both come back as nullopt, whereas an empty
    // text parses to an empty vector.
    return bytes ? parse(*bytes) : std::nullopt;
}

} // namespace platform
