// The viewer's file commands driven as a user would: delete with the designer asked (a stand-in
// program answers for it), rename, find, paste and new folders through their panels, the
// overlay of page pictures in the preview, and turning the previewed picture.
#include "FileFaults.h"
#include "OutsideTools.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "ViewerDriving.h"

#include "viewer/FileOperations.h"
#include "viewer/FileSystemItem.h"
#include "viewer/QUBMac_Vr_AppDelegate.h"
#include "viewer/QUBMac_Vr_WinCtrller.h"
#include "viewer/ViewerAssembly.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "export/AlbumSections.h"
#include "export/ExportParts.h"
#include "platform/Alert.h"
#include "platform/PreferencesStore.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <map>
#include <memory>

#include <sys/stat.h>

using platform::Alert;
using platform::AlertRecord;
using platform::AlertTestHook;
using viewer::QUBMac_Vr_WinCtrller;

namespace {

// Drives a whole viewer window over a temporary folder of small pictures and checks the outcome in
// three places: the files on disk, the thumbnail list and the alerts raised. Each test starts from
// a fresh folder and window made by init(), and a test that adds files itself opens the viewer
// again so that the list holds them. Alerts are answered by a hook that also records them, panels
// by a callback that runs while the command waits, and the designer by a separate process.
void writePng(const QString& path, QColor colour = QColor(40, 160, 90))
{
    QImage image(60, 40, QImage::Format_RGB888);
    image.fill(colour);
    QVERIFY(image.save(path, "PNG"));
}

// Compares files by content without keeping their bytes. A file that cannot be opened gives the
// hash of no data, which differs from that of a picture, so a lost file fails the comparison as
// well.
QByteArray digest(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Gives the text keys in the order the alerts came. Comparing the whole list therefore also
// catches an alert too many or one out of order.
QStringList keysOf(const AlertTestHook& hook)
{
    QStringList keys;
    for (const AlertRecord& record : hook.records())
        keys.append(record.request.textKey);
    return keys;
}

} // namespace

class ViewerFileCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<jorv::test::TempDir> m_root;
    std::unique_ptr<viewer::ViewerAssembly> m_viewer;
    // Borrowed from m_viewer, like m_window below. Both are valid only until the next openOn() or
    // cleanup(), so a pointer taken from them must not be kept across either.
    viewer::QUBMac_Vr_AppDelegate* m_delegate = nullptr;
    QUBMac_Vr_WinCtrller* m_window = nullptr;
    std::unique_ptr<QProcess> m_designer;

    QString folder(const QString& name) const { return m_root->filePath(name); }
    QString photos(const QString& name = QString()) const
    {
        return folder(QStringLiteral("disk/photos") + (name.isEmpty() ? QString() : "/" + name));
    }
    thumbctrl::QUBThumbListCtrl* list() const { return m_window->getThumbControl(); }
    // Sorted by name, so the comparisons do not depend on the order the list shows.
    QStringList listed() const
    {
        QStringList names;
        for (const QString& path : jorv::test::viewerui::listedPaths(*list()))
            names.append(QFileInfo(path).fileName());
        names.sort();
        return names;
    }

