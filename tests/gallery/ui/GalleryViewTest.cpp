// The gallery view driven through its real thumbnail list: the selection-order list, the
// category filters, the panel's keys, the photo menu and the hand-over to the editor.
#include "TestEnvironment.h"
#include "fakes/GalleryFakes.h"
#include "fakes/PanelDialogFakes.h"

#include "gallery/GalleryKinds.h"
#include "gallery/QUBGallery.h"

#include "pageview/NullPanels.h"
#include "pageview/PageViewServices.h"
#include "pageview/view/EditorHandOver.h"
#include "panels/dialogs/FillDialogServices.h"
#include "thumbctrl/QUBMacThumbnailMatrix.h"
#include "thumbctrl/QUBThumbListCtrl.h"
#include "thumbctrl/ThumbListInfo.h"

#include "platform/Alert.h"
#include "platform/EditorRequest.h"
#include "platform/Fs.h"
#include "platform/HandOverFiles.h"
#include "platform/NotificationCenter.h"

#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QtTest>

#include <map>

namespace {

// The gallery panel: what the view presses and enables on it.
class RecordingPanel : public NullGalleryPanel {
public:
    // Reports a panel as present, so that presses and button states are sent here and can be
    // recorded.
    bool exists() const override { return true; }
    void pressButton(const QString& outlet) override { pressed << outlet; }
    void setButtonEnabled(const QString& outlet, bool enabled) override
    {
        // Keeps the last state sent for an outlet; tests clear the map first when they want the
        // effect of one action alone.
        enabledStates[outlet] = enabled;
    }
    QStringList pressed;
    std::map<QString, bool> enabledStates;
};

} // namespace

// Drives a real view over a temporary folder of pictures, with a fake host supplying the
// categories and a recording panel standing where the gallery panel would be. Tests write the
// pictures first, then call showCategory, which waits until the list is filled; only after that
// are item indexes valid. Input arrives as list selections, key clicks or posted thumbnail
// notifications, and results are read from the view, the panel, the alerts or the hand-over file.
class GalleryViewTest : public QObject {
    Q_OBJECT

private:
    // Holds the pictures the view shows, so cleanup deletes it after the view.
    std::unique_ptr<jorv::test::TempDir> dir;
    // One category of the photos group, its folder and filter set by the test.
    std::shared_ptr<jorv::test::FakeGalleryHost> host;
    // Shared with PageViewServices, which hands the view this same object; the test reads the
    // recordings through its own pointer.
    std::shared_ptr<RecordingPanel> panel;
    std::unique_ptr<QUBGallery> view;

    // The reference belongs to the view and ends with it.
    thumbctrl::QUBThumbListCtrl& list() const { return *view->thumbList(); }

    void writePictures(const QStringList& names)
    {
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        for (const QString& name : names) {
            // Only the list's extension filter matters here, so other formats hold JPEG bytes.
            QVERIFY(picture.save(dir->filePath(name), "JPEG"));
        }
    }
    // The photos category over the folder with that filter, chosen in the view.
    void showCategory(const QString& filter, int expectedCount)
    {
        // Replaces the group's categories with this one before the view reads them, so row 0 below
        // is sure to be the category just set; the "New" entry comes after it.
        host->groups[gallery::group::kPhotos] = {{QStringLiteral("Photos"), dir->path(), filter}};
        view->set_nThumbMode(1);
        view->populateDrawerFromSerialize();
        qobject_cast<QListWidget*>(view->categoryList())->setCurrentRow(0);
        // The list need not be full at once, so this waits for the expected count and fails if it
        // is not reached in time.
        QTRY_COMPARE(list().getTotalCount(), expectedCount);
    }
    // Sorted, so that a comparison depends on which files are shown and not on their order. The
    // sort is case-sensitive, as is the one used for the expected names.
    QStringList shownNames() const
    {
        QStringList names;
        for (const QString& path : view->itemPaths())
            names << QFileInfo(path).fileName();
        names.sort();
        return names;
    }
    // Posts the notification the view listens for, with the list's matrix as sender, instead of
    // moving a mouse. A negative index stands for empty space: it sends kNoItemIndex and leaves
    // the path out.
    void rightClick(int index)
    {
        QVariantMap info{
            {QStringLiteral("INDEX"), index < 0 ? thumbctrl::kNoItemIndex : std::uint32_t(index)}};
        if (index >= 0)
            info.insert(QStringLiteral("PATH"), view->itemPath(index));
        platform::NotificationCenter::defaultCenter().postNotification(
            QString::fromLatin1(thumbctrl::kThumbRightClickedNotification),
            list().getThumbnailMatrix(), info);
    }
    QString editorMarker() const { return platform::Fs::programsFolder() + "/editor-started"; }
    // Puts a small shell script where the editor is expected. When run, it writes a marker file
    // into its own folder, which lets a test see that a separate process really started.
    void installFakeEditor() const
    {
        QFile script(platform::Fs::programsFolder() + "/JorvEditor");
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho started > \"$(dirname \"$0\")/editor-started\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // A marker left by an earlier test would end the wait for the editor too soon.
        QFile::remove(editorMarker());
    }

private slots:
    // The panel and the category list maker are installed before the view is constructed, so it
    // finds them from the start.
    void init()
    {
        dir = std::make_unique<jorv::test::TempDir>();
        host = std::make_shared<jorv::test::FakeGalleryHost>();
        panel = std::make_shared<RecordingPanel>();
        PageViewServices::installGallery(panel);
        // The photos group's categories, then "New".
        FillDialogServices::installCategoryListMaker([this] {
            return std::make_unique<jorv::test::FakeCategoryList>([this](int) {
                QStringList names;
                for (const gallery::Category& category : host->groups[gallery::group::kPhotos])
                    names << category.name;
                return names << QStringLiteral("New");
            });
        });
        view = std::make_unique<QUBGallery>(host);
        view->resize(600, 300);
        view->show();
    }
    // The view goes first, while the folder and services it uses still exist. The list maker
    // refers to this object and is taken out as well.
    void cleanup()
    {
        view.reset();
        FillDialogServices::installCategoryListMaker(nullptr);
        PageViewServices::installGallery(nullptr);
        // Removed after every test, because one of them checks that no request file exists.
        QFile::remove(platform::EditorRequest::path());
        dir.reset();
    }

