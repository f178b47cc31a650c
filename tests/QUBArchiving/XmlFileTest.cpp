// Reading hostile album, page and template files: the damaged inputs of tests/data/corrupt/, text
// that used to make TinyXML read past its end, nesting deep enough to exhaust the stack, and the
// nesting scan against what TinyXML really does.
#include "QUBArchiving/CAlbumManager.h"
#include "QUBArchiving/QUBUnarchiver.h"
#include "QUBArchiving/XmlFile.h"
#include "TestFiles.h"

#include "fakes/QUBArchivingFakes.h"

#include "../support/TestEnvironment.h"
#include "AlbumHostFakes.h"

#include "platform/Alert.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <tinyxml.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>

#include <sys/stat.h>

namespace {

using jorv::test::writeAll;

using archiving::xmlfile::Nesting;

// What a reader made of a file: opened (an album, or a page read into the document), refused
// with the album alert, or refused silently.
enum class Outcome { Opened, Alerted, Refused };

class XmlFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Reads the file the way the designer reads files of its extension: ".xlb" as an album,
    // ".xpg" as a page, ".xtp" as a page while a template is applied.
    Outcome open(const QString& path)
    {
        const int alertsBefore = alerts.count();
        if (path.endsWith(QStringLiteral(".xlb"))) {
            const bool opened = QUBUnarchiver().unarchiveAlbum(path.toUtf8().constData())
                != nullptr;
            return opened                       ? Outcome::Opened
                : alerts.count() > alertsBefore ? Outcome::Alerted
                                                : Outcome::Refused;
        }
        services.controller->templateMode = path.endsWith(QStringLiteral(".xtp"));
        jorv::test::FakePageArchiveDocument document;
        document.version = 99;
        const bool opened = QUBUnarchiver().unarchivePage(path.toUtf8().constData(), &document);
        services.controller->templateMode = false;
        // A refused page leaves the document as it was.
        if (!opened) {
            EXPECT_EQ(document.version, 99) << path.toStdString();
        }
        return opened ? Outcome::Opened : Outcome::Refused;
    }

    // The outcome a damaged file must have: refused, with the alert for an album.
    static Outcome refusal(const QString& path)
    {
        return path.endsWith(QStringLiteral(".xlb")) ? Outcome::Alerted : Outcome::Refused;
    }

    jorv::test::albumfakes::Installed services;
    platform::AlertTestHook alerts;
    QTemporaryDir dir;
};

// Each file ends in a byte that starts a UTF-8 sequence: TinyXML stepped over the terminating
// zero and read on into the heap (the valgrind test xml_reproducers_valgrind replays them too).
TEST_F(XmlFileTest, TheReproducersOfTheDamagedFolderAreRefused)
{
    const QDir corrupt(jorv::test::testDataPath(QStringLiteral("corrupt")));
    const QStringList files = corrupt.entryList({"*.xlb", "*.xpg", "*.xtp"}, QDir::Files,
                                                QDir::Name);
    ASSERT_GE(files.size(), 3);
    for (const QString& name : files) {
        const QString path = corrupt.filePath(name);
        EXPECT_EQ(open(path), refusal(path)) << name.toStdString();
    }
}

