// A lay-flat album without a cover in the real designer on the offscreen screen, made with File >
// New Album and leafed with ">" from its first to its last spread: the page counter, the page
// window's title, the page's size and the storyboard's cells name and show every spread as the
// pages the order declares in its page file, from "1-2" to "19-20", none of them a lone page
// beside an empty half. The first and last place take a dropped spread like every other, and the
// counter names the spread the drop shows; an album stored by an earlier designer, whose thumbnail
// records hold the first and last page at twice their width, shows them whole again; the
// slide-show bundle declares each page at the size of its page file.
#include "../../SlideShow/SlideShowFixtures.h"
#include "NewAlbumChooser.h"
#include "PanelDriving.h"
#include "RealPagesFixture.h"
#include "TestEnvironment.h"
#include "ThumbDrops.h"

#include "gallery/QUBGalleryController.h"
#include "gallery/QUBStoryBoardController.h"

#include "QUBArchiving/CAlbumManager.h"
#include "SlideShow/CDlgSlideShow.h"
#include "albumsetup/DlgAlbumPageSettingsController.h"
#include "export/order/OrderText.h"
#include "ordering/requests/OrderDeclaration.h"
#include "pageview/document/QUBDocument.h"
#include "pageview/view/PageRoute.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "platform/Alert.h"
#include "platform/Strings.h"
#include "thumbctrl/QUBMacThumbnailMatrix.h"
#include "thumbctrl/QUBThumbListCtrl.h"
#include "thumbctrl/ThumbCache.h"
#include "thumbctrl/ThumbCellLayout.h"

#include <QComboBox>
#include <QDrag>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

using namespace jorv::test::designerui;
using thumbctrl::QUBMacThumbnailMatrix;

class LayFlatAlbumRoadTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<RealPagesFixture> m_designer;

    QUBController& controller() { return m_designer->controller(); }
    CAlbumManager& album() { return *controller().album(); }
    QUBDocument* shown() { return dynamic_cast<QUBDocument*>(controller().getActiveDoc()); }
    thumbctrl::QUBThumbListCtrl& storyboard()
    {
        return *dynamic_cast<QUBStoryBoardController*>(controller().parts().storyboard.get())
                    ->pageList();
    }

    QString pageCounter() { return galleryOf(controller()).btmParentButtonEditDisp()->text(); }

    // The numbers the storyboard writes on the cell: "l1 r2", "r1".
    QString cellLabels(int index)
    {
        const thumbctrl::PageLabels labels = thumbctrl::PageLabelsForCell(
            index, storyboard().albumDict(), QRectF(storyboard().getItemRect(index)),
            QStringLiteral("Cover"));
        QStringList parts;
        if (labels.left)
            parts << QStringLiteral("l") + labels.left->text;
        if (labels.right)
            parts << QStringLiteral("r") + labels.right->text;
        return parts.join(QLatin1Char(' '));
    }

    // The picture the storyboard's cell shows.
    QImage cellPicture(int index)
    {
        return index < storyboard().getTotalCount() ? storyboard().imageAt(index) : QImage();
    }

    // The halves of a new page's picture are alike (both the page's white); the empty half
    // beside a lone page is grey.
    static bool halvesAlike(const QImage& picture)
    {
        if (picture.isNull())
            return false;
        const int y = picture.height() / 2;
        return picture.pixelColor(picture.width() / 4, y)
            == picture.pixelColor(3 * picture.width() / 4, y);
    }

    // The pages the disc order's text places in each of its files ("FILE3=Page002.jrv" and
    // "ALPAGE3=3"), by file name.
    QMap<QString, QList<int>> discOrderPages()
    {
        OrderText::Order order;
        order.pageNamePrefix = platform::Strings::localized(QStringLiteral("IDS_PAGE"));
        order.spreadPrefix = platform::Strings::localized(QStringLiteral("Page"));
        order.album.pageCount = album().noOfPages();
        order.album.panoramic = album().isPanaromic();
        order.album.cover = album().hasCoverPage();
        order.album.firstPageRight = album().isFirstPagePosInRight();
        const QString text = OrderText::compose(order);
        if (!text.contains(QStringLiteral("\nALMAXPAGE=20\n")))
            return {};
        QMap<QString, QList<int>> pages;
        const QRegularExpression block(QStringLiteral("FILE(\\d+)?=(\\S+)\nALPAGE(\\d+)=(\\d+)"));
        for (auto match = block.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch m = match.next();
            pages[m.captured(2)] << m.captured(4).toInt();
        }
        return pages;
    }

    // File > New Album: Landscape A4, no cover, 20 pages; waits for the first spread's window.
    bool makeNewBook()
    {
        NewAlbumChooser chooser(QStringLiteral("LandscapeA4"), QStringLiteral("Lay-flat, no cover"),
                                QStringLiteral("20"));
        if (!m_designer->trigger(QStringLiteral("newDocument:")) || !chooser.okPressed)
            return false;
        if (!QTest::qWaitFor([this] { return shown() != nullptr; }))
            return false;
        return QTest::qWaitForWindowExposed(m_designer->pageView()->window());
    }

    // The storyboard's cell dragged onto another cell and dropped there, as the user drags it.
    void dragCell(int from, int to)
    {
        QUBMacThumbnailMatrix& matrix = *storyboard().getThumbnailMatrix();
        const QPoint target = storyboard().getItemRect(to).center();
        QUBMacThumbnailMatrix::setDragRunnerForTesting(
            [&](QDrag& drag) { jorv::test::thumbdrops::dropOn(matrix, drag, target); });
        QTest::mousePress(&matrix, Qt::LeftButton, {}, storyboard().getItemRect(from).center());
        jorv::test::thumbdrops::moveWith(matrix, target, {});
        QUBMacThumbnailMatrix::setDragRunnerForTesting(nullptr);
        QTest::mouseRelease(&matrix, Qt::LeftButton, {}, target);
    }

    // The name of the page file at the index ("Page003" for the third).
    QString pageFileName(int index) { return album().getPageNameFromLst(index); }

    static QString pagePair(int left, int right)
    {
        const QString page = platform::Strings::localized(QStringLiteral("IDS_PAGE"));
        return QStringLiteral("%1%2 - %1%3")
            .arg(page, CAlbumManager::getPageIndex(left - 1),
                 CAlbumManager::getPageIndex(right - 1));
    }

