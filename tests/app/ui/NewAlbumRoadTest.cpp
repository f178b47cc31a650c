// The main road of a new album in the real designer on the offscreen screen: File > New Album,
// a format, a cover type, 20 pages, OK; the album and its page files lie among the new albums,
// the album counter grew, and page 0, the cover, is open in its page window. The album's size is
// described in the ruler's unit, whatever unit its format is given in.
#include "NewAlbumChooser.h"
#include "RealPagesFixture.h"
#include "TestFiles.h"

#include "QUBArchiving/CAlbumManager.h"
#include "platform/Places.h"
#include "platform/Strings.h"

#include <QDir>
#include <QFile>
#include <QPointer>

using jorv::test::designerui::NewAlbumChooser;
using jorv::test::designerui::RealPagesFixture;

class NewAlbumRoadTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_designer = std::make_unique<RealPagesFixture>();
        // The designer reads the configuration it ships, with its pictures.
        QVERIFY(m_designer->start(
            1, [this](QUBController&) { m_designer->linkShippedConfiguration(); }));
    }
    void cleanup() { m_designer.reset(); }

    void newAlbumFromTheMenuOpensItsFirstPage()
    {
        QUBController& designer = m_designer->controller();
        QVERIFY(m_designer->menuItemEnabled(QStringLiteral("newDocument:")));
        NewAlbumChooser chooser(QStringLiteral("Square30"), QStringLiteral("Hard cover"),
                                QStringLiteral("20"));
        QVERIFY(m_designer->trigger(QStringLiteral("newDocument:")));
        QVERIFY(chooser.formatPageSeen);
        QVERIFY(chooser.coverTypePageSeen);
        QVERIFY(chooser.okPressed);

        CAlbumManager* album = designer.album();
        QVERIFY(album != nullptr);
        QCOMPARE(album->noOfPages(), 20);
        QVERIFY(album->hasCoverPage());
        QVERIFY(album->isPanaromic());
        // Cover, the first single page, 9 spreads and the last single page.
        QCOMPARE(album->getNoOfAlbumPages(), 12);
        const QString newAlbums = platform::Places::path(platform::Place::NewAlbums);
        QCOMPARE(QDir::cleanPath(album->get_LBM_ParentPath()), QDir::cleanPath(newAlbums));
        QVERIFY(QFileInfo::exists(album->get_LBM_FilePath()));
        const QString pageFolder = newAlbums + QLatin1Char('/') + album->getProjectName();
        QCOMPARE(QDir(pageFolder)
                     .entryList({QStringLiteral("*") + designer.getPageExt()}, QDir::Files)
                     .size(),
                 12);
        QCOMPARE(designer.getProfileInt(QStringLiteral("Dorvain"), QStringLiteral("AlbumCount"), 0),
                 1);
        // The page content size, 300 mm at 300 DPI in whole pixels, is the designer's and is
        // written into the album file for its next opening.
        QCOMPARE(designer.dialogPageWidth(), 3543);
        QCOMPARE(designer.dialogPageHeight(), 3543);
        QVERIFY(
            jorv::test::readAll(album->get_LBM_FilePath()).contains("<PageWidth>3543</PageWidth>"));

        // Page 0, the cover, is open in its page window at the cover's size.
        QTRY_VERIFY(m_designer->pageView() != nullptr);
        IPageDocument* page = designer.currentView()->qubDocument();
        QCOMPARE(album->getIndex(page), 0);
        QVERIFY(QTest::qWaitForWindowExposed(m_designer->pageView()->window()));
        QVERIFY(album->isCoverPage());
    }

    void theAlbumsSizeIsDescribedInTheRulersUnit_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("coverType");
        QTest::addColumn<QString>("described");
        // The format's size given in millimetres, and in inches (11.69 x 8.27).
        const QString mm = platform::Strings::localized(QStringLiteral("MM"));
        QTest::newRow("square 30 x 30") << "Square30"
                                        << "Hard cover"
                                        << "300.00 X 300.00 ( 300 ) - " + mm;
        QTest::newRow("landscape A4") << "LandscapeA4"
                                      << "Hard cover A4"
                                      << "296.93 X 210.06 ( 300 ) - " + mm;
    }
    void theAlbumsSizeIsDescribedInTheRulersUnit()
    {
        QFETCH(QString, format);
        QFETCH(QString, coverType);
        QFETCH(QString, described);
        NewAlbumChooser chooser(format, coverType, QStringLiteral("20"));
        QVERIFY(m_designer->trigger(QStringLiteral("newDocument:")));
        QVERIFY(chooser.okPressed);
        CAlbumManager* album = m_designer->controller().album();
        QVERIFY(album != nullptr);
        QCOMPARE(album->getDescription(), described);
        QVERIFY(jorv::test::readAll(album->get_LBM_FilePath())
                    .contains(("<PageDesc>" + described + "</PageDesc>").toUtf8()));
    }

private:
    std::unique_ptr<RealPagesFixture> m_designer;
};

JORV_QTEST_MAIN(NewAlbumRoadTest)
#include "NewAlbumRoadTest.moc"