    // The chosen list follows the order of the clicks, 5, 2, 7, and not the order of the items;
    // taking 2 out closes the gap and keeps the rest in order.
    void keepsTheOrderOfSelection()
    {
        writePictures({"0.jpg", "1.jpg", "2.jpg", "3.jpg", "4.jpg", "5.jpg", "6.jpg", "7.jpg"});
        showCategory("*.*", 8);
        for (int index : {5, 2, 7})
            list().selectItem(index, -1, false);
        QCOMPARE(view->chosenItems(), (std::vector<int>{5, 2, 7}));
        panel->enabledStates.clear();
        view->deSelectItem(2);
        QCOMPARE(view->chosenItems(), (std::vector<int>{5, 7}));
        QCOMPARE(panel->enabledStates["btmParentButtonAdd"], false);
        QCOMPARE(panel->enabledStates["btmParentButtonBG"], false);
    }

    // While the fill dialog has the textures group open, selecting thumbnails must not add to the
    // view's chosen list.
    void texturesOfTheFillDialogLeaveTheListEmpty()
    {
        writePictures({"0.jpg", "1.jpg", "2.jpg"});
        showCategory("*.*", 3);
        // Switched only once the list is full, so the three pictures are still shown through the
        // photos category.
        FillDialogServices::host().setThumbOpenMode(gallery::group::kTextures);
        panel->enabledStates.clear();
        list().selectItem(0, -1, false);
        list().selectItem(2, -1, false);
        QVERIFY(view->chosenItems().empty());
        QCOMPARE(panel->enabledStates["btmParentButtonAdd"], false);
        QCOMPARE(panel->enabledStates["btmParentButtonBG"], false);
    }

