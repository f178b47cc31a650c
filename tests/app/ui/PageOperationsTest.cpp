// The page operations of the open album in the real designer on the offscreen screen: pages of
// another project imported over the album's pages from the current one on (with and without
// their photos), the question before, an unreadable source, the used-photo mode, and deleting,
// moving and adding pages.
#include "RealPagesFixture.h"
#include "TestEnvironment.h"

#include "albumsetup/AlbumPageOperations.h"

#include "QUBArchiving/CAlbumManager.h"
#include "QUBArchiving/QUBArchiver.h"
#include "QUBArchiving/QUBUnarchiver.h"
#include "effects/services/IFillPattern.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"
#include "pageview/NullPanels.h"
#include "pageview/document/QUBDocument.h"

#include "platform/Alert.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

using jorv::test::designerui::RealPagesFixture;

namespace {

// The canvas colour of every source page.
const platform::Color kSourceCanvas(1.0, 1.0, 0.0, 1.0);

// The width of the marker shape on source page k: which source page landed where shows in it.
double markerWidth(int k)
{
    // Source pages 0, 1 and 2 get widths 40, 60 and 80, so a width read back from an album page
    // tells which source it came from. Where the import scales a page, the expected width is
    // scaled as well.
    return 40.0 + 20.0 * k;
}

// A project "<folder>/<name>.xlb" of pages of the size, each a shape whose width marks the page,
// with margins of its own; photo files, when given, go onto every page as photo objects.
QString makeSourceProject(const QString& folder, const QString& name, platform::Size size,
                          int pages, const QStringList& photos = {})
{
    // Builds the album in memory, writes each page file and then the album file, and returns the
    // path of the album file. An empty string means that the folder, a page or the album could not
    // be written.
    CAlbumManager album;
    album.setProjPath(folder);
    album.setProjName(name);
    album.setDescription(QStringLiteral("Source"));
    album.setAlbumWidth(int(size.width));
    album.setAlbumHeight(int(size.height));
    album.setDPI(300);
    album.setNoOfPages(pages);
    // The page files go into this folder, so it has to exist before the first archivePage. mkpath
    // also succeeds when the folder is already there.
    if (!QDir().mkpath(folder + '/' + name))
        return {};
    QUBArchiver writer;
    for (int index = 0; index < pages; ++index) {
        // The page is registered without an open document. What gets written is the local page
        // below; the album supplies its path.
        album.addActiveDoc(nullptr, index);
        QUBDocument page;
        auto canvas = std::make_shared<CCanvasData>();
        canvas->setCanvasSize(size);
        canvas->setDPI(300);
        // The import test expects the target page's own margins afterwards, not these 17 and 19.
        canvas->setCanvasLeftMargin(17);
        canvas->setCanvasTopMargin(19);
        canvas->setPatternTypeForFill(IFillPattern::kSolid);
        canvas->setPatternArgumentForFill(kSourceCanvas);
        page.setCanvasData(canvas);
        // The marker is added before any photo, so it is the front object. markerOf and the import
        // test read its width from there.
        page.Add(
            std::make_shared<CPaintShape>(platform::Rect(-50, -25, markerWidth(index), 50), false),
            false);
        // The position in the list decides the frame, not the picture: entry 0 gets 80 x 40, later
        // entries 30 x 60. Passing the same file twice therefore gives one landscape and one
        // portrait photo.
        for (int p = 0; p < photos.size(); ++p) {
            // Landscape first, then portrait.
            const platform::Rect place = p == 0 ? platform::Rect(-100, -60, 80, 40)
                                                : platform::Rect(30, -60, 30, 60);
            auto photo = std::make_shared<CPaintPhoto>(place);
            photo->setPhotoFileName(photos[p]);
            page.Add(photo, false);
            album.addToFileList(photos[p], true);
        }
        const QString path = album.getPagePath(index, QStringLiteral(".xpg"));
        if (!writer.archivePage(path, &page.archiveDocument()))
            return {};
        // The image data goes into a side file next to the page file. Adding a page to an album
        // has to copy both, which addPagesToAlbumCopiesThePage checks.
        page.readWriteImageDataInDocFile(QUBDocument::sideFilePath(path), true);
        // Each page gets one template entry that pairs a layout name with its path, so page 1
        // carries Layout1.xtp. The test for adding pages looks for exactly that name.
        album.appendOrReplaceTemplate(QStringLiteral("Layout%1.xtp").arg(index), path, 0);
    }
    // The album is written last, when its pages and template entries are complete.
    return writer.archiveAlbum(album) ? album.get_LBM_FilePath() : QString();
}

// The page file read as the designer reads it.
std::unique_ptr<QUBDocument> readPageFile(const QString& path)
{
    // Reads straight from disk into a new document that the designer does not know of, so the
    // tests see what was saved and not what an open page holds in memory. The result is null when
    // the file cannot be read.
    auto document = std::make_unique<QUBDocument>();
    document->setCanvasData(std::make_shared<CCanvasData>());
    if (!QUBUnarchiver().unarchivePage(path.toUtf8().constData(), &document->archiveDocument()))
        return nullptr;
    return document;
}

QByteArray bytesOf(const QString& path)
{
    // A file that cannot be opened gives an empty array, the same as a file without content.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The source page paths of a project made by makeSourceProject.
QStringList sourcePages(const QString& albumFile, int count)
{
    // Builds the paths from the album file's name alone: "/x/Other.xlb" leads to pages in
    // "/x/Other/". It does not check that the files exist, and the order is that of the source
    // page numbers.
    const QString folder = QFileInfo(albumFile).absolutePath() + '/'
        + QFileInfo(albumFile).completeBaseName();
    QStringList pages;
    for (int k = 0; k < count; ++k)
        pages << folder + '/' + CAlbumManager::getPageName(k) + QStringLiteral(".xpg");
    return pages;
}

// A gallery that shows the given files and keeps the borders it is given.
class BorderGallery : public NullGalleryPanel {
public:
    // Set by the test. Both item sizes report this same list, as the size argument is ignored.
    QStringList paths;
    // Keyed by item index, with red, green, blue and width as the value; a later call for the same
    // index replaces the earlier one. An index that was not painted reads as four zeros.
    std::map<int, std::array<int, 4>> borders;
    QStringList itemPaths(bool big) const override
    {
        (void)big;
        return paths;
    }
    void setItemBorder(bool big, int index, int red, int green, int blue, int width) override
    {
        (void)big;
        borders[index] = {red, green, blue, width};
    }
};

} // namespace

// Each test makes its source projects in a fresh temporary folder, opens the test album with
// openAt, calls the page operations directly and then compares page files, album file and
// controller state. AlertTestHook objects answer the questions, so one has to be alive before an
// operation that asks.
class PageOperationsTest : public QObject {
    Q_OBJECT

private:
    // Created by openAt and not by init, because the tests differ in start page and in what they
    // set up before the launch. The accessors below need it to exist.
    std::unique_ptr<RealPagesFixture> m_designer;
    std::unique_ptr<jorv::test::TempDir> m_sources;

