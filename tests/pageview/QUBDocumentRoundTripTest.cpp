// A page with one object of every kind the page file holds (a photo of a picture on disk among
// them), each with every effect, saved and opened again: it renders the same picture and writes
// the same XML.
#include "DocumentFakes.h"
#include "ImageDifference.h"

#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintLine.h"
#include "pageobjects/CPaintMultiLineText.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"
#include "pageobjects/CPaintText.h"

#include <QFile>
#include <QImage>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

using jorv::test::docfakes::Environment;
using jorv::test::docfakes::giveEveryEffect;

QByteArray pageXml(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    const auto start = qFromLittleEndian<std::uint64_t>(bytes.constData() + bytes.size() - 19);
    return bytes.left(qsizetype(start));
}

// The page's canvas and objects burnt into a picture of the canvas size, y down from the page's
// top-left corner.
QImage render(QUBDocument& doc)
{
    return jorv::test::docfakes::drawPage(doc).convertToFormat(QImage::Format_RGBA8888);
}

TEST(DocumentRoundTrip, SavedAndReopenedPageRendersAndWritesTheSame)
{
    Environment env;
    QUBDocument doc;
    ASSERT_TRUE(doc.onNewDocument());
    auto shape = std::make_shared<CPaintShape>();
    shape->moveTo({-250, -150, 200, 120});
    shape->setPatternTypeForFill(0);
    shape->setPatternArgumentForFill(platform::Color(0.2, 0.6, 0.3, 1.0));
    auto line = std::make_shared<CPaintLine>(platform::Rect{-200, 20, 300, 80});
    auto text = std::make_shared<CPaintText>(platform::Rect{20, -150, 10, 10});
    text->setTextString(QStringLiteral("Jorv"));
    text->m_fFontSize = 24.0f;
    auto block = std::make_shared<CPaintMultiLineText>(platform::Rect{40, 40, 200, 120});
    block->setTextString(QStringLiteral("Two lines\nof text"));
    // A photo of a real picture on disk, cropped to its middle part.
    QImage picture(160, 120, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(40 + x, 200 - y, (x * y) % 256));
    const QString picturePath = env.path(QStringLiteral("Picture.png"));
    ASSERT_TRUE(picture.save(picturePath));
    auto photo = std::make_shared<CPaintPhoto>(platform::Rect{-250, 60, 180, 130});
    photo->setPhotoFileName(picturePath);
    for (const undo::PaintObjPtr& object : undo::PaintObjList{shape, line, text, block, photo}) {
        giveEveryEffect(*object);
        doc.Add(object, false);
    }
    const QImage before = render(doc);
    // The page shows its objects, not just the white canvas.
    long painted = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            painted += before.pixel(x, y) != qRgba(255, 255, 255, 255);
    EXPECT_GT(painted, 5000);
    const QString path = env.path(QStringLiteral("Page001.xpg"));
    ASSERT_TRUE(doc.onSaveDocument(path));
    const QByteArray xml = pageXml(path);
    ASSERT_FALSE(xml.isEmpty());

    QUBDocument reopened;
    ASSERT_TRUE(reopened.onOpenDocument(path));
    ASSERT_EQ(reopened.getObjects().size(), 5u);
    for (const undo::PaintObjPtr& object : reopened.getObjects())
        object->m_bValueChanged = true;
    const QImage after = render(reopened);
    ASSERT_EQ(after.size(), before.size());
    const jorv::test::ImageDifference d = jorv::test::imageDifference(after, before);
    EXPECT_TRUE(d.isSmall()) << d.mean << " " << d.share;

    const QString again = env.path(QStringLiteral("Again.xpg"));
    ASSERT_TRUE(reopened.onSaveDocument(again));
    EXPECT_EQ(pageXml(again), xml);
}

// Bands of rows that hold a pixel of the colour, top to bottom: one per line of text drawn in it.
int bandsOf(const QImage& page, QRgb colour)
{
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < page.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < page.width() && !ink; ++x)
            ink = page.pixel(x, y) == colour;
        bands += ink && !inBand;
        inBand = ink;
    }
    return bands;
}

TEST(DocumentRoundTrip, TextBlockLinesSurviveSavingAndReopening)
{
    Environment env;
    QUBDocument doc;
    ASSERT_TRUE(doc.onNewDocument());
    auto block = std::make_shared<CPaintMultiLineText>(platform::Rect{-280, -180, 560, 360});
    const QString typed = QStringLiteral("Day one at the harbour\nDay two\nDay three");
    block->setTextString(typed);
    block->setFontSize(8.0f);
    block->setTextColor(platform::Color(0, 0, 1, 1));
    doc.Add(block, false);
    const QImage before = render(doc);
    const QRgb blue = qRgba(0, 0, 255, 255);
    EXPECT_EQ(bandsOf(before, blue), 3);

    const QString path = env.path(QStringLiteral("Page001.xpg"));
    ASSERT_TRUE(doc.onSaveDocument(path));
    QUBDocument reopened;
    ASSERT_TRUE(reopened.onOpenDocument(path));
    ASSERT_EQ(reopened.getObjects().size(), 1u);
    const auto* read = dynamic_cast<const CPaintMultiLineText*>(
        reopened.getObjects().front().get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getTextString(), typed);
    const QImage after = render(reopened);
    EXPECT_EQ(bandsOf(after, blue), 3);
    EXPECT_EQ(after, before);
}

} // namespace
