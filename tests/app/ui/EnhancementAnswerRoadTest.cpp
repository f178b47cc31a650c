// A photo of the page handed to the enhancement tool (Tools > Enhance Photo) and its saved copy
// coming back when the tool ends, in the real designer: the photo handed over takes the copy
// whatever is selected meanwhile, as one step that Edit > Undo takes back and Redo brings again,
// the album's list of used files naming each photo's file once.
#include "RealPagesFixture.h"
#include "TestFiles.h"

#include "pageobjects/CPaintPhoto.h"
#include "pageview/view/QUBDrawWindowController.h"
#include "platform/Alert.h"
#include "platform/EnhancementTempFile.h"
#include "platform/SingleInstanceLock.h"

#include <QFile>
#include <QtTest>

using jorv::test::designerui::plainPhotoAt;
using jorv::test::designerui::RealPagesFixture;

class EnhancementAnswerRoadTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The whole designer, as its program assembles it: the tool is started through the
        // programs it knows.
        m_pages = std::make_unique<RealPagesFixture>();
        QVERIFY(m_pages->startDesigner());
        // The tool is there to be started; it does nothing here.
        const QString tool = m_pages->programs() + QStringLiteral("/JorvEnhancement");
        jorv::test::writeAll(tool, "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_original = plainPhotoAt(m_photos.filePath("beach.png"), Qt::darkGreen);
        jorv::test::albummaker::AlbumPages album;
        album.photos = {m_original};
        QVERIFY(
            m_pages->openAlbum(jorv::test::albummaker::makeAlbum(m_pages->albumsFolder(), album)));
        QUBDrawView* view = m_pages->pageView();
        m_photo = view->qubDocument()->getObjects().back();
        QVERIFY(m_photo->isPhotoOfType0());
        // The album's list of used files names the photo, as placing it on the page booked it
        // (the test album is written without its list).
        m_pages->controller().album()->addToFileList(m_original, true);
        // A second photo on the page, to be selected while the tool runs.
        auto other = std::make_shared<CPaintPhoto>(platform::Rect{10, 10, 100, 80});
        other->setPhotoFileName(plainPhotoAt(m_photos.filePath("other.png"), Qt::blue));
        view->qubDocument()->Add(other, false);
        m_other = other;
        view->select(m_photo, false);
        QVERIFY(m_pages->trigger(QStringLiteral("launchXOLEnhancement:")));
        QCOMPARE(m_alerts.count(), 0);
        QCOMPARE(platform::EnhancementTempFile::read(), std::optional<QString>(m_original));
        QVERIFY(m_pages->controller().enhancementRunning());
    }
    void cleanup()
    {
        m_photo.reset();
        m_other.reset();
        m_pages.reset();
    }

    void theHandedOverPhotoTakesTheSavedCopyAsOneStep_data()
    {
        QTest::addColumn<bool>("otherSelected");
        QTest::newRow("nothing selected") << false;
        QTest::newRow("another photo selected") << true;
    }
    void theHandedOverPhotoTakesTheSavedCopyAsOneStep()
    {
        QFETCH(bool, otherSelected);
        QUBDrawView* view = m_pages->pageView();
        view->select(otherSelected ? m_other : nullptr, false);
        QVERIFY(!m_pages->menuItemEnabled(QStringLiteral("undoClicked:")));

        // The tool saved the retouched photo under another name and ends.
        const QString saved = plainPhotoAt(m_photos.filePath("beach retouched.png"), Qt::green);
        QCOMPARE(bookings(m_original), 1);
        QVERIFY(platform::EnhancementTempFile::write(saved));
        m_pages->controller().onEnhancementTermination();
        QVERIFY(!m_pages->controller().enhancementRunning());
        QCOMPARE(m_photo->getPhotoFileName(), saved);
        QCOMPARE(m_other->getPhotoFileName(), m_photos.filePath("other.png"));
        QVERIFY(view->qubDocument()->isDocumentEdited());
        // The page names the copy once and the original no more.
        QCOMPARE(bookings(saved), 1);
        QCOMPARE(bookings(m_original), 0);

        QVERIFY(m_pages->trigger(QStringLiteral("undoClicked:")));
        QCOMPARE(m_photo->getPhotoFileName(), m_original);
        QCOMPARE(m_other->getPhotoFileName(), m_photos.filePath("other.png"));
        QVERIFY(!m_pages->menuItemEnabled(QStringLiteral("undoClicked:")));
        QCOMPARE(bookings(saved), 0);
        QVERIFY(!m_pages->controller().album()->isFileUsedInAlbum(saved));
        QCOMPARE(bookings(m_original), 1);
        QVERIFY(m_pages->trigger(QStringLiteral("redoClicked:")));
        QCOMPARE(m_photo->getPhotoFileName(), saved);
        QCOMPARE(bookings(saved), 1);
        QCOMPARE(bookings(m_original), 0);
    }

    // The tool answers before it ends: its lock is still held when the designer takes the answer
    // and the page window becomes key, in either order. The page is the active one once the
    // answer is taken (here a page not active before, as one shown meanwhile).
    void thePageIsActiveOnceTheAnswerIsTakenWhileTheToolEnds_data()
    {
        QTest::addColumn<bool>("answerFirst");
        QTest::newRow("the answer, then the page key") << true;
        QTest::newRow("the page key, then the answer") << false;
    }
    void thePageIsActiveOnceTheAnswerIsTakenWhileTheToolEnds()
    {
        QFETCH(bool, answerFirst);
        platform::SingleInstanceLock ending(QStringLiteral("com.Jorv.Enhancement"),
                                            m_pages->runtime());
        QVERIFY(ending.isOwner());
        QUBDrawView* view = m_pages->pageView();
        QUBDrawWindowController* window = view->QUBWindowController();
        // The tool came in front.
        window->windowDidResignKey();
        view->setActive(false);
        const QString saved = plainPhotoAt(m_photos.filePath("beach retouched.png"), Qt::green);
        QVERIFY(platform::EnhancementTempFile::write(saved));
        if (answerFirst) {
            m_pages->controller().onEnhancementTermination();
            window->windowDidBecomeKey();
        } else {
            window->windowDidBecomeKey();
            // The tool still works for the designer: the page stays inactive until its answer.
            QVERIFY(!view->isActive());
            m_pages->controller().onEnhancementTermination();
        }
        QCOMPARE(m_photo->getPhotoFileName(), saved);
        QVERIFY(view->isActive());
        QVERIFY(m_pages->menuItemEnabled(QStringLiteral("undoClicked:")));
    }

    // A photo deleted while the tool had it stays deleted when the tool ends.
    void aPhotoDeletedMeanwhileIsNotBroughtBack()
    {
        QUBDrawView* view = m_pages->pageView();
        QVERIFY(m_pages->trigger(QStringLiteral("onDeleteObjectClick:")));
        QCOMPARE(view->qubDocument()->getObjects().size(), std::size_t(1));
        const QString saved = plainPhotoAt(m_photos.filePath("beach retouched.png"), Qt::green);
        QVERIFY(platform::EnhancementTempFile::write(saved));
        m_pages->controller().onEnhancementTermination();
        QVERIFY(!m_pages->controller().enhancementRunning());
        QCOMPARE(view->qubDocument()->getObjects().size(), std::size_t(1));
        QVERIFY(!m_pages->controller().album()->isFileUsedInAlbum(saved));
    }

private:
    // How often the album's list of used files names the file (it is kept upper-cased).
    int bookings(const QString& path)
    {
        return int(m_pages->controller().album()->getFileList().count(path.toUpper()));
    }

    // An alert (the tool could not be started) is answered, never left waiting.
    platform::AlertTestHook m_alerts;
    jorv::test::TempDir m_photos;
    std::unique_ptr<RealPagesFixture> m_pages;
    undo::PaintObjPtr m_photo;
    undo::PaintObjPtr m_other;
    QString m_original;
};

JORV_QTEST_MAIN(EnhancementAnswerRoadTest)
#include "EnhancementAnswerRoadTest.moc"