    QUBController& controller() { return m_designer->controller(); }
    // Dereferences the controller's album pointer, so it may be used only once the album is open.
    CAlbumManager& album() { return *controller().album(); }
    albumsetup::IAlbumPageOperations& operations() { return *controller().pageOperations(); }
    // Follows the album's present order: after a delete or a move the same index can name another
    // file. A test that needs the old path has to fetch it beforehand.
    QString pagePath(int index) { return album().getPagePath(index, QStringLiteral(".xpg")); }
    int currentIndex() { return album().getIndex(controller().getActiveDoc()); }

    // The designer with the ten-page test album open on the page of the index.
    void openAt(int index, int pages = 10,
                const std::function<void(QUBController&)>& beforeLaunch = {})
    {
        // The order is fixed: beforeLaunch is handed to start, so that parts can be exchanged
        // before the designer runs, and only then is the album opened.
        m_designer = std::make_unique<RealPagesFixture>();
        QVERIFY(m_designer->start(pages, beforeLaunch));
        QVERIFY(m_designer->openAlbum());
        if (index != 0) {
            // Opening the album already shows page 0, so only other pages need this step. The
            // index is polled because the page may become current after openPage has returned.
            controller().openPage(index);
            QTRY_COMPARE(currentIndex(), index);
        }
    }

