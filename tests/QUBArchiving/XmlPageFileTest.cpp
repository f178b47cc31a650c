// The page and template file: document, canvas, object list, trailer, failures and the golden file.
#include "QUBArchiving/IPageArchiveDocument.h"
#include "QUBArchiving/QUBArchiver.h"
#include "QUBArchiving/QUBUnarchiver.h"
#include "TestFiles.h"

#include "XmlTestSupport.h"
#include "fakes/QUBArchivingFakes.h"

#include "../support/TestEnvironment.h"
#include "fakes/EffectsFakes.h"

#include "effects/AppServices.h"

#include "pageobjects/CCanvasData.h"
#include "pageobjects/CColorData.h"
#include "pageobjects/CGradientFillPattern.h"
#include "pageobjects/CPaintLine.h"
#include "pageobjects/CPaintMultiLineText.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"
#include "pageobjects/CPaintText.h"
#include "pageobjects/CSolidFillPattern.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace jorv::test::xmltest;
using jorv::test::FakeAlbum;
using jorv::test::FakeController;
using jorv::test::FakePageArchiveDocument;
using platform::Color;
using platform::Rect;

std::string readText(const QString& path)
{
    // The conversion goes by length, so zero bytes do not end the text and file contents can be
    // compared byte for byte.
    return jorv::test::readAll(path).toStdString();
}

void writeText(const QString& path, const std::string& bytes)
{
    // Zero bytes are kept here too, which the test with a trailer after the page relies on.
    jorv::test::writeAll(path, QByteArray::fromStdString(bytes));
}

