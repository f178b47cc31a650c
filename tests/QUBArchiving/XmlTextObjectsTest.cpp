// Text and text-block elements: order, blanks and line breaks, non-ASCII text, defaults.
#include "QUBArchiving/QUBArchiver.h"
#include "QUBArchiving/QUBUnarchiver.h"

#include "XmlTestSupport.h"

#include "pageobjects/CPaintMultiLineText.h"
#include "pageobjects/CPaintText.h"
#include "pageobjects/CSolidFillPattern.h"
#include "pageobjects/CTextureFillPattern.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace jorv::test::xmltest;
using platform::Color;

// Writes single-line texts and text blocks into elements, reads them back and compares the objects
// or the rewritten text. The two kinds have their own writer and reader pairs, and their children
// differ in name and order: a text puts FontName before FontSize, a block the other way round.
// Saved text is parsed again in between, because blanks, line breaks and non-ASCII letters could
// get lost only there. Hand-written elements cover what a reader does with children that are
// absent or do not fit the fill type.
TEST(XmlTextObjects, SingleLineTextWithSolidFill)
{
    CPaintText text;
    text.setTextString(QStringLiteral("Hallo"));
    text.m_fFontSize = 36;
    text.setFillPattern(std::make_unique<CSolidFillPattern>());
    TiXmlElement elem("PaintText");
    QUBArchiver().addText(&elem, &text);
    EXPECT_EQ(childNames(&elem),
              (std::vector<std::string>{"BaseObj", "Text", "FontName", "FontSize", "FontStyle",
                                        "FontAlignment", "TxtFillType", "TxtFillPattern"}));
    EXPECT_EQ(textOf(elem.FirstChildElement("FontSize")), "36.000000");
    const auto back = QUBUnarchiver::getTextObjectFromElem(parseRoot(saved(elem)).root());
    EXPECT_EQ(back->getTextString(), QStringLiteral("Hallo"));
    EXPECT_FLOAT_EQ(back->m_fFontSize, 36);
    TiXmlElement again("PaintText");
    QUBArchiver().addText(&again, back.get());
    // Comparing the whole text also covers the children that are not checked one by one above.
    EXPECT_EQ(saved(again), saved(elem));
}

TEST(XmlTextObjects, TextureDateAfterThePatternAndOnlyForTextures)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("texture.png"));
    QFile file(path);
    // The file stays empty: the writer needs its modification time and not a picture.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    CPaintText text;
    text.setTextString(QStringLiteral("T"));
    auto texture = std::make_unique<CTextureFillPattern>();
    texture->setTextureFileName(path);
    // The text takes over ownership, so texture must not be used after this line.
    text.setFillPattern(std::move(texture));
    TiXmlElement elem("PaintText");
    QUBArchiver().addText(&elem, &text);
    EXPECT_EQ(childNames(&elem).back(), "TxtTextureModDate");
    EXPECT_TRUE(text.getTextureModifiedDate().isValid());

    // The two texts differ only in the fill type. The same date is dropped for type 0 and kept for
    // type 2.
    const auto stray = parseRoot(
        "<PaintText><TxtFillType>0</TxtFillType>"
        "<TxtTextureModDate>2020-01-01 00:00:00 +0000</TxtTextureModDate></PaintText>");
    EXPECT_FALSE(
        QUBUnarchiver::getTextObjectFromElem(stray.root())->getTextureModifiedDate().isValid());
    const auto read = parseRoot(
        "<PaintText><TxtFillType>2</TxtFillType>"
        "<TxtTextureModDate>2020-01-01 00:00:00 +0000</TxtTextureModDate></PaintText>");
    EXPECT_TRUE(
        QUBUnarchiver::getTextObjectFromElem(read.root())->getTextureModifiedDate().isValid());
}

TEST(XmlTextObjects, TextBlockKeepsBlanksAndLineBreaks)
{
    CPaintMultiLineText block;
    // Holds leading, doubled and trailing blanks, line breaks, and letters of two and three bytes
    // in UTF-8; each of these can be damaged by a different step of saving or parsing.
    const QString content = QStringLiteral("first line\n  second  line\nthird é 東 ");
    block.setTextString(content);
    block.setFontName(QStringLiteral("Dëjà Vu"));
    block.setFontSize(18.5f);
    block.setTextColor(Color(0.2f, 0.4f, 0.6f, 1));
    TiXmlElement elem("PaintTextBlock");
    QUBArchiver().addTextBlock(&elem, &block);
    EXPECT_EQ(childNames(&elem),
              (std::vector<std::string>{"BaseObj", "Text", "FontSize", "FontName", "FontStyle",
                                        "TextAlignment", "TextColor"}));
    const std::string text = saved(elem);
    EXPECT_NE(text.find("&#x0A;"), std::string::npos); // line breaks as character references
    const auto back = QUBUnarchiver::getTextBlockObjectFromElem(parseRoot(text).root());
    EXPECT_EQ(back->getTextString(), content);
    EXPECT_EQ(back->getFontName(), QStringLiteral("Dëjà Vu"));
    EXPECT_FLOAT_EQ(back->getFontSize(), 18.5f);
    // These components have at most six decimals, so the written text loses nothing of them.
    EXPECT_EQ(back->getTextColor(), Color(0.2f, 0.4f, 0.6f, 1));
}

TEST(XmlTextObjects, EmptyTextBlockAndMissingColour)
{
    CPaintMultiLineText block;
    TiXmlElement elem("PaintTextBlock");
    QUBArchiver().addTextBlock(&elem, &block);
    EXPECT_EQ(textOf(elem.FirstChildElement("Text")), "<none>");
    EXPECT_TRUE(QUBUnarchiver::getTextBlockObjectFromElem(parseRoot(saved(elem)).root())
                    ->getTextString()
                    .isEmpty());

    // Gives the expected default, so the test need not repeat its value. Without a TextColor
    // element the block must keep the colour it was constructed with.
    const CPaintMultiLineText fresh;
    const auto noColor = parseRoot("<PaintTextBlock><Text>x</Text></PaintTextBlock>");
    EXPECT_EQ(QUBUnarchiver::getTextBlockObjectFromElem(noColor.root())->getTextColor(),
              fresh.getTextColor());
}

} // namespace
