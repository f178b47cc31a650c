// The photo element: its children and their order, template placeholders, the picture locator
// and the crop fitted anew when a template's photo frame is read.
#include "QUBArchiving/QUBArchiver.h"
#include "QUBArchiving/QUBUnarchiver.h"

#include "XmlTestSupport.h"

#include "fakes/EffectsFakes.h"

#include "effects/AppServices.h"
#include "effects/records/CRotationData.h"
#include "effects/services/CCommonInterface.h"

#include "pageobjects/CPaintPhoto.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <utime.h>

namespace {

using namespace jorv::test::xmltest;
using jorv::test::FakeController;
using platform::Rect;

// Checks how a photo becomes a PaintPhoto element and an object again. A fake controller,
// installed as the application's services for each test, holds the template mode, the folder of
// the programs and the answers to searches for pictures, and it records those searches. The usual
// path is photoAt, then written, which goes through saved text, then getPhotoObjectFromElem.
// Template mode matters on writing and again on reading, so it has to be set before each of the
// two steps. In that mode the reader computes a photo's crop from the picture file, which is why
// some tests create real pictures.
class XmlPhoto : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppServices::install(controller);
        ASSERT_TRUE(dir.isValid());
        controller->applicationPath = dir.filePath(QStringLiteral("programs"));
    }
    // The services are global, so the fake has to be taken out before the next test. GoogleTest
    // calls this even when SetUp has failed.
    void TearDown() override { AppServices::install(nullptr); }

    // A picture of that many pixels stored with that resolution.
    QString makePicture(const char* name, int width, int height, int dpi = 72)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        // PNG stores dots per metre as whole numbers, hence the rounding: 72 / 0.0254 is 2834.6
        // and becomes 2835, and 144 dpi becomes 5669.
        const int dotsPerMeter = int(dpi / 0.0254 + 0.5);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        const QString path = dir.filePath(QString::fromLatin1(name));
        // EXPECT rather than ASSERT, because ASSERT returns without a value and works only in void
        // functions.
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    // The element as the writer fills it.
    static Parsed written(CPaintPhoto& photo)
    {
        TiXmlElement elem("PaintPhoto");
        QUBArchiver().addPhoto(&elem, &photo);
        // Going through text instead of handing out elem itself shows the reader what a file would
        // hold, rounding of numbers included.
        return parseRoot(saved(elem));
    }

    // The file need not exist; several tests pass names of missing pictures on purpose.
    static std::unique_ptr<CPaintPhoto> photoAt(const Rect& position, int kind, const QString& file)
    {
        auto photo = std::make_unique<CPaintPhoto>(position);
        photo->m_nPaintImg = kind;
        photo->setPhotoFileName(file);
        return photo;
    }

    std::shared_ptr<FakeController> controller = std::make_shared<FakeController>();
    QTemporaryDir dir;
};

