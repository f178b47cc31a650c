// Every text key the programs look up is in the string table: the sources are scanned for the
// literals handed to the alert and localisation helpers, the "IDS_" keys of tables and the rows
// of the menu table, and each key must have an entry in resources/strings/en.strings. A missing
// entry shows the user the bare key. The same scan finds the alerts that ask a question (a "Yes"
// or "Save" button): each is asked as a question, never titled "Error", and the tool tips that
// are not looked up in the table (a written text, or an internal name handed on as it is).
#include "platform/Strings.h"

#include "MisreadText.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace {

// The sources' root folder, beside the resources folder.
QString sourceRoot()
{
    return QDir::cleanPath(jorv::test::resourcesPath(QStringLiteral("..")));
}

// The code with its comments blanked out (strings and characters are kept as written), so that
// a key mentioned in a comment is not taken for a key in use.
QString withoutComments(const QString& code)
{
    QString out = code;
    const qsizetype n = code.size();
    const auto skipQuoted = [&](qsizetype i, QChar quote) {
        for (++i; i < n && code[i] != quote; ++i) {
            if (code[i] == u'\\')
                ++i;
        }
        return i;
    };
    for (qsizetype i = 0; i < n; ++i) {
        if (code[i] == u'"' || code[i] == u'\'') {
            i = skipQuoted(i, code[i]);
        } else if (code[i] == u'/' && i + 1 < n && code[i + 1] == u'/') {
            for (; i < n && code[i] != u'\n'; ++i)
                out[i] = u' ';
        } else if (code[i] == u'/' && i + 1 < n && code[i + 1] == u'*') {
            const qsizetype end = code.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype last = end < 0 ? n : end + 2;
            for (; i < last; ++i) {
                if (out[i] != u'\n')
                    out[i] = u' ';
            }
            --i;
        }
    }
    return out;
}

// The arguments of the call whose opening bracket is at open, split at the top-level commas;
// end (when given) gets the position after its closing bracket.
std::vector<QString> callArguments(const QString& code, qsizetype open, qsizetype* end = nullptr)
{
    std::vector<QString> arguments;
    int depth = 0;
    qsizetype start = open + 1;
    for (qsizetype i = open; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"') {
            for (++i; i < code.size() && code[i] != u'"'; ++i) {
                if (code[i] == u'\\')
                    ++i;
            }
        } else if (c == u'(' || c == u'{' || c == u'[') {
            ++depth;
        } else if (c == u')' || c == u'}' || c == u']') {
            if (--depth == 0) {
                arguments.push_back(code.mid(start, i - start));
                if (end)
                    *end = i + 1;
                break;
            }
        } else if (c == u',' && depth == 1) {
            arguments.push_back(code.mid(start, i - start));
            start = i + 1;
        }
    }
    return arguments;
}

// Every source of the programs (src/ and programs/; the headers too unless `cppOnly`), its path
// below the root and its code without comments handed to `visit`.
void forEachSource(const std::function<void(const QString& path, const QString& code)>& visit,
                   bool cppOnly = false)
{
    QStringList patterns{QStringLiteral("*.cpp")};
    if (!cppOnly)
        patterns << QStringLiteral("*.h");
    for (const char* folder : {"src", "programs"}) {
        QDirIterator files(sourceRoot() + QLatin1Char('/') + QLatin1String(folder), patterns,
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                visit(path.mid(sourceRoot().size() + 1),
                      withoutComments(QString::fromUtf8(file.readAll())));
        }
    }
}

QStringList literalsIn(const QString& text)
{
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    QStringList found;
    for (const auto& match : literal.globalMatch(text))
        found << match.captured(1);
    return found;
}

// The helpers that take text keys, with the positions of their key arguments (empty: every
// string argument is a key).
struct KeyHelper {
    const char* name;
    std::vector<int> keyArguments;
};

const std::vector<KeyHelper>& keyHelpers()
{
    static const std::vector<KeyHelper> helpers{
        {"Alert::error", {0}},  {"Alert::question", {0, 1}}, {"Alert::message", {1, 2}},
        {"withButtons", {}},    {"localized", {0}},          {"localizedFormat", {0}},
        {"launchProgram", {1}}, {"showError", {0}},          {"alert", {0}},
    };
    return helpers;
}

using KeyUses = std::map<QString, std::set<QString>>;

