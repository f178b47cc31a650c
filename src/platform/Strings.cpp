// The string table: parsing "KEY" = "text"; files and thread-safe lookup by key.
#include "platform/Strings.h"

#include "platform/Places.h"
#include "platform/PlatformLog.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <filesystem>
#include <mutex>
#include <optional>
#include <shared_mutex>

namespace platform {
namespace {

// The mutex guards both other members. Lookups share it; merging entries in takes it exclusively.
struct Table {
    std::shared_mutex mutex;
    QHash<QString, QString> entries;
    bool loaded = false;
};

Table& table()
{
    // Built on the first call, which the language makes thread-safe, so texts can be asked for
    // during static initialisation too.
    static Table instance;
    return instance;
}

std::optional<QHash<QString, QString>> readTableFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcPlatform) << "Cannot read string table" << path << file.errorString();
        return std::nullopt;
    }
    return Strings::parse(Strings::decode(file.readAll()));
}

// The shared table with the running program's own one over it, when the program has one.
std::optional<QHash<QString, QString>> readProgramTables()
{
    std::optional<QHash<QString, QString>> entries = readTableFile(Strings::tablePath());
    const QString own = Strings::programTablePath();
    // Without the shared table the program's own one is not tried. The isFile() test keeps a
    // program that has no table from logging a read warning at each start.
    if (!entries || own.isEmpty() || !QFileInfo(own).isFile())
        return entries;
    // If the program's own table exists but cannot be read, the shared entries are still returned
    // unchanged.
    if (const std::optional<QHash<QString, QString>> program = readTableFile(own)) {
        for (auto it = program->cbegin(); it != program->cend(); ++it)
            entries->insert(it.key(), it.value());
    }
    return entries;
}

// Reads the program's table the first time any text is asked for.
void ensureLoaded(Table& t)
{
    {
        const std::shared_lock lock(t.mutex);
        if (t.loaded)
            return;
    }
    // The files are read with no lock held, so two threads may both get here. The second finds
    // loaded set under the exclusive lock below and discards what it read.
    std::optional<QHash<QString, QString>> entries = readProgramTables();
    const std::unique_lock lock(t.mutex);
    if (t.loaded)
        return;
    if (entries) {
        // Tables loaded before the program's own one (loadTable) keep their overrides.
        for (auto it = t.entries.cbegin(); it != t.entries.cend(); ++it)
            entries->insert(it.key(), it.value());
        t.entries = std::move(*entries);
    }
    // Set even when reading failed: the files are not tried again, and keys without an entry show
    // as themselves.
    t.loaded = true;
}

// A small cursor over the table text; every read checks the end.
class Parser {
public:
    explicit Parser(const QString& text)
        : m_text(text)
    {
    }

