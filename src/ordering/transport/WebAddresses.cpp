/*
 * Cleans up web addresses and takes apart the one a page reached; each function works on its
 * arguments alone, without shared state.
 */
#include "ordering/transport/WebAddresses.h"

namespace ordering::web {

QString removeAmpSignFromURL(const QString& text)
{
    QString result = text;
    return result.replace(QStringLiteral("&amp"), QStringLiteral("&"));
}

ReachedAddress splitReachedAddress(const QString& encodedAddress)
{
    const qsizetype mark = encodedAddress.indexOf(u'?');
    if (mark < 0)
        return {encodedAddress, std::nullopt};
    // For "a?b=1?c" the address is "a" and the query "b=1"; "a?" gives an empty query rather than
    // none.
    const qsizetype next = encodedAddress.indexOf(u'?', mark + 1);
    return {encodedAddress.left(mark),
            encodedAddress.mid(mark + 1, next < 0 ? -1 : next - mark - 1)};
}

bool isEndAddress(const QString& address, const QString& endAddress)
{
    return !endAddress.isEmpty() && address.compare(endAddress, Qt::CaseInsensitive) == 0;
}

} // namespace ordering::web
