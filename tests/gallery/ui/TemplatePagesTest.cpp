// The template panel's page commands driven on a real page window: replacing the page or one page
// of a spread by the selected template with the page's photos carried over, refusing a template
// that cannot be read, appending a template as a new last page, and a drop outside the page.
#include "PhotoCommandFakes.h"
#include "fakes/GalleryFakes.h"

#include "gallery/QUBBigTemplateController.h"
#include "gallery/QUBTemplateController.h"

#include "TestEnvironment.h"

#include "QUBArchiving/QUBArchiver.h"
#include "effects/PanelServices.h"
#include "pageobjects/CCanvasData.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include "platform/Alert.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

using jorv::test::FakeTemplateHost;
using jorv::test::pagewin::PageWindow;
using platform::Rect;

// What a template holds: photo frames, clip-arts and shapes at their rectangles.
struct TemplateObject {
    // Frame and ClipArt are both written as photos and differ in m_nPaintImg. Removed is a photo
    // whose file name is "xxx", a mark that keeps it from reaching the page when the template is
    // applied.
    enum Kind { Frame, ClipArt, Shape, Removed } kind;
    // In page coordinates with the origin in the centre: a page of 600 x 400 reaches from -300 to
    // 300 and from -200 to 200, so a negative x lies on the left half.
    Rect rect;
};

// The picture names in the order of the page's objects, without folders. Objects that are not
// photos of type 0 are passed over, so the result can be shorter than the object list.
std::vector<QString> photoFiles(const QUBDocument& page)
{
    std::vector<QString> files;
    for (const undo::PaintObjPtr& object : page.getObjects()) {
        if (object->isPhotoOfType0())
            files.push_back(QFileInfo(object->getPhotoFileName()).fileName());
    }
    return files;
}

// A file that cannot be opened gives the same empty answer as an empty file, so a test has to make
// sure beforehand that there is something to compare.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// A test writes a template file, starts the panel on its folder and selects the file, runs a
// command, and then looks at three places: the objects and undo steps of the open document, the
// album's lists, and what the host noted. The open page, the album and the designer's state are
// shared through the environment inside the page fixture, which the host also reads.
class TemplatePagesTest : public QObject {
    Q_OBJECT

private:
    // The open page with its view, its document and the environment. The host and the page windows
    // refer to that environment, so this member has to outlive them.
    std::unique_ptr<jorv::test::photocmd::PhotoPage> page;
    std::shared_ptr<FakeTemplateHost> host;
    // The page windows of the new pages the panel asked for.
    std::vector<std::unique_ptr<PageWindow>> pages;
    // The sole owner of the panel. PanelServices gets a pointer that does not own it.
    std::unique_ptr<QUBTemplateController> panel;
    QString frame; // a picture the template frames show

    // The template folder shown in the panel. It is not there from the start: writeTemplate()
    // makes it, and tests that write a broken file themselves make it first.
    QString category() const { return host->templates + QStringLiteral("/Layouts"); }

    // The controller as the page commands use it, over the page environment of the test: the
    // templates of the test folder, the template mode and page index of the environment's
    // designer, and new pages made as page windows of the environment.
    std::shared_ptr<FakeTemplateHost> pagesHost(jorv::test::pagewin::Environment& env)
    {
        // The functions below keep a reference to the environment and ask it at the moment of the
        // call, so a change a test makes to the album or the current page later on is seen. The
        // host must therefore be gone before the environment is.
        auto made = std::make_shared<FakeTemplateHost>(env.dir.path(),
                                                       FakeTemplateHost::Favourites::None);
        made->makesFolders = false;
        made->content = true;
        made->pageIsOpen = [&env] { return env.documents->current != nullptr; };
        made->albumIsPanoramic = [&env] { return env.album.isPanaromic(); };
        // Passes the right-hand position on to the canvas of the current document; without an open
        // document nothing happens.
        made->onRightPos = [&env](bool right) {
            if (auto* current = dynamic_cast<QUBDocument*>(env.documents->current))
                current->getCanvasData()->setIsRightPos(right);
        };
        made->pageIndex = [&env] { return env.designer->albumIndex; };
        made->onPageIndex = [&env](int index) { env.designer->albumIndex = index; };
        made->onTemplateMode = [&env](bool on) { env.designer->templateMode = on; };
        // An empty template path means a blank page. A negative index means the end: in an album
        // of 10 pages, index -1 becomes 10. The designer's fields have to be set before the window
        // is made, because the window is given nothing but the environment.
        made->makePage = [this, &env](const QString& templatePath, int index) {
            env.designer->newPage = templatePath.isEmpty();
            env.designer->docPath = templatePath;
            env.designer->albumIndex = index >= 0 ? index : env.album.getNoOfAlbumPages();
            // The window stays in the list, which owns it; the caller gets a plain pointer that is
            // good until the list is cleared.
            pages.push_back(std::make_unique<PageWindow>(env));
            return pages.back()->document.get();
        };
        return made;
    }