    // Destroys the old viewer before it makes the new one, so that two never run side by side on
    // the same preference. Tests call it again after writing pictures, and the window and delegate
    // pointers then change.
    void openOn(const QString& path)
    {
        m_viewer.reset();
        m_viewer = jorv::test::viewerui::openViewerOn(path);
        QVERIFY(m_viewer);
        m_delegate = &m_viewer->delegate();
        m_window = &m_viewer->window();
    }
    // Replaces the current selection. The count must equal the number of names, so a picture
    // missing from the list fails here and not later in the command under test.
    void select(const QStringList& names)
    {
        QCOMPARE(jorv::test::viewerui::selectNames(*list(), names), int(names.size()));
    }
    void startDesigner(const QStringList& arguments)
    {
        m_designer = std::make_unique<QProcess>();
        m_designer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_designer->start(QStringLiteral(JORV_DESIGNER_STANDIN), arguments);
        QVERIFY(m_designer->waitForStarted());
        QTRY_VERIFY(m_designer->canReadLine() || m_designer->waitForReadyRead(100));
        QCOMPARE(m_designer->readLine().trimmed(), QByteArray("ready"));
    }
    // Runs command while a panel is open: `inside` acts on the open panel.
    void withPanel(QDialog* (QUBMac_Vr_WinCtrller::*panel)() const,
                   void (QUBMac_Vr_WinCtrller::*command)(),
                   const std::function<void(QDialog*)>& inside)
    {
        // Fails when the command returned without its panel having shown, because the checks
        // inside the callback would then never have run.
        QVERIFY(jorv::test::viewerui::withPanel(*m_window, panel, command, inside));
    }
    static void type(QDialog* panel, const QString& text)
    {
        jorv::test::viewerui::typeInPanel(panel, text);
    }
    static void press(QDialog* panel, const char* button)
    {
        jorv::test::viewerui::pressInPanel(panel, button);
    }

private slots:
    // Writes five pictures, the number the counts in the tests start from.
    void init()
    {
        m_root = std::make_unique<jorv::test::TempDir>();
        QDir(m_root->path()).mkpath(QStringLiteral("disk/photos"));
        QDir(m_root->path()).mkpath(QStringLiteral("disk/other"));
        for (const char* name : {"a.png", "b.png", "c.png", "img_01.png", "photo.png"})
            writePng(photos(QString::fromLatin1(name)));
        const QString disk = folder(QStringLiteral("disk"));
        // Points the folder tree at the temporary disk before the window is opened, so that the
        // tree is built from that disk and not from the machine's volumes.
        viewer::FileSystemItem::resetRoots(
            [disk] {
                return std::vector<viewer::Volume>{{"Disk", disk}};
            },
            folder("desk"));
        openOn(photos());
    }
    void cleanup()
    {
        if (m_designer) {
            m_designer->kill();
            m_designer->waitForFinished();
            m_designer.reset();
        }
        // The viewer goes before the roots are reset, since its tree works on them.
        m_viewer.reset();
        m_window = nullptr;
        m_delegate = nullptr;
        viewer::FileSystemItem::resetRoots({});
    }

    void deleteAsksWithTheCountAndNoKeepsEverything()
    {
        select({"a.png", "b.png", "c.png"});
        AlertTestHook hook(Alert::AlternateReturn);
        m_window->onFileDelete();
        QCOMPARE(hook.count(), 1);
        QCOMPARE(hook.records()[0].request.textKey, QString("MSG_DELETE"));
        QVERIFY(hook.records()[0].text.contains("3"));
        QCOMPARE(listed().size(), 5);
        QVERIFY(QFile::exists(photos("a.png")));
    }

    void deleteKeepsWhatTheDesignerUses_data()
    {
        QTest::addColumn<QStringList>("designer");
        QTest::addColumn<QStringList>("keptKeys");
        QTest::addColumn<QStringList>("left");
        // The designer uses only a.png, so b.png is deleted and the one alert after the question
        // is about the picture kept.
        QTest::newRow("yes for one")
            << QStringList{"yes", "a.png"} << QStringList{"MSG_DELETE", "IDS_FILE_INUSE"}
            << QStringList{"a.png", "c.png", "img_01.png", "photo.png"};
        QTest::newRow("never answers")
            << QStringList{"silent"} << QStringList{"MSG_DELETE", "IDS_VR_DESIGNER_SILENT"}
            << QStringList{"a.png", "b.png", "c.png", "img_01.png", "photo.png"};
        // With no designer there is nobody to ask, and both pictures go with no alert beyond the
        // first question.
        QTest::newRow("not running") << QStringList{} << QStringList{"MSG_DELETE"}
                                     << QStringList{"c.png", "img_01.png", "photo.png"};
    }
    void deleteKeepsWhatTheDesignerUses()
    {
        QFETCH(QStringList, designer);
        QFETCH(QStringList, keptKeys);
        QFETCH(QStringList, left);
        if (!designer.isEmpty())
            startDesigner(designer);
        QCOMPARE(viewer::isApplicationRunning(viewer::kDesignerIdentifier), !designer.isEmpty());
        select({"a.png", "b.png"});
        AlertTestHook hook(Alert::DefaultReturn);
        m_window->onFileDelete();
        // The designer's answer can come after onFileDelete() has returned, so the alerts are
        // waited for. The list and the files are looked at only once the last expected alert is
        // there.
        QTRY_COMPARE(keysOf(hook), keptKeys);
        QCOMPARE(listed(), left);
        for (const char* name : {"a.png", "b.png"})
            QCOMPARE(QFile::exists(photos(name)), left.contains(name));
    }

