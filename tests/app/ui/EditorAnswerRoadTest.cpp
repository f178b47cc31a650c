// A photo of the page handed to the photo editor and its saved copy coming back, in the real
// designer: the photo handed over follows whatever is selected meanwhile, and its replacement is
// one step that Edit > Undo takes back and Redo brings again.
#include "RealPagesFixture.h"
#include "TestFiles.h"

#include "platform/EditorFileList.h"
#include "platform/EditorRequest.h"

#include <QFile>
#include <QImage>
#include <QtTest>

using jorv::test::designerui::RealPagesFixture;

namespace {

QString photoAt(const QString& path, Qt::GlobalColor colour)
{
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(colour);
    picture.save(path);
    return path;
}

} // namespace

class EditorAnswerRoadTest : public QObject {
    Q_OBJECT
private slots:
    void theHandedOverPhotoTakesTheSavedCopyAsOneStep()
    {
        RealPagesFixture pages;
        QVERIFY(pages.start());
        // The editor is there to be started; it does nothing here.
        const QString editor = pages.programs() + QStringLiteral("/JorvEditor");
        jorv::test::writeAll(editor, "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(editor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString original = photoAt(m_photos.filePath("beach.png"), Qt::darkGreen);
        jorv::test::albummaker::AlbumPages album;
        album.photos = {original};
        QVERIFY(pages.openAlbum(jorv::test::albummaker::makeAlbum(pages.albumsFolder(), album)));
        QUBDrawView* view = pages.pageView();
        const undo::PaintObjPtr photo = view->qubDocument()->getObjects().back();
        QVERIFY(photo->isPhotoOfType0());

        view->select(photo, false);
        QVERIFY(pages.trigger(QStringLiteral("launchXOLEditor:")));
        QCOMPARE(platform::EditorRequest::take(), QStringList({original}));
        // One click elsewhere: nothing is selected any more.
        view->select(nullptr, false);
        QVERIFY(view->selection().empty());
        QVERIFY(!pages.menuItemEnabled(QStringLiteral("undoClicked:")));

        // The editor saved a corrected copy under another name and says so.
        const QString saved = photoAt(m_photos.filePath("beach corrected.png"), Qt::green);
        QVERIFY(platform::EditorFileList::writePair(original, saved));
        pages.controller().onFileUpdatedInEditor();
        QCOMPARE(photo->getPhotoFileName(), saved);
        QVERIFY(pages.controller().album()->isFileUsedInAlbum(saved));
        QVERIFY(view->qubDocument()->isDocumentEdited());

        QVERIFY(pages.trigger(QStringLiteral("undoClicked:")));
        QCOMPARE(view->qubDocument()->getObjects().back()->getPhotoFileName(), original);
        QVERIFY(!pages.menuItemEnabled(QStringLiteral("undoClicked:")));
        QVERIFY(pages.trigger(QStringLiteral("redoClicked:")));
        QCOMPARE(view->qubDocument()->getObjects().back()->getPhotoFileName(), saved);
    }

private:
    jorv::test::TempDir m_photos;
};

JORV_QTEST_MAIN(EditorAnswerRoadTest)
#include "EditorAnswerRoadTest.moc"