// A million nested elements made TinyXML recurse until the stack ran out; such a document is
// refused before it is parsed, in all three readers.
TEST_F(XmlFileTest, DeepNestingIsRefusedByEveryReader)
{
    struct Case {
        const char* name;
        QByteArray head;
        int depth;
    };
    const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n";
    const Case cases[] = {
        {"deep.xlb", declaration + "<Album><AlbumManager><AlbumID>9001</AlbumID>", 1000000},
        {"deep.xpg", declaration + "<PageOrTemplate><Document><Objects>", 1000000},
        {"deep.xtp", declaration + "<PageOrTemplate><Document><Objects>", 1000000},
        {"just-too-deep.xpg", declaration + "<PageOrTemplate><Document>",
         archiving::xmlfile::kMaxNesting - 1},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        writeAll(path, c.head + QByteArray("<a>").repeated(c.depth));
        EXPECT_EQ(open(path), refusal(path)) << c.name;
    }
    // The deepest nesting allowed is read (and then found to be no page).
    TiXmlDocument document;
    const QByteArray deepest = QByteArray("<a>").repeated(archiving::xmlfile::kMaxNesting)
        + QByteArray("</a>").repeated(archiving::xmlfile::kMaxNesting);
    EXPECT_EQ(archiving::xmlfile::parse(deepest, document), archiving::xmlfile::Load::Loaded);
    EXPECT_EQ(archiving::xmlfile::parse("<b>" + deepest + "</b>", document),
              archiving::xmlfile::Load::Damaged);
}

TEST_F(XmlFileTest, TheReaderOpensNoPipeAndNoFolder)
{
    TiXmlDocument document;
    EXPECT_EQ(archiving::xmlfile::load(dir.filePath(QStringLiteral("missing.xpg")), document),
              archiving::xmlfile::Load::CannotOpen);
    EXPECT_EQ(archiving::xmlfile::load(dir.path(), document), archiving::xmlfile::Load::CannotOpen);
    const QString fifo = dir.filePath(QStringLiteral("fifo.xpg"));
    ASSERT_EQ(::mkfifo(fifo.toUtf8().constData(), 0600), 0);
    EXPECT_EQ(archiving::xmlfile::load(fifo, document), archiving::xmlfile::Load::CannotOpen);
}

// The text is prepared as TinyXML's own file reading did, and broken UTF-8 sequences can no
// longer hide markup.
TEST_F(XmlFileTest, TextPreparation)
{
    const struct {
        const char* what;
        QByteArray text;
        QByteArray prepared;
    } cases[] = {
        {"line ends", "<a>\r\nb\rc\n</a>", "<a>\nb\nc\n</a>"},
        {"cut at the first zero", QByteArray("<a/>\0<b>", 8), "<a/>"},
        {"whole sequences stay", "<a>\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80</a>",
         "<a>\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80</a>"},
        {"lead byte at the end", "<a>\xF3", "<a>\xBF"},
        {"lead byte before markup", "<a>\xF3</a>", "<a>\xBF</a>"},
        {"sequence cut short", "<a>\xE2\x82</a>", "<a>\xBF\x82</a>"},
        {"lone continuation bytes stay", "<a>\x80\xBF</a>", "<a>\x80\xBF</a>"},
    };
    for (const auto& c : cases) {
        QByteArray text = c.text;
        archiving::xmlfile::prepareText(text);
        EXPECT_EQ(text, c.prepared) << c.what;
    }
    // The broken sequence still reads as the replacement character.
    TiXmlDocument document;
    ASSERT_EQ(archiving::xmlfile::parse("<a>x\xF3</a>", document),
              archiving::xmlfile::Load::Loaded);
    EXPECT_EQ(QString::fromUtf8(document.RootElement()->GetText()),
              QString::fromUtf8("x\xEF\xBF\xBD"));
}