    // A designer that holds its socket and never answers: the whole selection is asked about in
    // one question with one bounded wait, while the window keeps answering; nothing is deleted.
    // (A window that asked once per picture on its own thread waited 2 s for each: the stand-in
    // ends after its first question, so such a window finds it gone and deletes within seconds.)
    void deleteKeepsTheWindowAnsweringWhileTheDesignerIsSilent()
    {
        // Twenty names, many_00.png to many_19.png, which sit in the folder beside the five from
        // init().
        QStringList names;
        for (int i = 0; i < 20; ++i) {
            names.append(QStringLiteral("many_%1.png").arg(i, 2, 10, QLatin1Char('0')));
            writePng(photos(names.last()));
        }
        openOn(photos());
        startDesigner({"silent"});
        select(names);
        AlertTestHook hook(Alert::DefaultReturn);
        m_window->onFileDelete();
        // The window is back before any answer: nothing decided yet, and a second delete waits.
        QCOMPARE(keysOf(hook), QStringList{"MSG_DELETE"});
        m_window->onFileDelete();
        QCOMPARE(hook.count(), 1);
        for (const QString& name : names)
            QVERIFY(QFile::exists(photos(name)));
        // Leaves room for twice the viewer's own limit for an answer plus one second. A separate
        // wait for each of the twenty pictures would not fit into it.
        QTRY_COMPARE_WITH_TIMEOUT(keysOf(hook),
                                  (QStringList{"MSG_DELETE", "IDS_VR_DESIGNER_SILENT"}),
                                  2 * viewer::kDesignerAnswerMs + 1000);
        for (const QString& name : names) {
            QVERIFY(QFile::exists(photos(name)));
            QVERIFY(hook.records()[1].text.contains(photos(name)));
        }
        // 20 new pictures and the 5 from init() are all still listed.
        QCOMPARE(listed().size(), 25);
    }

    // Removing the first picture moves b.png up to index 0. The index stays the same while the
    // picture behind it changes, so the name field is checked too: it must show "b", without the
    // extension, and not the deleted picture's name.
    void deletingItemZeroPreviewsTheNewItemZero()
    {
        select({"a.png"});
        AlertTestHook hook(Alert::DefaultReturn);
        m_window->onFileDelete();
        QCOMPARE(list()->getNextSelectedItem(-1), 0);
        QCOMPARE(m_window->currentItem(), 0);
        QCOMPARE(m_window->fieldText("IDS_VR_INFO_NAME"), QString(": b"));
    }

    void renameThroughThePanel()
    {
        writePng(photos("a.jpg.png"));
        select({"a.png"});
        AlertTestHook hook(Alert::DefaultReturn);
        // A refused character and an existing name keep the panel open; the old name closes it.
        withPanel(&QUBMac_Vr_WinCtrller::renamePanel, &QUBMac_Vr_WinCtrller::onFileRename,
                  [&](QDialog* panel) {
                      type(panel, "a:b");
                      press(panel, "ok");
                      QVERIFY(panel->isVisible());
                      // The panel takes names without their extension, so "b" collides with the
                      // existing b.png.
                      type(panel, "b");
                      press(panel, "ok");
                      QVERIFY(panel->isVisible());
                      // Typing the picture's own name is no collision with itself. It closes the
                      // panel without a third alert, and the file stays as it was.
                      type(panel, "a");
                      press(panel, "ok");
                      QVERIFY(!panel->isVisible());
                  });
        QCOMPARE(keysOf(hook), (QStringList{"IDS_VR_ALPHABET_MESSAGE", "RENAME_ERR"}));
        QVERIFY(hook.records()[0].text.contains("\\*/:?<>|"));
        QVERIFY(QFile::exists(photos("a.png")));
        // A free name renames; the list follows.
        select({"a.png"});
        withPanel(&QUBMac_Vr_WinCtrller::renamePanel, &QUBMac_Vr_WinCtrller::onFileRename,
                  [&](QDialog* panel) {
                      // Changes the text first, so that the click on the check box has something
                      // to undo.
                      type(panel, "z");
                      // The check box brings the old name back; editing turns it off again.
                      auto* original = panel->findChild<QCheckBox*>("btnOrgName");
                      original->click();
                      QCOMPARE(panel->findChild<QLineEdit*>("field")->text(), QString("a"));
                      type(panel, "zz");
                      QVERIFY(!original->isChecked());
                      press(panel, "ok");
                  });
        QVERIFY(QFile::exists(photos("zz.png")));
        QVERIFY2(listed().contains("zz.png"), qPrintable(listed().join(",")));
    }

