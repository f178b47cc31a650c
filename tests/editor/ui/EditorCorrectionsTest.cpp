// The editor's navigation, resets, Auto and Manual modes and one-click corrections as the user
// meets them: real documents of photo files, the main panel's controls and the tool window.
#include "AlertKeys.h"
#include "ManualToolSteps.h"
#include "PostedEvents.h"
#include "StartedEditor.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "editor/QUBMac_Edtr_Controller.h"
#include "editor/QUBMac_Edtr_ToolbarController.h"
#include "editor/document/QUBMac_Edtr_Document.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "platform/Alert.h"
#include "platform/Document.h"
#include "platform/EditorRequest.h"
#include "platform/WindowFrame.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

namespace {

using editor::QUBMac_Edtr_Document;
using editortest::StartedEditor;

// Presets that lift every colour sample by 20 × k, so that two presets never look alike.
struct LiftPresets final : editor::IPresetSource {
    QStringList presetNames() const override { return {"Lift 1", "Lift 2"}; }
    bool applyPreset(int k, QUBMacCMBitmap& picture) const override
    {
        for (long y = 0; y < picture.pixelsHigh(); ++y)
            for (long x = 0; x < picture.pixelsWide(); ++x) {
                std::uint8_t* p = picture.bitmapData() + y * picture.bytesPerRow()
                    + x * picture.samplesPerPixel();
                for (int s = 0; s < 3; ++s)
                    p[s] = std::uint8_t(std::min(255, p[s] + 20 * k));
            }
        return true;
    }
};

// A low-contrast photo with some texture, so that every automatic correction changes it.
QString dullPhotoAt(const QString& path, int seed = 0)
{
    QImage picture(60, 40, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y,
                             qRgb(70 + (x * 3 + seed) % 90, 90 + (y * 5 + x) % 60,
                                  60 + ((x + y) * 7 + seed) % 110));
    picture.save(path);
    return path;
}

QUBMac_Edtr_Document* current()
{
    return dynamic_cast<QUBMac_Edtr_Document*>(
        platform::DocumentController::sharedDocumentController().currentDocument());
}

QByteArray pixelsOf(const QUBMac_Edtr_Document* document)
{
    const QUBMacCMBitmap* picture = document ? document->activeImage() : nullptr;
    return picture ? QByteArray(reinterpret_cast<const char*>(picture->bitmapData()),
                                qsizetype(picture->byteCount()))
                   : QByteArray();
}

// The file's picture with preset k applied.
QByteArray fileWithPreset(const QString& path, int k)
{
    auto picture = QUBMacCMBitmap::fromFile(path, "");
    if (!picture)
        return {};
    if (k > 0)
        LiftPresets().applyPreset(k, *picture);
    return QByteArray(reinterpret_cast<const char*>(picture->bitmapData()),
                      qsizetype(picture->byteCount()));
}

QString nameOf(const QUBMac_Edtr_Document* document)
{
    return document ? QFileInfo(document->fileName()).fileName() : QString();
}

} // namespace

class EditorCorrectionsTest : public QObject {
    Q_OBJECT

private slots:
    void navigationWrapsOpensAndRestoresPresets()
    {
        StartedEditor editor(std::make_unique<LiftPresets>());
        jorv::test::TempDir photos;
        const QString a = dullPhotoAt(photos.filePath("a.png"), 1);
        const QString b = dullPhotoAt(photos.filePath("b.png"), 2);
        const QString c = dullPhotoAt(photos.filePath("c.png"), 3);
        platform::AlertTestHook alerts;
        editor.controller->openLastFileInArray({a, b, c}, false);
        QCOMPARE(nameOf(current()), QString("a.png"));
        QComboBox* popup = editor.controller->configSelection();
        // Preset 2 on a; the next photo is not open: it opens with the popup on item 0.
        editor.controller->onModeSelectionChanged(2);
        QCOMPARE(current()->getConfig(), 2);
        QCOMPARE(pixelsOf(current()), fileWithPreset(a, 2));
        popup->setCurrentIndex(2);
        editor.controller->onNext();
        QCOMPARE(nameOf(current()), QString("b.png"));
        QCOMPARE(popup->currentIndex(), 0);
        editor.controller->onNext();
        QCOMPARE(nameOf(current()), QString("c.png"));
        // Next on the last goes to the first, which comes back as it was left, with its preset.
        editor.controller->onNext();
        QCOMPARE(nameOf(current()), QString("a.png"));
        QCOMPARE(popup->currentIndex(), 2);
        QCOMPARE(pixelsOf(current()), fileWithPreset(a, 2));
        QVERIFY(current()->isDocumentEdited());
        // Previous on the first goes to the last; a photo without a preset shows its file.
        editor.controller->onPrevious();
        QCOMPARE(nameOf(current()), QString("c.png"));
        QCOMPARE(popup->currentIndex(), 0);
        QCOMPARE(pixelsOf(current()), fileWithPreset(c, 0));
        editor.controller->onFirst();
        QCOMPARE(nameOf(current()), QString("a.png"));
        editor.controller->onLast();
        QCOMPARE(nameOf(current()), QString("c.png"));
        QCOMPARE(alerts.count(), 1);
    }

