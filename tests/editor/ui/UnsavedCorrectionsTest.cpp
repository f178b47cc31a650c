// The editor never drops a correction without a word: every correction of every open photo stays,
// whichever tab shows and however the user goes from photo to photo, until it is saved or undone;
// a save writes it, and the photo saved stays the one shown; Quit asks about each photo with
// unsaved corrections, and its Cancel keeps them all; the question has the question's icon.
#include "AlertKeys.h"
#include "ManualToolSteps.h"
#include "PostedEvents.h"
#include "StartedEditor.h"
#include "TestEnvironment.h"

#include "editor/QUBMac_Edtr_Controller.h"
#include "editor/QUBMac_Edtr_ToolbarController.h"
#include "editor/document/QUBMac_Edtr_Document.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "platform/Alert.h"
#include "platform/Document.h"
#include "platform/EditorRequest.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <functional>

namespace unsavedcorrectionstest {

using editor::QUBMac_Edtr_Document;
using editortest::colourPhotoAt;
using editortest::currentPhoto;
using editortest::pixelsOf;
using editortest::shownPixels;
using editortest::StartedEditor;

// How the user goes away from the corrected photo (and comes back).
enum Away : int { NextAndPrevious, AnotherHandedOver, LastAndFirst };

QString shownName()
{
    return currentPhoto() ? QFileInfo(currentPhoto()->fileName()).fileName() : QString();
}

void handOver(StartedEditor& editor, const QStringList& paths)
{
    QVERIFY(platform::EditorRequest::write(paths, editor.runtime.path()));
    editor.controller->applicationDidBecomeActive();
}

void showTab(StartedEditor& editor, const QString& tab)
{
    QTabWidget* tabs = editor.controller->tabView();
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->widget(i)->objectName() == tab)
            tabs->setCurrentIndex(i);
    }
    QCOMPARE(tabs->currentWidget()->objectName(), tab);
}

// The paths of the open photos, in the order they were opened.
QStringList openPhotos()
{
    QStringList paths;
    for (const platform::Document* document :
         platform::DocumentController::sharedDocumentController().documents())
        paths << document->fileName();
    return paths;
}

class UnsavedCorrectionsTest : public QObject {
    Q_OBJECT

    jorv::test::TempDir m_dir;
    QString m_a;
    QString m_b;

private slots:
    void init()
    {
        m_a = colourPhotoAt(m_dir.filePath("a.png"), QSize(48, 32), 0);
        m_b = colourPhotoAt(m_dir.filePath("b.png"), QSize(48, 32), 37);
    }