TEST_F(XmlPhoto, ChildrenInTheirOrderAndBackAgain)
{
    const QString picture = makePicture("beach.png", 40, 30);
    const std::time_t stamp = 1'500'000'000;
    const utimbuf times{stamp, stamp};
    // The writer takes ModifiedTime from the picture file, so the file gets a fixed time:
    // 1500000000 seconds after the epoch is 2017-07-14 02:40:00 UTC.
    ASSERT_EQ(::utime(picture.toUtf8().constData(), &times), 0);
    auto photo = photoAt(Rect(10, 20, 300, 200), CPaintPhoto::kPhoto, picture);
    photo->m_bIsClipArt = true;
    photo->m_bSetAsBG = true;
    // The order here is size, horizontal and vertical resolution, depth, whereas the element
    // starts with Depth. 72.126 has a third decimal to show the rounding to two.
    photo->m_structImgInfo = {{4000, 3000}, 300.0f, 72.126f, 24};
    photo->m_iShape = 3;
    photo->setShapeRect(Rect(5, 6, 700, 500));
    photo->m_iRotateAngelB4Crop = 90;
    photo->m_rcBaseRectB4Crop = Rect(1, 2, 3, 4);
    photo->m_rcBackupBaseRect = Rect(5, 6, 7, 8);

    const Parsed read = written(*photo);
    const TiXmlElement* root = read.root();
    EXPECT_EQ(
        childNames(root),
        (std::vector<std::string>{"BaseObj", "FileName", "PaintImgType", "IsClipArt", "SetAsBG",
                                  "ModifiedTime", "ImgInfo", "Shape", "ShapeRect",
                                  "RotateAngleBeforeCrop", "BaseRectB4Crop", "BackUpBaseRect"}));
    EXPECT_EQ(textOf(root->FirstChildElement("FileName")), picture.toStdString());
    EXPECT_EQ(textOf(root->FirstChildElement("ModifiedTime")), "2017-07-14 02:40:00 +0000");
    EXPECT_EQ(photo->getPhotoModifiedDate().toSecsSinceEpoch(), stamp);
    const TiXmlElement* info = root->FirstChildElement("ImgInfo");
    EXPECT_EQ(childNames(info), (std::vector<std::string>{"Depth", "Size", "HDPI", "VDPI"}));
    EXPECT_EQ(textOf(info->FirstChildElement("HDPI")), "300.00");
    EXPECT_EQ(textOf(info->FirstChildElement("VDPI")), "72.13");
    EXPECT_EQ(textOf(root->FirstChildElement("RotateAngleBeforeCrop")), "90");

    const auto back = QUBUnarchiver::getPhotoObjectFromElem(root);
    EXPECT_EQ(back->getPhotoFileName(), picture);
    EXPECT_EQ(back->getPosition(), photo->getPosition());
    EXPECT_EQ(back->m_nPaintImg, CPaintPhoto::kPhoto);
    EXPECT_TRUE(back->m_bIsClipArt);
    EXPECT_TRUE(back->m_bSetAsBG);
    EXPECT_EQ(back->getPhotoModifiedDate(), photo->getPhotoModifiedDate());
    EXPECT_EQ(back->m_structImgInfo.m_nImageSize, (platform::Size{4000, 3000}));
    EXPECT_EQ(back->m_structImgInfo.m_ndepth, 24);
    // The resolution comes back as written, 72.13, and not as the 72.126 the photo started with.
    EXPECT_FLOAT_EQ(back->m_structImgInfo.nVDPI, 72.13f);
    EXPECT_EQ(back->m_iShape, 3);
    EXPECT_EQ(back->getShapeRect(), photo->getShapeRect());
    EXPECT_EQ(back->m_iRotateAngelB4Crop, 90);
    EXPECT_EQ(back->m_rcBaseRectB4Crop, photo->m_rcBaseRectB4Crop);
    EXPECT_EQ(back->m_rcBackupBaseRect, photo->m_rcBackupBaseRect);
    // The date in the file is the picture's; rewriting reads it again, so the bytes stay.
    EXPECT_EQ(saved(*written(*back).root()), saved(*root));

    // A link gives the date of the picture it points to.
    const QString link = dir.filePath(QStringLiteral("link.png"));
    // The link is created just now while its target is dated 2017, so the expected text can only
    // come from following the link.
    ASSERT_TRUE(QFile::link(picture, link));
    auto linked = photoAt(Rect(0, 0, 10, 10), CPaintPhoto::kPhoto, link);
    EXPECT_EQ(textOf(written(*linked).root()->FirstChildElement("ModifiedTime")),
              "2017-07-14 02:40:00 +0000");

    // A missing picture has no date: an empty element that reads back as none.
    auto gone = photoAt(Rect(0, 0, 10, 10), CPaintPhoto::kPhoto,
                        dir.filePath(QStringLiteral("gone.jpg")));
    const Parsed goneRead = written(*gone);
    EXPECT_EQ(textOf(goneRead.root()->FirstChildElement("ModifiedTime")), "<none>");
    EXPECT_FALSE(
        QUBUnarchiver::getPhotoObjectFromElem(goneRead.root())->getPhotoModifiedDate().isValid());
}