// Each test writes its pages into a temporary folder of its own and reads them back into fake
// documents. The controller is installed because reading and writing ask it for such things as the
// template mode and the album.
class XmlPageFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppServices::install(controller);
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { AppServices::install(nullptr); }

    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // A page with one object of every kind the file holds and every effect on the shape.
    static void fillPage(FakePageArchiveDocument& doc)
    {
        doc.paper = Color(1, 1, 0.9f, 1);
        doc.canvas->setDPI(300);
        doc.canvas->setWidth(2400);
        doc.canvas->setHeight(1800);
        doc.canvas->setDescription(QStringLiteral("Sommer – Seite 1"));
        doc.canvas->setAlbumCode(QStringLiteral("A-12"));
        doc.canvas->setShapeObjRight(std::make_unique<CPaintShape>(Rect(0, 0, 1200, 1800), true));
        // As reading does: the outline goes to the background read before it.
        doc.canvas->setCanvasOutlineWidth(2);
        doc.canvas->setCanvasOutlineColor(Color(0, 0, 0.5f, 1));

        auto shape = std::make_unique<CPaintShape>(Rect(10, 10, 200, 100), false);
        shape->setFillPattern(std::make_unique<CGradientFillPattern>());
        // Stores one effect in both places that hold it, the typed setter and the key. The record
        // is a shared pointer, so both refer to the same object. The lambda uses the shape by
        // reference and may only be called until the shape is moved into the list.
        auto add = [&shape](int key, auto record, auto setter) {
            ((*shape).*setter)(record);
            shape->enterObjectProperty(key, record);
        };
        add(EffectKey::Shadow, std::make_shared<CShadowData>(), &CPaintObj::setShadowData);
        add(EffectKey::Rotation, std::make_shared<CRotationData>(), &CPaintObj::setRotationData);
        add(EffectKey::ColorBalance, std::make_shared<CColorData>(), &CPaintObj::setColorData);
        add(EffectKey::SkewPerspective, std::make_shared<CSkewPerspective>(),
            &CPaintObj::setSkewPerspective);
        add(EffectKey::Frame, std::make_shared<CPaintFrameData>(), &CPaintObj::setPaintFrameData);
        add(EffectKey::Glow, std::make_shared<CGlowData>(), &CPaintObj::setGlowData);
        add(EffectKey::CenterOutline, std::make_shared<COutLineData>(1),
            &CPaintObj::setCenterOutLineData);
        add(EffectKey::InnerOutline, std::make_shared<COutLineData>(2),
            &CPaintObj::setInnerOutLineData);
        add(EffectKey::BlurSharp, std::make_shared<CBlurSharpData>(), &CPaintObj::setBlurSharpData);
        doc.objects.push_back(std::move(shape));

        // The picture is nowhere, so the file holds no date that would change with the checkout.
        auto photo = std::make_unique<CPaintPhoto>(Rect(400, 300, 600, 400));
        photo->setPhotoFileName(QStringLiteral("/nowhere/Fotos/Strand – 1.jpg"));
        photo->m_structImgInfo = {{3000, 2000}, 300.0f, 300.0f, 24};
        photo->setShapeRect(Rect(0, 0, 3000, 2000));
        photo->m_iRotateAngelB4Crop = 90;
        // The base rectangle before cropping is 400 by 600, the photo's 600 by 400 with its sides
        // exchanged, which goes with the quarter turn of 90 set above.
        photo->m_rcBaseRectB4Crop = Rect(400, 300, 400, 600);
        photo->m_rcBackupBaseRect = Rect(400, 300, 600, 400);
        doc.objects.push_back(std::move(photo));

        auto line = std::make_unique<CPaintLine>();
        line->setPosition(Rect(0, 50, 300, 0));
        line->setFillPattern(std::make_unique<CSolidFillPattern>());
        doc.objects.push_back(std::move(line));

        auto text = std::make_unique<CPaintText>();
        // The string must not be empty, since a text object without text does not survive a save
        // and the callers count five objects. The umlauts also put characters outside ASCII into
        // the file.
        text->setTextString(QStringLiteral("Grüße"));
        text->setFillPattern(std::make_unique<CSolidFillPattern>());
        doc.objects.push_back(std::move(text));

        auto block = std::make_unique<CPaintMultiLineText>();
        // The double blank, the line break and the trailing blank are what an XML parser loses
        // when it condenses white space. If that happened, the second save in the round trip would
        // differ.
        block->setTextString(QStringLiteral("two  blanks\n and a line break "));
        doc.objects.push_back(std::move(block));
    }

    std::shared_ptr<FakeController> controller = std::make_shared<FakeController>();
    QTemporaryDir dir;
};

// Two separate checks: the written bytes must equal the stored golden file, and a page read back
// must be written with the same bytes again. Any change to element order, number format or
// starting values shows up in the first one.
TEST_F(XmlPageFile, GoldenPageIsByteIdenticalAndRoundTrips)
{
    FakePageArchiveDocument doc;
    fillPage(doc);
    const QString first = path("page.xpg");
    ASSERT_TRUE(QUBArchiver().archivePage(first, &doc));
    const std::string bytes = readText(first);
    const QString golden = jorv::test::testDataPath(QStringLiteral("QUBArchiving/page.xpg"));
    EXPECT_EQ(bytes, readText(golden)) << "written: " << first.toStdString();

    // A new page document's canvas has the album's page size before the file is read.
    FakePageArchiveDocument back;
    back.canvas->setDPI(300);
    back.canvas->setWidth(2400);
    back.canvas->setHeight(1800);
    // The reader takes a UTF-8 C string. The temporary byte array behind it lives until the call
    // has returned, so the pointer must not be kept beyond this statement.
    ASSERT_TRUE(QUBUnarchiver().unarchivePage(first.toUtf8().constData(), &back));
    EXPECT_EQ(back.objects.size(), 5u);
    EXPECT_EQ(back.paper, doc.paper);
    EXPECT_EQ(back.canvas->getDescription(), doc.canvas->getDescription());
    ASSERT_TRUE(back.canvas->getShapeObjRight());
    EXPECT_TRUE(back.canvas->getShapeObjRight()->isForCanvas());
    // Objects come back in the order they were added, so the photo that fillPage adds second is at
    // index 1.
    const auto* photo = dynamic_cast<CPaintPhoto*>(back.objects[1].get());
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->getPhotoFileName(), QStringLiteral("/nowhere/Fotos/Strand – 1.jpg"));
    const QString second = path("again.xpg");
    ASSERT_TRUE(QUBArchiver().archivePage(second, &back));
    // The comparison is with the first save and not with the golden file, so the round trip is
    // judged even when the golden file no longer matches.
    EXPECT_EQ(readText(second), bytes);
}

