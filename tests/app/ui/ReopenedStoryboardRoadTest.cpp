// A book whose first page lies alone on the right, in the real designer on the offscreen screen:
// made with File > New Album, saved, closed and opened again through the open-album dialog. The
// storyboard shows its lone first and last pages beside an empty half, as tall as the spreads and
// without dark bands, after the reopening as before it, and the open-album dialog shows them so.
#include "NewAlbumChooser.h"
#include "OpenAlbumChooser.h"
#include "RealPagesFixture.h"

#include "QUBArchiving/CAlbumManager.h"
#include "gallery/QUBStoryBoardController.h"
#include "platform/Alert.h"
#include "thumbctrl/QUBThumbListCtrl.h"

using namespace jorv::test::designerui;

namespace {

// A row of the picture holds a pixel no page, empty half or margin shows.
bool rowHasDark(const QImage& picture, int y)
{
    for (int x = 0; x < picture.width(); ++x)
        if (qGray(picture.pixel(x, y)) < 40)
            return true;
    return false;
}

// What is wrong with the picture of a lone page in its cell, beside a spread's picture: empty
// when nothing is.
QString lonePageFault(const QImage& lone, const QImage& spread)
{
    if (lone.isNull() || spread.isNull())
        return QStringLiteral("no picture");
    if (lone.height() > spread.height())
        return QStringLiteral("%1 pixels high beside a spread's %2")
            .arg(lone.height())
            .arg(spread.height());
    if (rowHasDark(lone, 0) || rowHasDark(lone, lone.height() - 1))
        return QStringLiteral("a dark band along its edge");
    return {};
}

} // namespace

class ReopenedStoryboardRoadTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RealPagesFixture> m_designer;

    QUBController& controller() { return m_designer->controller(); }
    CAlbumManager* album() { return controller().album(); }
    thumbctrl::QUBThumbListCtrl& storyboard()
    {
        return *dynamic_cast<QUBStoryBoardController*>(controller().parts().storyboard.get())
                    ->pageList();
    }

    // The faults of the lone first page (after the cover) and last page in a list of the album's
    // page pictures, each named.
    static QStringList lonePageFaults(const thumbctrl::QUBThumbListCtrl& list)
    {
        const int last = list.getTotalCount() - 1;
        QStringList faults;
        for (const int index : {1, last}) {
            const QString fault = lonePageFault(list.imageAt(index), list.imageAt(2));
            if (!fault.isEmpty())
                faults << QStringLiteral("cell %1: %2").arg(index).arg(fault);
        }
        return faults;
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

    void loneFirstAndLastPagesKeepTheirCellsWhenTheAlbumIsOpenedAgain()
    {
        NewAlbumChooser chooser(QStringLiteral("LandscapeA4"), QStringLiteral("Hard cover A4"),
                                QStringLiteral("20"));
        QVERIFY(m_designer->trigger(QStringLiteral("newDocument:")));
        QVERIFY(chooser.okPressed);
        QTRY_VERIFY(m_designer->pageView() != nullptr);
        QVERIFY(album()->hasCoverPage());
        QVERIFY(album()->isFirstPagePosInRight());
        QCOMPARE(album()->getNoOfAlbumPages(), 12);
        QTRY_COMPARE(storyboard().getTotalCount(), 12);
        QCOMPARE(lonePageFaults(storyboard()), QStringList());

        answerSavePanelWith(QStringLiteral("Sixty"));
        QVERIFY(m_designer->trigger(QStringLiteral("onFileSave:")));
        QCOMPARE(album()->getProjectName(), QStringLiteral("Sixty"));
        {
            platform::AlertTestHook closing(platform::Alert::DefaultReturn);
            QVERIFY(m_designer->trigger(QStringLiteral("closeAlbum:")));
        }
        QVERIFY(!album());

        OpenAlbumAnswerer answer(QStringLiteral("Projects"), QStringLiteral("Sixty"));
        QStringList inTheDialog;
        answer.look = [&](CDlgOpenAlbum& dialog) {
            QTRY_COMPARE(dialog.thumbnails()->getTotalCount(), 12);
            inTheDialog = lonePageFaults(*dialog.thumbnails());
        };
        QVERIFY(m_designer->trigger(QStringLiteral("onOpenAlbumMenuClick:")));
        QCOMPARE(answer.shown, 1);
        QCOMPARE(inTheDialog, QStringList());
        QVERIFY(album());
        QTRY_COMPARE(storyboard().getTotalCount(), 12);
        QCOMPARE(lonePageFaults(storyboard()), QStringList());
    }
};

JORV_QTEST_MAIN(ReopenedStoryboardRoadTest)
#include "ReopenedStoryboardRoadTest.moc"