// In template mode a photo's own picture gives way to the placeholder for its orientation, with a
// square counting as landscape. Cliparts and title pictures keep theirs. Both rectangles are
// written as zeros for all kinds, and the angle of 90 survives for cliparts alone. The cases
// outside a template show the same fields written unchanged.
TEST_F(XmlPhoto, TemplateKeepsPlaceholdersNoRectanglesBeforeCropAndOnlyTheClipartsAngle)
{
    const QString own = dir.filePath(QStringLiteral("own.png"));
    // A template names what lies below the folder of the programs by its path below it.
    const QString shipped = controller->applicationPath + QStringLiteral("/Borders/Gold.png");
    // Only the bare file name of the placeholder goes into a template, without its folder.
    const QString landscape = QFileInfo(g_CommonInterface.Get_H_Dummy_Path()).fileName();
    const QString portrait = QFileInfo(g_CommonInterface.Get_V_Dummy_Path()).fileName();
    const struct {
        const char* what;
        bool templateMode;
        Rect position;
        int kind;
        QString picture;
        QString fileName;
        const char* angle;
    } cases[] = {
        {"landscape photo", true, Rect(0, 0, 300, 200), CPaintPhoto::kPhoto, own, landscape, "0"},
        {"square photo", true, Rect(0, 0, 200, 200), CPaintPhoto::kPhoto, own, landscape, "0"},
        {"portrait photo", true, Rect(0, 0, 200, 300), CPaintPhoto::kPhoto, own, portrait, "0"},
        {"clipart", true, Rect(0, 0, 200, 300), CPaintPhoto::kClipArt, own, own, "90"},
        {"shipped clipart", true, Rect(0, 0, 200, 300), CPaintPhoto::kClipArt, shipped,
         QStringLiteral("Borders/Gold.png"), "90"},
        {"title picture", true, Rect(0, 0, 200, 300), CPaintPhoto::kTitle, own, own, "0"},
        {"photo outside a template", false, Rect(0, 0, 300, 200), CPaintPhoto::kPhoto, own, own,
         "90"},
        {"clipart outside a template", false, Rect(0, 0, 300, 200), CPaintPhoto::kClipArt, own, own,
         "90"},
        {"shipped clipart outside a template", false, Rect(0, 0, 300, 200), CPaintPhoto::kClipArt,
         shipped, shipped, "90"},
    };
    // Six decimals for each of the four values, as the writer prints an empty rectangle. The
    // photos below have no zero in either rectangle, so finding this text proves that they were
    // replaced.
    const std::string zero
        = "<X>0.000000</X><Y>0.000000</Y><Width>0.000000</Width><Height>0.000000</Height>";
    for (const auto& c : cases) {
        // Must be set before written runs, since the writer decides by it what to put into the
        // element.
        controller->templateMode = c.templateMode;
        auto photo = photoAt(c.position, c.kind, c.picture);
        photo->m_iRotateAngelB4Crop = 90;
        photo->m_rcBaseRectB4Crop = Rect(1, 2, 3, 4);
        photo->m_rcBackupBaseRect = Rect(5, 6, 7, 8);
        const Parsed read = written(*photo);
        EXPECT_EQ(textOf(read.root()->FirstChildElement("FileName")), c.fileName.toStdString())
            << c.what;
        EXPECT_EQ(textOf(read.root()->FirstChildElement("RotateAngleBeforeCrop")), c.angle)
            << c.what;
        for (const char* name : {"BaseRectB4Crop", "BackUpBaseRect"}) {
            const std::string rect = compact(*read.root()->FirstChildElement(name));
            EXPECT_EQ(rect.find(zero) != std::string::npos, c.templateMode)
                << c.what << ' ' << rect;
        }
        // the object keeps its picture
        EXPECT_EQ(photo->getPhotoFileName(), c.picture) << c.what;
    }
    // If both placeholders had the same name, the portrait case would prove nothing.
    EXPECT_NE(landscape, portrait);
}