    void findKeepsTheMatchingPictures()
    {
        // Paste is off at the start because no picture has been cut or copied. It is used below to
        // tell the panel's text paste from the window's file paste.
        QAction* paste = m_window->editAction(2);
        QVERIFY(!paste->isEnabled());
        withPanel(&QUBMac_Vr_WinCtrller::findPanel, &QUBMac_Vr_WinCtrller::onFindFile,
                  [&](QDialog* panel) {
                      // While the panel runs, the Edit menu's paste serves its field.
                      auto* field = panel->findChild<QLineEdit*>("field");
                      // The paste goes to the field that has the focus, so the focus is set before
                      // the action is triggered.
                      field->setFocus();
                      QApplication::clipboard()->setText("IMG");
                      QVERIFY(paste->isEnabled());
                      paste->trigger();
                      QCOMPARE(field->text(), QString("IMG"));
                      press(panel, "ok");
                  });
        // The clipboard still holds text, but once the panel is closed paste depends on cut or
        // copied pictures again, and there are none. The search "IMG" found img_01.png, so part of
        // a name is enough and case does not matter.
        QVERIFY(!paste->isEnabled());
        QCOMPARE(listed(), QStringList{"img_01.png"});
        QCOMPARE(list()->getNextSelectedItem(-1), 0);
    }

    void selectAllNoneAndInverse()
    {
        select({"a.png", "b.png"});
        // Two of five were selected, so three are afterwards, and index 0, which is a.png, is no
        // longer among them.
        m_window->onInverseSelection();
        QCOMPARE(list()->getSelectedItemCount(), 3);
        QVERIFY(!list()->isItemSelected(0));
        m_window->onSelectNone();
        QCOMPARE(list()->getSelectedItemCount(), 0);
        m_window->onSelectAll();
        QCOMPARE(list()->getSelectedItemCount(), 5);
    }

    void pasteNamesCopiesAndACutIntoTheSameFolderDoesNothing()
    {
        QAction* paste = m_window->editAction(2);
        QVERIFY(!paste->isEnabled());
        select({"a.png"});
        m_window->onCutFile();
        QVERIFY(paste->isEnabled());
        // Source and destination are the same folder, so the picture must neither vanish nor gain
        // a copy.
        m_window->onPasteFile();
        QCOMPARE(listed().size(), 5);
        QVERIFY(QFile::exists(photos("a.png")));
        // Copy twice into the same folder: the "COPY_OF_2" name, then "COPY_OF_1" with 2.
        select({"a.png"});
        m_window->onCopyFile();
        m_window->onPasteFile();
        // A copy stays ready after it was pasted, so the second paste needs no new copy command.
        // It has to find another name because the first one is taken by now.
        m_window->onPasteFile();
        QVERIFY(QFile::exists(photos(viewer::copyOfName("a.png"))));
        QVERIFY(QFile::exists(photos(viewer::copyOfName(2, "a.png"))));
        // The five from init() and two copies.
        QCOMPARE(listed().size(), 7);
        // A cut into another folder moves.
        select({"b.png"});
        m_window->onCutFile();
        m_window->showChosenFolder(folder("disk/other"));
        m_window->onPasteFile();
        QVERIFY(!QFile::exists(photos("b.png")));
        QVERIFY(QFile::exists(folder("disk/other/b.png")));
        // Unlike a copy, a cut is used up by its paste: the files are no longer at the remembered
        // paths, so the list is emptied and paste turns off.
        QVERIFY(m_window->copiedFiles().isEmpty());
        QVERIFY(!paste->isEnabled());
    }