    QHash<QString, QString> run()
    {
        QHash<QString, QString> entries;
        while (skipSpaceAndComments()) {
            const qsizetype start = m_pos;
            // An entry reaches the table only once its closing ";" was read. With "A" = "x"
            // lacking its ";" and "B" = "y"; on the next line, expect() meets the quote of "B" and
            // fails; parsing restarts at the second line and B is kept. As start is before the end
            // of the text, skipLine() always moves forward and the loop ends.
            if (!parseEntry(entries)) {
                // Resume on the line after the one where the broken entry began, so that one
                // missing ";" or quote costs that entry only.
                qCWarning(lcPlatform) << "String table: malformed entry at line" << lineOf(start);
                m_pos = start;
                skipLine();
            }
        }
        return entries;
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    // The null character returned at the end equals none of the characters the parser looks for,
    // so callers may compare without testing atEnd() first.
    QChar peek() const { return atEnd() ? QChar() : m_text.at(m_pos); }

    // Skips blanks and comments; false at the end of the text.
    bool skipSpaceAndComments()
    {
        while (!atEnd()) {
            if (peek().isSpace()) {
                ++m_pos;
            } else if (m_text.mid(m_pos, 2) == u"/*") {
                const qsizetype close = m_text.indexOf(u"*/", m_pos + 2);
                // An unclosed comment swallows the rest of the text.
                m_pos = close < 0 ? m_text.size() : close + 2;
            } else if (m_text.mid(m_pos, 2) == u"//") {
                skipLine();
            } else {
                return true;
            }
        }
        return false;
    }

    void skipLine()
    {
        const qsizetype newline = m_text.indexOf(u'\n', m_pos);
        m_pos = newline < 0 ? m_text.size() : newline + 1;
    }

    // Allows blanks and comments before c, and consumes c only when it matches.
    bool expect(QChar c)
    {
        if (!skipSpaceAndComments() || peek() != c)
            return false;
        ++m_pos;
        return true;
    }

    bool parseEntry(QHash<QString, QString>& entries)
    {
        std::optional<QString> key = parseToken();
        if (!key || !skipSpaceAndComments())
            return false;
        if (peek() == u';') { // "KEY"; stands for "KEY" = "KEY";
            ++m_pos;
            // A key that occurs twice takes its last text, as insert() replaces the earlier one.
            entries.insert(*key, *key);
            return true;
        }
        if (!expect(u'=') || !skipSpaceAndComments())
            return false;
        std::optional<QString> value = parseToken();
        if (!value || !expect(u';'))
            return false;
        entries.insert(*key, *value);
        return true;
    }

    // A quoted string with escapes, or a bare word of letters, digits, "_" and ".".
    std::optional<QString> parseToken()
    {
        // The caller has already skipped blanks and comments. An empty bare word is a failure,
        // whereas "" is a valid empty text. A quoted text may run over several lines.
        if (peek() != u'"') {
            const qsizetype start = m_pos;
            while (!atEnd() && (peek().isLetterOrNumber() || peek() == u'_' || peek() == u'.'))
                ++m_pos;
            if (m_pos == start)
                return std::nullopt;
            return m_text.mid(start, m_pos - start);
        }
        ++m_pos;
        QString result;
        while (!atEnd()) {
            const QChar c = m_text.at(m_pos++);
            if (c == u'"')
                return result;
            if (c != u'\\') {
                result.append(c);
            } else if (!appendEscape(result)) {
                return std::nullopt;
            }
        }
        return std::nullopt; // unterminated
    }

    bool appendEscape(QString& result)
    {
        if (atEnd())
            return false;
        const QChar c = m_text.at(m_pos++);
        switch (c.unicode()) {
        case 'n': result.append(u'\n'); return true;
        case 't': result.append(u'\t'); return true;
        case 'r': result.append(u'\r'); return true;
        case 'U':
        case 'u': {
            bool ok = false;
            const uint code = m_text.mid(m_pos, 4).toUInt(&ok, 16);
            if (!ok || m_text.mid(m_pos, 4).size() != 4)
                return false;
            m_pos += 4;
            result.append(QChar(char16_t(code)));
            return true;
        }
        default: // \" \\ \' and any other escaped character stand for themselves
            result.append(c);
            return true;
        }
    }

    int lineOf(qsizetype position) const { return int(m_text.left(position).count(u'\n')) + 1; }

    // Only a reference: the text must outlive the parser, as it does in parse(), where the parser
    // is a temporary.
    const QString& m_text;
    qsizetype m_pos = 0;
};

} // namespace

QString Strings::Arg::text() const
{
    if (const auto* string = std::get_if<QString>(&m_value))
        return *string;
    if (const auto* integer = std::get_if<qint64>(&m_value))
        return QString::number(*integer);
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives "0.3", and 2.0 gives "2".
    return QString::number(std::get<double>(m_value), 'g', 15);
}

QString Strings::tablePath()
{
    return Places::path(Place::StringTables) + QStringLiteral("/en.strings");
}

QString Strings::programTablePath()
{
    std::error_code error;
    // The link names the executable itself, however the program was started, so argv[0] is not
    // needed.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return Places::path(Place::StringTables) + QLatin1Char('/')
        + QFile::decodeName(executable.filename().c_str()) + QStringLiteral(".strings");
}

QString Strings::localized(const QString& key)
{
    Table& t = table();
    // ensureLoaded() has released its own lock by the time it returns; the mutex must not be
    // locked twice by one thread.
    ensureLoaded(t);
    const std::shared_lock lock(t.mutex);
    const auto it = t.entries.constFind(key);
    return it == t.entries.cend() ? key : it.value();
}

QString Strings::localized(const char* key)
{
    return localized(QString::fromUtf8(key));
}

QString Strings::localizedFormat(const QString& key, std::initializer_list<Arg> args)
{
    return format(localized(key), args);
}

bool Strings::loadTable(const QString& path)
{
    // Read before locking, so that lookups in other threads do not wait for the disk.
    std::optional<QHash<QString, QString>> entries = readTableFile(path);
    if (!entries)
        return false;
    Table& t = table();
    const std::unique_lock lock(t.mutex);
    // loaded is left alone: if nothing was looked up yet, the program's tables are still read
    // later, and ensureLoaded() puts these entries over them.
    for (auto it = entries->cbegin(); it != entries->cend(); ++it)
        t.entries.insert(it.key(), it.value());
    return true;
}

QHash<QString, QString> Strings::parse(const QString& contents)
{
    return Parser(contents).run();
}

QString Strings::decode(const QByteArray& bytes)
{
    // Without a byte-order mark there is no result and UTF-8 is assumed, so a UTF-16 table has to
    // start with its mark.
    const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(
        bytes);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    return decoder.decode(bytes);
}

} // namespace platform
