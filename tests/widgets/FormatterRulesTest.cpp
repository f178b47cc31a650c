// The keystroke rules of the number and text formatters, as tables of edits.
#include "panels/widgets/FormatterRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using panels::EditVerdict;
using panels::IntegerFieldRules;
using panels::ProposedEdit;

namespace {

// Typing text at position at of original (no selection).
ProposedEdit typing(const char* original, int at, const char* text)
{
    // Gives the text after the edit, the caret after it, the text before, and the old selection's
    // start and length. Typing "1" at 2 of "10" becomes {"101", 3, "10", 2, 0}.
    const QString before = QString::fromUtf8(original);
    const QString typed = QString::fromUtf8(text);
    return {before.left(at) + typed + before.mid(at), at + int(typed.size()), before, at, 0};
}

// Deleting the selection [at, at + length) of original.
ProposedEdit deleting(const char* original, int at, int length)
{
    // The caret ends where the selection began. Deleting one character at 2 of "100" becomes
    // {"10", 2, "100", 2, 1}, which serves as a backspace as well.
    QString before = QString::fromUtf8(original);
    QString after = before;
    after.remove(at, length);
    return {after, at, before, at, length};
}

// Chooses which of the three formatter functions judge() calls for a row.
enum class Rule { Range, Integer, Decimal };

// One row of the table. The rows are filled by position, so the order of these fields is the order
// of the columns.
struct Case {
    const char* name;
    Rule rule;
    IntegerFieldRules rules;
    ProposedEdit edit;
    bool accepted;
    // Compared for accepted and refused edits alike: a refusal with an empty text here has to be
    // silent.
    const char* error; // empty: none
};

// Hands the edit to the function the row names. The decimal rule takes only the sign and the
// length, so the range in a decimal row plays no part.
EditVerdict judge(const Case& c)
{
    switch (c.rule) {
    case Rule::Range: return panels::rangeFormatterRule(c.rules, c.edit);
    case Rule::Integer: return panels::integerFormatterRule(c.rules, c.edit);
    case Rule::Decimal: break;
    }
    return panels::decimalFormatterRule(c.rules.hasNegative, c.rules.maxChars, c.edit);
}

// The final true marks the range as set. Without it the limits are not checked, whatever min and
// max hold.
IntegerFieldRules ranged(int min, int max, int maxChars, bool negative = false)
{
    return {negative, maxChars, min, max, true};
}

// Stands for no message, both for accepted edits and for those refused silently.
const char* const kNone = "";
const char* const kNotInteger = "Input is not an integer.";
const char* const kTooLong = "Input length is greater than specified.";
const char* const kOutOfRange = "Value is out of range.";

std::vector<Case> cases()
{
    // Three characters just hold "100". "1000" breaks both the length and the range and is
    // reported as too long, so the length is judged first; "101" fits the length and fails on the
    // range.
    const IntegerFieldRules percent = ranged(0, 100, 3);
    // Four characters hold "-100". A lone minus is accepted although it is no number yet, or no
    // negative value could ever be typed. A fifth character after "-100" is refused without a
    // message, unlike the same case without a sign.
    const IntegerFieldRules signedRange = ranged(-100, 100, 4, true);
    // The zeros are no limits here, as the last field says that no range is set: "99999" passes,
    // and only a sixth character is refused.
    const IntegerFieldRules freeInteger{true, 5, 0, 0, false};
    // The decimal rows refuse without a message. A second point is refused at the end and in the
    // middle alike, and "1.234" already fills the five characters.
    const IntegerFieldRules decimal{false, 5, 0, 0, false};
    // Behind a leading minus the table expects even a letter to pass while the length allows it:
    // "-x" is accepted, "-1234x" with its six characters is not.
    const IntegerFieldRules signedDecimal{true, 5, 0, 0, false};
    // The text is judged as it stands, not as what it may become: in a range of 10 to 100 a first
    // "5" is refused, although "50" would be valid.
    return {
        {"range: 1", Rule::Range, percent, typing("", 0, "1"), true, kNone},
        {"range: 10", Rule::Range, percent, typing("1", 1, "0"), true, kNone},
        {"range: 100", Rule::Range, percent, typing("10", 2, "0"), true, kNone},
        {"range: cleared", Rule::Range, percent, deleting("100", 0, 3), true, kNone},
        {"range: backspace", Rule::Range, percent, deleting("100", 2, 1), true, kNone},
        {"range: 1000 too long", Rule::Range, percent, typing("100", 3, "0"), false, kTooLong},
        {"range: 101 out of range", Rule::Range, percent, typing("10", 2, "1"), false, kOutOfRange},
        {"range: letter", Rule::Range, percent, typing("", 0, "a"), false, kNotInteger},
        {"range: pasted 4a", Rule::Range, percent, typing("", 0, "4a"), false, kNotInteger},
        {"range: prefix below the minimum", Rule::Range, ranged(10, 100, 3), typing("", 0, "5"),
         false, kOutOfRange},
        {"range: minus without negatives", Rule::Range, percent, typing("", 0, "-"), false,
         kNotInteger},
        {"signed: minus into an empty field", Rule::Range, signedRange, typing("", 0, "-"), true,
         kNone},
        {"signed: minus in front of digits", Rule::Range, signedRange, typing("5", 0, "-"), false,
         kNotInteger},
        {"signed: -5", Rule::Range, signedRange, typing("-", 1, "5"), true, kNone},
        {"signed: -101", Rule::Range, signedRange, typing("-10", 3, "1"), false, kOutOfRange},
        {"signed: too long is silent", Rule::Range, signedRange, typing("-100", 4, "0"), false,
         kNone},
        {"integer: leading minus", Rule::Integer, freeInteger, typing("", 0, "-"), true, kNone},
        {"integer: minus after a digit", Rule::Integer, freeInteger, typing("5", 1, "-"), false,
         kNotInteger},
        {"integer: any value", Rule::Integer, freeInteger, typing("9999", 4, "9"), true, kNone},
        {"integer: too long", Rule::Integer, freeInteger, typing("99999", 5, "9"), false, kTooLong},
        {"decimal: 1.", Rule::Decimal, decimal, typing("1", 1, "."), true, kNone},
        {"decimal: 1.5", Rule::Decimal, decimal, typing("1.", 2, "5"), true, kNone},
        {"decimal: 1.5.", Rule::Decimal, decimal, typing("1.5", 3, "."), false, kNone},
        {"decimal: second point inside", Rule::Decimal, decimal, typing("1.5", 1, "."), false,
         kNone},
        {"decimal: letter", Rule::Decimal, decimal, typing("1", 1, "x"), false, kNone},
        {"decimal: too long", Rule::Decimal, decimal, typing("1.234", 5, "5"), false, kNone},
        {"decimal: deletion", Rule::Decimal, decimal, deleting("1.5", 1, 1), true, kNone},
        {"decimal: minus without negatives", Rule::Decimal, decimal, typing("", 0, "-"), false,
         kNone},
        {"decimal: -x fits", Rule::Decimal, signedDecimal, typing("-", 1, "x"), true, kNone},
        {"decimal: -x too long", Rule::Decimal, signedDecimal, typing("-1234", 5, "x"), false,
         kNone},
    };
}

} // namespace