    // Pasting onto a disk that takes only small files (as a nearly full one does): what could not
    // be written is named in one message and left where it was, and no partial copy is left;
    // a cut to another file system moves what fits and keeps the rest.
    void pasteOnAFullDiskNamesWhatWasNotPasted_data()
    {
        QTest::addColumn<bool>("cut");
        // The largest size in bytes that a file may reach while the paste runs.
        QTest::addColumn<int>("room");
        QTest::newRow("copy") << false << 4096;
        QTest::newRow("cut to another file system") << true << 4096;
        // Room for all but the last kilobytes of each large picture: the toolkit's own move
        // across file systems found that out only after it had removed the source.
        QTest::newRow("cut to another file system, the ends not fitting") << true << 40000;
    }
    void pasteOnAFullDiskNamesWhatWasNotPasted()
    {
        QFETCH(bool, cut);
        QFETCH(int, room);
        // The other file system: shared memory, or the build's folder on disk when the test's
        // own folder lies in shared memory already (as the test script puts it).
        std::unique_ptr<QTemporaryDir> otherVolume;
        // Two paths lie on different file systems when their device numbers differ. The first base
        // folder that differs from the pictures' own is taken.
        struct stat here = {};
        QCOMPARE(::stat(QFile::encodeName(photos()).constData(), &here), 0);
        for (const QString& base : {QStringLiteral("/dev/shm"), QDir::currentPath()}) {
            struct stat there = {};
            if (::stat(QFile::encodeName(base).constData(), &there) == 0
                && there.st_dev != here.st_dev) {
                otherVolume = std::make_unique<QTemporaryDir>(base + "/jorv-paste-XXXXXX");
                break;
            }
        }
        QVERIFY2(otherVolume && otherVolume->isValid(),
                 "the test needs /dev/shm or its working folder on another file system than its "
                 "temporary folder");
        // A move within one file system is a rename that writes no data and so never meets the
        // limit. Only the cut therefore needs the other volume, while a copy writes its bytes
        // wherever it goes.
        const QString destination = cut ? otherVolume->path() : folder("disk/other");
        QStringList small, large;
        QImage noise(120, 120, QImage::Format_RGB888);
        // The fixed seed gives the same pictures in each run. Noise hardly compresses, so a file
        // stays near its 120 * 120 * 3 = 43200 bytes of pixels, just above the larger limit of
        // 40000.
        QRandomGenerator random(7);
        for (int i = 0; i < 20; ++i) {
            const QString name = QStringLiteral("paste_%1.png").arg(i, 2, 10, QLatin1Char('0'));
            // Of each five pictures the first two are small, which makes 8 small and 12 large.
            // They are mixed so that the paste has to go on after a failure to reach the later
            // small ones.
            if (i % 5 < 2) {
                writePng(photos(name));
                small.append(name);
                continue;
            }
            for (int y = 0; y < noise.height(); ++y)
                for (int x = 0; x < noise.width(); ++x)
                    noise.setPixel(x, y, random.generate() & 0xffffff);
            QVERIFY(noise.save(photos(name), "PNG"));
            large.append(name);
            // Beyond the room, and beyond the toolkit's first two writes of 16 KiB.
            QVERIFY(QFileInfo(photos(name)).size() > std::max(room, 2 * 16384));
        }
        std::map<QString, QByteArray> before;
        for (const QString& name : small + large)
            before[name] = digest(photos(name));
        openOn(photos());
        select(small + large);
        cut ? m_window->onCutFile() : m_window->onCopyFile();
        m_window->showChosenFolder(destination);
        AlertTestHook hook(Alert::DefaultReturn);
        {
            // The limit ends with this block, so it holds for the paste alone and not for the
            // checks that follow.
            const jorv::test::FileSizeLimit full{rlim_t(room)};
            m_window->onPasteFile();
        }
        // One message has to name all twelve failures, by full path, while each large source keeps
        // its content.
        QCOMPARE(keysOf(hook), QStringList{"IDS_VR_PASTE_FAILED"});
        for (const QString& name : large) {
            QVERIFY2(hook.records()[0].text.contains(photos(name)), qPrintable(name));
            QCOMPARE(digest(photos(name)), before[name]);
        }
        for (const QString& name : small) {
            QVERIFY(!hook.records()[0].text.contains(photos(name)));
            // A copy leaves the small sources in place, a cut has moved them away.
            QCOMPARE(QFile::exists(photos(name)), !cut);
        }
        // Only the whole pictures arrived: no partial copy, no temporary file.
        QStringList arrived = QDir(destination).entryList(QDir::Files | QDir::Hidden);
        arrived.sort();
        QCOMPARE(arrived, small);
        for (const QString& name : small)
            QCOMPARE(digest(QDir(destination).filePath(name)), before[name]);
    }