    // The marker width the page file at the index carries now.
    double markerOf(int index)
    {
        // Reads the file anew on each call. The result -1 for an unreadable or empty page matches
        // no marker, as those start at 40.
        const std::unique_ptr<QUBDocument> page = readPageFile(pagePath(index));
        if (!page || page->getObjects().empty())
            return -1.0;
        return page->getObjects().front()->getPosition().width();
    }

private slots:
    void init() { m_sources = std::make_unique<jorv::test::TempDir>(); }
    void cleanup()
    {
        // The designer goes first, so that it no longer runs when the folder with its source files
        // is removed.
        m_designer.reset();
        m_sources.reset();
    }

    void importOverwritesFromTheCurrentPage_data()
    {
        // Indexes count from 0, so page 4 is index 3. In the second row only the indexes 8 and 9
        // are left for three chosen pages: the third source is dropped and the album does not
        // grow.
        QTest::addColumn<int>("current");
        QTest::addColumn<QList<int>>("written");
        QTest::newRow("page 4 of 10, three chosen") << 3 << QList<int>{3, 4, 5};
        QTest::newRow("page 9 of 10, three chosen") << 8 << QList<int>{8, 9};
    }
    // Compares the written page files with the source markers and checks that the page before the
    // current one, the page count and the margins stay as they were.
    void importOverwritesFromTheCurrentPage()
    {
        QFETCH(int, current);
        QFETCH(QList<int>, written);
        openAt(current);
        // A source of half the size: its objects come out twice as large.
        const QString source = makeSourceProject(m_sources->path(), QStringLiteral("Other"),
                                                 {300, 200}, 3);
        QVERIFY(!source.isEmpty());
        // The page just before the current one is the nearest that the import must not touch; its
        // bytes are compared at the end.
        const QByteArray before = bytesOf(pagePath(current - 1));
        // Read before the import overwrites the file. The margins of this one page are expected on
        // every written page, which relies on the test album's pages having equal margins.
        const std::unique_ptr<QUBDocument> target = readPageFile(pagePath(current));
        QVERIFY(target);
        const long leftMargin = target->getCanvasData()->getCanvasLeftMargin();
        const long topMargin = target->getCanvasData()->getCanvasTopMargin();

        // The user had the page's shape selected: the view lets go of it.
        QUBDrawView* view = m_designer->pageView();
        auto* open = dynamic_cast<QUBDocument*>(controller().getActiveDoc());
        QVERIFY(view && open && !open->getObjects().empty());
        // The import replaces the page's content, so a selection kept across it would refer to an
        // object that is no longer on the page.
        view->selection().push_back(open->getObjects().front());

        platform::AlertTestHook answers(platform::Alert::DefaultReturn);
        operations().importPages(sourcePages(source, 3), {});
        QVERIFY(view->selection().empty());

        QCOMPARE(answers.count(), 1);
        // k counts the sources and written[k] is the album page it must land on. Going from 300 x
        // 200 to 600 x 400 doubles lengths, so source 0 arrives with width 80, source 1 with 120
        // and source 2 with 160.
        for (int k = 0; k < written.size(); ++k) {
            const std::unique_ptr<QUBDocument> page = readPageFile(pagePath(written[k]));
            QVERIFY(page);
            QCOMPARE(page->getObjects().front()->getPosition().width(), 2.0 * markerWidth(k));
            // The source's canvas record came along; the target keeps its place in the album.
            QCOMPARE(page->getCanvasData()->getCanvasSolidColor().value_or(platform::Color()),
                     kSourceCanvas);
            // The size is the album's 600 x 400 and not the source's 300 x 200, although the rest
            // of the canvas record, such as its colour, comes from the source.
            QCOMPARE(page->getCanvasData()->getCanvasSize().width, 600.0);
            QCOMPARE(page->getCanvasData()->getCanvasSize().height, 400.0);
            QCOMPARE(page->getCanvasData()->getCanvasLeftMargin(), leftMargin);
            QCOMPARE(page->getCanvasData()->getCanvasTopMargin(), topMargin);
        }
        QCOMPARE(bytesOf(pagePath(current - 1)), before);
        // No page is added, not even when more sources were chosen than pages remain.
        QCOMPARE(album().getNoOfAlbumPages(), 10);
        // The last written page is shown.
        QTRY_COMPARE(currentIndex(), written.back());
        // The import mode is off again once the import is done.
        QVERIFY(!controller().importPages());
    }