    void navigationNeedsAListedPhotoAndReportsAMissingOne()
    {
        StartedEditor editor;
        jorv::test::TempDir photos;
        const QString a = dullPhotoAt(photos.filePath("a.png"));
        const QString b = dullPhotoAt(photos.filePath("b.png"));
        platform::AlertTestHook alerts;
        editor.controller->openLastFileInArray({a, b}, false);
        auto& documents = platform::DocumentController::sharedDocumentController();
        // A listed photo that went away: the document's load alert, nothing opened.
        QFile::remove(b);
        editor.controller->onNext();
        QCOMPARE(jorv::test::alertKeys(alerts), QStringList({"ViewFiles1", "FileCorrupted"}));
        QCOMPARE(documents.documents().size(), std::size_t(1));
        QCOMPARE(nameOf(current()), QString("a.png"));
        // A photo opened under a path the list does not hold (a link to a listed photo): there is
        // no neighbour, nothing opens and nothing is read out of range.
        const QString link = photos.filePath("link.png");
        QVERIFY(QFile::link(a, link));
        editor.controller->onCloseAll();
        editor.controller->openLastFileInArray({link}, false);
        QCOMPARE(editor.controller->fileList().paths(), QStringList({a}));
        QCOMPARE(current()->fileName(), link);
        editor.controller->onNext();
        editor.controller->onPrevious();
        QCOMPARE(documents.documents().size(), std::size_t(1));
        QCOMPARE(current()->fileName(), link);
    }

    // A hand-over the editor cannot read while a corrected photo is open: the load alert, and the
    // open photo stays as it was, current, edited and shown; nothing of the refused file is
    // listed, and the editor goes on working and closes as usual.
    void aRefusedHandOverLeavesTheOpenPhotoAsItWas()
    {
        StartedEditor editor;
        jorv::test::TempDir photos;
        const QString a = dullPhotoAt(photos.filePath("a.png"));
        QVERIFY(editor.open(a));
        editor.controller->onAutoContrast();
        QVERIFY(current()->isDocumentEdited());
        const QByteArray corrected = pixelsOf(current());
        const QString text = photos.filePath(".jpg");
        jorv::test::writeAll(text, "not a photo\n");
        platform::AlertTestHook alerts;
        QVERIFY(platform::EditorRequest::write({text}, editor.runtime.path()));
        editor.controller->applicationDidBecomeActive();
        QVERIFY(jorv::test::handlePostedEvents());
        QCOMPARE(jorv::test::alertKeys(alerts), QStringList({"FileCorrupted"}));
        QCOMPARE(platform::DocumentController::sharedDocumentController().documents().size(),
                 std::size_t(1));
        QCOMPARE(nameOf(current()), QString("a.png"));
        QVERIFY(current()->isDocumentEdited());
        QCOMPARE(pixelsOf(current()), corrected);
        QCOMPARE(editor.controller->fileList().paths(), QStringList({a}));
        // The photo still takes corrections and navigation, and its window still draws.
        editor.controller->onAutoColor();
        editor.controller->onNext();
        QVERIFY(current()->window());
        current()->window()->repaint();
        QCOMPARE(nameOf(current()), QString("a.png"));
    }

    void presetsNeverAccumulate()
    {
        StartedEditor editor(std::make_unique<LiftPresets>());
        jorv::test::TempDir photos;
        const QString a = dullPhotoAt(photos.filePath("a.png"));
        QVERIFY(editor.open(a));
        editor.controller->onModeSelectionChanged(2);
        editor.controller->onModeSelectionChanged(1);
        QCOMPARE(pixelsOf(current()), fileWithPreset(a, 1));
        QCOMPARE(current()->getConfig(), 1);
        // Item 0 drops the preset: the photo as stored, clean.
        editor.controller->onModeSelectionChanged(0);
        QCOMPARE(pixelsOf(current()), fileWithPreset(a, 0));
        QCOMPARE(current()->getConfig(), 0);
        QVERIFY(!current()->isDocumentEdited());
    }

