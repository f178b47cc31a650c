// The hand-over with the sibling programs: the editor's file list, the viewer's question and
// the editor hand-over of the page view.
#include "HeadlessController.h"
#include "fakes/AppFakes.h"

#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintText.h"
#include "pageview/view/EditorHandOver.h"
#include "platform/Alert.h"
#include "platform/EditorRequest.h"
#include "platform/Fs.h"
#include "platform/HandOverFiles.h"
#include "platform/MessageChannel.h"
#include "platform/PreferencesStore.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

// Plays the sibling programs' side of the hand-over and checks what the controller makes of it. A
// test selects photos on a fake view and hands them over, writes the answer file into the
// hand-over folder, then calls the controller's handler directly. The hand-over has to come before
// the answer, because the handler renames the photos remembered from it. The later tests call the
// view's editor hand-over itself and check the geometry of the position marks.
class HandOverTest : public jorv::test::HeadlessControllerTest<jorv::test::FakePageWindows> {
protected:
    void SetUp() override
    {
        jorv::test::HeadlessControllerTest<jorv::test::FakePageWindows>::SetUp();
        // A fatal assertion in the base set-up returns only from that function, so without this
        // check the lines below could use a controller that never started.
        if (HasFatalFailure())
            return;
        auto album = std::make_unique<CAlbumManager>();
        album->addActiveDoc(pages->addDocument(), 0);
        controller().setAlbumData(std::move(album));
    }

    QString file(const QString& name) const { return QUBController::handOverFolder() + "/" + name; }
    // Makes an empty file and returns its path: the tests need a file that exists under this name,
    // not a readable image.
    QString picture(const QString& name)
    {
        const QString path = pictures.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        return path;
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        ASSERT_TRUE(platform::Fs::writeFileAtomically(path, bytes));
    }

    jorv::test::TempDir pictures;
};

TEST_F(HandOverTest, EditorFileListRewritesTheMatchingHandedOverPhotosAndIsDeleted)
{
    const QString a = picture("a.jpg"), a2 = picture("a-edited.jpg");
    const QString b = picture("b.jpg"), b2 = picture("b-edited.jpg");
    CPaintPhoto photoA(platform::Rect{0, 0, 10, 10});
    photoA.setPhotoFileName(a);
    CPaintPhoto photoB(platform::Rect{0, 0, 10, 10});
    photoB.setPhotoFileName(b);
    CPaintPhoto other(platform::Rect{0, 0, 10, 10});
    other.setPhotoFileName(picture("c.jpg"));
    jorv::test::FakeDesignerView* view = pages->view(pages->current);
    view->selected = {&photoA, &photoB, &other};
    controller().launchXOLEditor();
    // What is selected later does not matter.
    view->selected.clear();
    // Registering the first picture as used lets the test see the album's file list follow the
    // rename from a to a2.
    controller().album()->addToFileList(a, true);

    // Lines go in pairs, the handed-over path and then its replacement, and EOF closes the list.
    // Latin-1 gives the same bytes as UTF-8 as long as the paths are plain ASCII.
    write(file("EditorfileList"), (a + "\n" + a2 + "\n" + b + "\n" + b2 + "\nEOF\n").toLatin1());
    controller().onFileUpdatedInEditor();
    EXPECT_EQ(photoA.getPhotoFileName(), a2);
    EXPECT_EQ(photoB.getPhotoFileName(), b2);
    EXPECT_TRUE(photoA.m_bValueChanged);
    EXPECT_FALSE(controller().album()->isFileUsedInAlbum(a));
    EXPECT_TRUE(controller().album()->isFileUsedInAlbum(a2));
    EXPECT_TRUE(pages->current->edited);
    EXPECT_FALSE(QFileInfo::exists(file("EditorfileList")));
}

