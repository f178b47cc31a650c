// What the page window shows is what every picture made of the page holds. In the real designer,
// pages with each kind of object and each edit a user makes are drawn by the page window, written
// as a JRV and as a JPEG page file by the export run, printed to a PDF file and mailed as a JPEG
// picture to a stand-in mail program; every picture is compared with the page window's.
#include "TestEnvironment.h"

#include "../../app/ui/PanelDriving.h"
#include "../../app/ui/RealPagesFixture.h"
#include "ImageDifference.h"
#include "MailRoadSteps.h"
#include "OutsideTools.h"
#include "ScenePhoto.h"
#include "fakes/AppFakes.h"
#include "fakes/EmailDialogFakes.h"

#include "app/windows/QUBToolbarController.h"
#include "export/QUBMacDlgEmailController.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CFillPattern.h"
#include "pageobjects/CPaintMultiLineText.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintText.h"
#include "pageview/paint/QUBPagePrint.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "PictureLib/ownformats/OwnFormatKeys.h"
#include "effects/services/CExportDetails.h"
#include "effects/services/IFillPattern.h"
#include "platform/Alert.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>
#include <tuple>

using jorv::test::designerui::RealPagesFixture;
using jorv::test::designerui::whenShown;
using jorv::test::mailroad::click;
using jorv::test::mailroad::noFurtherMail;
using platform::Alert;
using platform::AlertTestHook;
using platform::Point;
using platform::Rect;
namespace P = EffectProperty;

namespace {

// How far a picture of the page may lie from the page window's. Both are compared on cells of
// 8 x 8 page pixels (each picture averaged over the cells): the mean difference of the samples at
// most 3 levels, and no cell's sample off by more than 64 levels. The page files, the print and
// the mail are JPEG pictures, whose artefacts at sharp coloured edges (glyphs, masks) leave cells
// up to some 50 levels apart; an object or a part of a photo moved by 4 page pixels (1/75 inch at
// 300 DPI) moves its edges by half a cell, some 100 levels at a usual contrast, and a part of a
// photo moved or cut, or an object left out, differs by far more.
constexpr int kCellPixels = 8;
constexpr double kMeanLevels = 3.0;
constexpr int kMostLevels = 64;

// The books the pages lie in.
enum class Book {
    Single,  // a single page of 600 x 400 pixels at 300 DPI
    Spread,  // the spread of pages 2 and 3 of a book of spreads at 100 DPI
    LayFlat, // the first spread of a lay-flat book at 300 DPI
    Cover,   // the cover of the book of spreads
};

// A landscape photo of a scene with a post at its left (ScenePhoto.h), written at the path.
QString writeScenePhoto(const QString& path, int w, int h)
{
    jorv::test::scenePhoto(w, h, true).save(path);
    return path;
}

// A clip art: a purple star on transparency.
QString writeStarClipArt(const QString& path)
{
    QImage image(160, 160, QImage::Format_RGBA8888);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(130, 40, 160));
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? 75.0 : 32.0;
        const double a = M_PI / 2 + i * M_PI / 5;
        star << QPointF(80 + r * std::cos(a), 80 - r * std::sin(a));
    }
    painter.drawPolygon(star);
    painter.end();
    image.save(path);
    return path;
}