    void resetAsksThenReloadsAndKeepsEverythingWhenTheFileIsGone()
    {
        StartedEditor editor;
        jorv::test::TempDir photos;
        const QString a = dullPhotoAt(photos.filePath("a.png"));
        QVERIFY(editor.open(a));
        platform::AlertTestHook alerts;
        // Nothing to reset on a clean photo: no question.
        editor.controller->onResetImage();
        QCOMPARE(alerts.count(), 0);
        editor.controller->onAutoLevels();
        const QByteArray corrected = pixelsOf(current());
        QVERIFY(corrected != fileWithPreset(a, 0));
        // "No" keeps the correction.
        alerts.scriptAnswers({platform::Alert::AlternateReturn});
        editor.controller->onResetImage();
        QCOMPARE(jorv::test::alertKeys(alerts), QStringList({"4100:Reset"}));
        QCOMPARE(alerts.records().back().request.defaultButtonKey, QString("Yes"));
        QCOMPARE(pixelsOf(current()), corrected);
        QVERIFY(current()->isDocumentEdited());
        // The file went away: the load alert, the picture, the edited state and the flags stay.
        const QByteArray stored = jorv::test::readAll(a);
        QFile::remove(a);
        QVERIFY(!editor.controller->autoLevelReady());
        editor.controller->onResetImage();
        QCOMPARE(jorv::test::alertKeys(alerts).mid(1),
                 QStringList({"4100:Reset", "FileCorrupted"}));
        QCOMPARE(pixelsOf(current()), corrected);
        QVERIFY(current()->isDocumentEdited());
        QVERIFY(!editor.controller->autoLevelReady());
        // "Yes" with the file back: the photo as stored, clean, every correction ready again.
        jorv::test::writeAll(a, stored);
        editor.controller->onResetImage();
        QCOMPARE(pixelsOf(current()), fileWithPreset(a, 0));
        QVERIFY(!current()->isDocumentEdited());
        QVERIFY(editor.controller->autoLevelReady() && editor.controller->autoColorReady()
                && editor.controller->autoContrastReady());
    }

    void getOriginalPutsTheFileBackAndDropsThePreset()
    {
        StartedEditor editor(std::make_unique<LiftPresets>());
        jorv::test::TempDir photos;
        const QString a = dullPhotoAt(photos.filePath("a.png"));
        QVERIFY(editor.open(a));
        editor.controller->configSelection()->setCurrentIndex(2);
        editor.controller->onModeSelectionChanged(2);
        editor.controller->onAutoContrast();
        platform::AlertTestHook alerts(platform::Alert::OtherReturn);
        editor.controller->onResetAll();
        QCOMPARE(jorv::test::alertKeys(alerts), QStringList({"GetOriginalImagemsg"}));
        QCOMPARE(current()->getConfig(), 2);
        alerts.scriptAnswers({platform::Alert::DefaultReturn});
        editor.controller->onResetAll();
        QCOMPARE(pixelsOf(current()), fileWithPreset(a, 0));
        QCOMPARE(current()->getConfig(), 0);
        QCOMPARE(editor.controller->configSelection()->currentIndex(), 0);
        QVERIFY(!current()->isDocumentEdited());
        // The reference picture the manual tools start from is the photo as stored, in the
        // document's own folder.
        const QString reference = current()->getreferenceImagePath();
        QVERIFY(!reference.isEmpty());
        QVERIFY(!reference.startsWith(photos.path()));
        QCOMPARE(fileWithPreset(reference, 0), fileWithPreset(a, 0));
    }

    void autoWithManualEditsAsksAndNoKeepsThem()
    {
        StartedEditor editor;
        jorv::test::TempDir photos;
        const QString a = dullPhotoAt(photos.filePath("a.png"));
        QVERIFY(editor.open(a));
        QTabWidget* tabs = editor.controller->tabView();
        tabs->setCurrentIndex(1);
        editor.controller->onAutoColor();
        const QByteArray edited = pixelsOf(current());
        platform::AlertTestHook alerts(platform::Alert::OtherReturn);
        tabs->setCurrentIndex(0);
        QCOMPARE(jorv::test::alertKeys(alerts), QStringList({"ManualToAuto"}));
        QCOMPARE(tabs->currentWidget()->objectName(), QString("Manual"));
        QCOMPARE(pixelsOf(current()), edited);
        QVERIFY(current()->isDocumentEdited());
        // The tools' changes keep the one-click correction: a levels step and its undoing.
        editor.controller->selectManualTool(QStringLiteral("Levels"));
        auto* blackIn = editor.controller->manualTabView()->findChild<QLineEdit*>(
            QStringLiteral("otlLowInputText"));
        QVERIFY(blackIn);
        editortest::enter(blackIn, QStringLiteral("40"));
        editortest::enter(blackIn, QStringLiteral("0"));
        QCOMPARE(pixelsOf(current()), edited);
        // "Yes": the photo as stored, clean.
        alerts.scriptAnswers({platform::Alert::DefaultReturn});
        tabs->setCurrentIndex(0);
        QCOMPARE(tabs->currentWidget()->objectName(), QString("Auto"));
        QCOMPARE(pixelsOf(current()), fileWithPreset(a, 0));
        QVERIFY(!current()->isDocumentEdited());
        // Without edits no question.
        tabs->setCurrentIndex(1);
        tabs->setCurrentIndex(0);
        QCOMPARE(alerts.count(), 2);
    }

