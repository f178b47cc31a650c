// A photo of the page handed to the photo editor and its saved copy coming back, in the real
// designer: the photo handed over follows whatever is selected meanwhile, and its replacement is
// one step that Edit > Undo takes back and Redo brings again.
#include "RealPagesFixture.h"
#include "TestFiles.h"

#include "platform/EditorFileList.h"
#include "platform/EditorRequest.h"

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
        QVERIFY(platform::EditorFileList::writePair(m_original, saved));
        m_pages->controller().onFileUpdatedInEditor();
        QCOMPARE(m_photo->getPhotoFileName(), saved);
        QVERIFY(m_pages->controller().album()->isFileUsedInAlbum(saved));
        QVERIFY(view->qubDocument()->isDocumentEdited());

        QVERIFY(m_pages->trigger(QStringLiteral("undoClicked:")));
        QCOMPARE(view->qubDocument()->getObjects().back()->getPhotoFileName(), m_original);
        QVERIFY(!m_pages->menuItemEnabled(QStringLiteral("undoClicked:")));
        QVERIFY(m_pages->trigger(QStringLiteral("redoClicked:")));
        QCOMPARE(view->qubDocument()->getObjects().back()->getPhotoFileName(), saved);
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

private:
    jorv::test::TempDir m_photos;
    std::unique_ptr<RealPagesFixture> m_pages;
    undo::PaintObjPtr m_photo;
    QString m_original;
};

JORV_QTEST_MAIN(EditorAnswerRoadTest)
#include "EditorAnswerRoadTest.moc"
