// The designer's Save on a full disk, with real page windows: the album file and the page file
// keep what they held, nothing else is left beside them, the page keeps its edit, and one alert
// names each file that could not be written.
#include "FileFaults.h"
#include "RealPagesFixture.h"
#include "TestFiles.h"

#include "gallery/QUBStoryBoardController.h"
#include "platform/Alert.h"
#include "thumbctrl/QUBMacThumbnailMatrix.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include <QDirIterator>

#include <map>

using jorv::test::designerui::RealPagesFixture;
using platform::Alert;

namespace {

// Every file below the folder (hidden ones too) with its bytes.
std::map<QString, QByteArray> filesBelow(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = jorv::test::readAll(path);
    }
    return files;
}

} // namespace

class SaveFaultsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_pages = std::make_unique<RealPagesFixture>();
        QVERIFY(m_pages->start());
    }
    void cleanup()
    {
        platform::AlertTestHook quiet(Alert::AlternateReturn);
        m_pages->controller().setModifiedFlagOfAlbum(2);
        m_pages.reset();
    }

    void saveOnAFullDiskKeepsTheFilesAndNamesThem_data()
    {
        QTest::addColumn<int>("room");
        QTest::addColumn<QStringList>("named");
        // The album file holds some 3 KB, the page file with its thumbnail some 6 KB.
        QTest::newRow("nothing fits") << 64 << QStringList{"Trip.xlb", "Trip/Page001.xpg"};
        QTest::newRow("the album file fits") << 4096 << QStringList{"Trip/Page001.xpg"};
    }
    void saveOnAFullDiskKeepsTheFilesAndNamesThem()
    {
        QFETCH(int, room);
        QFETCH(QStringList, named);
        QVERIFY(m_pages->openAlbum());
        QUBDrawView* view = m_pages->pageView();
        view->select(view->qubDocument()->getObjects().front(), false);
        view->doZoomActualSize();
        QTest::keyClick(view, Qt::Key_Right);
        QVERIFY(view->qubDocument()->isDocumentEdited());
        const auto before = filesBelow(m_pages->albumsFolder());
        platform::AlertTestHook alerts(Alert::DefaultReturn);
        {
            const jorv::test::FileSizeLimit full{rlim_t(room)};
            QVERIFY(m_pages->trigger("onFileSave:"));
        }
        // One save, one alert, naming every file that could not be written.
        QCOMPARE(alerts.count(), 1);
        const QString told = alerts.records().front().text;
        for (const QString& file : named)
            QVERIFY2(told.contains(m_pages->albumsFolder() + "/" + file), qPrintable(told));
        QVERIFY(filesBelow(m_pages->albumsFolder()) == before);
        QVERIFY(view->qubDocument()->isDocumentEdited());
    }

    // Leaving an edited page saves the album: on a full disk that is one alert too.
    void leavingAnEditedPageOnAFullDiskTellsOnce()
    {
        m_pages = std::make_unique<RealPagesFixture>();
        QVERIFY(m_pages->start(2));
        QVERIFY(m_pages->openAlbum());
        QUBDrawView* view = m_pages->pageView();
        view->select(view->qubDocument()->getObjects().front(), false);
        view->doZoomActualSize();
        QTest::keyClick(view, Qt::Key_Right);
        auto* board = dynamic_cast<QUBStoryBoardController*>(
            m_pages->controller().parts().storyboard.get());
        QVERIFY(board);
        thumbctrl::QUBThumbListCtrl& pages = *board->pageList();
        platform::AlertTestHook alerts(Alert::DefaultReturn);
        {
            const jorv::test::FileSizeLimit full{64};
            QWidget* matrix = pages.getThumbnailMatrix();
            const QPoint centre = pages.getItemRect(1).center();
            QTest::mouseClick(matrix, Qt::LeftButton, {}, centre);
            QTest::mouseDClick(matrix, Qt::LeftButton, {}, centre);
            QTest::mouseRelease(matrix, Qt::LeftButton, {}, centre);
        }
        QCOMPARE(alerts.count(), 1);
        const QString told = alerts.records().front().text;
        for (const char* file : {"/Trip.xlb", "/Trip/Page001.xpg"})
            QVERIFY2(told.contains(m_pages->albumsFolder() + file), qPrintable(told));
    }

private:
    std::unique_ptr<RealPagesFixture> m_pages;
};

JORV_QTEST_MAIN(SaveFaultsTest)
#include "SaveFaultsTest.moc"
