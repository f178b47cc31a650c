// Localized texts by key from the string table beside the programs, and safe argument substitution.
#pragma once

#include <QHash>
#include <QString>

#include <initializer_list>
#include <variant>
#include <vector>

namespace platform {

class Strings {
public:
    // One argument for format(): a text or a number. Numbers keep their type so that numeric
    // placeholders ("%d", "%0.3d", "%1.2f") can honour width and precision.
    class Arg {
    public:
        Arg(const QString& text)
            : m_value(text)
        {
        }
        Arg(const char* text)
            : m_value(QString::fromUtf8(text))
        {
        }
        Arg(int number)
            : m_value(qint64(number))
        {
        }
        Arg(unsigned number)
            : m_value(qint64(number))
        {
        }
        Arg(long number)
            : m_value(qint64(number))
        {
        }
        Arg(long long number)
            : m_value(qint64(number))
        {
        }
        Arg(unsigned long number)
            : m_value(clamped(number))
        {
        }
        Arg(unsigned long long number)
            : m_value(clamped(number))
        {
        }
        Arg(double number)
            : m_value(number)
        {
        }

        // The argument as it is inserted for "%@", "%s" and positional "%1".
        QString text() const;
        const std::variant<QString, qint64, double>& value() const { return m_value; }

    private:
        static qint64 clamped(unsigned long long number)
        {
            return number > 0x7FFFFFFFFFFFFFFFull ? qint64(0x7FFFFFFFFFFFFFFFll) : qint64(number);
        }

        std::variant<QString, qint64, double> m_value;
    };

    // The text of key in the program's string table ("<programs folder>/strings/en.strings", with
    // the running program's own table over it, read on first use), or the key itself when the
    // table has no such key. Thread-safe.
    static QString localized(const QString& key);
    // A key written in the sources: read as UTF-8, as the table is ("Levels…" finds its entry;
    // a key read as Latin-1 would be another key and show itself garbled).
    static QString localized(const char* key);

    // Substitutes args into text, which is never used as a printf format. Recognised placeholders:
    //   %1 ... %99          positional, as QString::arg (the n-th argument)
    //   %n$@, %n$d, ...     positional in the Mac style (the n-th argument)
    //   %@ %s %d %i %u %ld %lld %x %X %o %c %f %F %e %E %g %G, with the printf flags "-+0#", a
    //   width
    //                       and a precision: the next argument in order
    //   %%                  a single "%"
    // Digits followed by a conversion letter are a printf width ("%1d"); otherwise digits after "%"
    // are positional. Anything else after "%" stays as written, as does a placeholder without an
    // argument. Numbers are written in the C locale (a "." before the fraction), as Mac formats
    // did.
    static QString format(const QString& text, std::initializer_list<Arg> args);
    static QString format(const QString& text, const std::vector<Arg>& args);

    // localized(key) with args substituted by format().
    static QString localizedFormat(const QString& key, std::initializer_list<Arg> args);

    // Path of the string table the programs share.
    static QString tablePath();
    // Path of the running program's own table, "<executable>.strings" beside the shared one: the
    // few keys whose texts differ between the programs (each had a table of its own); empty when
    // the executable is unknown. A program without one uses the shared table alone.
    static QString programTablePath();

    // Adds the entries of another table file (same syntax); its keys replace existing ones. Used by
    // tests and for additional tables. False when the file cannot be read.
    static bool loadTable(const QString& path);

    // Parses the text of a string table: lines "KEY" = "text"; with /* */ and // comments and the
    // escapes \" \\ \n \t \r \' and \Uxxxx / \uxxxx. Malformed entries are skipped (and logged).
    static QHash<QString, QString> parse(const QString& contents);

    // Decodes table bytes: UTF-8, or UTF-16 when the file starts with a byte-order mark.
    static QString decode(const QByteArray& bytes);
};

} // namespace platform