void collectKeys(const QString& file, const QString& code, KeyUses& uses)
{
    const auto use = [&](const QString& key) { uses[key].insert(file); };
    for (const KeyHelper& helper : keyHelpers()) {
        const QRegularExpression call(
            QStringLiteral(R"((?<!\w)%1\s*\()").arg(QRegularExpression::escape(helper.name)));
        for (const auto& match : call.globalMatch(code)) {
            const std::vector<QString> arguments = callArguments(code, match.capturedEnd() - 1);
            for (int i = 0; i < int(arguments.size()); ++i) {
                const bool isKey = helper.keyArguments.empty()
                    || std::find(helper.keyArguments.begin(), helper.keyArguments.end(), i)
                        != helper.keyArguments.end();
                if (isKey) {
                    for (const QString& key : literalsIn(arguments[std::size_t(i)]))
                        use(key);
                }
            }
        }
    }
    // Alert requests filled field by field.
    static const QRegularExpression field(QStringLiteral(
        R"re(\b(?:titleKey|textKey|defaultButtonKey|alternateButtonKey|otherButtonKey)\s*=\s*[\w:]*\s*\(?\s*"((?:[^"\\]|\\.)*)")re"));
    for (const auto& match : field.globalMatch(code))
        use(match.captured(1));
    // Keys of tables ("IDS_..." wherever it is written) and the menu table's rows: a title
    // followed by its action ("Zoom In", "onZoomIn:").
    static const QRegularExpression idsKey(QStringLiteral("^IDS_[A-Za-z0-9_]+$"));
    for (const QString& literal : literalsIn(code)) {
        if (idsKey.match(literal).hasMatch())
            use(literal);
    }
    static const QRegularExpression menuRow(
        QStringLiteral(R"re(\{\s*"((?:[^"\\]|\\.)*)"\s*,\s*"\w+:")re"));
    static const QRegularExpression selector(QStringLiteral("^\\w+:$"));
    for (const auto& match : menuRow.globalMatch(code)) {
        // A list of actions ("onZoomIn:", "onZoomOut:") is no menu.
        if (!selector.match(match.captured(1)).hasMatch())
            use(match.captured(1));
    }
    static const QRegularExpression menuTitle(
        QStringLiteral(R"re(\baddMenu\(\s*"((?:[^"\\]|\\.)*)")re"));
    for (const auto& match : menuTitle.globalMatch(code))
        use(match.captured(1));
}

// The C-style escapes of a literal as the table's parser reads them.
QString unescaped(const QString& literal)
{
    return platform::Strings::parse(QStringLiteral("\"k\" = \"%1\";").arg(literal))
        .value(QStringLiteral("k"));
}

KeyUses keysUsedInCode()
{
    KeyUses uses;
    forEachSource([&uses](const QString& path, const QString& code) {
        KeyUses found;
        collectKeys(path, code, found);
        for (auto& [key, where] : found)
            uses[unescaped(key)].insert(where.begin(), where.end());
    });
    return uses;
}

QHash<QString, QString> englishTable()
{
    QFile file(jorv::test::resourcesPath(QStringLiteral("strings/en.strings")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return platform::Strings::parse(platform::Strings::decode(file.readAll()));
}

// The alerts of the code that offer "Yes", "Save" or "Save As..." but are not asked in the
// question style, or are titled "Error": "file: alert" lines.
QStringList questionsDressedAsErrors(const QString& file, const QString& code)
{
    static const QStringList answers{QStringLiteral("Yes"), QStringLiteral("Save"),
                                     QStringLiteral("Save As...")};
    const auto asksQuestion = [](const QStringList& literals) {
        return std::any_of(literals.begin(), literals.end(),
                           [](const QString& l) { return answers.contains(l); });
    };
    QStringList wrong;
    // Requests made by name, with the buttons a withButtons() right after the call gives them.
    static const QRegularExpression made(
        QStringLiteral(R"((?<!\w)Alert::(error|question|message)\s*\()"));
    static const QRegularExpression buttonsCall(QStringLiteral(R"(\s*\.\s*withButtons\s*\()"));
    for (const auto& match : made.globalMatch(code)) {
        const QString kind = match.captured(1);
        // The title's and the text's positions among the arguments of each way.
        const int title = kind == QLatin1String("message") ? 1 : 0;
        const int text = kind == QLatin1String("error") ? 0 : title + 1;
        qsizetype end = match.capturedEnd();
        const std::vector<QString> arguments = callArguments(code, end - 1, &end);
        if (int(arguments.size()) <= text)
            continue;
        QStringList buttons;
        const auto chained = buttonsCall.match(code, end, QRegularExpression::NormalMatch,
                                               QRegularExpression::AnchorAtOffsetMatchOption);
        if (chained.hasMatch()) {
            const std::vector<QString> given = callArguments(code, chained.capturedEnd() - 1);
            buttons = literalsIn(QStringList(given.begin(), given.end()).join(u','));
        } else if (kind == QLatin1String("question")) {
            buttons = {QStringLiteral("Yes"), QStringLiteral("No")};
        }
        if (!asksQuestion(buttons))
            continue;
        const bool question = kind == QLatin1String("question")
            || (kind == QLatin1String("message")
                && arguments[0].contains(QStringLiteral("Question")));
        const bool error = kind == QLatin1String("error")
            || literalsIn(arguments[std::size_t(title)]).contains(QStringLiteral("Error"));
        if (!question || error)
            wrong << file + QStringLiteral(": ") + arguments[std::size_t(text)].trimmed();
    }
    // Requests filled field by field: from the request's declaration to its default button.
    static const QRegularExpression request(QStringLiteral(R"(AlertRequest\s+(\w+)\s*;)"));
    for (const auto& declared : request.globalMatch(code)) {
        const QString name = declared.captured(1);
        const qsizetype next = code.indexOf(
            QRegularExpression(QStringLiteral(R"(AlertRequest\s+\w+\s*;)")),
            declared.capturedEnd());
        const QString block = code.mid(declared.capturedEnd(),
                                       next < 0 ? -1 : next - declared.capturedEnd());
        const QRegularExpression button(
            QStringLiteral(
                R"re(\b%1\.(?:defaultButtonKey|alternateButtonKey)\s*=\s*[\w:]*\s*\(?\s*"((?:[^"\\]|\\.)*)")re")
                .arg(name));
        QStringList buttons;
        for (const auto& b : button.globalMatch(block))
            buttons << b.captured(1);
        if (!asksQuestion(buttons))
            continue;
        const bool question = block.contains(
            name + QStringLiteral(".style = platform::AlertStyle::Question"));
        const bool error = block.contains(QRegularExpression(
            QStringLiteral(R"re(\b%1\.titleKey\s*=\s*\w*\(?"Error")re").arg(name)));
        if (!question || error)
            wrong << file + QStringLiteral(": request ") + name;
    }
    return wrong;
}

// The tool tips the code sets without the table: a text written in the code, or a bare name
// (a button's accessor or field) handed on as it is. A tip looked up through a localizing helper,
// or made of data (a page number, a file's path), passes. "file: argument" lines.
QStringList rawToolTips(const QString& file, const QString& code)
{
    // Names that hold a text made for the user elsewhere (the page number of the gallery's field).
    static const QStringList dataTips{QStringLiteral("toolTip")};
    static const QRegularExpression call(QStringLiteral(R"((?<![\w:])setToolTip\s*\()"));
    static const QRegularExpression lookup(QStringLiteral(R"(\b(?:localized|text)\s*\()"));
    static const QRegularExpression bareName(QStringLiteral(R"(^[A-Za-z_]\w*$)"));
    QStringList raw;
    for (const auto& match : call.globalMatch(code)) {
        const std::vector<QString> arguments = callArguments(code, match.capturedEnd() - 1);
        if (arguments.empty())
            continue;
        const QString first = arguments[0].trimmed();
        // A declaration, not a call.
        if (first.contains(QStringLiteral("QString&")) || first.startsWith(QStringLiteral("int ")))
            continue;
        const bool written = first.contains(u'"') && !lookup.match(first).hasMatch();
        const bool name = arguments.size() == 1 && bareName.match(first).hasMatch()
            && !dataTips.contains(first);
        if (written || name)
            raw << file + QStringLiteral(": ") + first;
    }
    return raw;
}

} // namespace

TEST(StringTableKeys, EveryQuestionIsAskedAsAQuestion)
{
    // The check itself: a question titled "Error" and one without the question style are found.
    const QString sample = withoutComments(QStringLiteral(R"(
        Alert::message(AlertStyle::Critical, QStringLiteral("Error"), QStringLiteral("ASK")).withButtons(QStringLiteral("Yes"), QStringLiteral("No")).run();
        Alert::question(QStringLiteral("TITLE"), QStringLiteral("FINE")).run();
        Alert::error(QStringLiteral("FAILED"), {path}).withButtons(QStringLiteral("Ok")).run();
        platform::AlertRequest q;
        q.style = platform::AlertStyle::Warning;
        q.titleKey = QStringLiteral("Error");
        q.defaultButtonKey = QStringLiteral("Save");
        Alert::error(QStringLiteral("ASK_AN_ERROR")).withButtons(QStringLiteral("Yes"), QStringLiteral("No")).run();
        Alert::question(QStringLiteral("Error"), QStringLiteral("ASK_TITLED_ERROR")).run();
        Alert::message(AlertStyle::Warning, QStringLiteral("TITLE"), QStringLiteral("ASK_A_WARNING"))
            .withButtons(QStringLiteral("Save"), QStringLiteral("Cancel")).run();
        Alert::question(QStringLiteral("TITLE"), QStringLiteral("FINE"), {name}).withButtons(QStringLiteral("Save"), QStringLiteral("Cancel"));
        Alert::message(AlertStyle::Question, QStringLiteral("TITLE"), QStringLiteral("FINE")).withButtons(QStringLiteral("Yes"));
    )"));
    EXPECT_EQ(questionsDressedAsErrors(QStringLiteral("sample.cpp"), sample).size(), 5)
        << questionsDressedAsErrors(QStringLiteral("sample.cpp"), sample).join(u'\n').toStdString();

    QStringList wrong;
    forEachSource([&wrong](const QString& path,
                           const QString& code) { wrong << questionsDressedAsErrors(path, code); },
                  true);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QStringLiteral("\n")).toStdString();
}

TEST(StringTableKeys, TheScanFindsTheKeysOfEveryKindOfUse)
{
    const QString code = withoutComments(QStringLiteral(R"(
        Alert::question(QStringLiteral("TITLE"), QStringLiteral("TEXT")).withButtons(QStringLiteral("Yes"));
        request.textKey = QStringLiteral("FIELD");
        Alert::error(QStringLiteral("ERROR_TEXT"), {QStringLiteral("AN_ARGUMENT")}).withButtons(QStringLiteral("Ok"));
        Alert::question(QStringLiteral("ASKED"), QStringLiteral("QUESTION_TEXT"), {name});
        Alert::message(AlertStyle::Warning, QStringLiteral("NOTICE"), QStringLiteral("NOTICE_TEXT"), {QStringLiteral("NOT_ONE")});
        label->setText(Strings::localized(QStringLiteral("LOOKED_UP")));
        c.launchProgram(QStringLiteral("Jorv FTP.app"), QStringLiteral("LAUNCH_FAILED"));
        static const char* const kTable[] = {"IDS_IN_A_TABLE"};
        {"Zoom In", "onZoomIn:", "Ctrl++", false},
        // Strings::localized(QStringLiteral("IN_A_COMMENT")) and "IDS_IN_A_COMMENT"
        /* Alert::error("ALSO_A_COMMENT"); */
        QString plain = QStringLiteral("NOT_A_KEY");
    )"));
    KeyUses uses;
    collectKeys(QStringLiteral("sample.cpp"), code, uses);
    std::set<QString> keys;
    for (const auto& entry : uses)
        keys.insert(entry.first);
    const std::set<QString> expected{"TITLE",          "TEXT",        "Yes",       "FIELD",
                                     "ERROR_TEXT",     "Ok",          "ASKED",     "QUESTION_TEXT",
                                     "NOTICE",         "NOTICE_TEXT", "LOOKED_UP", "LAUNCH_FAILED",
                                     "IDS_IN_A_TABLE", "Zoom In"};
    EXPECT_EQ(keys, expected);
}

TEST(StringTableKeys, EveryKeyUsedInTheCodeHasAnEnglishText)
{
    const QHash<QString, QString> table = englishTable();
    ASSERT_FALSE(table.isEmpty());
    const KeyUses uses = keysUsedInCode();
    // The scan reaches the code: the designer's everyday questions are among the keys.
    ASSERT_TRUE(uses.count(QStringLiteral("IDS_PROMPTMSG")));
    ASSERT_TRUE(uses.count(QStringLiteral("COULD_NOT_LAUNCH_EDITOR")));
    ASSERT_TRUE(uses.count(QStringLiteral("Zoom In")));
    for (const auto& [key, files] : uses) {
        QStringList where(files.begin(), files.end());
        EXPECT_TRUE(table.contains(key)) << "no entry for \"" << key.toStdString() << "\" (used in "
                                         << where.join(QStringLiteral(", ")).toStdString() << ")";
        EXPECT_FALSE(table.value(key).trimmed().isEmpty() && table.contains(key))
            << "empty text for \"" << key.toStdString() << "\"";
    }
}

TEST(StringTableKeys, EveryToolTipComesFromTheTable)
{
    // The check itself: a written tip and an internal name are found, a looked-up one is not.
    const QString sample = withoutComments(QStringLiteral(R"(
        button->setToolTip(accessor);
        button->setToolTip(QStringLiteral("Add"));
        button->setToolTip(tones + QStringLiteral("-%1").arg(1));
        button->setToolTip(platform::Strings::localized(QString::fromLatin1(entry.toolTipKey)));
        list->setToolTip(Strings::format(Strings::localized(QStringLiteral("TIP")), {name}), 2);
        field->setToolTip(toolTip);
        cell->setToolTip(picture, text);
        void setToolTip(const QString& text, int forItem);
    )"));
    EXPECT_EQ(rawToolTips(QStringLiteral("sample.cpp"), sample).size(), 3)
        << rawToolTips(QStringLiteral("sample.cpp"), sample).join(u'\n').toStdString();

    QStringList raw;
    forEachSource(
        [&raw](const QString& path, const QString& code) { raw << rawToolTips(path, code); });
    EXPECT_TRUE(raw.isEmpty()) << raw.join(QStringLiteral("\n")).toStdString();
}

// A key is looked up as the table is read, as UTF-8: a key decoded as Latin-1 on its way
// ("Levels…" read as "Levelsâ€¦") finds no entry and shows the user its garbled self.
TEST(StringTableKeys, EveryKeyIsReadAsUtf8)
{
    static const QRegularExpression latin1Key(QStringLiteral(
        R"(\blocalized(?:Format)?\s*\(\s*(?:QString::fromLatin1|QString::fromLocal8Bit|QLatin1String(?:View)?)\b)"));
    // The check itself.
    const QString sample = withoutComments(QStringLiteral(R"(
        label->setText(Strings::localized(QString::fromLatin1(key)));
        label->setText(platform::Strings::localized(QLatin1String("Levels…")));
        label->setText(Strings::localizedFormat(QString::fromLocal8Bit(key), {3}));
        label->setText(Strings::localized(key));
        label->setText(Strings::localized(QString::fromUtf8(key)));
        label->setText(Strings::localized(QStringLiteral("Levels…")));
    )"));
    EXPECT_EQ(sample.count(latin1Key), 3);

    QStringList wrong;
    forEachSource([&wrong](const QString& path, const QString& code) {
        for (const auto& match : latin1Key.globalMatch(code))
            wrong << path + QStringLiteral(": ") + match.captured();
    });
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QStringLiteral("\n")).toStdString();
}

// Every key and text of the shipped tables reads as written: none holds characters beyond ASCII
// that were once read as Latin-1.
TEST(StringTableKeys, TheTablesReadAsWritten)
{
    EXPECT_TRUE(jorv::test::looksMisread(QString::fromLatin1("Levels\xE2\x80\xA6")));
    EXPECT_FALSE(jorv::test::looksMisread(QStringLiteral("Levels… für Ausführung")));
    QDirIterator tables(jorv::test::resourcesPath(QStringLiteral("strings")),
                        {QStringLiteral("*.strings")}, QDir::Files);
    int read = 0;
    QStringList wrong;
    while (tables.hasNext()) {
        QFile file(tables.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QHash<QString, QString> entries = platform::Strings::parse(
            platform::Strings::decode(file.readAll()));
        ++read;
        for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
            if (jorv::test::looksMisread(it.key()) || jorv::test::looksMisread(it.value()))
                wrong << QFileInfo(file).fileName() + QStringLiteral(": ") + it.key();
        }
    }
    EXPECT_GE(read, 3);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QStringLiteral("\n")).toStdString();
}