// How deep the scan counts, construct by construct. Every "hidden" case nests two levels as
// TinyXML reads it, with markup that a plain search for tags would count otherwise.
TEST_F(XmlFileTest, TheNestingScanCountsAsTinyXmlReads)
{
    const struct {
        const char* what;
        const char* text;
        int depth; // the deepest TinyXML goes (the scan may count deeper only where it errs)
    } cases[] = {
        {"flat", "<?xml version=\"1.0\" encoding=\"utf-8\" ?><a><b/><b></b><b x=\"1\" /></a>", 2},
        {"three levels", "<a><b><c>text</c></b></a>", 3},
        {"end tag inside a comment", "<a><!-- </a> --><b></b></a>", 2},
        {"end tag inside CDATA", "<a><![CDATA[</a>]]><b></b></a>", 2},
        {"end tag inside an attribute", "<a t=\"</a>\" u='</a>'><b/><b></b></a>", 2},
        {"'>' inside an attribute", "<a t=\"x>\"><b></b></a>", 2},
        {"end tag inside a reference", "<a>&#</a>&#1;<b></b></a>", 2},
        {"quote inside a reference", "<a t=\"&#\" u=\"&#1;\"><b></b></a>", 2},
        {"unknown nodes", "<a><!DOCTYPE x><?pi x?><b></b></a>", 2},
        {"elements named by any high byte", "<\xC3\xA9><\x80></\x80></\xC3\xA9>", 2},
    };
    for (const auto& c : cases) {
        QByteArray text = c.text;
        archiving::xmlfile::prepareText(text);
        const std::string_view view(text.constData(), std::size_t(text.size()));
        EXPECT_EQ(archiving::xmlfile::scanNesting(view, c.depth), Nesting::Within) << c.what;
        EXPECT_EQ(archiving::xmlfile::scanNesting(view, c.depth - 1), Nesting::TooDeep) << c.what;
    }
    const char* unmodelled[] = {
        "<a><?xml version=\"1.0\"?></a>",
        "<?xml x=\"q version=\"a>b\"?><a/>",
        "<?xml version=\"1 0\"?><a/>",
        "<?xml-stylesheet href=\"a\"?><a/>",
    };
    for (const char* text : unmodelled)
        EXPECT_EQ(archiving::xmlfile::scanNesting(text), Nesting::Unmodelled) << text;
}

// The maximum nesting of a parsed (perhaps partly parsed) document: TinyXML links every element
// it started, so this is how deep its parse went.
int depthOf(const TiXmlNode* node)
{
    int deepest = 0;
    for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling())
        deepest = std::max(deepest, depthOf(child) + (child->ToElement() ? 1 : 0));
    return deepest;
}

// Random texts of markup pieces: the scan never counts less deep than TinyXML's parse went. (The
// fuzz target xml searches the same property guided by coverage.)
TEST_F(XmlFileTest, TheScanIsNeverShallowerThanTheParse)
{
    const char* pieces[] = {
        "<a>",
        "</a>",
        "<b>",
        "</b>",
        "<a/>",
        "<a />",
        "<a/ >",
        "<!--",
        "-->",
        "<![CDATA[",
        "]]>",
        "\"",
        "'",
        "<?xml ",
        "<?xml version=\"1.0\"?>",
        "?>",
        ">",
        "<",
        "/",
        "=",
        "\xF3",
        "\xC3\xA9",
        "&#x41;",
        "&#",
        "&#x",
        "x;",
        "#;",
        "1;",
        "&amp;",
        " ",
        "\n",
        "\r",
        "x",
        "<a b=\"",
        "<a b='",
        "<a b=c",
        "</a >",
        "<!DOCTYPE x>",
        "<!x",
        "<?pi x?>",
        "<_x>",
        "</_x>",
        "<\xC3\xA9>",
        "</\xC3\xA9>",
        "\xEF\xBB\xBF",
        "version=\"",
        "<1>",
        "< a>",
    };
    std::mt19937 random(47);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    QUBUnarchiver::initXmlLibrary();
    for (int round = 0; round < 20000; ++round) {
        QByteArray text;
        const int count = 1 + int(random() % 40);
        for (int i = 0; i < count; ++i)
            text += pieces[piece(random)];
        archiving::xmlfile::prepareText(text);
        TiXmlDocument document;
        document.Parse(text.constData(), nullptr, TIXML_DEFAULT_ENCODING);
        const int depth = depthOf(&document);
        if (depth == 0)
            continue;
        const std::string_view view(text.constData(), std::size_t(text.size()));
        ASSERT_NE(archiving::xmlfile::scanNesting(view, depth - 1), Nesting::Within)
            << text.toStdString();
    }
}

} // namespace
