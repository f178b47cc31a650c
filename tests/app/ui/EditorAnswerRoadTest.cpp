// A photo of the page handed to the photo editor and its saved copy coming back, in the real
// designer: the photo handed over follows whatever is selected or handed over meanwhile, and its
// replacement is one step that Edit > Undo takes back and Redo brings again, the album's list of
// used files naming each photo's file once. A copy no page takes is said where it lies, and
// both photos of the step count as in use while Undo or Redo may bring them back.
#include "RealPagesFixture.h"
#include "TestFiles.h"

#include "pageobjects/CPaintPhoto.h"
#include "platform/Alert.h"
#include "platform/EditorFileList.h"
#include "platform/EditorRequest.h"
#include "platform/PictureInUseQuestion.h"

#include <QFile>
#include <QtTest>

using jorv::test::designerui::plainPhotoAt;
using jorv::test::designerui::RealPagesFixture;

class EditorAnswerRoadTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_pages = std::make_unique<RealPagesFixture>();
        QVERIFY(m_pages->start());
        // The editor is there to be started; it does nothing here.
        const QString editor = m_pages->programs() + QStringLiteral("/JorvEditor");
        jorv::test::writeAll(editor, "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(editor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_original = plainPhotoAt(m_photos.filePath("beach.png"), Qt::darkGreen);
        jorv::test::albummaker::AlbumPages album;
        album.photos = {m_original};
        QVERIFY(
            m_pages->openAlbum(jorv::test::albummaker::makeAlbum(m_pages->albumsFolder(), album)));
        m_photo = m_pages->pageView()->qubDocument()->getObjects().back();
        QVERIFY(m_photo->isPhotoOfType0());
        // The album's list of used files names the photo, as placing it on the page booked it
        // (the test album is written without its list).
        m_pages->controller().album()->addToFileList(m_original, true);
        m_pages->pageView()->select(m_photo, false);
        QVERIFY(m_pages->trigger(QStringLiteral("launchXOLEditor:")));
        QCOMPARE(platform::EditorRequest::take(), QStringList({m_original}));
    }
    void cleanup()
    {
        m_photo.reset();
        m_pages.reset();
    }

    void theHandedOverPhotoTakesTheSavedCopyAsOneStep()
    {
        QUBDrawView* view = m_pages->pageView();
        // One click elsewhere: nothing is selected any more.
        view->select(nullptr, false);
        QVERIFY(view->selection().empty());
        QVERIFY(!m_pages->menuItemEnabled(QStringLiteral("undoClicked:")));

        // The editor saved a corrected copy under another name and says so.
        const QString saved = plainPhotoAt(m_photos.filePath("beach corrected.png"), Qt::green);
        QCOMPARE(bookings(m_original), 1);
        QVERIFY(platform::EditorFileList::writePair(m_original, saved));
        m_pages->controller().onFileUpdatedInEditor();
        QCOMPARE(m_photo->getPhotoFileName(), saved);
        QVERIFY(view->qubDocument()->isDocumentEdited());
        // The page names the copy once and the original no more.
        QCOMPARE(bookings(saved), 1);
        QCOMPARE(bookings(m_original), 0);

        QVERIFY(m_pages->trigger(QStringLiteral("undoClicked:")));
        QCOMPARE(view->qubDocument()->getObjects().back()->getPhotoFileName(), m_original);
        QVERIFY(!m_pages->menuItemEnabled(QStringLiteral("undoClicked:")));
        QCOMPARE(bookings(saved), 0);
        QVERIFY(!m_pages->controller().album()->isFileUsedInAlbum(saved));
        QCOMPARE(bookings(m_original), 1);
        QVERIFY(m_pages->trigger(QStringLiteral("redoClicked:")));
        QCOMPARE(view->qubDocument()->getObjects().back()->getPhotoFileName(), saved);
        QCOMPARE(bookings(saved), 1);
        QCOMPARE(bookings(m_original), 0);
    }

    // The first photo stays handed over when a second one is handed over in a step of its own:
    // what the editor saved of each comes back to the page, each as one step, after a save and
    // after Back to Designer alike.
    void aPhotoHandedOverEarlierTakesItsSavedCopy_data()
    {
        QTest::addColumn<bool>("answeredOnSave");
        QTest::newRow("after the save") << true;
        QTest::newRow("on Back to Designer") << false;
    }
    void aPhotoHandedOverEarlierTakesItsSavedCopy()
    {
        QFETCH(bool, answeredOnSave);
        QUBDrawView* view = m_pages->pageView();
        const QString otherOriginal = plainPhotoAt(m_photos.filePath("dune.png"), Qt::darkBlue);
        auto other = std::make_shared<CPaintPhoto>(platform::Rect{10, 10, 100, 80});
        other->setPhotoFileName(otherOriginal);
        view->qubDocument()->Add(other, false);
        m_pages->controller().album()->addToFileList(otherOriginal, true);
        view->select(other, false);
        QVERIFY(m_pages->trigger(QStringLiteral("launchXOLEditor:")));
        QCOMPARE(platform::EditorRequest::take(), QStringList({otherOriginal}));

        // The editor saves the first photo under another name, as it answers a save or Back.
        const QString saved = plainPhotoAt(m_photos.filePath("beach corrected.png"), Qt::green);
        if (answeredOnSave) {
            QVERIFY(platform::EditorFileList::writePair(m_original, saved));
            m_pages->controller().onFileUpdatedInEditor();
        } else {
            QVERIFY(platform::EditorFileList::writeList(
                {{m_original, saved}, {otherOriginal, otherOriginal}}));
            m_pages->controller().onSwitchToQUBFromEditor();
        }
        QCOMPARE(m_photo->getPhotoFileName(), saved);
        QCOMPARE(other->getPhotoFileName(), otherOriginal);
        QCOMPARE(bookings(saved), 1);
        QCOMPARE(bookings(m_original), 0);

        // Then the second one; every answer of the editor names every photo it saved.
        const QString otherSaved = plainPhotoAt(m_photos.filePath("dune corrected.png"), Qt::cyan);
        QVERIFY(platform::EditorFileList::writeList(
            {{m_original, saved}, {otherOriginal, otherSaved}}));
        m_pages->controller().onSwitchToQUBFromEditor();
        QCOMPARE(m_photo->getPhotoFileName(), saved);
        QCOMPARE(other->getPhotoFileName(), otherSaved);

        // One step each.
        QVERIFY(m_pages->trigger(QStringLiteral("undoClicked:")));
        QCOMPARE(other->getPhotoFileName(), otherOriginal);
        QCOMPARE(m_photo->getPhotoFileName(), saved);
        QVERIFY(m_pages->trigger(QStringLiteral("undoClicked:")));
        QCOMPARE(m_photo->getPhotoFileName(), m_original);
        QCOMPARE(bookings(saved), 0);
        QCOMPARE(bookings(m_original), 1);
        QCOMPARE(bookings(otherSaved), 0);
        QCOMPARE(bookings(otherOriginal), 1);
    }

    // A photo deleted while the editor had it stays deleted when the editor answers.
    void aPhotoDeletedMeanwhileIsNotBroughtBack()
    {
        QUBDrawView* view = m_pages->pageView();
        QVERIFY(m_pages->trigger(QStringLiteral("onDeleteObjectClick:")));
        QVERIFY(view->qubDocument()->getObjects().empty());
        const QString saved = plainPhotoAt(m_photos.filePath("beach corrected.png"), Qt::green);
        QVERIFY(platform::EditorFileList::writePair(m_original, saved));
        m_pages->controller().onFileUpdatedInEditor();
        QVERIFY(view->qubDocument()->getObjects().empty());
        QVERIFY(!m_pages->controller().album()->isFileUsedInAlbum(saved));
        // Undo brings back the deleted photo as it was.
        QVERIFY(m_pages->trigger(QStringLiteral("undoClicked:")));
        QCOMPARE(view->qubDocument()->getObjects().size(), std::size_t(1));
        QCOMPARE(view->qubDocument()->getObjects().back()->getPhotoFileName(), m_original);
    }

    // Back to Designer with corrections no page took (the album that held the photo was
    // closed, or the editor's Back started this designer): the user is told where they lie. A
    // correction a page took, or a photo not saved, is not mentioned.
    void correctionsNoPageTookAreSaidWhereTheyLie()
    {
        const QString saved = plainPhotoAt(m_photos.filePath("beach corrected.png"), Qt::green);
        const QString stranger = plainPhotoAt(m_photos.filePath("stranger.png"), Qt::blue);
        const QString strangerSaved = plainPhotoAt(m_photos.filePath("stranger corrected.png"),
                                                   Qt::cyan);
        const QString untouched = plainPhotoAt(m_photos.filePath("untouched.png"), Qt::gray);
        platform::AlertTestHook alerts;
        QVERIFY(platform::EditorFileList::writeList(
            {{m_original, saved}, {stranger, strangerSaved}, {untouched, untouched}}));
        m_pages->controller().onSwitchToQUBFromEditor();
        QCOMPARE(m_photo->getPhotoFileName(), saved);
        QCOMPARE(alerts.count(), 1);
        const platform::AlertRecord told = alerts.records().front();
        QCOMPARE(told.request.textKey, QStringLiteral("IDS_EDITOR_PHOTOS_NOT_IN_ALBUM"));
        QVERIFY(told.text.contains(strangerSaved));
        QVERIFY(!told.text.contains(saved));
        QVERIFY(!told.text.contains(untouched));

        // Every correction taken: nothing to tell.
        QVERIFY(platform::EditorFileList::writeList({{m_original, saved}}));
        m_pages->controller().onSwitchToQUBFromEditor();
        QCOMPARE(alerts.count(), 1);
    }

    // The designer's answer to whether pictures are in use (the viewer asks before it deletes or
    // turns one, the enhancement tool before it proposes a name): a photo that Undo or Redo may
    // put back on the page is in use, whichever of the two the page shows now; a photo deleted
    // from the page stays in use while its step may bring it back.
    void aPhotoAStepMayBringBackIsInUse()
    {
        const QString saved = plainPhotoAt(m_photos.filePath("beach corrected.png"), Qt::green);
        const QString elsewhere = plainPhotoAt(m_photos.filePath("elsewhere.png"), Qt::red);
        QVERIFY(platform::EditorFileList::writePair(m_original, saved));
        m_pages->controller().onFileUpdatedInEditor();
        QCOMPARE(m_photo->getPhotoFileName(), saved);
        const std::vector<bool> both{true, true, false};
        QCOMPARE(inUse({m_original, saved, elsewhere}), both);
        QVERIFY(m_pages->trigger(QStringLiteral("undoClicked:")));
        QCOMPARE(m_photo->getPhotoFileName(), m_original);
        QCOMPARE(inUse({m_original, saved, elsewhere}), both);
        QVERIFY(m_pages->trigger(QStringLiteral("redoClicked:")));
        QCOMPARE(inUse({m_original, saved, elsewhere}), both);

        m_pages->pageView()->select(m_photo, false);
        QVERIFY(m_pages->trigger(QStringLiteral("onDeleteObjectClick:")));
        QVERIFY(!m_pages->controller().album()->isFileUsedInAlbum(saved));
        QCOMPARE(inUse({m_original, saved, elsewhere}), both);
    }

private:
    // The designer's answer for each path, as the question over its socket gets it.
    std::vector<bool> inUse(const QStringList& paths)
    {
        const auto questions = platform::PictureInUseQuestion::questions(paths);
        if (questions.size() != 1)
            return {};
        return platform::PictureInUseQuestion::answers(
                   m_pages->controller().replyForEvent(questions.front()))
            .value_or(std::vector<bool>());
    }

    // How often the album's list of used files names the file (it is kept upper-cased).
    int bookings(const QString& path)
    {
        return int(m_pages->controller().album()->getFileList().count(path.toUpper()));
    }

    jorv::test::TempDir m_photos;
    std::unique_ptr<RealPagesFixture> m_pages;
    undo::PaintObjPtr m_photo;
    QString m_original;
};

JORV_QTEST_MAIN(EditorAnswerRoadTest)
#include "EditorAnswerRoadTest.moc"