    void eachAutomaticCorrectionRunsOnceInARowOnAnEditedPicture()
    {
        StartedEditor editor;
        jorv::test::TempDir photos;
        QVERIFY(editor.open(dullPhotoAt(photos.filePath("a.png"))));
        int changes = 0;
        const auto run = [&](void (editor::QUBMac_Edtr_Controller::*command)()) {
            const QByteArray before = pixelsOf(current());
            (editor.controller->*command)();
            changes += pixelsOf(current()) != before;
        };
        using C = editor::QUBMac_Edtr_Controller;
        run(&C::onAutoContrast);
        run(&C::onAutoContrast);
        QCOMPARE(changes, 1);
        QVERIFY(current()->isDocumentEdited());
        run(&C::onAutoColor);
        run(&C::onAutoContrast);
        QCOMPARE(changes, 3);
        // A save clears the edited state: the same correction may run again.
        current()->updateChangeCount(platform::ChangeCleared);
        run(&C::onAutoContrast);
        QCOMPARE(changes, 4);
    }

    void theToolBandsCorrectionButtonsWorkWithAPhoto()
    {
        StartedEditor editor;
        jorv::test::TempDir photos;
        const QString a = dullPhotoAt(photos.filePath("a.png"));
        QVERIFY(editor.open(a));
        using B = editor::QUBMac_Edtr_ToolbarController;
        editor::QUBMac_Edtr_ToolbarController* band = editor.controller->toolbar();
        for (B::Button which :
             {B::AutoLevel, B::AutoContrast, B::AutoColor, B::Levels, B::Curve, B::RGB})
            QVERIFY(band->button(which)->isEnabled());
        band->button(B::AutoLevel)->click();
        QVERIFY(pixelsOf(current()) != fileWithPreset(a, 0));
        QVERIFY(current()->isDocumentEdited());
        // The Curves button: the "Manual" tab with the curve tool's tab.
        band->button(B::Curve)->click();
        QCOMPARE(editor.controller->tabView()->currentWidget()->objectName(), QString("Manual"));
        QCOMPARE(editor.controller->manualTabView()->currentWidget()->objectName(),
                 QString("Curve"));
        band->button(B::RGB)->click();
        QCOMPARE(editor.controller->manualTabView()->currentWidget()->objectName(),
                 QString("Color"));
    }

    void cascadeAndTilePlaceThePhotoWindows()
    {
        StartedEditor editor;
        jorv::test::TempDir photos;
        platform::AlertTestHook alerts;
        editor.controller->openLastFileInArray({dullPhotoAt(photos.filePath("a.png")),
                                                dullPhotoAt(photos.filePath("b.png")),
                                                dullPhotoAt(photos.filePath("c.png"))},
                                               false);
        editor.controller->openPhotoFile(photos.filePath("b.png"));
        editor.controller->openPhotoFile(photos.filePath("c.png"));
        auto& documents = platform::DocumentController::sharedDocumentController();
        QCOMPARE(documents.documents().size(), std::size_t(3));
        const platform::Rect visible = platform::WindowFrame::screenVisibleFrame();
        editor.controller->onTile();
        const double third = visible.width() / 3;
        for (std::size_t i = 0; i < 3; ++i) {
            const platform::Rect frame = platform::WindowFrame::frame(
                dynamic_cast<QUBMac_Edtr_Document*>(documents.documents()[i])->window());
            QCOMPARE(frame.x(), std::floor(visible.x() + third * double(i)));
            QCOMPARE(frame.y(), visible.y());
        }
        // Cascade: the current photo (c) on top, a step after the two others.
        editor.controller->onCascade();
        const platform::Rect top = platform::WindowFrame::frame(current()->window());
        QCOMPARE(top.x(), visible.x() + 44);
        QCOMPARE(top.y(), visible.y() + 154 - 44);
        QCOMPARE(top.width(), visible.width() - 176);
    }
};

JORV_QTEST_MAIN(EditorCorrectionsTest)
#include "EditorCorrectionsTest.moc"