TEST(FormatterRules, EditsAreJudgedAsTheTableSays)
{
    // EXPECT does not stop at a failure, so all rows are run and each failure names its row.
    for (const Case& c : cases()) {
        const EditVerdict verdict = judge(c);
        EXPECT_EQ(verdict.accepted, c.accepted) << c.name;
        EXPECT_EQ(verdict.error.toStdString(), std::string(c.error)) << c.name;
    }
}

TEST(FormatterRules, TypedTextIsWhatCameBetweenTheOldSelectionAndTheCaret)
{
    // The text becomes "1342" with the caret at 3. From the old start 1 up to the caret lies "34".
    EXPECT_EQ(typing("12", 1, "34").typed(), QString("34"));
    // Typing over a selection: the selection's start, not its end, is where typing began.
    const ProposedEdit overSelection{"1x", 2, "123", 1, 2};
    // From the selection's start 1 to the caret 2 lies "x". Counted from the selection's end at 3,
    // nothing would be found.
    EXPECT_EQ(overSelection.typed(), QString("x"));
    EXPECT_TRUE(deleting("123", 1, 1).typed().isEmpty());
    // A backspace moves the caret in front of where it was: nothing typed, no error.
    const ProposedEdit backspace{"12", 2, "123", 3, 0};
    // The caret at 2 lies before the old position 3, which would make a length of -1; the result
    // has to be empty instead.
    EXPECT_TRUE(backspace.typed().isEmpty());
    EXPECT_TRUE(panels::rangeFormatterRule(ranged(0, 999, 3), backspace).accepted);
}

TEST(FormatterRules, ARangeThatWasNeverSetChecksNone)
{
    // Both limits are 0, as in fields nobody filled, and only the last flag tells this apart from
    // a real range of 0 to 0.
    const IntegerFieldRules unranged{false, 5, 0, 0, false};
    EXPECT_TRUE(panels::rangeFormatterRule(unranged, typing("", 0, "500")).accepted);
    // The same field with the range 0-0 that zero-filled rules would give refuses it.
    EXPECT_FALSE(panels::rangeFormatterRule(ranged(0, 0, 5), typing("", 0, "500")).accepted);
}

TEST(FormatterRules, AddressesTakeLettersDigitsAndAddressPunctuation)
{
    struct Address {
        const char* text;
        bool valid;
    };
    const Address table[] = {
        {"", true},
        {"a@b.c", true},
        {"one_two@x.org, three@y.net", true},
        {"first-last@x.org", true},
        {"name+tag@x.org", true},
        {"a;b@c", false},
        {"a/b", false},
        {"a<b>", false},
        {"a\nb", false},
    };
    // fromUtf8("") gives a string that is empty but not null, so the first row tests the empty
    // field, which is valid.
    for (const Address& a : table)
        EXPECT_EQ(panels::isValidAddress(QString::fromUtf8(a.text)), a.valid) << a.text;
    // A null string is refused, although an empty one is accepted.
    EXPECT_FALSE(panels::isValidAddress(QString()));
}

TEST(FormatterRules, TextsTakeEverythingButALineFeed)
{
    EXPECT_TRUE(panels::isValidText(QStringLiteral("")));
    EXPECT_TRUE(panels::isValidText(QStringLiteral("a\tb")));
    // A carriage return alone passes, as a tab does; only the line feed is refused.
    EXPECT_TRUE(panels::isValidText(QStringLiteral("a\rb")));
    EXPECT_FALSE(panels::isValidText(QStringLiteral("pasted\nline")));
    // As with addresses, null and empty differ: the empty literal above is valid, the null string
    // is not.
    EXPECT_FALSE(panels::isValidText(QString()));
}
