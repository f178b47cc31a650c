// What the order's web views write to the log, for one order: each line once, its repeats counted
// and written as one line with their count when the order ends, and no more than kMaxBytes in
// all, however long and fast a page goes on. Lines hold only the views' own words: never a page's
// text (its console, its dialogs), and of an address a page chose only its scheme (schemeOf),
// never its host, path, query or what a request carried.
#pragma once

#include <QString>
#include <QUrl>
#include <QtGlobal>

#include <map>
#include <vector>

namespace ordering {

class OrderWebLog {
public:
    // All that one order's web views write, the counts at the end included.
    static constexpr qsizetype kMaxBytes = 64 * 1024;

    OrderWebLog() = default;
    // Writes the count of each line that came again, and of the lines not written.
    ~OrderWebLog();
    OrderWebLog(const OrderWebLog&) = delete;
    OrderWebLog& operator=(const OrderWebLog&) = delete;

    void info(const QString& line) { record(QtInfoMsg, line); }
    void warning(const QString& line) { record(QtWarningMsg, line); }

    // What the log says of an address a page chose: its scheme where it is a common one
    // ("http"), else "another scheme".
    static QString schemeOf(const QUrl& address);

    // The bytes written so far, as the log's lines ("jorv.ordering: " and the line's end
    // included).
    qsizetype bytesWritten() const { return m_bytes; }

private:
    struct Line {
        QtMsgType type;
        qint64 repeats = 0;
    };

    void record(QtMsgType type, const QString& line);
    // Writes the line when it fits in `limit`; false when it does not.
    bool write(QtMsgType type, const QString& line, qsizetype limit);

    std::map<QString, Line> m_lines;
    // The lines in the order they were first written, for the counts at the end.
    std::vector<QString> m_order;
    qint64 m_dropped = 0;
    bool m_droppedNoted = false;
    qsizetype m_bytes = 0;
};

} // namespace ordering