TEST_F(XmlPhoto, PicturesAreLocatedAndMissingPhotosGetThePlaceholderOfTheirShape)
{
    // An empty answer from the search sends photos to the placeholder and leaves cliparts and
    // title pictures without a file name.
    controller->search = [](const QString&) { return QString(); }; // the user gave up
    const QString programs = controller->applicationPath;
    const struct {
        const char* what;
        Rect position;
        int kind;
        unsigned flag;
        QString expected;
    } cases[] = {
        {"landscape photo", Rect(0, 0, 300, 200), CPaintPhoto::kPhoto, 2, programs + "/H.jpg"},
        {"square photo", Rect(0, 0, 200, 200), CPaintPhoto::kPhoto, 2, programs + "/H.jpg"},
        {"portrait photo", Rect(0, 0, 200, 300), CPaintPhoto::kPhoto, 2, programs + "/V.jpg"},
        {"clipart", Rect(0, 0, 300, 200), CPaintPhoto::kClipArt, 3, QString()},
        {"title picture", Rect(0, 0, 300, 200), CPaintPhoto::kTitle, 3, QString()},
    };
    for (const auto& c : cases) {
        auto photo = photoAt(c.position, c.kind, QStringLiteral("/nowhere/pic.jpg"));
        const Parsed read = written(*photo);
        // Starts the record afresh for each case, so that exactly one search per photo can be
        // demanded below.
        controller->browseCalls.clear();
        const auto back = QUBUnarchiver::getPhotoObjectFromElem(read.root());
        EXPECT_EQ(back->getPhotoFileName(), c.expected) << c.what;
        // ASSERT, because front() on an empty list is undefined.
        ASSERT_EQ(controller->browseCalls.size(), 1u) << c.what;
        const auto& call = controller->browseCalls.front();
        EXPECT_EQ(call.path, QStringLiteral("/nowhere/pic.jpg")) << c.what;
        // Photos search with flag 2, cliparts and title pictures with flag 3.
        EXPECT_EQ(call.flag, c.flag) << c.what;
        EXPECT_EQ(call.name, QStringLiteral("Qubalo")) << c.what;
        EXPECT_TRUE(call.loading) << c.what;
    }

    // What the locator finds is used; no file name asks nothing.
    controller->search = [this](const QString&) {
        return dir.filePath(QStringLiteral("found.jpg"));
    };
    const auto found = parseRoot("<PaintPhoto><FileName>/nowhere/a.jpg</FileName></PaintPhoto>");
    EXPECT_EQ(QUBUnarchiver::getPhotoObjectFromElem(found.root())->getPhotoFileName(),
              dir.filePath(QStringLiteral("found.jpg")));
    controller->browseCalls.clear();
    // An empty name is not a missing picture, so there is neither a search nor a placeholder. The
    // ShapeRect with nothing but X shows that absent parts read as 0.
    const auto empty = parseRoot(
        "<PaintPhoto><FileName></FileName><ShapeRect><X>3</X></ShapeRect></PaintPhoto>");
    const auto back = QUBUnarchiver::getPhotoObjectFromElem(empty.root());
    EXPECT_TRUE(controller->browseCalls.empty());
    EXPECT_TRUE(back->getPhotoFileName().isEmpty());
    EXPECT_EQ(back->getShapeRect(), Rect(3, 0, 0, 0));
}