    // Writes a template of the size with the objects into the category, as the page writer does.
    QString writeTemplate(const QString& name, platform::Size size,
                          const std::vector<TemplateObject>& objects)
    {
        // Made here because the file is written straight into the category folder; an existing
        // folder is no failure for mkpath.
        QDir().mkpath(category());
        QUBDocument document;
        auto canvas = std::make_shared<CCanvasData>();
        canvas->setCanvasSize(size);
        canvas->setDPI(300);
        document.setCanvasData(canvas);
        for (const TemplateObject& object : objects) {
            if (object.kind == TemplateObject::Shape) {
                document.Add(std::make_shared<CPaintShape>(object.rect, false), false);
                continue;
            }
            auto photo = std::make_shared<CPaintPhoto>(object.rect);
            // The mark for a removed photo is nothing more than its file name; the object is
            // otherwise an ordinary photo.
            photo->setPhotoFileName(object.kind == TemplateObject::Removed ? QStringLiteral("xxx")
                                                                           : frame);
            if (object.kind == TemplateObject::ClipArt)
                photo->m_nPaintImg = CPaintPhoto::kClipArt;
            document.Add(photo, false);
        }
        const QString path = category() + '/' + name;
        QUBArchiver writer;
        // An empty path tells the caller that nothing was written.
        if (!writer.archivePage(path, &document.archiveDocument()))
            return {};
        return path;
    }

    // A template of the album's page size with frames at the rectangles.
    QString framesTemplate(const QString& name, const std::vector<Rect>& frames)
    {
        std::vector<TemplateObject> objects;
        for (const Rect& rect : frames)
            objects.push_back({TemplateObject::Frame, rect});
        // The size equals that of the page made in init(), so on a whole page the frames need no
        // scaling; on half a spread they shrink.
        return writeTemplate(name, {600, 400}, objects);
    }

    // The panel on the category, with the template file of that name selected in its list.
    void startAndSelect(const QString& name)
    {
        panel = std::make_unique<QUBTemplateController>(host, nullptr);
        // The registry takes a shared pointer, but the panel belongs to the member above. The
        // empty deleter keeps the registry from deleting it, and cleanup() has to take the
        // registration back before the panel goes.
        PanelServices::installTemplateController(
            std::shared_ptr<ITemplateController>(panel.get(), [](ITemplateController*) {}));
        panel->initializeDialog();
        thumbctrl::QUBThumbListCtrl& list = *panel->thumbListControl();
        // The list can fill after initializeDialog() has returned, so the test waits for the first
        // item.
        QTRY_VERIFY(list.getTotalCount() > 0);
        const QStringList files
            = QDir(category()).entryList({QStringLiteral("*.xtp")}, QDir::Files, QDir::Name);
        // The item's index is worked out from the folder, sorted by name. That fits as long as the
        // list shows the files in the same order; the check of fileName() below would catch a
        // difference.
        const int index = int(files.indexOf(name));
        QVERIFY(index >= 0);
        list.selectItem(index, index, true);
        QCOMPARE(QFileInfo(panel->fileName()).fileName(), name);
    }

    // User photos on the page, one per rectangle, showing pictures named p1.jpg, p2.jpg, ...
    std::vector<std::shared_ptr<CPaintPhoto>> photos(const std::vector<Rect>& rects)
    {
        std::vector<std::shared_ptr<CPaintPhoto>> made;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            // Numbered from 1 in the order of the rectangles, so a file name tells the photo's
            // place on the page: the second rectangle shows p2.jpg.
            const QString picture = page->picture(QStringLiteral("p%1.jpg").arg(i + 1), 80, 60);
            made.push_back(page->photo(rects[i], picture));
        }
        return made;
    }

    QString savedPage()
    {
        // Every call writes the same page.xpg, so a test has to read the bytes of the first save
        // before it saves again. The document is marked as changed before each save, which gives
        // both saves the same starting state.
        const QString path = QDir(page->env.dir.path()).filePath(QStringLiteral("page.xpg"));
        page->document->updateChangeCount(platform::ChangeDone);
        return page->document->onSaveDocument(path) ? path : QString();
    }