TEST_F(XmlPageFile, HeaderAndEmptyObjectList)
{
    FakePageArchiveDocument doc;
    // Without a canvas the page is still saved; the CanvasData element is simply missing.
    doc.canvas.reset();
    ASSERT_TRUE(QUBArchiver().archivePage(path("p.xpg"), &doc));
    const std::string text = readText(path("p.xpg"));
    EXPECT_EQ(
        text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<PageOrTemplate xmlns:xsi=", 0),
        0u)
        << text;
    EXPECT_NE(text.find("QUBMac_PageOrTemplate.xsd\">"), std::string::npos);
    EXPECT_NE(text.find("<Objects />"), std::string::npos);
    EXPECT_EQ(text.find("CanvasData"), std::string::npos);

    // An empty list and no list are different things: the first is written as an empty Objects
    // element, the second leaves the element out.
    doc.hasObjectList = false;
    ASSERT_TRUE(QUBArchiver().archivePage(path("p.xpg"), &doc));
    EXPECT_EQ(readText(path("p.xpg")).find("Objects"), std::string::npos);
}

// Both objects have no text, yet only the block comes back. Code that matches objects to their
// places in the file must not count on every object in the list being saved.
TEST_F(XmlPageFile, EmptyTextIsLeftOutButEmptyTextBlockIsWritten)
{
    FakePageArchiveDocument doc;
    doc.objects.push_back(std::make_unique<CPaintText>());
    doc.objects.push_back(std::make_unique<CPaintMultiLineText>());
    ASSERT_TRUE(QUBArchiver().archivePage(path("p.xpg"), &doc));
    FakePageArchiveDocument back;
    ASSERT_TRUE(QUBUnarchiver().unarchivePage(path("p.xpg").toUtf8().constData(), &back));
    ASSERT_EQ(back.objects.size(), 1u);
    EXPECT_TRUE(dynamic_cast<CPaintMultiLineText*>(back.objects[0].get()));
}

// The root's name is not checked, so a page under Other is read too. Upper and lower case make no
// difference to object names. An unknown element is passed over with everything inside it, so the
// PaintLine in Unknown adds nothing.
TEST_F(XmlPageFile, ObjectNamesInAnyCaseAndUnknownElementsSkipped)
{
    writeText(path("p.xpg"),
              "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Other><Document><Objects>"
              "<paintline/><Unknown><PaintLine/></Unknown><PAINTTEXTBLOCK/><PaintShape/>"
              "</Objects></Document></Other>");
    FakePageArchiveDocument doc;
    doc.objects.push_back(std::make_unique<CPaintLine>()); // reading appends behind
    ASSERT_TRUE(QUBUnarchiver().unarchivePage(path("p.xpg").toUtf8().constData(), &doc));
    // One line was there before and three elements are recognised, which makes four. The objects
    // read therefore start at index 1.
    ASSERT_EQ(doc.objects.size(), 4u);
    EXPECT_TRUE(dynamic_cast<CPaintLine*>(doc.objects[1].get()));
    EXPECT_TRUE(dynamic_cast<CPaintMultiLineText*>(doc.objects[2].get()));
    const auto* shape = dynamic_cast<CPaintShape*>(doc.objects[3].get());
    ASSERT_TRUE(shape);
    EXPECT_FALSE(shape->isForCanvas());
}