// A picture brought to the size, opaque.
QImage pageAtSize(const QImage& image, const QSize& size)
{
    return image.convertToFormat(QImage::Format_RGB888)
        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

class PageOutputsTest : public QObject {
    Q_OBJECT

public:
    // One row of the table: the book and what is done on the page.
    struct Row {
        const char* name;
        Book book;
        std::function<void(PageOutputsTest&)> make;
    };

private:
    std::unique_ptr<RealPagesFixture> m_designer;
    jorv::test::TempDir m_files;
    QString m_landscape;
    QString m_clipArt;
    int m_albums = 0;
    int m_pageIndex = 0;

    // The rows: each makes its page on the open book's page.
    static const std::vector<Row>& rows();

    QUBController& controller() { return m_designer->controller(); }
    QUBDrawView& view() { return *m_designer->pageView(); }
    QUBDocument& page() { return *view().qubDocument(); }
    QString shipped(const QString& relative) const
    {
        return m_designer->programs() + QLatin1Char('/') + relative;
    }
    QPoint widgetPoint(const Point& point) { return m_designer->widgetPoint(point); }

    // ---- The books ----

    // Closes the open album and opens a new one of the book's kind, at the page of the row; the
    // page is emptied of the objects the maker put on it.
    void openBook(Book book)
    {
        const QString folder = m_files.filePath(QStringLiteral("album%1").arg(++m_albums));
        QString album;
        m_pageIndex = 0;
        switch (book) {
        case Book::Single: album = jorv::test::albummaker::makeAlbum(folder, 1); break;
        case Book::Spread:
            album = jorv::test::albummaker::makeSpreadBook(folder, 6);
            m_pageIndex = 2;
            break;
        case Book::Cover: album = jorv::test::albummaker::makeSpreadBook(folder, 6); break;
        case Book::LayFlat:
            album = jorv::test::albummaker::makeLayFlatBook(folder, 4, {}, {});
            break;
        }
        QVERIFY(!album.isEmpty());
        if (m_designer->pageView()) {
            AlertTestHook alerts(Alert::DefaultReturn);
            QVERIFY(m_designer->trigger(QStringLiteral("closeAlbum:")));
        }
        QVERIFY(m_designer->openAlbum(album));
        if (m_pageIndex != 0) {
            controller().openPage(m_pageIndex);
            QTRY_VERIFY(m_designer->pageView()
                        && controller().album()->getIndex(&page()) == m_pageIndex);
        }
        QVERIFY(QTest::qWaitForWindowExposed(view().window()));
        const undo::PaintObjList objects = page().getObjects();
        for (const undo::PaintObjPtr& object : objects)
            page().Remove(object.get());
        view().select(nullptr, false);
        view().update();
    }

    // ---- What the user does ----

    // The photo file dropped on the page at the point (page coordinates), as a new photo.
    std::shared_ptr<CPaintPhoto> dropPhoto(const QString& path, const Point& at = {0, 0})
    {
        const std::size_t before = page().getObjects().size();
        view().onDropFiles({path}, at, true);
        if (page().getObjects().size() != before + 1)
            return nullptr;
        return std::dynamic_pointer_cast<CPaintPhoto>(page().getObjects().back());
    }

    // A rectangle of 3:2 in the middle of the page, the share of the page's width wide (or as
    // high as most of the page).
    Rect middle(double share = 0.5, double dx = 0.0)
    {
        const platform::Size size = page().getCanvasSize();
        double w = size.width * share;
        double h = w * 2.0 / 3.0;
        if (h > size.height * 0.8) {
            h = size.height * 0.8;
            w = h * 1.5;
        }
        return {-w / 2.0 + dx, -h / 2.0, w, h};
    }

    // The photo file dropped on the page, then given the place and size (as the information
    // panel's fields give them).
    std::shared_ptr<CPaintPhoto> placePhoto(const QString& path, const Rect& at)
    {
        std::shared_ptr<CPaintPhoto> photo = dropPhoto(path);
        if (!photo)
            return nullptr;
        photo->setPosition(at);
        photo->setBaseRect(at);
        photo->m_bValueChanged = true;
        view().InvalObj(*photo);
        return photo;
    }
    std::shared_ptr<CPaintPhoto> placePhoto() { return placePhoto(m_landscape, middle()); }

    // A widget offset of a move on the page by shares of the photo's width and height.
    QPoint across(const std::shared_ptr<CPaintPhoto>& photo, double shareX, double shareY = 0.0)
    {
        const Rect at = photo->getPosition();
        const Point mid = at.mid();
        return widgetPoint({mid.x + at.width() * shareX, mid.y + at.height() * shareY})
            - widgetPoint(mid);
    }

    // Object > Crop on the photo, the picture dragged by the widget offset inside the unchanged
    // crop frame, Leave Crop, and Yes to "Apply the crop to the photo?".
    void cropByDraggingThePicture(const std::shared_ptr<CPaintPhoto>& photo, QPoint by)
    {
        QVERIFY(photo);
        view().select(photo, false);
        QVERIFY(m_designer->trigger(QStringLiteral("onCropMenuClk:")));
        QCOMPARE(page().getEditMode(), int(QUBDocument::kCropMode));
        const QPoint from = widgetPoint(page().m_CropRect->getPosition().mid());
        dragInView(from, from + by);
        QVERIFY(photo->getPosition().x() != page().m_CropRect->getPosition().x());
        AlertTestHook yes(Alert::DefaultReturn);
        QVERIFY(view().performAction(QStringLiteral("onExitCrop:")));
        QCOMPARE(page().getEditMode(), int(QUBDocument::kNormalMode));
        QVERIFY(photo->m_iShape != 0);
    }

    // The photo's picture slid inside its frame by a plain drag (no key held).
    void slideByPlainDrag(const std::shared_ptr<CPaintPhoto>& photo, QPoint by)
    {
        QVERIFY(photo);
        const Rect crop = photo->getShapeRect();
        const Rect frame = photo->getPosition();
        const QPoint from = widgetPoint(frame.mid());
        dragInView(from, from + by);
        QVERIFY(photo->getShapeRect() != crop);
        QCOMPARE(photo->getPosition(), frame);
    }

    // The photo zoomed inside its frame (Object's photo zoom, one step in).
    void zoomInsideFrame(const std::shared_ptr<CPaintPhoto>& photo)
    {
        QVERIFY(photo);
        view().repaint();
        view().select(photo, false);
        const Rect crop = photo->getShapeRect();
        QVERIFY(view().performAction(QStringLiteral("onPhotoZoomIn:")));
        QVERIFY(photo->getShapeRect().width() < crop.width());
    }

    // A drag on the page window as the user sees it: painted first.
    void dragInView(QPoint from, QPoint to)
    {
        QUBDrawView* drawView = &view();
        drawView->repaint();
        QTest::mousePress(drawView, Qt::LeftButton, {}, from);
        const int steps = 6;
        for (int i = 1; i <= steps; ++i) {
            const QPoint at = from + (to - from) * i / steps;
            QMouseEvent move(QEvent::MouseMove, at, drawView->mapToGlobal(at), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(drawView, &move);
        }
        QTest::mouseRelease(drawView, Qt::LeftButton, {}, to);
    }

    // An effect set on the object as its panel sets it.
    template <class Value>
    void setEffect(const undo::PaintObjPtr& object, unsigned property, const Value& value)
    {
        QVERIFY(object);
        object->m_bValueChanged = true;
        if (property == P::RotationAngle)
            object->m_bRotation = true;
        object->setProperty(property, value);
        object->notifyOutline();
        view().InvalObj(*object);
    }

    // The photo with the gallery's mask or frame of the shipped file (as a drop on it sets it).
    std::shared_ptr<CPaintPhoto> withPicture(std::shared_ptr<CPaintPhoto> photo, unsigned property,
                                             const QString& shippedFile)
    {
        setEffect(photo, property, shipped(shippedFile));
        return photo;
    }

    // The template of the name on the page, each of its photo frames filled by a photo of the
    // frame's shape dropped on it (the photo fills the frame whole); the first frame, unlocked
    // (Object > Lock) when the template locked it.
    std::shared_ptr<CPaintPhoto> templateWithPhotos(const QString& name)
    {
        if (!jorv::test::designerui::replacePageWithTemplate(controller(), name))
            return nullptr;
        std::shared_ptr<CPaintPhoto> first;
        const undo::PaintObjList objects = page().getObjects();
        int frames = 0;
        for (const undo::PaintObjPtr& object : objects) {
            if (!object->isPhotoOfType0())
                continue;
            auto frame = std::static_pointer_cast<CPaintPhoto>(object);
            const Rect at = frame->getPosition();
            const double scale = 480.0 / std::max(at.width(), at.height());
            const QString photo = writeScenePhoto(
                m_files.filePath(QStringLiteral("frame%1-%2.png").arg(m_albums).arg(++frames)),
                int(at.width() * scale), int(at.height() * scale));
            view().select(nullptr, false);
            view().onDropFiles({photo}, at.mid(), false);
            if (frame->getPhotoFileName() != photo)
                return nullptr;
            if (!first)
                first = frame;
        }
        if (first && first->m_bLock) {
            view().select(first, false);
            m_designer->trigger(QStringLiteral("lockObject:"));
        }
        return first;
    }

    // A text of one line, or a text block, as the text panel adds it.
    template <class Text>
    std::shared_ptr<Text> addText(std::shared_ptr<Text> text)
    {
        view().pushLastActionNumbers(1);
        page().Add(text, false);
        text->m_bValueChanged = true;
        view().InvalObj(*text);
        return text;
    }

    // ---- The pictures of the page ----

    QImage windowPicture()
    {
        view().repaint();
        return view().renderFinalPage(page().getCanvasRect(), 1.0f);
    }

    int pageDpi() { return page().getDPI(); }

    // Waits for the end of the export or mail run under way: the designer starts no other
    // meanwhile.
    bool exportIdle()
    {
        controller().waitForExport();
        return QTest::qWaitFor([this] {
            return controller().exportState().m_Control == 2
                && !controller().exportState().bExportIsOn;
        });
    }

    // The page file of the page written by the export run as the type; a null picture when none
    // was written.
    QImage exportedPageFile(const QString& type, const QString& extension)
    {
        const QString folder = m_files.filePath(
            QStringLiteral("export%1-%2").arg(m_albums).arg(extension));
        QDir().mkpath(folder);
        if (!exportIdle())
            return {};
        jorv::test::FakeExportDialog dialog;
        dialog.values.filePath = folder;
        dialog.values.szExt = extension;
        dialog.values.m_szFileType = type;
        dialog.values.m_nDPI = pageDpi();
        controller().exportState().m_nDlgForExport = app::ExportMode::Export;
        controller().exportState().m_Exporthwnd = &dialog;
        controller().exportPages(&dialog);
        controller().waitForExport();
        QCoreApplication::processEvents();
        controller().exportState().m_nDlgForExport = app::ExportMode::None;
        controller().exportState().m_Exporthwnd = nullptr;
        const QString path = folder + QLatin1Char('/') + CAlbumManager::getPageName(m_pageIndex)
            + QLatin1Char('.') + extension;
        if (extension == QLatin1String("jrv")) {
            const auto bitmap = QUBMacCMBitmap::fromFile(
                path, OwnFormatKeys::firstFormatPassword().c_str());
            return bitmap ? bitmap->imageView().copy().mirrored(false, true) : QImage();
        }
        return QImage(path);
    }

    // The page printed into a PDF file, rasterised at the page's resolution and cut out of the
    // printed sheet at the print's margins.
    QImage printedPage()
    {
        const QString pdf = m_files.filePath(QStringLiteral("print%1.pdf").arg(m_albums));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QUBPagePrint print(page(), &view());
        if (!print.printPanelDidEnd(printer, 1))
            return {};
        // The print's left and top margins are a quarter of an inch; the page prints as large as
        // its whole points. Only that part of the sheet is rasterised.
        const int dpi = pageDpi();
        const int margin = int(std::lround(0.25 * dpi));
        const platform::Size size = page().getCanvasSize();
        const auto printed = [dpi](double pixels) {
            return int(std::lround(std::trunc(pixels / dpi * 72.0) * dpi / 72.0));
        };
        const QString prefix = pdf.chopped(4);
        const QStringList arguments{QStringLiteral("-r"),
                                    QString::number(dpi),
                                    QStringLiteral("-x"),
                                    QString::number(margin),
                                    QStringLiteral("-y"),
                                    QString::number(margin),
                                    QStringLiteral("-W"),
                                    QString::number(printed(size.width)),
                                    QStringLiteral("-H"),
                                    QString::number(printed(size.height)),
                                    QStringLiteral("-png"),
                                    QStringLiteral("-singlefile"),
                                    pdf,
                                    prefix};
        if (!jorv::test::runTool("pdftoppm", arguments))
            return {};
        return QImage(prefix + QStringLiteral(".png"));
    }

    // The page mailed as a JPEG picture at the resolution, through the toolbar's e-mail button.
    QImage mailedPicture(int dpi)
    {
        if (!exportIdle())
            return {};
        jorv::test::email::FakeMailProgram mail;
        bool sent = false;
        whenShown<QUBMacDlgEmailController>([&](QUBMacDlgEmailController& d) {
            QTest::keyClicks(d.otlTo, "ann@example.com");
            QTest::keyClicks(d.otlSubject, "Pages");
            const auto& resolutions = QUBMacDlgEmailController::kResolutions;
            const auto chosen = std::find(resolutions.begin(), resolutions.end(), dpi);
            if (chosen == resolutions.end())
                return void(d.close());
            click(d.m_pDPIButtons[std::size_t(chosen - resolutions.begin())]);
            d.m_pExportFileTypeButton->setCurrentIndex(0);
            emit d.m_pExportFileTypeButton->activated(0);
            // Without the photo numbers, which only the mail carries.
            d.m_pWaterMarkButton->setChecked(false);
            click(d.m_pStartExportButton);
            sent = true;
        });
        AlertTestHook alerts(noFurtherMail);
        click(controller().toolbarController()->otlEmailPages);
        if (!sent || mail.calls().size() != 1)
            return {};
        return QImage(
            mail.attached(1, CAlbumManager::getPageName(m_pageIndex) + QStringLiteral(".jpg")));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(jorv::test::requireTool("pdftoppm", "rasterises the printed PDF (poppler-utils)"));
        m_landscape = writeScenePhoto(m_files.filePath(QStringLiteral("landscape.png")), 480, 320);
        m_clipArt = writeStarClipArt(m_files.filePath(QStringLiteral("star.png")));
        m_designer = std::make_unique<RealPagesFixture>();
        m_designer->withShippedContent = true;
        QVERIFY(m_designer->startDesigner(1, [this](QUBController& designer) {
            // The page window works on the whole pictures rather than on copies of a third of
            // their size: the pictures then differ only where their drawing does.
            designer.writeProfileInt(QStringLiteral("Preferences"),
                                     QStringLiteral("WorkingBitmapSize"), 1);
            g_ExportDetails.SetWorkingImageSize();
            m_designer->linkShippedConfiguration();
            for (const char* name : {"H.jpg", "V.jpg"})
                QFile::link(jorv::test::resourcesPath(name),
                            m_designer->programs() + QLatin1Char('/') + name);
        }));
    }
    void cleanupTestCase() { m_designer.reset(); }

    void everyPictureOfThePageShowsWhatThePageWindowShows_data();
    void everyPictureOfThePageShowsWhatThePageWindowShows();
};

void PageOutputsTest::everyPictureOfThePageShowsWhatThePageWindowShows_data()
{
    QTest::addColumn<int>("row");
    for (std::size_t i = 0; i < rows().size(); ++i)
        QTest::newRow(rows()[i].name) << int(i);
}

void PageOutputsTest::everyPictureOfThePageShowsWhatThePageWindowShows()
{
    QFETCH(int, row);
    const Row& r = rows()[std::size_t(row)];
    openBook(r.book);
    if (QTest::currentTestFailed())
        return;
    r.make(*this);
    if (QTest::currentTestFailed())
        return;

    const QImage window = windowPicture();
    const int mailDpi = pageDpi() >= 300 ? 150 : pageDpi();
    const QImage mail = mailedPicture(mailDpi);
    QVERIFY2(!mail.isNull(), "the page was not mailed");
    const QSize size = mail.size();
    const struct {
        const char* name;
        QImage picture;
    } outputs[] = {
        {"JRV page file", exportedPageFile(QStringLiteral("image/jrv"), QStringLiteral("jrv"))},
        {"JPEG page file", exportedPageFile(QStringLiteral("image/jpeg"), QStringLiteral("jpg"))},
        {"print", printedPage()},
        {"mail", mail},
    };
    const QSize cells = window.size() / kCellPixels;
    const QImage shown = pageAtSize(window, cells);
    QStringList differing;
    for (const auto& output : outputs) {
        if (output.picture.isNull()) {
            differing << QStringLiteral("%1: no picture").arg(output.name);
            continue;
        }
        const jorv::test::ImageDifference d = jorv::test::imageDifference(
            pageAtSize(output.picture, cells), shown);
        if (d.mean > kMeanLevels || d.most > kMostLevels)
            differing << QStringLiteral("%1: mean %2, most %3")
                             .arg(output.name)
                             .arg(d.mean, 0, 'f', 2)
                             .arg(d.most);
    }
    if (!differing.isEmpty()) {
        // The page window's picture and the others side by side beside the test, to look at.
        QImage strip(size.width() * 5, size.height(), QImage::Format_RGB888);
        QPainter painter(&strip);
        painter.drawImage(0, 0, pageAtSize(window, size));
        for (int i = 0; i < 4; ++i)
            if (!outputs[i].picture.isNull())
                painter.drawImage(size.width() * (i + 1), 0, pageAtSize(outputs[i].picture, size));
        painter.end();
        strip.save(QStringLiteral(QT_TESTCASE_BUILDDIR "/page-outputs-%1.png").arg(row));
    }
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join(QStringLiteral("; "))));
}