private slots:
    void init()
    {
        // The page is made first: the host is built on its environment, and the frame picture is
        // written through it.
        page = std::make_unique<jorv::test::photocmd::PhotoPage>(600, 400);
        host = pagesHost(page->env);
        frame = page->picture(QStringLiteral("frame.jpg"), 40, 30);
    }
    void cleanup()
    {
        // The registration is taken back first because it does not keep the panel alive. Then
        // follow the panel, the page windows and the host, and the environment they refer to goes
        // last.
        PanelServices::installTemplateController(nullptr);
        panel.reset();
        pages.clear();
        host.reset();
        page.reset();
    }

    // ---- Replacing the page ----

    void anEmptyPageIsReplacedWithoutAQuestion()
    {
        framesTemplate(QStringLiteral("Two.xtp"),
                       {Rect(-250, -150, 200, 150), Rect(50, -150, 200, 150)});
        startAndSelect(QStringLiteral("Two.xtp"));
        panel->onReplacePgClk();
        // There was nothing on the page to lose, so no question was asked.
        QCOMPARE(page->env.alerts.count(), 0);
        QCOMPARE(page->document->getObjects().size(), std::size_t(2));
        // Objects that come from a template arrive locked.
        for (const undo::PaintObjPtr& object : page->document->getObjects())
            QVERIFY(object->m_bLock);
        QCOMPARE(page->undoSteps(), 1);
        // The album has one entry in its list of used templates; a replacement that is refused or
        // declined leaves this list empty.
        QCOMPARE(page->env.album.getSizeForTemplateIndication(true), 1);
        // The host was told true and then false, once each. A template refused as unreadable does
        // not get this far, and the list stays empty.
        QCOMPARE(host->matOpen, (std::vector<bool>{true, false}));
        // The selection is used up.
        QVERIFY(panel->fileName().isEmpty());
        QCOMPARE(panel->thumbListControl()->getSelectedItemCount(), 0);
        // Without a selected template there is nothing to replace with, so the button is off
        // again.
        QVERIFY(!panel->button(QStringLiteral("otl_BTN_REPLACE"))->isEnabled());
    }

    void photosGoIntoTheFramesInPageOrder_data()
    {
        QTest::addColumn<int>("pagePhotos");
        QTest::addColumn<int>("frames");
        QTest::addColumn<QStringList>("expected");
        const QString empty = QStringLiteral("frame.jpg");
        // The frames are filled in order until either side runs out. With three frames and five
        // photos, p4 and p5 are dropped; with five frames and three photos, the last two frames
        // keep the template's own picture.
        QTest::newRow("3 frames, 5 photos") << 5 << 3 << QStringList{"p1.jpg", "p2.jpg", "p3.jpg"};
        QTest::newRow("5 frames, 3 photos")
            << 3 << 5 << QStringList{"p1.jpg", "p2.jpg", "p3.jpg", empty, empty};
    }
    void photosGoIntoTheFramesInPageOrder()
    {
        QFETCH(int, pagePhotos);
        QFETCH(int, frames);
        QFETCH(QStringList, expected);
        std::vector<Rect> rects;
        // Frames 100 wide at a distance of 110: the fifth runs from 160 to 260 and still lies on
        // the page, whose right edge is at 300.
        for (int i = 0; i < frames; ++i)
            rects.emplace_back(-280 + i * 110, -100, 100, 80);
        framesTemplate(QStringLiteral("Frames.xtp"), rects);
        std::vector<Rect> onPage;
        // The photos use the same columns as the frames but lie in another row.
        for (int i = 0; i < pagePhotos; ++i)
            onPage.emplace_back(-280 + i * 110, 50, 100, 80);
        photos(onPage);
        startAndSelect(QStringLiteral("Frames.xtp"));
        panel->onReplacePgClk();
        // The page had objects: the user was asked once, and said Yes.
        QCOMPARE(page->env.alerts.count(), 1);
        const std::vector<QString> files = photoFiles(*page->document);
        QCOMPARE(QStringList(files.begin(), files.end()), expected);
        QCOMPARE(page->undoSteps(), 1);
    }

    void clipArtsStayBehindAndMarkedPhotosGo()
    {
        // Three objects are written, and the middle one bears the removed mark, so two are
        // expected on the page.
        writeTemplate(QStringLiteral("Mixed.xtp"), {600, 400},
                      {{TemplateObject::Frame, Rect(-250, -150, 200, 150)},
                       {TemplateObject::Removed, Rect(-50, -150, 100, 100)},
                       {TemplateObject::Frame, Rect(50, -150, 200, 150)}});
        auto clipArt = page->photo(Rect(-280, 20, 80, 60),
                                   page->picture(QStringLiteral("c1.png"), 40, 40));
        // Turns the photo into a clip-art. It lies before p1.jpg in the page's order and still
        // must not take the first frame.
        clipArt->m_nPaintImg = CPaintPhoto::kClipArt;
        photos({Rect(-100, 20, 80, 60)});
        // Entered in the album's list of used files, so that the last check can see the
        // replacement take it out.
        page->env.album.addToFileList(clipArt->getPhotoFileName(), true);
        startAndSelect(QStringLiteral("Mixed.xtp"));
        panel->onReplacePgClk();
        const undo::PaintObjList& objects = page->document->getObjects();
        QCOMPARE(objects.size(), std::size_t(2));
        for (const undo::PaintObjPtr& object : objects) {
            QVERIFY(object->isPhotoOfType0());
            // compare() answers 0 for equal names, so a value other than 0 means that the marked
            // photo did not come along.
            QVERIFY(object->getPhotoFileName().compare(QLatin1String("xxx"), Qt::CaseInsensitive));
        }
        // The one photo went into the first frame; the clip-art went with the old page.
        QCOMPARE(photoFiles(*page->document),
                 (std::vector<QString>{QStringLiteral("p1.jpg"), QStringLiteral("frame.jpg")}));
        QVERIFY(!page->env.album.isFileUsedInAlbum(clipArt->getPhotoFileName()));
    }

    void answeringNoLeavesThePage()
    {
        framesTemplate(QStringLiteral("One.xtp"), {Rect(-250, -150, 200, 150)});
        const auto made = photos({Rect(-100, -50, 80, 60)});
        const Rect before = made.front()->getPosition();
        // Scripts the answer No for the one question; without a script the question is answered
        // with Yes.
        page->env.alerts.scriptAnswers({platform::Alert::AlternateReturn});
        startAndSelect(QStringLiteral("One.xtp"));
        panel->onReplacePgClk();
        QCOMPARE(page->env.alerts.count(), 1);
        QCOMPARE(page->document->getObjects().size(), std::size_t(1));
        // The very same object is expected, not a copy with the same look.
        QCOMPARE(page->document->getObjects().front(), made.front());
        QCOMPARE(made.front()->getPosition(), before);
        QCOMPARE(page->undoSteps(), 0);
        QCOMPARE(page->env.album.getSizeForTemplateIndication(true), 0);
        // The selection is used up after No as well, not just after a replacement.
        QVERIFY(panel->fileName().isEmpty());
    }

    void aTemplateThatCannotBeReadLeavesThePageAsItWas_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Three ways to be unreadable: XML that breaks off, bytes that are no XML, and a file
        // without content.
        QTest::newRow("truncated") << QByteArray("<?xml version=\"1.0\"?><Document><Can");
        QTest::newRow("garbage") << QByteArray("\x01\x02 not a page \xff", 16);
        QTest::newRow("empty") << QByteArray();
    }
    void aTemplateThatCannotBeReadLeavesThePageAsItWas()
    {
        QFETCH(QByteArray, bytes);
        QDir().mkpath(category());
        QFile broken(category() + QStringLiteral("/Broken.xtp"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write(bytes);
        broken.close();
        photos({Rect(-200, -50, 80, 60), Rect(100, -50, 80, 60)});
        // Gives the page a solid fill, so the comparison of the saved bytes covers the background
        // as well as the photos.
        page->document->getCanvasData()->setPatternTypeForFill(0);
        page->document->getCanvasData()->setPatternArgumentForFill(platform::Color(0, 1, 0, 1));
        const QString saved = savedPage();
        QVERIFY(!saved.isEmpty());
        // Read at once, because the second savedPage() writes over the same file.
        const QByteArray before = bytesOf(saved);
        // Compared with the count before the command and not with zero, so steps made while
        // setting up the page do not matter.
        const int stepsBefore = page->undoSteps();
        startAndSelect(QStringLiteral("Broken.xtp"));
        panel->onReplacePgClk();
        // Refused with an alert before any question; nothing of the page or the album changed.
        QCOMPARE(page->env.alerts.count(), 1);
        QCOMPARE(page->env.alerts.records().front().request.textKey,
                 QStringLiteral("IDS_TEMPLATE_UNREADABLE"));
        QCOMPARE(page->undoSteps(), stepsBefore);
        QCOMPARE(page->env.album.getSizeForTemplateIndication(true), 0);
        QVERIFY(host->matOpen.empty());
        QVERIFY(!page->designer->templateMode);
        QCOMPARE(bytesOf(savedPage()), before);
    }

    void theLeftPageKeepsTheRightPagesObjectsOnTop()
    {
        // In a panoramic album the page is a spread whose halves meet at x = 0; the position
        // chosen in the panel decides which half is replaced.
        page->env.album.setIsPanaromic(true);
        framesTemplate(QStringLiteral("Spread.xtp"), {Rect(-250, -150, 200, 150)});
        // Left and right alternate in the page's order: photos 0 and 2 lie on the left, 1 and 3 on
        // the right. An order mixed up by the replacement would therefore show.
        const auto made = photos({Rect(-250, -50, 80, 60), Rect(100, -50, 80, 60),
                                  Rect(-150, 50, 80, 60), Rect(200, 50, 80, 60)});
        startAndSelect(QStringLiteral("Spread.xtp"));
        // The position buttons are enabled before one is clicked, as the panel does not start out
        // with a half chosen here.
        panel->setPositionBtnEnabled();
        panel->onPagePositionClk(CCanvasData::kLeftPage);
        QCOMPARE(panel->getPagePosition(), -1);
        panel->onReplacePgClk();
        const undo::PaintObjList& objects = page->document->getObjects();
        // One frame from the template plus the two photos of the right page. The second left
        // photo, p3.jpg, finds no frame and is gone.
        QCOMPARE(objects.size(), std::size_t(3));
        // The template's frame took the first left photo; the right page's photos lie above it in
        // their former order.
        QCOMPARE(QFileInfo(objects[0]->getPhotoFileName()).fileName(), QStringLiteral("p1.jpg"));
        QCOMPARE(objects[1], made[1]);
        QCOMPARE(objects[2], made[3]);
        // The document remembers which half the template went to, with the same value as
        // getPagePosition(): -1 for the left.
        QCOMPARE(page->document->m_iOldTemplatePos, -1);
        // The template was drawn for one page: it fills half the spread.
        QCOMPARE(objects[0]->getPosition().width(), 100.0);
        // Its right edge does not pass the middle of the spread, so the frame lies wholly on the
        // left half.
        QVERIFY(objects[0]->getPosition().x() + objects[0]->getPosition().width() <= 0.0);
    }

    void afterATemplateOnBothPagesTheLeftPageReplacesEverything()
    {
        page->env.album.setIsPanaromic(true);
        framesTemplate(QStringLiteral("Spread.xtp"), {Rect(-250, -150, 200, 150)});
        photos({Rect(-250, -50, 80, 60), Rect(100, -50, 80, 60)});
        // 0 records a template that was laid over both pages. The left page can then not be
        // replaced alone.
        page->document->m_iOldTemplatePos = 0;
        startAndSelect(QStringLiteral("Spread.xtp"));
        panel->setPositionBtnEnabled();
        panel->onPagePositionClk(CCanvasData::kLeftPage);
        panel->onReplacePgClk();
        // The template's frame is all that is left. Without the remembered position the right
        // photo would have stayed, making two objects.
        QCOMPARE(page->document->getObjects().size(), std::size_t(1));
    }

    void replacingOneHalfKeepsTheUsedFilesOfTheOther()
    {
        page->env.album.setIsPanaromic(true);
        framesTemplate(QStringLiteral("Spread.xtp"), {Rect(-250, -150, 200, 150)});
        // One clip-art on each half, both entered as used files of the album. Replacing the left
        // half has to drop the entry of the first and keep that of the second.
        auto left = page->photo(Rect(-250, 20, 80, 60),
                                page->picture(QStringLiteral("left.png"), 40, 40));
        auto right = page->photo(Rect(150, 20, 80, 60),
                                 page->picture(QStringLiteral("right.png"), 40, 40));
        left->m_nPaintImg = CPaintPhoto::kClipArt;
        right->m_nPaintImg = CPaintPhoto::kClipArt;
        page->env.album.addToFileList(left->getPhotoFileName(), true);
        page->env.album.addToFileList(right->getPhotoFileName(), true);
        startAndSelect(QStringLiteral("Spread.xtp"));
        panel->setPositionBtnEnabled();
        panel->onPagePositionClk(CCanvasData::kLeftPage);
        panel->onReplacePgClk();
        QVERIFY(!page->env.album.isFileUsedInAlbum(left->getPhotoFileName()));
        QVERIFY(page->env.album.isFileUsedInAlbum(right->getPhotoFileName()));
    }

    void replacingIsOneUndoStep()
    {
        framesTemplate(QStringLiteral("One.xtp"), {Rect(-250, -150, 200, 150)});
        const auto made = photos({Rect(-100, -50, 80, 60), Rect(100, -50, 80, 60)});
        startAndSelect(QStringLiteral("One.xtp"));
        panel->onReplacePgClk();
        QCOMPARE(page->document->getObjects().size(), std::size_t(1));
        // A single undo brings both photos back, as the same objects and in the same order,
        // although one of them had been carried into a frame and the other dropped.
        page->view->performAction(QStringLiteral("onEditUndo:"));
        QCOMPARE(page->document->getObjects().size(), std::size_t(2));
        QCOMPARE(page->document->getObjects()[0], made[0]);
        QCOMPARE(page->document->getObjects()[1], made[1]);
    }

    void aPageInCropModeIsNeverReplaced()
    {
        framesTemplate(QStringLiteral("One.xtp"), {Rect(-250, -150, 200, 150)});
        photos({Rect(-100, -50, 80, 60)});
        // Crop mode stops the command before the question: the page has a photo, yet no alert is
        // counted. The selected template is used up all the same.
        page->document->setEditMode(QUBDocument::kCropMode);
        startAndSelect(QStringLiteral("One.xtp"));
        panel->onReplacePgClk();
        QCOMPARE(page->env.alerts.count(), 0);
        QCOMPARE(page->document->getObjects().size(), std::size_t(1));
        QVERIFY(panel->fileName().isEmpty());
        // Put back before cleanup() takes the page down.
        page->document->setEditMode(QUBDocument::kNormalMode);
    }

    // ---- Appending ----

    void appendingMakesANewLastPageWithLockedObjects_data()
    {
        QTest::addColumn<bool>("shift");
        QTest::addColumn<int>("saves");
        // Appending saves the open page first, once; with Shift held that save is skipped. The new
        // page is written in both cases.
        QTest::newRow("plain") << false << 1;
        QTest::newRow("shift held") << true << 0;
    }
    void appendingMakesANewLastPageWithLockedObjects()
    {
        QFETCH(bool, shift);
        QFETCH(int, saves);
        const QString path = framesTemplate(QStringLiteral("Two.xtp"),
                                            {Rect(-250, -150, 200, 150), Rect(50, -150, 200, 150)});
        host->shift = shift;
        // The count before is also the zero-based index of the page to come: with one page in the
        // album the new one gets index 1.
        const int pagesBefore = page->env.album.getNoOfAlbumPages();
        startAndSelect(QStringLiteral("Two.xtp"));
        QVERIFY(panel->button(QStringLiteral("otl_BTN_APPEND"))->isEnabled());
        panel->button(QStringLiteral("otl_BTN_APPEND"))->click();
        QCOMPARE(host->saves, saves);
        QCOMPARE(page->env.album.getNoOfAlbumPages(), pagesBefore + 1);
        QCOMPARE(page->designer->albumIndex, pagesBefore);
        QCOMPARE(pages.size(), std::size_t(1));
        // The page window made by the host's makePage; the reference is good while the window
        // stays in the list.
        QUBDocument& added = *pages.front()->document;
        QCOMPARE(added.getObjects().size(), std::size_t(2));
        for (const undo::PaintObjPtr& object : added.getObjects())
            QVERIFY(object->m_bLock);
        // Template mode is a passing state of the command and is off again at its end.
        QVERIFY(!page->designer->templateMode);
        // The new page is written and the album knows which template it came from.
        const QString pageFile = page->env.album.getActiveAlbumPage(pagesBefore)->pageFilePath();
        QVERIFY(QFileInfo::exists(pageFile));
        // The album keeps two lists side by side: with true the template's path, with false the
        // file of the page made from it. Entry 0 of one belongs to entry 0 of the other.
        QCOMPARE(page->env.album.getAtForTemplateIndication(true, 0), path);
        QCOMPARE(page->env.album.getAtForTemplateIndication(false, 0), pageFile);
        QVERIFY(panel->fileName().isEmpty());
    }

    void appendingAnUnreadableTemplateAddsNoPage()
    {
        QDir().mkpath(category());
        QFile broken(category() + QStringLiteral("/Broken.xtp"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // An opening tag without its end, so reading fails although the file is there and can be
        // selected.
        broken.write("<Document>");
        broken.close();
        const int pagesBefore = page->env.album.getNoOfAlbumPages();
        startAndSelect(QStringLiteral("Broken.xtp"));
        panel->onAppendPgClk();
        QCOMPARE(page->env.alerts.count(), 1);
        // The template is read before the open page is saved and before a page is made, so a
        // failure leaves both undone.
        QCOMPARE(host->saves, 0);
        QVERIFY(pages.empty());
        QCOMPARE(page->env.album.getNoOfAlbumPages(), pagesBefore);
    }

    void appendingWithoutAnAlbumChangesNothing()
    {
        framesTemplate(QStringLiteral("One.xtp"), {Rect(-250, -150, 200, 150)});
        // Set before the panel is made, so the panel never sees an open album.
        host->albumIsOpen = false;
        startAndSelect(QStringLiteral("One.xtp"));
        // Called directly, since the disabled button would not pass a click on. The command itself
        // has to refuse, and it uses up the selection in doing so.
        panel->onAppendPgClk();
        QVERIFY(pages.empty());
        QCOMPARE(host->saves, 0);
        QVERIFY(panel->fileName().isEmpty());
        QVERIFY(!panel->button(QStringLiteral("otl_BTN_APPEND"))->isEnabled());
    }

    // ---- Blank page and drops ----

    void aBlankPageGoesToTheEnd()
    {
        const int pagesBefore = page->env.album.getNoOfAlbumPages();
        host->shift = true;
        panel = std::make_unique<QUBTemplateController>(host, nullptr);
        panel->initializeDialog();
        // A blank page needs no template, so the button is on although nothing is selected.
        QVERIFY(panel->button(QStringLiteral("otl_BTN_BLANKPAGE"))->isEnabled());
        panel->button(QStringLiteral("otl_BTN_BLANKPAGE"))->click();
        // Shift is held, so the open page is not saved first.
        QCOMPARE(host->saves, 0);
        QCOMPARE(pages.size(), std::size_t(1));
        QVERIFY(pages.front()->document->getObjects().empty());
        QCOMPARE(page->env.album.getNoOfAlbumPages(), pagesBefore + 1);
    }

    void aDropOutsideThePageDoesNothing()
    {
        framesTemplate(QStringLiteral("One.xtp"), {Rect(-250, -150, 200, 150)});
        const auto made = photos({Rect(-100, -50, 80, 60)});
        startAndSelect(QStringLiteral("One.xtp"));
        // Far to the left of and above the view, so the point cannot lie on the page.
        const QPoint outside = page->view->mapToGlobal(QPoint(-500, -500));
        panel->onDroppedImage(0, outside);
        QCOMPARE(page->document->getObjects().size(), std::size_t(1));
        // The page holds a photo, so a drop that counted would have raised the question.
        QCOMPARE(page->env.alerts.count(), 0);
    }

    void aDropOnThePageReplacesIt()
    {
        framesTemplate(QStringLiteral("One.xtp"), {Rect(-250, -150, 200, 150)});
        startAndSelect(QStringLiteral("One.xtp"));
        // Starting the drag clears the list's selection. The drop further down still finds its
        // template, so it does not depend on what is selected at that moment.
        panel->onDraggingImage();
        QCOMPARE(panel->thumbListControl()->getSelectedItemCount(), 0);
        // The origin of the page coordinates is the page's centre. The view turns it into a widget
        // position, and the drop expects a position on the screen.
        const platform::Point centre = page->view->toWidget(platform::Point(0.0, 0.0));
        panel->onDroppedImage(0, page->view->mapToGlobal(QPoint(int(centre.x), int(centre.y))));
        QCOMPARE(page->document->getObjects().size(), std::size_t(1));
        QCOMPARE(page->undoSteps(), 1);
    }

    // ---- The big window ----

    // The panel and its big window on the category; the big window's list has the template of
    // that name selected when one is given.
    QUBTemplateController& startBig(const QString& name = QString())
    {
        panel = std::make_unique<QUBTemplateController>(host, nullptr);
        PanelServices::installTemplateController(
            std::shared_ptr<ITemplateController>(panel.get(), [](ITemplateController*) {}));
        panel->initializeDialog();
        auto made = std::make_unique<QUBBigTemplateController>(host, nullptr, nullptr, *panel);
        // The reference is taken before the big window is handed over; the panel owns it from then
        // on, and the reference is good as long as the panel lives.
        QUBBigTemplateController& big = *made;
        panel->setBigTemplate(std::move(made));
        big.initializeDialog();
        if (!name.isEmpty()) {
            thumbctrl::QUBThumbListCtrl& list = *big.templates().thumbListControl();
            // QTRY_VERIFY contains a plain return, which does not compile in a function that
            // returns a reference. The lambda gives it a function without a result to leave.
            [&] { QTRY_VERIFY(list.getTotalCount() > 0); }();
            const QStringList files
                = QDir(category()).entryList({QStringLiteral("*.xtp")}, QDir::Files, QDir::Name);
            const int index = int(files.indexOf(name));
            list.selectItem(index, index, true);
        }
        // The answer is the controller inside the big window, not the small panel. Page position
        // is still chosen on the panel, while the commands run on this one.
        return big.templates();
    }

    void theBigWindowsBlankPageGoesAfterTheOpenPageWithControl_data()
    {
        QTest::addColumn<bool>("control");
        QTest::addColumn<int>("expectedIndex");
        QTest::addColumn<bool>("savedAtOnce");
        // The open page has index 2, so with Ctrl the new one gets index 3 and the old fourth page
        // moves on. Without Ctrl it goes behind the ten pages, to index 10.
        QTest::newRow("Ctrl on page 3 of 10") << true << 3 << true;
        QTest::newRow("plain") << false << 10 << false;
    }
    void theBigWindowsBlankPageGoesAfterTheOpenPageWithControl()
    {
        QFETCH(bool, control);
        QFETCH(int, expectedIndex);
        QFETCH(bool, savedAtOnce);
        // Ten pages, the third one open.
        std::vector<std::unique_ptr<PageWindow>> more;
        // Each page window adds its page to the album, which is what ends the loop. The designer
        // is told anew before each one, with the current count as the index of the next page.
        while (page->env.album.getNoOfAlbumPages() < 10) {
            page->designer->newPage = true;
            page->designer->docPath.clear();
            page->designer->albumIndex = page->env.album.getNoOfAlbumPages();
            more.push_back(std::make_unique<PageWindow>(page->env));
        }
        QCOMPARE(page->env.album.getNoOfAlbumPages(), 10);
        auto* third = dynamic_cast<QUBDocument*>(page->env.album.getDocPtr(2));
        QVERIFY(third);
        // The open page is known in two places, the current document and the designer's index, and
        // the host answers from both; they have to name the same page.
        page->env.documents->current = third;
        page->designer->albumIndex = 2;
        host->control = control;
        host->shift = true;
        QUBTemplateController& big = startBig();
        big.button(QStringLiteral("otl_BTN_BLANKPAGE"))->click();
        QCOMPARE(pages.size(), std::size_t(1));
        QUBDocument* added = pages.front()->document.get();
        QCOMPARE(page->env.album.getNoOfAlbumPages(), 11);
        QCOMPARE(page->env.album.getIndex(added), expectedIndex);
        QCOMPARE(page->designer->albumIndex, expectedIndex);
        // A page that did not go to the end is written at once: its file holds the new page.
        if (savedAtOnce) {
            const QString file = page->env.album.getActiveAlbumPage(expectedIndex)->pageFilePath();
            QVERIFY(QFileInfo::exists(file));
            QVERIFY(!added->isDocumentEdited());
        }
        // The windows are taken down in the reverse order of their making, while the environment
        // is still there.
        pages.clear();
        more.clear();
    }

    void theLeftPageWithEveryObjectOnTheRightRemovesNothing()
    {
        page->env.album.setIsPanaromic(true);
        framesTemplate(QStringLiteral("Spread.xtp"), {Rect(-250, -150, 200, 150)});
        // Both photos lie at a positive x, on the right page, so the left half is empty.
        const auto made = photos({Rect(100, -50, 80, 60), Rect(200, 50, 80, 60)});
        QUBTemplateController& big = startBig(QStringLiteral("Spread.xtp"));
        // The position is set on the small panel although the command runs in the big window,
        // which follows it.
        panel->setPositionBtnEnabled();
        panel->onPagePositionClk(CCanvasData::kLeftPage);
        big.onReplacePgClk();
        // The question is about objects that would be lost. None lies on the left half, so it is
        // not asked, although the page as a whole is not empty.
        QCOMPARE(page->env.alerts.count(), 0);
        const undo::PaintObjList& objects = page->document->getObjects();
        QCOMPARE(objects.size(), std::size_t(3));
        QCOMPARE(objects[1], made[0]);
        QCOMPARE(objects[2], made[1]);
        // The template went into the left half.
        QVERIFY(objects[0]->getPosition().x() + objects[0]->getPosition().width() <= 0.0);
        QCOMPARE(page->document->m_iOldTemplatePos, -1);
        QVERIFY(big.fileName().isEmpty());
    }

    void undoingAHalfReplacementRestoresThePageExactly()
    {
        page->env.album.setIsPanaromic(true);
        framesTemplate(QStringLiteral("Spread.xtp"),
                       {Rect(-250, -150, 200, 150), Rect(50, -150, 200, 150)});
        // The halves interleaved in the page's order.
        const auto made = photos({Rect(-250, -50, 80, 60), Rect(100, -50, 80, 60),
                                  Rect(-150, 50, 80, 60), Rect(200, 50, 80, 60)});
        // A copy of the list but not of the objects: it holds pointers to the same photos. Their
        // positions are therefore noted separately, as a photo moved into a frame would otherwise
        // change in both.
        const undo::PaintObjList before = page->document->getObjects();
        std::vector<Rect> positions;
        for (const undo::PaintObjPtr& object : before)
            positions.push_back(object->getPosition());
        QUBTemplateController& big = startBig(QStringLiteral("Spread.xtp"));
        panel->setPositionBtnEnabled();
        panel->onPagePositionClk(CCanvasData::kLeftPage);
        big.onReplacePgClk();
        QCOMPARE(page->env.alerts.count(), 1);
        const undo::PaintObjList after = page->document->getObjects();
        // Two frames from the template and the two photos of the right page.
        QCOMPARE(after.size(), std::size_t(4));
        QCOMPARE(page->undoSteps(), 1);
        page->view->performAction(QStringLiteral("onEditUndo:"));
        const undo::PaintObjList undone = page->document->getObjects();
        QCOMPARE(undone.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            // Undo has to bring back the same objects at their old indexes, with left and right
            // alternating again, not the left ones first and the right ones after.
            QCOMPARE(undone[i], before[i]);
            QCOMPARE(undone[i]->getPosition(), positions[i]);
        }
        // Redo brings the replacement back, nothing doubled.
        page->view->performAction(QStringLiteral("onEditRedo:"));
        // The lists hold pointers, so redo has to return the very objects of the first replacement
        // and not build new ones.
        QCOMPARE(page->document->getObjects(), after);
    }

    void aCancelledFillInTheBigWindowRecordsNoStep()
    {
        CCanvasData& canvas = *page->document->getCanvasData();
        canvas.setPatternTypeForFill(0);
        canvas.setPatternArgumentForFill(platform::Color(0, 1, 0, 1));
        // The picker changes its data and is then cancelled. The answer false has to keep the
        // changed brush away from the canvas.
        host->fillAnswer = [](ClrPicker& data) {
            data.m_BrushType = kBrushLinearGradient;
            return false;
        };
        QUBTemplateController& big = startBig();
        big.LaunchColorPicker();
        // Still the solid fill with its green, and no undo step for a fill that was not accepted.
        QCOMPARE(canvas.getCanvasFillType(), 0);
        QCOMPARE(canvas.getCanvasSolidColor()->green, 1.0f);
        QCOMPARE(page->undoSteps(), 0);
    }

    void theBigWindowsFillGivesTheGradientStyles_data()
    {
        QTest::addColumn<int>("brush");
        QTest::addColumn<int>("toCenter");
        QTest::addColumn<int>("linearMode");
        QTest::addColumn<int>("style");
        // For the linear brush the mode alone picks the style: 1, 0 and 2 give 9001, 9002 and
        // 9003, and a mode outside these, here 7, gives 9004.
        QTest::newRow("linear 1") << int(kBrushLinearGradient) << 0 << 1 << 9001;
        QTest::newRow("linear 0") << int(kBrushLinearGradient) << 0 << 0 << 9002;
        QTest::newRow("linear 2") << int(kBrushLinearGradient) << 0 << 2 << 9003;
        QTest::newRow("linear other") << int(kBrushLinearGradient) << 0 << 7 << 9004;
        // For the rectangular brush the mode stays 0 and the centre flag decides: 0 gives 9005, 1
        // gives 9006.
        QTest::newRow("corners") << int(kBrushRectGradient) << 0 << 0 << 9005;
        QTest::newRow("centre") << int(kBrushRectGradient) << 1 << 0 << 9006;
    }
    void theBigWindowsFillGivesTheGradientStyles()
    {
        QFETCH(int, brush);
        QFETCH(int, toCenter);
        QFETCH(int, linearMode);
        QFETCH(int, style);
        CCanvasData& canvas = *page->document->getCanvasData();
        // Starts from a solid fill, so fill type 1 at the end shows that the picker's gradient
        // arrived.
        canvas.setPatternTypeForFill(0);
        // The row's values are copied into the function, which is kept by the host. It answers
        // true, as when the user accepts the picker.
        host->fillAnswer = [=](ClrPicker& data) {
            data.m_BrushType = brush;
            data.m_bToCenter = std::uint8_t(toCenter);
            data.m_linearFillMode = linearMode;
            data.m_StartColor = platform::Color(1, 1, 0, 1);
            data.m_EndColor = platform::Color(0, 0, 1, 1);
            return true;
        };
        QUBTemplateController& big = startBig();
        big.LaunchColorPicker();
        QCOMPARE(canvas.getCanvasFillType(), 1);
        QCOMPARE(canvas.getCanvasGradientFillMode(), style);
        // An accepted fill is one step to undo, although type, colours and style change together.
        QCOMPARE(page->undoSteps(), 1);
    }
};

// The class carries Q_OBJECT in a source file, so the moc output has to be included after it.
JORV_QTEST_MAIN(TemplatePagesTest)
#include "TemplatePagesTest.moc"