    void aCorrectionStaysWhicheverTabShowsUntilItIsSaved_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<int>("away");
        for (const char* tab : {"Auto", "Manual"}) {
            QTest::addRow("%s tab, Next and Previous", tab)
                << QString::fromLatin1(tab) << int(Away::NextAndPrevious);
            QTest::addRow("%s tab, another photo handed over", tab)
                << QString::fromLatin1(tab) << int(Away::AnotherHandedOver);
            QTest::addRow("%s tab, Last and First", tab)
                << QString::fromLatin1(tab) << int(Away::LastAndFirst);
        }
    }

    void aCorrectionStaysWhicheverTabShowsUntilItIsSaved()
    {
        QFETCH(QString, tab);
        QFETCH(int, away);
        StartedEditor editor;
        platform::AlertTestHook alerts(platform::Alert::OtherReturn);
        handOver(editor,
                 away == Away::AnotherHandedOver ? QStringList{m_a} : QStringList{m_a, m_b});
        QCOMPARE(shownName(), QString("a.png"));
        const int told = alerts.count();
        showTab(editor, tab);
        const QByteArray asStored = shownPixels();
        editor.controller->onAutoColor();
        const QByteArray corrected = shownPixels();
        QVERIFY(corrected != asStored);
        QVERIFY(currentPhoto()->isDocumentEdited());

        switch (away) {
        case Away::NextAndPrevious: editor.controller->onNext(); break;
        case Away::AnotherHandedOver: handOver(editor, {m_b}); break;
        case Away::LastAndFirst: editor.controller->onLast(); break;
        }
        QCOMPARE(shownName(), QString("b.png"));
        if (away == Away::LastAndFirst)
            editor.controller->onFirst();
        else
            editor.controller->onPrevious();
        QCOMPARE(shownName(), QString("a.png"));
        QCOMPARE(shownPixels(), corrected);
        QVERIFY(currentPhoto()->isDocumentEdited());
        // Nothing asked on the way: no question stood for the correction.
        QCOMPARE(jorv::test::alertKeys(alerts).mid(told), QStringList());

        // The save writes the corrected photo, as the editor shows it when it opens the file.
        const QString saved = m_dir.filePath(QStringLiteral("a %1 %2.png").arg(tab).arg(int(away)));
        QVERIFY(currentPhoto()->onSaveDocument(saved));
        QVERIFY(!currentPhoto()->isDocumentEdited());
        QVERIFY(editor.open(saved));
        QCOMPARE(shownName(), QFileInfo(saved).fileName());
        QCOMPARE(shownPixels(), corrected);
    }

    // Quit asks about every photo with unsaved corrections, each by its name; Cancel keeps the
    // editor with every photo, listed, corrected and shown; Don't Save lets them all go.
    void quitAsksAboutEachUnsavedPhotoAndCancelKeepsThem()
    {
        StartedEditor editor;
        platform::AlertTestHook alerts(platform::Alert::OtherReturn);
        handOver(editor, {m_a, m_b});
        const int told = alerts.count();
        editor.controller->onAutoColor();
        const QByteArray aCorrected = shownPixels();
        editor.controller->onNext();
        editor.controller->onAutoContrast();
        const QByteArray bCorrected = shownPixels();
        editor.controller->onPrevious();
        QUBMac_Edtr_Document* a = currentPhoto();
        QVERIFY(a->isDocumentEdited());
        QVERIFY(jorv::test::handlePostedEvents());

        QSignalSpy quits(qApp, &QCoreApplication::aboutToQuit);
        editor.controller->closeAllAndQuit();
        QCOMPARE(jorv::test::alertKeys(alerts).mid(told), QStringList({"CloseDoc"}));
        QVERIFY(alerts.records().back().text.contains(m_a));
        QCOMPARE(openPhotos(), QStringList({m_a, m_b}));
        QCOMPARE(editor.controller->fileList().paths(), QStringList({m_a, m_b}));
        QCOMPARE(currentPhoto(), a);
        QCOMPARE(shownPixels(), aCorrected);
        editor.controller->onNext();
        QCOMPARE(shownPixels(), bCorrected);
        QVERIFY(jorv::test::handlePostedEvents());
        QCOMPARE(quits.count(), 0);

        alerts.scriptAnswers({platform::Alert::AlternateReturn, platform::Alert::AlternateReturn});
        editor.controller->onCloseAll();
        const std::vector<platform::AlertRecord> asked = alerts.records();
        QCOMPARE(jorv::test::alertKeys(alerts).mid(told),
                 QStringList({"CloseDoc", "CloseDoc", "CloseDoc"}));
        QVERIFY(asked[std::size_t(told) + 1].text.contains(m_a));
        QVERIFY(asked[std::size_t(told) + 2].text.contains(m_b));
        QCOMPARE(openPhotos(), QStringList());
    }

    // Save As belongs to the photo saved: the shared panel is that photo's dialog each time, so
    // the window system gives the keyboard back to it (not to the photo of the first Save As)
    // and it stays the photo shown.
    void saveAsStaysOnThePhotoSaved()
    {
        StartedEditor editor;
        platform::AlertTestHook alerts(platform::Alert::OtherReturn);
        handOver(editor, {m_a, m_b});
        using B = editor::QUBMac_Edtr_ToolbarController;
        for (const QString& name : {QStringLiteral("a.png"), QStringLiteral("b.png")}) {
            QCOMPARE(shownName(), name);
            editor.controller->onAutoColor();
            QUBMac_Edtr_Document* saved = currentPhoto();
            const QString target = m_dir.filePath("saved " + name);
            QWindow* owner = nullptr;
            std::function<void()> answer = [&] {
                auto* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                if (!panel) {
                    QTimer::singleShot(10, this, answer);
                    return;
                }
                owner = panel->windowHandle()->transientParent();
                // The name typed, then Save, as the user saves.
                panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(target);
                panel->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
                    ->button(QDialogButtonBox::Save)
                    ->click();
                if (panel->isVisible())
                    panel->reject();
            };
            QTimer::singleShot(0, this, answer);
            editor.controller->toolbar()->button(B::SaveAs)->click();
            QVERIFY(QFileInfo::exists(target));
            QCOMPARE(owner, saved->window()->windowHandle());
            QVERIFY(jorv::test::handlePostedEvents());
            QCOMPARE(currentPhoto(), saved);
            editor.controller->onNext();
        }
    }

    // The question the user meets: its own icon, not the one of a fault, on the photo it asks
    // about.
    void theSaveQuestionShowsTheQuestionIcon()
    {
        StartedEditor editor;
        QVERIFY(editor.open(m_a));
        editor.controller->onAutoColor();
        QMessageBox::Icon shown = QMessageBox::NoIcon;
        QString text;
        QWindow* owner = nullptr;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            shown = box->icon();
            text = box->text();
            owner = box->windowHandle()->transientParent();
            for (QAbstractButton* button : box->buttons()) {
                if (box->buttonRole(button) == QMessageBox::RejectRole)
                    button->click();
            }
        });
        editor.controller->onClose();
        QVERIFY2(text.contains(QStringLiteral("a.png")), qPrintable(text));
        QCOMPARE(shown, QMessageBox::Question);
        // The photo's own question: the window system keeps it with the photo's window.
        QCOMPARE(owner, currentPhoto()->window()->windowHandle());
        QCOMPARE(openPhotos(), QStringList({m_a}));
    }
};

} // namespace unsavedcorrectionstest

JORV_QTEST_MAIN(unsavedcorrectionstest::UnsavedCorrectionsTest)
#include "UnsavedCorrectionsTest.moc"