    void theQuestionNamesThePages_data()
    {
        // One chosen page and several chosen pages use different texts. The names are those of the
        // pages to be overwritten, counted from 1: index 3 is "Page 004".
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("one page") << 1 << QStringLiteral("IDS_IMPORT_PAGE_WARNING")
                                  << QStringList{QStringLiteral("Page 004")};
        QTest::newRow("two pages")
            << 2 << QStringLiteral("IDS_IMPORT_PAGES_WARNING")
            << QStringList{QStringLiteral("Page 004"), QStringLiteral("Page 005")};
    }
    void theQuestionNamesThePages()
    {
        QFETCH(int, chosen);
        QFETCH(QString, key);
        QFETCH(QStringList, names);
        openAt(3);
        const QString source = makeSourceProject(m_sources->path(), QStringLiteral("Other"),
                                                 {600, 400}, 2);
        const QByteArray before = bytesOf(pagePath(3));
        const QByteArray albumBefore = bytesOf(album().get_LBM_FilePath());

        // AlternateReturn stands for the "No" button here, DefaultReturn in the other tests for
        // "Yes".
        platform::AlertTestHook answers(platform::Alert::AlternateReturn);
        operations().importPages(sourcePages(source, chosen), {});

        QCOMPARE(answers.count(), 1);
        const platform::AlertRecord asked = answers.records().front();
        // The key tells which question was asked whatever the language; the page names are looked
        // for in the finished text.
        QCOMPARE(asked.request.textKey, key);
        for (const QString& name : names)
            QVERIFY2(asked.text.contains(name), qPrintable(asked.text));
        // "No" changes nothing.
        QCOMPARE(bytesOf(pagePath(3)), before);
        // The album file is compared too, since a refused import must not save the album either.
        QCOMPARE(bytesOf(album().get_LBM_FilePath()), albumBefore);
    }

