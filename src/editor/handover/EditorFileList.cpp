/*
 * Turns pairs of original and saved paths into lines of text, stores that text as one file in the
 * scratch folder, and reads such text back into pairs. Both writers build their text first and
 * pass it to write, which replaces the whole file, so a later write discards what an earlier one
 * left. Parsing works on bytes the caller supplies and does not touch the file.
 */
#include "editor/handover/EditorFileList.h"

#include "platform/Fs.h"

#include <QStringDecoder>

namespace editor {

namespace {

// A path that would split into two lines, or end the list early, cannot be handed back.
bool isLine(const QString& text)
{
    // Carriage returns are refused too, although parse splits at the newline alone.
    return !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
}

void appendLine(QByteArray& text, const QString& line)
{
    text += line.toUtf8();
    text += '\n';
}

} // namespace

QString EditorFileList::path()
{
    const QString folder = platform::Fs::scratchFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + QLatin1String(kFileName);
}

QByteArray EditorFileList::pairText(const QString& original, const QString& saved)
{
    QByteArray text;
    // Both paths must pass, since writing just one would shift every later pair by a line.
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
    // The end line is added even without pairs, so an empty list still gives a file that holds
    // "EOF".
    appendLine(text, QLatin1String(kEndLine));
    return text;
}

bool EditorFileList::write(const QString& path, const QByteArray& text)
{
    if (path.isEmpty())
        return false;
    // A link planted at the list's path is replaced, never written through.
    return platform::Fs::replaceFileAtomically(path, text, platform::FileAccess::Private);
}

bool EditorFileList::writePair(const QString& original, const QString& saved)
{
    // An empty text means the pair was refused; the file then stays as it was.
    const QByteArray text = pairText(original, saved);
    return !text.isEmpty() && write(path(), text);
}

bool EditorFileList::writeList(const std::vector<Pair>& pairs)
{
    return write(path(), listText(pairs));
}

std::optional<std::vector<EditorFileList::Pair>> EditorFileList::parse(const QByteArray& text)
{
    // Stateless makes a character cut off at the end of the text an error instead of something
    // held over for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(text);
    // The error is known only once the conversion to QString above has run, so this test has to
    // follow it.
    if (decoder.hasError())
        return std::nullopt;
    const QStringList lines = decoded.split(QLatin1Char('\n'));
    // The piece after the final newline counts as a line. "a\nb\nEOF\n" splits into four and gives
    // one pair, "a\nb\n" splits into three and also gives one, and empty text gives none.
    const qsizetype pairCount = (lines.size() - 1) / 2;
    std::vector<Pair> pairs;
    pairs.reserve(std::size_t(pairCount));
    for (qsizetype i = 0; i < pairCount; ++i)
        pairs.emplace_back(lines[2 * i], lines[2 * i + 1]);
    return pairs;
}

} // namespace editor
