// A lay-flat album without a cover in the real designer on the offscreen screen, made with File >
// New Album and leafed with ">" from its first to its last spread: the page counter, the page
// window's title, the page's size and the storyboard's cells name and show every spread as the
// pages the order declares in its page file, from "1-2" to "19-20", none of them a lone page
// beside an empty half.
#include "NewAlbumChooser.h"
#include "PanelDriving.h"
#include "RealPagesFixture.h"
#include "TestEnvironment.h"

#include "gallery/QUBGalleryController.h"
#include "gallery/QUBStoryBoardController.h"

#include "QUBArchiving/CAlbumManager.h"
#include "export/order/OrderText.h"
#include "ordering/requests/OrderDeclaration.h"
#include "pageview/document/QUBDocument.h"
#include "pageview/view/PageRoute.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "platform/Strings.h"
#include "thumbctrl/QUBThumbListCtrl.h"
#include "thumbctrl/ThumbCellLayout.h"

#include <QLineEdit>
#include <QMap>
#include <QRegularExpression>

using namespace jorv::test::designerui;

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
    void cleanup() { m_designer.reset(); }

    void everySpreadIsShownAsThePagesTheOrderDeclares()
    {
        NewAlbumChooser chooser(QStringLiteral("LandscapeA4"), QStringLiteral("Lay-flat, no cover"),
                                QStringLiteral("20"));
        QVERIFY(m_designer->trigger(QStringLiteral("newDocument:")));
        QVERIFY(chooser.okPressed);
        QTRY_VERIFY(shown() != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(m_designer->pageView()->window()));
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
};

JORV_QTEST_MAIN(LayFlatAlbumRoadTest)
#include "LayFlatAlbumRoadTest.moc"