// The reader has to step from element to element and not only between neighbours of the same name.
// Otherwise Caption would end the list, or the second photo, spelled in lower case, would be lost.
TEST_F(XmlPageFile, UnknownElementBetweenTwoPhotosIsSkipped)
{
    writeText(path("p.xpg"),
              "<?xml version=\"1.0\" encoding=\"utf-8\" ?><PageOrTemplate><Document><Objects>"
              "<PaintPhoto><FileName>/a.jpg</FileName></PaintPhoto><Caption>x</Caption>"
              "<paintphoto><FileName>/b.jpg</FileName></paintphoto></Objects></Document></"
              "PageOrTemplate>");
    FakePageArchiveDocument doc;
    ASSERT_TRUE(QUBUnarchiver().unarchivePage(path("p.xpg").toUtf8().constData(), &doc));
    ASSERT_EQ(doc.objects.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto* photo = dynamic_cast<CPaintPhoto*>(doc.objects[i].get());
        ASSERT_TRUE(photo) << i;
        EXPECT_EQ(photo->getPhotoFileName(),
                  i == 0 ? QStringLiteral("/a.jpg") : QStringLiteral("/b.jpg"));
    }
}

TEST_F(XmlPageFile, TrailerAfterThePageIsNoError)
{
    FakePageArchiveDocument doc;
    fillPage(doc);
    ASSERT_TRUE(QUBArchiver().archivePage(path("p.xpg"), &doc));
    std::string bytes = readText(path("p.xpg"));
    // The first string needs its explicit length of 4, because a plain C string would end at the
    // first zero byte. Its first byte is 0x28, which is 40, as many as the 0xff bytes that follow.
    // None of this is XML, and the page before it must still be read in full.
    bytes += std::string("\x28\0\0\0", 4) + std::string(40, '\xff');
    writeText(path("p.xpg"), bytes);
    FakePageArchiveDocument back;
    EXPECT_TRUE(QUBUnarchiver().unarchivePage(path("p.xpg").toUtf8().constData(), &back));
    EXPECT_EQ(back.objects.size(), 5u);
}

// Reading either succeeds as a whole or changes nothing. The five names stand for a page cut in
// half, a root without Document, bytes that are no XML, a file that does not exist and a pipe.
TEST_F(XmlPageFile, FailuresLeaveTheDocumentUntouched)
{
    FakePageArchiveDocument doc;
    fillPage(doc);
    ASSERT_TRUE(QUBArchiver().archivePage(path("good.xpg"), &doc));
    const std::string good = readText(path("good.xpg"));
    writeText(path("truncated.xpg"), good.substr(0, good.size() / 2));
    writeText(path("nodoc.xpg"),
              "<?xml version=\"1.0\" ?><PageOrTemplate><Other/></PageOrTemplate>");
    writeText(path("garbage.xpg"), "\x01\x02<<>>&&");
    // Opening a pipe for reading normally waits until someone opens it for writing, and nobody
    // does here. The reader has to turn it down without waiting, or the test would hang.
    ASSERT_EQ(::mkfifo(path("fifo.xpg").toUtf8().constData(), 0600), 0);
    for (const char* name :
         {"truncated.xpg", "nodoc.xpg", "garbage.xpg", "missing.xpg", "fifo.xpg"}) {
        FakePageArchiveDocument target;
        // 99 is a marker: a reader that sets the version before it knows that the file is good
        // would overwrite it.
        target.version = 99;
        EXPECT_FALSE(QUBUnarchiver().unarchivePage(path(name).toUtf8().constData(), &target))
            << name;
        EXPECT_EQ(target.version, 99) << name;
        EXPECT_TRUE(target.objects.empty()) << name;
    }
    // The file is good this time, so the failure comes from the missing document alone.
    EXPECT_FALSE(QUBUnarchiver().unarchivePage(path("good.xpg").toUtf8().constData(), nullptr));
}