    // With the photo choice off, each photo of the source page is replaced by a placeholder
    // picture that fits the shape of its frame.
    void withoutPhotosPlaceholdersTakeTheirPlace()
    {
        openAt(2);
        QImage picture(90, 60, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const QString photo = m_sources->filePath(QStringLiteral("beach.jpg"));
        QVERIFY(picture.save(photo, "JPEG"));
        // One picture in two frames, 80 x 40 and 30 x 60, shows that the frame and not the
        // picture's own format selects the placeholder.
        const QString source = makeSourceProject(m_sources->path(), QStringLiteral("Other"),
                                                 {600, 400}, 1, {photo, photo});
        // importWithoutPhotos has to follow this choice while the import mode is on: true with
        // photos off, false with photos on. The choice is then switched off again for the import
        // itself.
        operations().choices().withPhoto = false;
        controller().setImportPages(true);
        QVERIFY(controller().importWithoutPhotos());
        operations().choices().withPhoto = true;
        QVERIFY(!controller().importWithoutPhotos());
        operations().choices().withPhoto = false;

        platform::AlertTestHook answers(platform::Alert::DefaultReturn);
        operations().importPages(sourcePages(source, 1), {});

        const std::unique_ptr<QUBDocument> page = readPageFile(pagePath(2));
        QVERIFY(page);
        QStringList files;
        // The marker shape is on the page as well; only photo objects are collected, in page
        // order.
        for (const undo::PaintObjPtr& object : page->getObjects())
            if (object->isPhotoOfType0())
                files << QFileInfo(object->getPhotoFileName()).fileName();
        QCOMPARE(files, (QStringList{QStringLiteral("H.jpg"), QStringLiteral("V.jpg")}));
        // After the import the mode has ended, so the query answers no again.
        QVERIFY(!controller().importWithoutPhotos());
    }

    // The broken source comes first on purpose. It uses up its target, index 3, without changing
    // it, and the next source still lands on index 4 instead of moving up.
    void anUnreadableSourceLeavesItsPageAlone()
    {
        openAt(3);
        const QString source = makeSourceProject(m_sources->path(), QStringLiteral("Other"),
                                                 {600, 400}, 2);
        const QString broken = m_sources->filePath(QStringLiteral("Broken.xpg"));
        QFile garbage(broken);
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        // The text breaks off inside a tag, so it cannot be parsed as XML.
        garbage.write("<Document><Obj");
        // Closing flushes the text to disk before the import reads the file.
        garbage.close();
        const QByteArray before = bytesOf(pagePath(3));

        platform::AlertTestHook answers(platform::Alert::DefaultReturn);
        operations().importPages({broken, sourcePages(source, 2).at(1)}, {});

        QCOMPARE(bytesOf(pagePath(3)), before);
        // Source and album have the same page size, so the marker arrives unscaled, with width 60.
        QCOMPARE(markerOf(4), markerWidth(1));
        // The question, then one report of what was skipped.
        QCOMPARE(answers.count(), 2);
        QCOMPARE(answers.records().back().request.textKey,
                 QStringLiteral("IDS_IMPORT_PAGES_UNREAD"));
        QVERIFY(answers.records().back().text.contains(QStringLiteral("Broken.xpg")));
    }

    // In this mode the same call marks gallery photos that the given albums use and imports
    // nothing.
    void usedPhotoModeMarksThePhotosOfTwoProjects()
    {
        auto gallery = std::make_shared<BorderGallery>();
        // The gallery has to be put in place before the designer starts, hence the beforeLaunch
        // callback.
        openAt(3, 10, [gallery](QUBController& designer) { designer.parts().gallery = gallery; });
        QStringList photos;
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
            photos << m_sources->filePath(QString::fromLatin1(name));
            QImage picture(30, 20, QImage::Format_RGB32);
            picture.fill(Qt::gray);
            QVERIFY(picture.save(photos.back(), "JPEG"));
        }
        // Project One uses a.jpg and project Two b.jpg; c.jpg is in neither, so it is the
        // counterexample.
        const QString first = makeSourceProject(m_sources->path(), QStringLiteral("One"),
                                                {600, 400}, 1, {photos[0]});
        const QString second = makeSourceProject(m_sources->path(), QStringLiteral("Two"),
                                                 {600, 400}, 1, {photos[1]});
        gallery->paths = photos;
        const QByteArray before = bytesOf(pagePath(3));

        controller().setImportAlbum(true);
        platform::AlertTestHook answers(platform::Alert::DefaultReturn);
        // The page list names only a page of the first project, yet b.jpg must be marked as well:
        // the marking goes by the album list.
        operations().importPages(sourcePages(first, 1), {first, second});

        // Nothing gets overwritten in this mode, so there is no question and the page file stays
        // as it is.
        QCOMPARE(answers.count(), 0);
        QCOMPARE(bytesOf(pagePath(3)), before);
        const std::array<int, 4> green{0, 255, 0, 3};
        QCOMPARE(gallery->borders[0], green);
        QCOMPARE(gallery->borders[1], green);
        // Unpainted entries read as 0, so a width of 1 shows that the unused photo was given a
        // plain border and was not just skipped.
        QCOMPARE(gallery->borders[2][3], 1);

        // The box off again: OK imports pages once more.
        controller().setImportAlbum(false);
        operations().importPages(sourcePages(first, 1), {first, second});
        // The same hook is still counting: none from the first call and one question from this
        // one.
        QCOMPARE(answers.count(), 1);
        QCOMPARE(markerOf(3), markerWidth(0));
    }