TEST_F(HandOverTest, EditorFileListIsReadAsStrictUtf8)
{
    // The umlaut is the single byte FC in Latin-1 and the two bytes C3 BC in UTF-8. FC cannot
    // occur in valid UTF-8, so the encodings can be told apart.
    const QString original = picture("Bl\u00fcte.jpg"), saved = picture("Bl\u00fcte.jrv");
    CPaintPhoto photo(platform::Rect{0, 0, 10, 10});
    photo.setPhotoFileName(original);
    jorv::test::FakeDesignerView* view = pages->view(pages->current);
    view->selected = {&photo};
    view->onOpenWithXOLEditor();

    // The same names in Latin-1 are not UTF-8: nothing is replaced, the list goes.
    write(file("EditorfileList"), (original + "\n" + saved + "\nEOF\n").toLatin1());
    controller().onFileUpdatedInEditor();
    EXPECT_EQ(photo.getPhotoFileName(), original);
    EXPECT_FALSE(QFileInfo::exists(file("EditorfileList")));

    // No second hand-over is made: a rejected list leaves the remembered photos in place, so a
    // well-formed one can still rename them.
    write(file("EditorfileList"), (original + "\n" + saved + "\nEOF\n").toUtf8());
    controller().onFileUpdatedInEditor();
    EXPECT_EQ(photo.getPhotoFileName(), saved);
    EXPECT_FALSE(QFileInfo::exists(file("EditorfileList")));
}

TEST_F(HandOverTest, TheSystemReportIsWrittenInTheUserDataFolderAndTheProgramsAreOnlyScanned)
{
    controller().writeReporterPreferences();
    auto& store = platform::PreferencesStore::shared();
    const auto generic = store.copyValue("com.dorvain", "GenericInfo");
    const auto directory = store.copyValue("com.dorvain", "DirectoryInfo");
    ASSERT_TRUE(generic && directory);
    EXPECT_EQ(generic->toObject().value("Report_File_Name").toString(),
              fixture.data() + "/Jorv Designer.rpt");
    EXPECT_EQ(directory->toArray().at(0).toObject().value("Path").toString(), fixture.programs());
}

TEST_F(HandOverTest, EofAloneOnlyRefreshes)
{
    CPaintPhoto photo(platform::Rect{0, 0, 10, 10});
    photo.setPhotoFileName(picture("a.jpg"));
    jorv::test::FakeDesignerView* view = pages->view(pages->current);
    view->selected = {&photo};
    view->onOpenWithXOLEditor();
    write(file("EditorfileList"), "EOF\n");
    controller().onSwitchToQUBFromEditor();
    EXPECT_EQ(photo.getPhotoFileName(), pictures.filePath("a.jpg"));
    EXPECT_FALSE(QFileInfo::exists(file("EditorfileList")));
    // A second notice finds no list and only refreshes.
    controller().onSwitchToQUBFromEditor();
}

TEST_F(HandOverTest, AClosedViewIsSkipped)
{
    jorv::test::FakeDesignerView* view = pages->view(pages->current);
    view->onOpenWithXOLEditor();
    controller().setViewEnh(view);
    // The raw view pointer is not used after this. The pair in the list below then finds no photo,
    // but the list is still removed.
    pages->closeDocument(pages->current);
    EXPECT_EQ(controller().viewEnh(), nullptr);
    write(file("EditorfileList"), "/x\n/y\nEOF\n");
    controller().onFileUpdatedInEditor();
    EXPECT_FALSE(QFileInfo::exists(file("EditorfileList")));
}

TEST_F(HandOverTest, TheQuestionForASymlinkedUsedPictureAnswersYes)
{
    const QString real = picture("used.jpg");
    const QString link = pictures.filePath("link.jpg");
    ASSERT_TRUE(QFile::link(real, link));
    // Only the real path is registered, so the yes for the link depends on the link being resolved
    // first.
    controller().album()->addToFileList(real, true);
    EXPECT_EQ(controller().replyForEvent(link.toUtf8() + '\0'), QByteArray("yes\0", 4));
    EXPECT_EQ(controller().replyForEvent(picture("unused.jpg").toUtf8() + '\0'),
              QByteArray("no\0", 3));
    // Bytes that are not UTF-8 get a no instead of being skipped, which keeps answers lined up
    // with questions. In the batch below the answers take 3 + 4 + 3 + 4 = 14 bytes, each with its
    // closing zero.
    EXPECT_EQ(controller().replyForEvent(QByteArray("\xff\xfe\0", 3)), QByteArray("no\0", 3));
    // A question about several pictures gets one answer each, in order.
    EXPECT_EQ(controller().replyForEvent(picture("unused.jpg").toUtf8() + '\0' + link.toUtf8()
                                         + '\0' + QByteArray("\xff\0", 2) + real.toUtf8() + '\0'),
              QByteArray("no\0yes\0no\0yes\0", 14));
    controller().setAlbumData(nullptr);
    EXPECT_EQ(controller().replyForEvent(real.toUtf8() + '\0'), QByteArray("no\0", 3));
}

