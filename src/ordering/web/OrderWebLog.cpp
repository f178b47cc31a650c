/*
 * Writes the log lines caused by the order's web pages while keeping their total size bounded. A
 * new line is written at once if it fits the first half of the budget; a repeat only raises a
 * counter, and a line that does not fit is counted as dropped. The destructor then writes the
 * repeat counts and, last, the number of lines left out. All of them draw on one running byte
 * count, against limits that rise from stage to stage.
 */
#include "ordering/web/OrderWebLog.h"

#include "ordering/transport/OrderingLog.h"

namespace ordering {
namespace {

// What a line costs in the log besides its text: the category's name and the line's end.
constexpr qsizetype kLineCost = sizeof("jorv.ordering: ");
// The lines as they come may fill half the log; the counts at the end the rest, less room for
// the last line.
constexpr qsizetype kLinesLimit = OrderWebLog::kMaxBytes / 2;
constexpr qsizetype kLastLineRoom = 256;

} // namespace

QString OrderWebLog::schemeOf(const QUrl& address)
{
    const QString scheme = address.scheme().toLower();
    for (const char* known : {"http", "https", "ws", "wss", "file", "ftp", "data", "blob",
                              "javascript", "about", "mailto"})
        if (scheme == QLatin1String(known))
            return scheme;
    // A scheme outside the list gives this fixed text, so a name made up by a page does not reach
    // the log.
    return QStringLiteral("another scheme");
}

bool OrderWebLog::write(QtMsgType type, const QString& line, qsizetype limit)
{
    // Counted in UTF-8 bytes, not characters: 84 ASCII characters cost 100 with the 16 of
    // kLineCost.
    const qsizetype cost = line.toUtf8().size() + kLineCost;
    if (m_bytes + cost > limit)
        return false;
    m_bytes += cost;
    if (type == QtWarningMsg)
        qCWarning(lcOrdering).noquote() << line;
    else
        qCInfo(lcOrdering).noquote() << line;
    return true;
}

void OrderWebLog::record(QtMsgType type, const QString& line)
{
    // Repeats are matched by text alone, so a line seen again with another type keeps its first
    // type.
    const auto seen = m_lines.find(line);
    if (seen != m_lines.end()) {
        ++seen->second.repeats;
        return;
    }
    if (!write(type, line, kLinesLimit)) {
        ++m_dropped;
        if (!m_droppedNoted) {
            // Set whether or not the notice fits, so it is tried once. The dropped line itself is
            // not remembered, and each recurrence counts as dropped again.
            m_droppedNoted = true;
            write(QtWarningMsg,
                  QStringLiteral("The order's web pages cause more log lines than are kept: the "
                                 "rest are counted"),
                  kLinesLimit + kLastLineRoom);
        }
        return;
    }
    m_lines.emplace(line, Line{type, 0});
    // Every line in m_order is also a key of m_lines, which the destructor's at() relies on.
    m_order.push_back(line);
}

OrderWebLog::~OrderWebLog()
{
    for (const QString& line : m_order) {
        const Line& each = m_lines.at(line);
        if (each.repeats == 0)
            continue;
        const QString again = each.repeats == 1 ? QStringLiteral("once more")
                                                : QStringLiteral("%1 times more").arg(each.repeats);
        // A line recorded three times ends as "(2 times more)". If that does not fit, its repeats
        // join the dropped count, and the room held back here is left for that last line.
        if (!write(each.type, QStringLiteral("%1 (%2)").arg(line, again),
                   kMaxBytes - kLastLineRoom))
            m_dropped += each.repeats;
    }
    if (m_dropped > 0)
        write(QtWarningMsg,
              QStringLiteral("The order's web pages caused %1 log lines more, not written")
                  .arg(m_dropped),
              kMaxBytes);
}

} // namespace ordering