    // The folder also holds f.gif, which no row expects: both all-files filters show ten of the
    // eleven files. "*.TIF" finds b.TIF and c.tif but not i.tiff, so case is ignored while the
    // extension must match as a whole.
    void showsTheFilesOfTheFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("shown");
        const QStringList every{"a.jpg", "b.TIF", "c.tif",  "d.png", "e.tga",
                                "g.jrv", "h.bmp", "i.tiff", "j.dvf", "k.JPG"};
        QStringList sorted = every;
        sorted.sort();
        QTest::newRow("*.TIF, any case") << "*.TIF" << QStringList{"b.TIF", "c.tif"};
        QTest::newRow("*.*") << "*.*" << sorted;
        QTest::newRow("AllFormat") << "AllFormat" << sorted;
    }
    void showsTheFilesOfTheFilter()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, shown);
        writePictures({"a.jpg", "b.TIF", "c.tif", "d.png", "e.tga", "f.gif", "g.jrv", "h.bmp",
                       "i.tiff", "j.dvf", "k.JPG"});
        showCategory(filter, int(shown.size()));
        QCOMPARE(shownNames(), shown);
    }

    // An empty name in the last column means that no button may be pressed: F7 needs Ctrl, and
    // Ctrl+F8 belongs to no button.
    void ctrlFunctionKeysPressThePanelsButtons_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("pressed");
        QTest::newRow("Ctrl+F7 adds")
            << int(Qt::Key_F7) << int(Qt::ControlModifier) << "btmParentButtonAdd";
        QTest::newRow("Ctrl+F2 photos")
            << int(Qt::Key_F2) << int(Qt::ControlModifier) << "btmParentButtonPhoto";
        QTest::newRow("Ctrl+F6 backgrounds")
            << int(Qt::Key_F6) << int(Qt::ControlModifier) << "btmParentButtonTexture";
        QTest::newRow("F7 alone") << int(Qt::Key_F7) << int(Qt::NoModifier) << "";
        QTest::newRow("Ctrl+F8") << int(Qt::Key_F8) << int(Qt::ControlModifier) << "";
    }
    void ctrlFunctionKeysPressThePanelsButtons()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, pressed);
        writePictures({"0.jpg"});
        showCategory("*.*", 1);
        // The key goes to the matrix, the widget that has the focus in use, so the test also
        // covers its way up to the view.
        QWidget* matrix = list().getThumbnailMatrix();
        matrix->setFocus();
        QTest::keyClick(matrix, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // A list holding one empty string is not equal to an empty list, hence the separate case.
        QCOMPARE(panel->pressed, pressed.isEmpty() ? QStringList{} : QStringList{pressed});
    }

    // Goes through three states in order: nothing copied yet, so empty space offers nothing; one
    // photo copied, so it offers Paste alone; then a click on an item, which enables seven
    // entries. The first check has to come before the copy.
    void rightClickOnEmptySpaceOffersOnlyPaste()
    {
        writePictures({"0.jpg", "1.jpg"});
        showCategory("*.*", 2);
        const auto enabled = [this] {
            QStringList items;
            for (QAction* action : view->photoContextMenu()->actions())
                if (action->isEnabled())
                    items << action->text();
            return items;
        };
        rightClick(-1);
        QCOMPARE(enabled(), QStringList{});
        QCOMPARE(list().contextMenu(), view->photoContextMenu());
        list().selectItem(1, -1, false);
        view->libraryFiles().onCopyPhotos();
        rightClick(-1);
        QCOMPARE(enabled(), QStringList{platform::Strings::localized("Paste")});
        rightClick(1);
        QCOMPARE(enabled().size(), 7); // everything but favourites, without a page open
        QVERIFY(!view->contextMenu()->actions().at(QUBGallery::kAddToPhoto)->isEnabled());
    }

    // No page is opened in these tests, so the posted double click has to end in one alert.
    void doubleClickWithoutAPageShowsTheNoDocumentError()
    {
        writePictures({"0.jpg"});
        showCategory("*.*", 1);
        platform::AlertTestHook alerts;
        platform::NotificationCenter::defaultCenter().postNotification(
            QString::fromLatin1(thumbctrl::kThumbDoubleClickedNotification),
            list().getThumbnailMatrix(),
            {{QStringLiteral("INDEX"), std::uint32_t(0)},
             {QStringLiteral("PATH"), view->itemPath(0)}});
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(alerts.records().front().request.textKey, QStringLiteral("DOC_ABSENT"));
    }

    // Items are selected as 3, then 1, but the file lists 1 before 3: the hand-over follows the
    // order in the list, unlike chosenItems, which keeps the order of selection.
    void openWithEditorHandsOverTheSelectedFiles()
    {
        installFakeEditor();
        writePictures({"0.jpg", "1.jpg", "2.jpg", "3.jpg"});
        showCategory("*.*", 4);
        list().selectItem(3, -1, false);
        list().selectItem(1, -1, false);
        view->onOpenWithXOLEditor();
        // The editor runs as its own process, so its marker is waited for before the request file
        // is read.
        QTRY_VERIFY(QFile::exists(editorMarker()));
        QFile file(platform::EditorRequest::path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto paths = platform::HandOverFiles::decodePaths(file.readAll());
        QVERIFY(paths.has_value());
        QCOMPARE(*paths, (QStringList{view->itemPath(1), view->itemPath(3)}));
    }

    // The editor must start even with nothing selected, but no request file may be written.
    void openWithEditorWithoutSelectionOnlyStartsTheEditor()
    {
        installFakeEditor();
        writePictures({"0.jpg"});
        showCategory("*.*", 1);
        view->onOpenWithXOLEditor();
        QTRY_VERIFY(QFile::exists(editorMarker()));
        QVERIFY(!QFile::exists(platform::EditorRequest::path()));
    }
};

JORV_QTEST_MAIN(GalleryViewTest)
#include "GalleryViewTest.moc"