const std::vector<PageOutputsTest::Row>& PageOutputsTest::rows()
{
    using Test = PageOutputsTest;
    using Photo = std::shared_ptr<CPaintPhoto>;
    // The ways a photo's picture is moved inside its frame.
    const auto cropMode = [](Test& t, const Photo& photo) {
        QVERIFY(photo);
        t.cropByDraggingThePicture(photo, t.across(photo, 0.2));
    };
    const auto plainDrag = [](Test& t, const Photo& photo) {
        QVERIFY(photo);
        t.zoomInsideFrame(photo);
        t.slideByPlainDrag(photo, t.across(photo, -0.15, 0.1));
    };
    const QString heart = QStringLiteral("Masks/Shapes/Heart.png");
    const QString gold = QStringLiteral("Borders/Classic/Gold.png");
    static const std::vector<Row> table{
        {"photo", Book::Single, [](Test& t) { QVERIFY(t.placePhoto()); }},
        {"photo cropped in crop mode", Book::Single, [=](Test& t) { cropMode(t, t.placePhoto()); }},
        {"photo slid by a plain drag", Book::Single,
         [=](Test& t) { plainDrag(t, t.placePhoto()); }},
        {"photo zoomed inside its frame", Book::Single,
         [](Test& t) { t.zoomInsideFrame(t.placePhoto()); }},
        {"photo in a template frame", Book::Single,
         [](Test& t) { QVERIFY(t.templateWithPhotos(QStringLiteral("Two photos.xtp"))); }},
        {"template frame cropped in crop mode", Book::Single,
         [=](Test& t) { cropMode(t, t.templateWithPhotos(QStringLiteral("Two photos.xtp"))); }},
        {"template frame slid by a plain drag", Book::Single,
         [=](Test& t) { plainDrag(t, t.templateWithPhotos(QStringLiteral("Two photos.xtp"))); }},
        {"photo with a mask", Book::Single,
         [=](Test& t) { QVERIFY(t.withPicture(t.placePhoto(), P::AlphaMaskFile, heart)); }},
        {"masked photo cropped in crop mode", Book::Single,
         [=](Test& t) { cropMode(t, t.withPicture(t.placePhoto(), P::AlphaMaskFile, heart)); }},
        {"masked photo slid by a plain drag", Book::Single,
         [=](Test& t) { plainDrag(t, t.withPicture(t.placePhoto(), P::AlphaMaskFile, heart)); }},
        {"photo with a border", Book::Single,
         [=](Test& t) { QVERIFY(t.withPicture(t.placePhoto(), P::FrameFile, gold)); }},
        {"bordered photo cropped in crop mode", Book::Single,
         [=](Test& t) { cropMode(t, t.withPicture(t.placePhoto(), P::FrameFile, gold)); }},
        {"bordered photo slid by a plain drag", Book::Single,
         [=](Test& t) { plainDrag(t, t.withPicture(t.placePhoto(), P::FrameFile, gold)); }},
        {"photo rotated", Book::Single,
         [](Test& t) { t.setEffect(t.placePhoto(), P::RotationAngle, 20); }},
        {"photo skewed", Book::Single,
         [](Test& t) { t.setEffect(t.placePhoto(), P::SkewDeltaX, 30); }},
        {"photos with outlines", Book::Single,
         [](Test& t) {
             // Outer, inner and centre outline, each in a colour of its own (the outline panel's
             // colour well).
             const std::tuple<unsigned, int, platform::Color> outlines[] = {
                 {P::OuterOutlineWidth, EffectKey::OuterOutline, {0.9f, 0.1f, 0.5f, 1.0f}},
                 {P::InnerOutlineWidth, EffectKey::InnerOutline, {1.0f, 0.6f, 0.0f, 1.0f}},
                 {P::CenterOutlineWidth, EffectKey::CenterOutline, {1.0f, 1.0f, 1.0f, 1.0f}}};
             double dx = -180.0;
             for (const auto& [width, key, colour] : outlines) {
                 const Photo photo = t.placePhoto(t.m_landscape, t.middle(0.25, dx));
                 QVERIFY(photo);
                 t.setEffect(photo, width, 8);
                 photo->setPatternTypeForOutline(key, 0);
                 photo->setPatternArgumentForOutline(key, colour);
                 dx += 180.0;
             }
         }},
        {"photo with a shadow", Book::Single,
         [](Test& t) {
             const Photo photo = t.placePhoto();
             t.setEffect(photo, P::ShadowDepth, 10);
             t.setEffect(photo, P::ShadowSoftness, 40);
             t.setEffect(photo, P::ShadowOpacity, 70);
         }},
        {"photo with glows", Book::Single,
         [](Test& t) {
             const Photo photo = t.placePhoto();
             t.setEffect(photo, P::OuterGlowSize, 150);
             t.setEffect(photo, P::OuterGlowColor, platform::Color(1.0f, 0.9f, 0.2f, 1.0f));
             t.setEffect(photo, P::InnerGlowSize, 100);
             t.setEffect(photo, P::InnerGlowColor, platform::Color(1.0f, 1.0f, 1.0f, 1.0f));
             t.setEffect(photo, P::GlowKind, 1);
         }},
        {"photo blurred", Book::Single,
         [](Test& t) { t.setEffect(t.placePhoto(), P::BlurSharpAmount, -60); }},
        {"photo sharpened", Book::Single,
         [](Test& t) { t.setEffect(t.placePhoto(), P::BlurSharpAmount, 60); }},
        {"text with accents", Book::Single,
         [](Test& t) {
             auto text = std::make_shared<CPaintText>(Rect(-260, -40, 10, 10));
             text->setTextString(QStringLiteral("Été à Zürich"));
             text->m_fFontSize = 24.0f;
             text->setPatternTypeForFill(IFillPattern::kSolid);
             text->setPatternArgumentForFill(platform::Color(0.95f, 0.85f, 0.1f, 1.0f));
             t.addText(text);
         }},
        {"text block with accents", Book::Single,
         [](Test& t) {
             auto block = std::make_shared<CPaintMultiLineText>(Rect(-250, -150, 500, 300));
             block->setTextString(QStringLiteral("Été à Zürich\nÅsa, Ñandú, Œuvre\nçà et là"));
             block->setFontSize(14.0f);
             block->setTextColor(platform::Color(1.0f, 1.0f, 1.0f, 1.0f));
             t.addText(block);
         }},
        {"clip art", Book::Single,
         [](Test& t) {
             const Photo clipArt = t.view().creatPlacePhoto(t.m_clipArt,
                                                            QStringLiteral("Cliparts"));
             QVERIFY(clipArt);
             QCOMPARE(clipArt->getPaintImgType(), CPaintPhoto::kClipArt);
         }},
        {"background texture", Book::Single,
         [](Test& t) {
             const std::shared_ptr<CCanvasData> canvas = t.page().getCanvasData();
             canvas->setPatternTypeForFill(IFillPattern::kTexture);
             canvas->setPatternArgumentForFill(
                 t.shipped(QStringLiteral("Backgrounds/Scenes/Dunes.jpg")),
                 pageobjects::brushmode::Stretched, 0, 0);
             canvas->setShapeModifiedFlag(true);
             QVERIFY(t.placePhoto(t.m_landscape, t.middle(0.3)));
         }},
        {"background colour", Book::Single,
         [](Test& t) {
             const std::shared_ptr<CCanvasData> canvas = t.page().getCanvasData();
             canvas->setPatternTypeForFill(IFillPattern::kSolid);
             canvas->setPatternArgumentForFill(platform::Color(0.95f, 0.9f, 0.75f, 1.0f));
             canvas->setShapeModifiedFlag(true);
             QVERIFY(t.placePhoto(t.m_landscape, t.middle(0.3)));
         }},
        {"spread, photo across the fold cropped in crop mode", Book::Spread,
         [=](Test& t) { cropMode(t, t.placePhoto(t.m_landscape, t.middle(0.6))); }},
        {"lay-flat spread, photo across the fold cropped in crop mode", Book::LayFlat,
         [=](Test& t) { cropMode(t, t.placePhoto(t.m_landscape, t.middle(0.4))); }},
        {"cover, photo cropped in crop mode", Book::Cover,
         [=](Test& t) { cropMode(t, t.placePhoto(t.m_landscape, t.middle(0.3))); }},
    };
    return table;
}

JORV_QTEST_MAIN(PageOutputsTest)
#include "PageOutputsTest.moc"