// Root passes every permission check, so the save into a read-only folder runs as an ordinary
// user in a child; the child works in the folder by relative paths.
TEST_F(XmlPageFile, FailedWriteKeepsThePreviousFile)
{
    FakePageArchiveDocument doc;
    ASSERT_TRUE(QUBArchiver().archivePage(path("p.xpg"), &doc));
    const std::string before = readText(path("p.xpg"));
    // The user may write the file itself: only the folder stands in the way.
    ASSERT_EQ(::chmod(path("p.xpg").toUtf8().constData(), 0666), 0);
    // The document now differs from the one saved, so a save that got through would change the
    // file's bytes.
    fillPage(doc);
    // Mode 0555 allows entering and listing the folder but not creating, renaming or removing
    // files in it.
    ASSERT_EQ(::chmod(dir.path().toUtf8().constData(), 0555), 0);
    // The child reports through its exit value: 1 means the folder would not have stopped this
    // user, so the test would prove nothing, 2 means the save succeeded although it should not,
    // and 0 is the expected failure.
    const int result = jorv::test::runAsOrdinaryUser(dir.path(), [&doc] {
        if (::access(".", W_OK) == 0)
            return 1; // the folder would not stop this user
        return QUBArchiver().archivePage(QStringLiteral("p.xpg"), &doc) ? 2 : 0;
    });
    ::chmod(dir.path().toUtf8().constData(), 0700);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readText(path("p.xpg")), before);
    // Only p.xpg may be left. Hidden files are counted too, so that a leftover helper file with a
    // leading dot is noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // The same user saves where the folder lets it.
    ASSERT_EQ(::chmod(dir.path().toUtf8().constData(), 0777), 0);
    // The counterpart to the failure above: with the same user, document and relative path, only
    // the folder's mode has changed. This shows that the first save failed because of the folder
    // and nothing else.
    const int allowed = jorv::test::runAsOrdinaryUser(dir.path(), [&doc] {
        return QUBArchiver().archivePage(QStringLiteral("p.xpg"), &doc) ? 0 : 1;
    });
    ::chmod(dir.path().toUtf8().constData(), 0700);
    EXPECT_EQ(allowed, 0);
    EXPECT_NE(readText(path("p.xpg")), before);

    // A missing folder is not created; the save fails, as it does for a null document.
    EXPECT_FALSE(QUBArchiver().archivePage(path("missing-folder/p.xpg"), &doc));
    EXPECT_FALSE(QUBArchiver().archivePage(path("p.xpg"), nullptr));
}

// One file with outline width 3 is read twice while the same album with width 9 is installed.
// Outside template mode the file's value counts; in template mode the album's width and colour
// replace it.
TEST_F(XmlPageFile, TemplateModeTakesTheAlbumOutline)
{
    FakePageArchiveDocument doc;
    doc.canvas->setCanvasOutlineWidth(3);
    doc.canvas->setCanvasOutlineColor(Color(1, 0, 0, 1));
    ASSERT_TRUE(QUBArchiver().archivePage(path("p.xpg"), &doc));

    FakeAlbum album;
    album.outlineWidth = 9;
    // The controller only borrows the album, which is a local variable here, so it must not be
    // used through the controller once the test body has ended.
    controller->album = &album;
    FakePageArchiveDocument plain;
    ASSERT_TRUE(QUBUnarchiver().unarchivePage(path("p.xpg").toUtf8().constData(), &plain));
    EXPECT_EQ(plain.canvas->getCanvasOutlineWidth(), 3);

    controller->templateMode = true;
    FakePageArchiveDocument templ;
    ASSERT_TRUE(QUBUnarchiver().unarchivePage(path("p.xpg").toUtf8().constData(), &templ));
    EXPECT_EQ(templ.canvas->getCanvasOutlineWidth(), 9);
    EXPECT_EQ(templ.canvas->getCanvasOutlineColor(), album.getAlbumOutlineColor());
}

} // namespace
