// The escapes of request values and the payment query string's own escape.
#include "ordering/requests/OrderRequests.h"
#include "ordering/requests/XmlEscape.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

using ordering::OrderRequests;

TEST(RequestsEscape, QueryStringEscapeReplacesOnlyTheThreeMarkupCharacters)
{
    const struct {
        const char* in;
        const char* out;
    } rows[] = {
        {"a=1&b=<x>", "a=1&amp;b=&lt;x&gt;"},
        {"", ""},
        {"plain=1;q='x'\"y\"", "plain=1;q='x'\"y\""}, // quotes and apostrophes stay
        {"&amp;", "&amp;amp;"},                       // an entity in the input is escaped once more
        {"<<>>&&", "&lt;&lt;&gt;&gt;&amp;&amp;"},
        {"ü=€", "ü=€"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(OrderRequests::encodeCharecter(QString::fromUtf8(row.in)),
                  QString::fromUtf8(row.out))
            << row.in;
}

TEST(RequestsEscape, ValuesEscapeByWhereTheyStand)
{
    const QString value = QStringLiteral("A&B <C> \"q\" 'x'");
    EXPECT_EQ(ordering::xmlText(value), QStringLiteral("A&amp;B &lt;C&gt; \"q\" 'x'"));
    EXPECT_EQ(ordering::xmlAttribute(value), QStringLiteral("A&amp;B &lt;C&gt; &quot;q&quot; 'x'"));
    // No entity is read in a system literal: only the quote that would end it changes.
    EXPECT_EQ(ordering::xmlSystemLiteral(value), QStringLiteral("A&B <C> %22q%22 'x'"));
}

TEST(RequestsEscape, CharactersXmlCannotCarryAreDropped)
{
    const QChar lone[] = {QChar(0xD800)};
    const QString pair = QString::fromUtf8("\xF0\x9F\x93\xB7"); // a character above U+FFFF
    const struct {
        QString in;
        QString out;
    } rows[] = {
        {QStringLiteral("a\tb\nc\rd"), QStringLiteral("a\tb\nc\rd")},
        {QString::fromLatin1("a\x01"
                             "b\x1F"
                             "c\x0B",
                             6),
         QStringLiteral("abc")},
        {QString(QChar(0)) + QStringLiteral("x"), QStringLiteral("x")},
        {QStringLiteral("x") + QChar(0xFFFE) + QChar(0xFFFF) + QStringLiteral("y"),
         QStringLiteral("xy")},
        {QStringLiteral("x") + QString(lone, 1) + QStringLiteral("y"), QStringLiteral("xy")},
        {pair + QString(lone, 1), pair},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ordering::xmlText(row.in), row.out);
        EXPECT_EQ(ordering::xmlAttribute(row.in), row.out);
        EXPECT_EQ(ordering::xmlSystemLiteral(row.in), row.out);
    }
}

} // namespace
