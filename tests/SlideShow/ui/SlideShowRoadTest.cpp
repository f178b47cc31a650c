// The designer's slide-show road from end to end, as a user takes it: the real controller, page
// windows, composer and export run on an album of two pages. Page > Prepare Slides makes a movie
// of the album; Tools > Slide Show Library lists it with its information and Play hands it to the
// desktop's opener.
#include "DesktopOpener.h"
#include "TestEnvironment.h"

#include "../../app/ui/RealPagesFixture.h"
#include "../SlideShowFixtures.h"
#include "SlideShowListHelpers.h"

#include "SlideShow/CDlgSlideShow.h"
#include "SlideShow/CDlgSlideShowPlay.h"

#include "pageview/PageViewServices.h"
#include "platform/Alert.h"
#include "settings/CAppInfo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using jorv::test::designerui::RealPagesFixture;
using jorv::test::designerui::whenShown;
using platform::Alert;
using platform::AlertTestHook;

class SlideShowRoadTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_designer = std::make_unique<RealPagesFixture>();
        QVERIFY(m_designer->startDesigner(2));
        QVERIFY(m_designer->openAlbum());
    }

    void cleanup() { m_designer.reset(); }

    void preparedSlidesBecomeAMovieThatTheLibraryListsAndPlays()
    {
        if (!jorv::test::requireTool("ffprobe", "to examine the movie"))
            return;
        QString movie;
        bool ended = false;
        whenShown<slideshow::CDlgSlideShow>([&](slideshow::CDlgSlideShow& d) {
            QTest::mouseClick(d.m_GenSS, Qt::LeftButton);
            ended = QTest::qWaitFor(
                [&] {
                    return d.slideShowWritten() && !d.writingOutput()
                        && !m_designer->controller().exportState().m_blExportOn;
                },
                60000);
            movie = d.getSSPath();
            d.QDialog::close();
        });
        // The offer to open the finished show is declined.
        AlertTestHook alerts(Alert::AlternateReturn);
        QVERIFY(m_designer->trigger(QStringLiteral("onPrepareSlides:")));
        QVERIFY(ended);
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(alerts.records().front().request.textKey, QStringLiteral("IDS_SLIDESHOW_MSG6"));
        const slideshowtest::Probe p = slideshowtest::probe(movie);
        QVERIFY(p.ok);
        QVERIFY(qAbs(p.duration - 10.0) < 0.1);
        QCOMPARE(p.video[QStringLiteral("width")].toInt(), 1024);
        QVERIFY(!QFileInfo::exists(QFileInfo(movie).path() + "/SlideShow_Temp"));

        // A stand-in "xdg-open" first on PATH records what Play hands it.
        jorv::test::FakeDesktopOpener opener;
        QStringList listed;
        QString name;
        bool played = false;
        whenShown<slideshow::CDlgSlideShowPlay>([&](slideshow::CDlgSlideShowPlay& w) {
            for (int i = 0; i < w.m_ctrl->getTotalCount(); ++i)
                listed << slideshowtest::shownName(*w.m_ctrl, i);
            name = w.txtAlbumName->text();
            QTest::mouseClick(w.otlPlay, Qt::LeftButton);
            played = QTest::qWaitFor([&] { return !opener.opened().isEmpty(); }, 10000);
            QTest::mouseClick(w.otlClose, Qt::LeftButton);
        });
        QVERIFY(m_designer->trigger(QStringLiteral("onSSPlay:")));
        QVERIFY(played);
        QCOMPARE(listed, QStringList{QFileInfo(movie).fileName()});
        QCOMPARE(name, QFileInfo(movie).completeBaseName());
        QCOMPARE(opener.opened(), movie.toUtf8() + '\n');
    }

private:
    std::unique_ptr<RealPagesFixture> m_designer;
};

JORV_QTEST_MAIN(SlideShowRoadTest)
#include "SlideShowRoadTest.moc"
