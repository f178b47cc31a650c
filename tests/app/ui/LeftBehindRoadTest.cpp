// Files a user does not expect to find after the road through the real designer: the untitled
// copy of a new album once the album is saved under a name of the user's, the pictures of mails a
// designer that ended without closing its e-mail dialog left, and the part of a Save As a killed
// designer left.
#include "AppPartFakes.h"
#include "NewAlbumChooser.h"
#include "RealPagesFixture.h"

#include "QUBArchiving/CAlbumManager.h"
#include "platform/Alert.h"
#include "platform/Places.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using jorv::test::designerui::NewAlbumChooser;
using jorv::test::designerui::RealPagesFixture;

namespace {

// Every entry under the folder, relative to it, sorted.
QStringList everythingIn(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    found.sort();
    return found;
}

} // namespace

class LeftBehindRoadTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_designer = std::make_unique<RealPagesFixture>();
        QVERIFY(m_designer->startDesigner(
            1, [this](QUBController&) { m_designer->linkShippedConfiguration(); }));
    }
    void cleanup() { m_designer.reset(); }

    // The untitled album goes only once the album is wholly written under its new name: a Save
    // As whose album file cannot be written keeps it, the next good one takes it away.
    void saveAsOfANewAlbumTakesItsUntitledCopyOnceWritten()
    {
        QUBController& designer = m_designer->controller();
        const QString newAlbums = platform::Places::path(platform::Place::NewAlbums);
        {
            NewAlbumChooser chooser(QStringLiteral("Square30"), QStringLiteral("Hard cover"),
                                    QStringLiteral("20"));
            QVERIFY(m_designer->trigger(QStringLiteral("newDocument:")));
            QVERIFY(chooser.okPressed);
        }
        QTRY_VERIFY(m_designer->pageView() != nullptr);
        const QStringList untitled = everythingIn(newAlbums);
        QCOMPARE(untitled.size(), 2 + 2 * 12);

        // A folder where the album file should go: the pages are copied, the album file is not.
        const QString albums = m_designer->albumsFolder();
        QVERIFY(QDir().mkpath(albums + QStringLiteral("/Holiday.xlb/kept")));
        auto panel = std::make_shared<jorv::test::FakeAlbumSavePanel>(
            albums + QStringLiteral("/Holiday.xlb"));
        designer.informationParts().savePanel = panel;
        platform::AlertTestHook alerts(platform::Alert::DefaultReturn);
        QVERIFY(m_designer->trigger(QStringLiteral("onFileSaveAs:")));
        QCOMPARE(panel->runs(), 1);
        QVERIFY(!QFileInfo(albums + QStringLiteral("/Holiday.xlb")).isFile());
        QCOMPARE(everythingIn(newAlbums), untitled);

        panel->answer = albums + QStringLiteral("/Journey.xlb");
        QVERIFY(m_designer->trigger(QStringLiteral("onFileSaveAs:")));
        QCOMPARE(panel->runs(), 2);
        QVERIFY(QFileInfo(albums + QStringLiteral("/Journey.xlb")).isFile());
        QCOMPARE(QDir(albums + QStringLiteral("/Journey")).entryList(QDir::Files).size(), 2 * 12);
        QCOMPARE(everythingIn(newAlbums), QStringList());
        // The album opens from its new place with all its pages.
        QCOMPARE(designer.album()->get_LBM_FilePath(), albums + QStringLiteral("/Journey.xlb"));
    }

    // A designer that was ended with its e-mail dialog open (killed, or the session ended) left
    // the pictures of its mail: the next start takes them away.
    void theNextStartTakesTheMailPicturesOfAnEndedDesigner()
    {
        m_designer.reset();
        const QString email = platform::Places::path(platform::Place::Email);
        QVERIFY(!email.isEmpty());
        const QString dated = email + QStringLiteral("/Friday, 02 Jan 2026 03 04 05 PM");
        QVERIFY(QDir().mkpath(dated));
        QFile picture(dated + QStringLiteral("/Page001.jpg"));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.write(QByteArray(1024, 'x'));
        picture.close();
        m_designer = std::make_unique<RealPagesFixture>();
        QVERIFY(m_designer->startDesigner());
        QCOMPARE(everythingIn(email), QStringList());
    }

    // A Save As that is killed while it copies the pages leaves no album folder with some of
    // them in it: the copy lies hidden until it is whole, and the next start takes away what the
    // killed designer left.
    void aSaveAsKilledWhileCopyingLeavesNothingHalfMade()
    {
        m_designer = std::make_unique<RealPagesFixture>();
        QVERIFY(m_designer->startDesigner(24));
        QVERIFY(m_designer->openAlbum());
        // One file in the middle of the album's folder is larger than the process may write: the
        // designer is killed (SIGXFSZ) while it copies that file, half of the pages copied.
        const QString pages = m_designer->albumsFolder() + QStringLiteral("/Trip");
        const QStringList files = QDir(pages).entryList(QDir::Files, QDir::Name);
        QVERIFY(files.size() >= 24);
        QFile large(pages + QLatin1Char('/') + files[files.size() / 2]);
        QVERIFY(large.open(QIODevice::Append));
        large.write(QByteArray(kLimit * 2, 'x'));
        large.close();
        jorv::test::TempDir elsewhere;
        m_designer->controller().informationParts().savePanel
            = std::make_shared<jorv::test::FakeAlbumSavePanel>(elsewhere.path()
                                                               + QStringLiteral("/Journey.xlb"));

        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            const rlimit core{0, 0};
            ::setrlimit(RLIMIT_CORE, &core);
            const rlimit size{rlim_t(kLimit), rlim_t(kLimit)};
            ::setrlimit(RLIMIT_FSIZE, &size);
            std::signal(SIGXFSZ, SIG_DFL);
            platform::AlertTestHook alerts(platform::Alert::DefaultReturn);
            m_designer->controller().onAlbumSaveAs();
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ,
                 "the Save As was not killed while it copied");

        // The next start.
        m_designer = std::make_unique<RealPagesFixture>();
        QVERIFY(m_designer->startDesigner());
        QCOMPARE(everythingIn(elsewhere.path()), QStringList());
    }

private:
    // What the killed designer may write into one file.
    static constexpr int kLimit = 1 << 20;

    std::unique_ptr<RealPagesFixture> m_designer;
};

JORV_QTEST_MAIN(LeftBehindRoadTest)
#include "LeftBehindRoadTest.moc"