    void newFolderNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("made");
        // Seen from the photos folder, "../x" would land in the disk folder, whose entries are
        // compared before and after.
        QTest::newRow("dot dot slash") << "../x" << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("plain") << "New pictures" << true;
    }
    void newFolderNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, made);
        const QStringList before = QDir(folder("disk")).entryList(QDir::AllEntries);
        withPanel(&QUBMac_Vr_WinCtrller::newFolderPanel, &QUBMac_Vr_WinCtrller::onNewFolder,
                  [&](QDialog* panel) {
                      type(panel, name);
                      press(panel, "ok");
                      // A refused name closes this panel as well, unlike the rename panel, which
                      // stays open for another try.
                      QVERIFY(!panel->isVisible());
                  });
        QCOMPARE(QDir(folder("disk")).entryList(QDir::AllEntries), before);
        // An empty name stands for the photos folder itself and ".." for its parent. Both exist
        // already, so they are left out or they would count as made.
        QCOMPARE(QFileInfo(photos(name)).isDir() && !name.isEmpty() && name != "..", made);
        if (made) {
            // The new folder becomes the current one in the tree and the one shown, which is why
            // the list is empty.
            QTreeView* tree = m_window->folderTree();
            QCOMPARE(tree->currentIndex().data().toString(), name);
            QCOMPARE(m_delegate->getFullPath(), photos(name));
            QCOMPARE(list()->getTotalCount(), 0);
        }
    }

    void pagePicturesShowTheOverlayOnlyInThePreview()
    {
        const QString page = photos("page.jrv");
        auto bitmap = QUBMacCMBitmap::createBitmapImageRep(nullptr, 200, 100, 8, 3, false, 600, 24);
        // An all-white page, so a pixel that is not white in the preview can only come from the
        // overlay.
        std::memset(bitmap->bitmapData(), 255, bitmap->byteCount());
        exportlib::ExportPageFacts facts;
        facts.albumTopMargin = 10;
        facts.albumLeftMargin = 10;
        facts.hasCoverPage = true;
        facts.firstPageRight = true;
        facts.albumPages = 4;
        const CCustomFileStructure sections = exportlib::albumSections(1, facts);
        bitmap->setCustomFileStructure(&sections);
        bitmap->setXDpi(72);
        bitmap->setYDpi(72);
        QUBMacCMBitmap::OwnFormatSave own;
        own.password = viewer::kJrvPassword;
        QVERIFY(bitmap->saveImageToFile(page, QStringLiteral("image/jrv"), 100, false, own));
        const QByteArray before = digest(page);
        openOn(photos());
        select({"page.jrv"});
        m_window->displayPreviewImage(list()->getNextSelectedItem(-1));
        const QImage shown = m_window->previewImage();
        QCOMPARE(shown.size(), QSize(200, 100));
        // The top margin is 10 pixels high. Row 1 lies inside it and is tinted, while the middle
        // of the page at row 50 keeps its white.
        QVERIFY(shown.pixelColor(100, 1) != QColor(Qt::white));
        QCOMPARE(shown.pixelColor(100, 50), QColor(Qt::white));
        // The overlay is drawn on the preview's own image, so the file must be the same byte for
        // byte.
        QCOMPARE(digest(page), before);
        // A PNG shows its own pixels up to the edge.
        select({"c.png"});
        m_window->displayPreviewImage(list()->getNextSelectedItem(-1));
        QCOMPARE(m_window->previewImage().pixelColor(0, 0), QColor(40, 160, 90));
    }

    void turningThePreviewedPictureShowsItTurned()
    {
        select({"c.png"});
        const int index = list()->getNextSelectedItem(-1);
        m_window->displayPreviewImage(index);
        QCOMPARE(m_window->previewImage().size(), QSize(60, 40));
        m_window->onRotateRight();
        // The turn is written to the file, 60 x 40 becoming 40 x 60, and the preview has to follow
        // it. The flip afterwards mirrors the picture and so leaves the size alone.
        QCOMPARE(QImage(photos("c.png")).size(), QSize(40, 60));
        QCOMPARE(m_window->previewImage().size(), QSize(40, 60));
        m_window->onFlipHorizontal();
        QCOMPARE(m_window->previewImage().size(), QSize(40, 60));
    }

    void printing_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QString>("leftMargin");
        QTest::addColumn<int>("fitAnswer");
        QTest::addColumn<QRect>("black");
        QTest::addColumn<QStringList>("alerts");
        // Rectangles in points of a Letter page (612 x 792) rendered at 72 dpi.
        QTest::newRow("own size at the default margins")
            << 1800 << 1200 << 300 << QString() << 1 << QRect(18, 18, 432, 288) << QStringList{};
        // 1.3 inches are 93.6 points, taken as 93.
        QTest::newRow("left margin 1.3 inches") << 1800 << 1200 << 300 << QString("1.3") << 1
                                                << QRect(93, 18, 432, 288) << QStringList{};
        // At 72 dpi the picture is 3000 points wide, but only 612 - 2 * 18 = 576 fit between the
        // margins. Answer 0 keeps the scale and cuts off the rest, so the height stays 300.
        QTest::newRow("too wide, clipped")
            << 3000 << 300 << 72 << QString() << 0 << QRect(18, 18, 576, 300)
            << QStringList{"IDS_IMAGEFIT"};
        // Answer 1 scales the whole picture to the width: 300 * 576 / 3000 = 57.6, taken as 57.
        QTest::newRow("too wide, fitted") << 3000 << 300 << 72 << QString() << 1
                                          << QRect(18, 18, 576, 57) << QStringList{"IDS_IMAGEFIT"};
    }
    void printing()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, dpi);
        QFETCH(QString, leftMargin);
        QFETCH(int, fitAnswer);
        QFETCH(QRect, black);
        QFETCH(QStringList, alerts);
        if (!jorv::test::requireTool("pdftoppm", "renders the printed page"))
            return;
        QImage picture(width, height, QImage::Format_RGB888);
        picture.fill(Qt::black);
        // Image files keep their resolution in dots per metre: 300 dpi become 300 / 0.0254,
        // rounded to 11811.
        picture.setDotsPerMeterX(qRound(dpi / 0.0254));
        picture.setDotsPerMeterY(qRound(dpi / 0.0254));
        QVERIFY(picture.save(photos("print.png")));
        // The designer's profile, its section name in another case.
        QJsonArray profile;
        if (!leftMargin.isEmpty())
            profile.append(QJsonObject{{"_name", "dorvain"}, {"PrintLeftMargin", leftMargin}});
        // Written in each row, as an empty list when there is no margin, so that the 1.3 inches of
        // one row do not carry over into the next.
        platform::PreferencesStore::shared().setValue("com.Jorv", "JORVMAC", profile);
        openOn(photos());
        select({"print.png"});
        m_window->displayPreviewImage(list()->getNextSelectedItem(-1));
        const QString pdf = folder("print.pdf");
        QPrinter& printer = m_window->sharedPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        AlertTestHook hook(fitAnswer);
        // Stands in for the user accepting the print panel. The printer was set up for a PDF file
        // before, so no real printer is used.
        m_window->printPanelDidEnd(QDialog::Accepted);
        QCOMPARE(keysOf(hook), alerts);
        // At 72 dpi one pixel of the rendered page is one point, so the rectangles can be compared
        // without conversion.
        QVERIFY(jorv::test::runTool("pdftoppm",
                                    {"-r", "72", "-png", "-singlefile", pdf, folder("page")}));
        const QImage page(folder("page.png"));
        QCOMPARE(page.size(), QSize(612, 792));
        // Counts dark grey as black, which leaves room for edges smoothed in rendering.
        const auto isBlack = [&](int x, int y) { return qGray(page.pixel(x, y)) < 60; };
        // Probes just inside two opposite corners and just outside the left, right and lower
        // edges. QRect's right() is left + width - 1, so 18 and 432 give 449, and the probe to the
        // right falls on 452. The limit of 611 keeps that probe on the page.
        QVERIFY(isBlack(black.left() + 1, black.top() + 1));
        QVERIFY(isBlack(black.right() - 1, black.bottom() - 1));
        QVERIFY(!isBlack(black.left() - 2, black.top() + 5));
        QVERIFY(!isBlack(std::min(black.right() + 3, 611), black.top() + 5));
        QVERIFY(!isBlack(black.left() + 5, black.bottom() + 3));
    }

    void pagesPrintWithoutTheirOverlay()
    {
        if (!jorv::test::requireTool("pdftoppm", "renders the printed page"))
            return;
        const QString page = photos("page.jrv");
        auto bitmap = QUBMacCMBitmap::createBitmapImageRep(nullptr, 300, 200, 8, 3, false, 900, 24);
        // Black this time, so that the overlay shows as lighter bands and cannot be mistaken for
        // the page itself.
        std::memset(bitmap->bitmapData(), 0, bitmap->byteCount());
        exportlib::ExportPageFacts facts;
        facts.albumTopMargin = 20;
        facts.albumLeftMargin = 20;
        facts.albumPages = 4;
        const CCustomFileStructure sections = exportlib::albumSections(1, facts);
        bitmap->setCustomFileStructure(&sections);
        bitmap->setXDpi(72);
        bitmap->setYDpi(72);
        QUBMacCMBitmap::OwnFormatSave own;
        own.password = viewer::kJrvPassword;
        QVERIFY(bitmap->saveImageToFile(page, QStringLiteral("image/jrv"), 100, false, own));
        openOn(photos());
        select({"page.jrv"});
        m_window->displayPreviewImage(list()->getNextSelectedItem(-1));
        // The preview shows the grey bands over the black page ...
        QVERIFY(qGray(m_window->previewImage().pixel(150, 2)) > 60);
        const QString pdf = folder("page.pdf");
        QPrinter& printer = m_window->sharedPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        m_window->printPanelDidEnd(QDialog::Accepted);
        QVERIFY(jorv::test::runTool("pdftoppm",
                                    {"-r", "72", "-png", "-singlefile", pdf, folder("printed")}));
        // ... the print shows the page as it is.
        const QImage printed(folder("printed.png"));
        // The page starts 18 points in from the paper's corner and prints one pixel to a point, so
        // this is the same spot that was grey in the preview. The second probe lies in the left
        // margin band.
        QVERIFY(qGray(printed.pixel(18 + 150, 18 + 2)) < 30);
        QVERIFY(qGray(printed.pixel(18 + 2, 18 + 100)) < 30);
    }

    // Last: the GUI thread gives up its right to override permissions for the rest of the run.
    void readOnlyFilesAreNeverDeletedNorTurned()
    {
        // A process run as root writes to read-only files regardless of their mode, and the checks
        // below would then prove nothing.
        QVERIFY(jorv::test::dropFilePermissionOverrides());
        QCOMPARE(::chmod(QFile::encodeName(photos("a.png")).constData(), 0444), 0);
        const QByteArray before = digest(photos("a.png"));
        select({"a.png", "b.png", "c.png"});
        m_window->onRotateLeft();
        // The read-only picture is left as it was, and the turn still goes on to the others in the
        // selection.
        QCOMPARE(digest(photos("a.png")), before);
        QCOMPARE(QImage(photos("b.png")).size(), QSize(40, 60));
        select({"a.png"});
        AlertTestHook hook(Alert::DefaultReturn);
        m_window->onFileDelete();
        // Unix lets a read-only file be removed when its folder is writable, as it is here. The
        // refusal therefore has to come from the viewer's own check, which names the file in a
        // second alert.
        QCOMPARE(keysOf(hook), (QStringList{"MSG_DELETE", "MSG_ERRDELETE"}));
        QVERIFY(hook.records()[1].text.contains(photos("a.png")));
        QVERIFY(QFile::exists(photos("a.png")));
    }
};

JORV_QTEST_MAIN(ViewerFileCommandsTest)
#include "ViewerFileCommandsTest.moc"