private slots:
    void init()
    {
        m_designer = std::make_unique<RealPagesFixture>();
        QVERIFY(m_designer->startDesigner(
            1, [this](QUBController&) { m_designer->linkShippedConfiguration(); }));
    }
    void cleanup()
    {
        platform::AlertTestHook quiet(platform::Alert::AlternateReturn);
        m_designer.reset();
    }

    void everySpreadIsShownAsThePagesTheOrderDeclares()
    {
        QVERIFY(makeNewBook());
        QVERIFY(album().isPanaromic());
        QVERIFY(!album().hasCoverPage());
        QVERIFY(!album().isFirstPagePosInRight());
        QCOMPARE(album().noOfPages(), 20);
        QCOMPARE(album().getNoOfAlbumPages(), 10);

        // The order names each page of the book with the export's file that holds it: file n is
        // the page file of index n - 1.
        const std::vector<ordering::DeclaredPart> parts = ordering::declaredParts(
            ordering::DeclarationAlbum::of(album()));
        QCOMPARE(int(parts.size()), 20);
        QMap<int, QList<int>> declared;
        for (const ordering::DeclaredPart& part : parts)
            declared[part.fileNumber] << part.positionPage;
        QCOMPARE(declared.size(), 10);
        // The disc order's text places the same pages in the same files.
        const QMap<QString, QList<int>> onDisc = discOrderPages();
        QCOMPARE(onDisc.size(), 10);
        for (auto file = declared.cbegin(); file != declared.cend(); ++file)
            QCOMPARE(
                onDisc.value(
                    QStringLiteral("Page%1.jrv").arg(CAlbumManager::getPageIndex(file.key() - 1))),
                file.value());

        const platform::Size spread = shown()->getCanvasSize();
        QUBuBitmapButton* next
            = galleryOf(controller()).button(QStringLiteral("btmParentButtonRight"));
        for (int index = 0; index < 10; ++index) {
            QTRY_COMPARE(album().getIndex(shown()), index);
            const QList<int> pages = declared.value(index + 1);
            QCOMPARE(pages.size(), 2);
            const QString where = QStringLiteral("page file %1").arg(index);
            QVERIFY2(pageCounter() == QStringLiteral("%1-%2/20").arg(pages[0]).arg(pages[1]),
                     qPrintable(where + QStringLiteral(": counter ") + pageCounter()));
            const QString title = pageview::viewOf(shown())->window()->windowTitle();
            QVERIFY2(title.contains(QStringLiteral(" : ") + pagePair(pages[0], pages[1])
                                    + QStringLiteral(" -- ")),
                     qPrintable(where + QStringLiteral(": title ") + title));
            // Every page window shows a whole spread, the first and the last as well.
            QCOMPARE(shown()->getCanvasSize().width, spread.width);
            QCOMPARE(shown()->getCanvasSize().height, spread.height);
            QCOMPARE(cellLabels(index), QStringLiteral("l%1 r%2").arg(pages[0]).arg(pages[1]));
            QTRY_VERIFY2(halvesAlike(cellPicture(index)),
                         qPrintable(where + QStringLiteral(": a half of its cell is empty")));
            if (index < 9)
                QTest::mouseClick(next, Qt::LeftButton);
        }
        QCOMPARE(storyboard().getTotalCount(), 10);
    }

    // Drops onto the first and the last place move the spread there, as onto any other, and the
    // counter names the spread the drop shows, whichever spread was shown before.
    void theFirstAndLastPlaceTakeDropsAndTheCounterNamesTheSpreadShown()
    {
        QVERIFY(makeNewBook());
        QTRY_COMPARE(storyboard().getTotalCount(), 10);
        const QString fifth = pageFileName(4);
        const QString first = pageFileName(0);
        dragCell(4, 0);
        QCOMPARE(pageFileName(0), fifth);
        QCOMPARE(pageFileName(1), first);
        QTRY_COMPARE(album().getIndex(shown()), 0);
        QCOMPARE(pageCounter(), QStringLiteral("1-2/20"));

        const QString fourth = pageFileName(3);
        dragCell(3, 9);
        QCOMPARE(pageFileName(9), fourth);
        QTRY_COMPARE(album().getIndex(shown()), 9);
        QCOMPARE(pageCounter(), QStringLiteral("19-20/20"));
        QCOMPARE(cellLabels(9), QStringLiteral("l19 r20"));
    }

    // A blank page added at the end of the book is a spread: the album's page count takes its
    // two pages, so the counter, the window and the order name it as pages 21 and 22 of 22.
    void aBlankSpreadAddedAtTheEndCountsItsTwoPages()
    {
        QVERIFY(makeNewBook());
        QTest::mouseClick(templatesOf(controller()).button(QStringLiteral("otl_BTN_BLANKPAGE")),
                          Qt::LeftButton);
        QTRY_COMPARE(album().getIndex(shown()), 10);
        QCOMPARE(album().getNoOfAlbumPages(), 11);
        QCOMPARE(album().noOfPages(), 22);
        QCOMPARE(pageCounter(), QStringLiteral("21-22/22"));
        const QString title = pageview::viewOf(shown())->window()->windowTitle();
        QVERIFY2(title.contains(QStringLiteral(" : ") + pagePair(21, 22) + QStringLiteral(" -- ")),
                 qPrintable(title));
        const std::vector<ordering::DeclaredPart> parts = ordering::declaredParts(
            ordering::DeclarationAlbum::of(album()));
        QCOMPARE(int(parts.size()), 22);
        QCOMPARE(parts.back().fileNumber, 11);
    }

    // File > Album Properties raises the book to 28 pages and lowers it to 24: the page files,
    // the storyboard's cells and their numbers and the order follow, each file a spread, and the
    // question before the lowering names the pages that go as the storyboard numbers them.
    void thePageCountChangesBySpreads()
    {
        QVERIFY(makeNewBook());
        QStringList asked;
        platform::AlertTestHook answers([&](const platform::AlertRecord& alert) {
            asked << alert.text;
            return platform::Alert::DefaultReturn;
        });
        const struct {
            const char* pages;
            int files;
            QStringList question;
        } steps[] = {
            {"28", 14, {}},
            {"24",
             12,
             {QStringLiteral("Pages 25 to 28 will be deleted with everything on them. Do you "
                             "want to continue?")}},
        };
        for (const auto& step : steps) {
            asked.clear();
            const QString pages = QString::fromLatin1(step.pages);
            whenShown<DlgAlbumPageSettingsController>([&](DlgAlbumPageSettingsController& dialog) {
                auto* count = dialog.findChild<QComboBox*>(QStringLiteral("otlPopNoOfPages"));
                count->setCurrentIndex(count->findText(pages));
                emit count->activated(count->currentIndex());
                QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("m_btnOK")),
                                  Qt::LeftButton);
            });
            QVERIFY(m_designer->trigger(QStringLiteral("onChangeAlbumProperties:")));
            QCOMPARE(asked, step.question);
            QCOMPARE(album().noOfPages(), pages.toInt());
            QCOMPARE(album().getNoOfAlbumPages(), step.files);
            QTRY_COMPARE(storyboard().getTotalCount(), step.files);
            const int last = step.files - 1;
            QCOMPARE(cellLabels(0), QStringLiteral("l1 r2"));
            QCOMPARE(cellLabels(last),
                     QStringLiteral("l%1 r%2").arg(pages.toInt() - 1).arg(pages.toInt()));
            const std::vector<ordering::DeclaredPart> parts = ordering::declaredParts(
                ordering::DeclarationAlbum::of(album()));
            QCOMPARE(int(parts.size()), pages.toInt());
            QCOMPARE(parts.back().fileNumber, step.files);
        }
    }

    // The storyboard's Delete takes the first and the last spread like any other, two pages
    // each: none of them is a page the book's shape keeps, and the numbers start again at 1.
    void theFirstAndLastSpreadAreDeletedAsTwoPages()
    {
        QVERIFY(makeNewBook());
        QTRY_COMPARE(storyboard().getTotalCount(), 10);
        auto* board = dynamic_cast<QUBStoryBoardController*>(controller().parts().storyboard.get());
        const QString second = pageFileName(1);
        const QString beforeLast = pageFileName(8);
        int pages = 20;
        for (const int index : {0, 8}) {
            QTest::mouseClick(storyboard().getThumbnailMatrix(), Qt::LeftButton, {},
                              storyboard().getItemRect(index).center());
            platform::AlertTestHook yes(platform::Alert::DefaultReturn);
            board->deleteAction()->trigger();
            QCOMPARE(yes.count(), 1);
            QVERIFY(yes.records()[0].request.textKey != QStringLiteral("IDS_PAGE_STAYS"));
            pages -= 2;
            QCOMPARE(album().noOfPages(), pages);
            QCOMPARE(album().getNoOfAlbumPages(), pages / 2);
            QTRY_COMPARE(storyboard().getTotalCount(), pages / 2);
        }
        QCOMPARE(pageFileName(0), second);
        QCOMPARE(pageFileName(7), beforeLast);
        QCOMPARE(cellLabels(0), QStringLiteral("l1 r2"));
        QCOMPARE(cellLabels(7), QStringLiteral("l15 r16"));
    }

    // The earlier designer kept the thumbnail records of the first and last page file of such a
    // book with twice the page's width, as it kept a lone page's; opened again, the storyboard
    // shows those spreads as whole as the others, not as flat strips.
    void anAlbumStoredBeforeShowsItsFirstAndLastSpreadWhole()
    {
        QVERIFY(makeNewBook());
        answerSavePanelWith(QStringLiteral("Flat"));
        QVERIFY(m_designer->trigger(QStringLiteral("onFileSave:")));
        const QString albumFile = album().get_LBM_FilePath();
        const QString pages = album().get_LBM_ParentPath() + QStringLiteral("/Flat");
        const platform::Size spread = shown()->getCanvasSize();
        const QStringList lone{album().getPagePath(0, QStringLiteral(".xpg")),
                               album().getPagePath(9, QStringLiteral(".xpg"))};
        {
            platform::AlertTestHook closing(platform::Alert::DefaultReturn);
            QVERIFY(m_designer->trigger(QStringLiteral("closeAlbum:")));
        }
        QVERIFY(!controller().album());
        const std::vector<std::uint8_t> white(100 * 100 * 3, 0xFF);
        for (const QString& path : lone) {
            _tag_FILESLIST record;
            record.strPath = path;
            record.dwModTime = std::uint32_t(QFileInfo(path).lastModified().toSecsSinceEpoch());
            record.nWidth = 2 * int(spread.width);
            record.nHeight = int(spread.height);
            record.nBitCount = 24;
            thumbctrl::ThumbCache cache;
            QVERIFY(cache.InitItemScan(pages, QStringLiteral("_thumbs"), path));
            cache.AddUserData(record, white.data());
        }

        QVERIFY(m_designer->openAlbum(albumFile));
        QTRY_COMPARE(storyboard().getTotalCount(), 10);
        const QSize inner = cellPicture(4).size();
        QVERIFY(!inner.isEmpty());
        for (const int index : {0, 9})
            QVERIFY2(cellPicture(index).size() == inner,
                     qPrintable(QStringLiteral("cell %1: %2 x %3 beside %4 x %5")
                                    .arg(index)
                                    .arg(cellPicture(index).width())
                                    .arg(cellPicture(index).height())
                                    .arg(inner.width())
                                    .arg(inner.height())));
    }

    // Page > Prepare Slides as a bundle: its album information gives every page, the first and
    // the last as well, the size of the spread its page file holds.
    void theSlideShowBundleDeclaresEverySpreadAtItsPageFilesSize()
    {
        if (!jorv::test::requirePillow("to read the bundle's archive with plistlib"))
            return;
        // The bundle is a copy of the player the designer ships beside itself.
        QVERIFY(
            jorv::test::copyFolder(jorv::test::resourcesPath(QStringLiteral("Jorv SlideShow.app")),
                                   m_designer->programs() + QStringLiteral("/Jorv SlideShow.app")));
        QVERIFY(makeNewBook());
        answerSavePanelWith(QStringLiteral("Flat"));
        QVERIFY(m_designer->trigger(QStringLiteral("onFileSave:")));
        // The page shown is the spread every page file holds.
        const platform::Size spread = shown()->getCanvasSize();
        const QString size = QString::asprintf(
            "%.2f X %.2f ( 300 ) - MM", spread.width / 300.0 * 25.4, spread.height / 300.0 * 25.4);
        QString bundle;
        bool ended = false;
        whenShown<slideshow::CDlgSlideShow>([&](slideshow::CDlgSlideShow& d) {
            d.ssModeApp->setChecked(true);
            QTest::mouseClick(d.m_GenSS, Qt::LeftButton);
            ended = QTest::qWaitFor(
                [&] {
                    return d.slideShowWritten() && !d.writingOutput()
                        && !controller().exportState().m_blExportOn;
                },
                120000);
            bundle = d.getSSPath();
            d.QDialog::close();
        });
        platform::AlertTestHook alerts(platform::Alert::AlternateReturn);
        QVERIFY(m_designer->trigger(QStringLiteral("onPrepareSlides:")));
        QVERIFY(ended);
        QString log;
        const QJsonObject seen = slideshowtest::runPython(
            slideshowtest::plistSummaryScript(),
            {bundle + QStringLiteral("/Contents/Resources/SS_Resource.pss")}, &log);
        QVERIFY2(!seen.isEmpty(), qPrintable(log));
        const QJsonObject info = seen[QStringLiteral("AlbumInfo")].toObject();
        QCOMPARE(info[QStringLiteral("PageSize")].toString(), size);
        QCOMPARE(info[QStringLiteral("FirstLastPageSize")].toString(), size);
        QCOMPARE(info[QStringLiteral("NoOfPages")].toInt(), 20);
    }
};

JORV_QTEST_MAIN(LayFlatAlbumRoadTest)
#include "LayFlatAlbumRoadTest.moc"