// The crop is the largest part of the picture, centred, with the proportions of the base
// rectangle. For 400 x 200 pixels and a base of 300 x 100 the full width of 400 allows a height of
// 400 / 3, cut to 133, and (200 - 133) / 2 = 33.5 is left above and below.
TEST_F(XmlPhoto, TemplatePhotoFramesShowTheLargestCentredPartOfTheirPicture)
{
    const QString wide = makePicture("wide.png", 400, 200);
    // Has the same pixels at twice the resolution. The expected crop is the same, as it is
    // measured in pixels.
    const QString fine = makePicture("fine.png", 400, 200, 144);
    const QString pipe = dir.filePath(QStringLiteral("pipe.png"));
    // Opening a pipe for reading blocks until someone writes to it, so a reader that opened this
    // one would hang the test. It has to see that this is no regular file first.
    ASSERT_EQ(::mkfifo(pipe.toUtf8().constData(), 0600), 0);
    struct Case {
        const char* what;
        QString picture;
        int kind;
        int rotation; // 0: no rotation record
        Rect expected;
    };
    const Case cases[] = {
        // The base rectangle is three times as wide as high.
        {"photo", wide, CPaintPhoto::kPhoto, 0, Rect(0, 33.5, 400, 133)},
        {"picture of another resolution", fine, CPaintPhoto::kPhoto, 0, Rect(0, 33.5, 400, 133)},
        // A rotated frame takes the proportions of its base rectangle too.
        {"rotated photo", wide, CPaintPhoto::kPhoto, 30, Rect(0, 33.5, 400, 133)},
        {"missing picture", dir.filePath(QStringLiteral("gone.png")), CPaintPhoto::kPhoto, 0,
         Rect()},
        {"pipe, never opened", pipe, CPaintPhoto::kPhoto, 0, Rect()},
        {"clipart keeps its crop", wide, CPaintPhoto::kClipArt, 0, Rect(7, 8, 9, 10)},
    };
    for (const Case& c : cases) {
        // Off while writing: in template mode the element would get a placeholder name instead of
        // the picture that the reader is to fit.
        controller->templateMode = false;
        auto photo = photoAt(Rect(0, 0, 100, 100), c.kind, c.picture);
        // Differs from the square position on purpose. A fit to the position would give a centred
        // square of 200 x 200.
        photo->setBaseRect(Rect(0, 0, 300, 100));
        photo->setShapeRect(Rect(7, 8, 9, 10));
        photo->m_iShape = 4;
        photo->m_bDragOnPhoto = true;
        photo->m_rcBackupBaseRect = Rect(5, 6, 7, 8);
        photo->m_iRotateAngelB4Crop = 90;
        if (c.rotation) {
            auto rotation = std::make_shared<CRotationData>();
            // The base rectangle stays 300 x 100 under the rotation of 30, so the expected crop
            // equals that of the unrotated photo.
            rotation->setProperty(EffectProperty::RotationAngle, c.rotation);
            photo->setRotationData(rotation);
            photo->enterObjectProperty(EffectKey::Rotation, rotation);
        }
        Parsed read = written(*photo);
        // Without the rectangles after it, the fit's own values show.
        TiXmlElement* root = const_cast<TiXmlElement*>(read.root());
        root->RemoveChild(root->FirstChildElement("BackUpBaseRect"));
        root->RemoveChild(root->FirstChildElement("RotateAngleBeforeCrop"));

        // Switched on only now, as the fit takes place while the element is read in template mode.
        controller->templateMode = true;
        const auto back = QUBUnarchiver::getPhotoObjectFromElem(root);
        EXPECT_EQ(back->getShapeRect(), c.expected) << c.what;
        const bool fitted = c.kind == CPaintPhoto::kPhoto;
        // The fit resets the shape from 4 to 1 even where no crop could be computed; a clipart
        // keeps the 4 from the file.
        EXPECT_EQ(back->m_iShape, fitted ? 1 : 4) << c.what;
        EXPECT_EQ(back->m_rcBackupBaseRect, Rect()) << c.what;
        EXPECT_FALSE(back->m_bDragOnPhoto) << c.what;
        EXPECT_EQ(back->m_iRotateAngelB4Crop, 0) << c.what;
        if (fitted) {
            EXPECT_TRUE(back->m_bValueChanged) << c.what;
        }
        EXPECT_TRUE(back->m_bLock) << c.what;
    }
}

TEST_F(XmlPhoto, RectanglesAfterTheFitAreReadLast)
{
    const QString wide = makePicture("wide.png", 400, 200);
    // The text names no PaintImgType, and the fit happens all the same.
    const auto read = parseRoot(
        "<PaintPhoto><BaseObj><BaseRect><Width>100</Width><Height>100</Height>"
        "</BaseRect></BaseObj><FileName>"
        + wide.toStdString()
        + "</FileName>"
          "<ShapeRect/><RotateAngleBeforeCrop>180</RotateAngleBeforeCrop>"
          "<BackUpBaseRect><X>4</X></BackUpBaseRect></PaintPhoto>");
    controller->templateMode = true;
    const auto back = QUBUnarchiver::getPhotoObjectFromElem(read.root());
    // A square base takes a square of the full height from 400 x 200 pixels: 200 x 200, starting
    // at (400 - 200) / 2 = 100. The empty ShapeRect does not overwrite it.
    EXPECT_EQ(back->getShapeRect(), Rect(100, 0, 200, 200));
    // The fit alone leaves the angle at 0 and the backup rectangle empty, as the test before
    // shows. These values survive because their elements are read after it; an earlier read would
    // lose them.
    EXPECT_EQ(back->m_iRotateAngelB4Crop, 180);
    EXPECT_EQ(back->m_rcBackupBaseRect, Rect(4, 0, 0, 0));
}

} // namespace