    // Deletes a page other than the one shown and checks the album in memory, the page file, the
    // storyboard and the saved album.
    void deletePageRemovesItEverywhere()
    {
        openAt(0);
        // Both paths are fetched before the delete, because afterwards pagePath(4) already names
        // the following page.
        const QString deleted = pagePath(4);
        const QString following = pagePath(5);
        operations().deletePage(4);
        QCOMPARE(album().getNoOfAlbumPages(), 9);
        QVERIFY(!QFile::exists(deleted));
        // The later pages move up by one index but keep their file names.
        QCOMPARE(pagePath(4), following);
        QCOMPARE(controller().parts().storyboard->pageCount(), 9);
        // Reads the album file back from disk, which shows that the delete was saved and not just
        // done in memory.
        std::unique_ptr<CAlbumManager> saved = QUBUnarchiver().unarchiveAlbum(
            album().get_LBM_FilePath().toUtf8().constData());
        QVERIFY(saved);
        QCOMPARE(saved->getNoOfAlbumPages(), 9);
    }

    void swapPagesMovesOnePage()
    {
        openAt(0);
        QStringList before;
        for (int i = 0; i < 10; ++i)
            before << pagePath(i);
        // This is a move and not an exchange: page 4 goes to index 1, and the former pages 1 to 3
        // shift back by one, giving 0, 4, 1, 2, 3, 5 and so on.
        operations().swapPages(4, 1);
        QStringList expected = before;
        expected.move(4, 1);
        QStringList after;
        for (int i = 0; i < 10; ++i)
            after << pagePath(i);
        QCOMPARE(after, expected);
        std::unique_ptr<CAlbumManager> saved = QUBUnarchiver().unarchiveAlbum(
            album().get_LBM_FilePath().toUtf8().constData());
        QVERIFY(saved);
        QCOMPARE(saved->getPagePath(1, QStringLiteral(".xpg")), expected.at(1));
    }

    void addPagesToAlbumCopiesThePage_data()
    {
        // An appended page becomes index 10, the last of eleven. With insert on, it goes right
        // behind the current page 3, to index 4.
        QTest::addColumn<bool>("insert");
        QTest::addColumn<int>("index");
        QTest::newRow("appended") << false << 10;
        QTest::newRow("after the current page") << true << 4;
    }
    void addPagesToAlbumCopiesThePage()
    {
        QFETCH(bool, insert);
        QFETCH(int, index);
        openAt(3);
        const QString source = makeSourceProject(m_sources->path(), QStringLiteral("Other"),
                                                 {600, 400}, 2);
        // The second source page is used, so marker width 60 and Layout1.xtp identify it in the
        // album.
        const QString page = sourcePages(source, 2).at(1);
        // Makes sure that the source has a side file; the check for the copied one depends on it.
        QVERIFY(QFile::exists(QUBDocument::sideFilePath(page)));
        // The old count is at the same time the index of the entry that the new page will add.
        const int templatesBefore = album().getSizeForTemplateIndication(true);
        operations().choices().insert = insert;

        operations().addPagesToAlbum(page);

        QCOMPARE(album().getNoOfAlbumPages(), 11);
        const QString copy = pagePath(index);
        // The page must be copied below the album's own folder, not referred to where the source
        // project keeps it.
        QVERIFY(copy.startsWith(QFileInfo(album().get_LBM_FilePath()).absolutePath() + '/'));
        QCOMPARE(markerOf(index), markerWidth(1));
        QVERIFY(QFile::exists(QUBDocument::sideFilePath(copy)));
        QCOMPARE(controller().parts().storyboard->pageCount(), 11);
        // The template indication came along; both lists grew together.
        QCOMPARE(album().getSizeForTemplateIndication(true), templatesBefore + 1);
        // The list for true holds template names and the list for false page paths. Entry n of one
        // belongs to entry n of the other, so their lengths must stay equal.
        QCOMPARE(album().getSizeForTemplateIndication(false),
                 album().getSizeForTemplateIndication(true));
        QCOMPARE(album().getAtForTemplateIndication(true, templatesBefore),
                 QStringLiteral("Layout1.xtp"));
        QCOMPARE(album().getAtForTemplateIndication(false, templatesBefore), copy);
        QVERIFY(!controller().importPages());
    }

    void addingAnEmptyPathDoesNothing()
    {
        openAt(0);
        // An empty path stands for no chosen page.
        operations().addPagesToAlbum(QString());
        QCOMPARE(album().getNoOfAlbumPages(), 10);
    }
};

JORV_QTEST_MAIN(PageOperationsTest)
#include "PageOperationsTest.moc"