TEST_F(HandOverTest, EnhancementTerminationRenamesTheLastSelectedPhoto)
{
    const QString before = picture("before.jpg"), after = picture("after.jpg");
    CPaintPhoto photo(platform::Rect{0, 0, 10, 10});
    photo.setPhotoFileName(before);
    jorv::test::FakeDesignerView* view = pages->view(pages->current);
    view->selected = {&photo};
    // Set by hand in place of a launch: the termination handler works from this view and clears
    // the running flag.
    controller().setViewEnh(view);
    controller().setEnhancementRunning(true);
    // This file holds one bare path in the local 8-bit encoding, without the pairs and the EOF
    // line of the editor's list.
    write(file("tempfile"), after.toLocal8Bit());
    controller().onEnhancementTermination();
    EXPECT_FALSE(controller().enhancementRunning());
    EXPECT_EQ(photo.getPhotoFileName(), after);
    EXPECT_TRUE(controller().album()->isFileUsedInFavorites(after));
}

// The controller is not started here, because the hand-over is a static function; it needs an
// executable editor file in the fixture's programs folder.
class EditorHandOverTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The editor program is present in the folder of the programs.
        const QString editor = fixture.programs() + "/JorvEditor";
        QFile script(editor);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nexit 0\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // A request left by an earlier test would make the check that nothing was written fail.
        QFile::remove(platform::EditorRequest::path());
    }
    jorv::test::ControllerFixture fixture;
};

TEST_F(EditorHandOverTest, APhotoAndATextHandOverOnePath)
{
    platform::AlertTestHook alerts;
    CPaintPhoto photo(platform::Rect{0, 0, 10, 10});
    photo.setPhotoFileName("/photos/one.jpg");
    CPaintText text;
    EXPECT_TRUE(EditorHandOver::onOpenWithXOLEditor({&photo, &text}));
    EXPECT_EQ(alerts.count(), 0);
    QFile file(platform::EditorRequest::path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(platform::HandOverFiles::decodePaths(file.readAll()), QStringList{"/photos/one.jpg"});
}

TEST_F(EditorHandOverTest, OnlyATextShowsSelectPhotoAndWritesNothing)
{
    platform::AlertTestHook alerts;
    CPaintText text;
    EXPECT_FALSE(EditorHandOver::onOpenWithXOLEditor({&text}));
    ASSERT_EQ(alerts.count(), 1);
    EXPECT_EQ(alerts.records()[0].request.textKey, "SELECT_PHOTO");
    EXPECT_FALSE(QFileInfo::exists(platform::EditorRequest::path()));
}

TEST(EditorHandOverMissing, WithoutTheEditorTheLaunchFailureIsShown)
{
    // A plain fixture without the set-up above, so the folder of the programs holds no editor
    // script.
    jorv::test::ControllerFixture fixture;
    platform::AlertTestHook alerts;
    CPaintPhoto photo(platform::Rect{0, 0, 10, 10});
    EXPECT_FALSE(EditorHandOver::onOpenWithXOLEditor({&photo}));
    ASSERT_EQ(alerts.count(), 1);
    EXPECT_EQ(alerts.records()[0].request.textKey, "COULD_NOT_LAUNCH_EDITOR");
}

TEST(PositionMarks, StripsRunFromTheAnchorToTheViewEdges)
{
    // The negative width means the photo reaches from x = 50 back to x = 30, so its left edge, and
    // with it the anchor, is at 30.
    CPaintPhoto photo(platform::Rect{50, 40, -20, 10});
    const pageview::PositionMarks marks = pageview::PositionMarks::of(
        photo, platform::Rect{-100, -80, 200, 160});
    EXPECT_EQ(marks.anchor.x, 30);
    EXPECT_EQ(marks.anchor.y, 40);
    // The strip starts at the view's left edge and is 30 - (-100) = 130 long; its 5 units of
    // thickness lie around y = 40, from 38 to 42. The vertical strip follows the same rule: 40 -
    // (-80) = 120 long, from x = 28 to 32.
    EXPECT_EQ(marks.horizontalStrip, (platform::Rect{-100, 38, 130, 5}));
    EXPECT_EQ(marks.verticalStrip, (platform::Rect{28, -80, 5, 120}));
    // With both flags on, the marks show for a first argument of 0 and a last of 1; changing
    // either number hides them.
    EXPECT_FALSE(pageview::PositionMarks::shown(1, true, true, 1));
    EXPECT_TRUE(pageview::PositionMarks::shown(0, true, true, 1));
    EXPECT_FALSE(pageview::PositionMarks::shown(0, true, true, 2));
}
