// The "Auto" tab's presets as the user meets them: the popup filled from the preset file beside
// the programs (or the user's copy), and presets applied to real photos by the real engine.
#include "AlertKeys.h"
#include "StartedEditor.h"
#include "TestEnvironment.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "editor/QUBMac_Edtr_Controller.h"
#include "editor/document/QUBMac_Edtr_Document.h"
#include "editor/pictures/PictureOperations.h"
#include "editor/presets/PCConfigPresets.h"
#include "editor/presets/PresetFile.h"
#include "platform/Alert.h"
#include "platform/Document.h"
#include "platform/Fs.h"

#include <QComboBox>
#include <QFile>
#include <QTabWidget>
#include <QtTest>

namespace {

using editor::QUBMac_Edtr_Document;
using editortest::StartedEditor;

// The shipped file and the user's copy share this one name; shippedCopy() and userCopy() differ in
// the folder alone.
const QString kPresetFile = QString::fromLatin1(editor::presets::kFileName);

QString shippedCopy()
{
    return platform::Fs::programsFolder() + '/' + kPresetFile;
}

QString userCopy()
{
    return platform::Fs::userDataFolder() + '/' + kPresetFile;
}

// Puts the shipped preset file back beside the programs and removes the user's copy when the test
// ends, whatever it did to them.
struct PresetFilesRestored {
    // Runs after a failed QVERIFY too, because that macro merely returns from the test. The
    // shipped name has to be removed before linking, since QFile::link() does not overwrite an
    // existing file. Removing a name that is not there just returns false.
    ~PresetFilesRestored()
    {
        QFile::remove(userCopy());
        QFile::remove(shippedCopy());
        QFile::link(jorv::test::resourcesPath(kPresetFile), shippedCopy());
    }
};

// A short write counts as a failure, so a test does not go on with half a preset file. Truncate
// drops what an earlier row left under the same name.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

QStringList itemsOf(const QComboBox* popup)
{
    QStringList items;
    for (int i = 0; i < popup->count(); ++i)
        items << popup->itemText(i);
    return items;
}

// Expected names come from the resources folder through the editor's own reader, so they follow
// the shipped file's content and do not change when a test removes the copy beside the programs.
QStringList shippedNames()
{
    QStringList names;
    for (const auto& preset :
         editor::presets::readPresetFile(jorv::test::resourcesPath(kPresetFile)).presets)
        names << preset.getConfigName();
    return names;
}

// Copies the pixels, so a result taken earlier stays as it was when the picture changes later. No
// picture gives an empty array, which differs from the bytes of a real photo.
QByteArray bytesOf(const QUBMacCMBitmap* picture)
{
    return picture ? QByteArray(reinterpret_cast<const char*>(picture->bitmapData()),
                                qsizetype(picture->byteCount()))
                   : QByteArray();
}

// What the photo's file becomes with shipped preset k (0: as the editor loads it).
QByteArray fileWithShippedPreset(const QString& path, int k)
{
    // The photo is loaded from disk on each call, so the result holds preset k on untouched pixels
    // and can serve as the expected value wherever presets might have piled up.
    auto picture = editor::PictureOperations::getImageFromPath(path);
    if (!picture)
        return {};
    // k counts as the popup does: item 0 is "Choose a preset" and applies nothing, item 1 is the
    // first preset in the file. A preset that cannot be applied gives an empty array.
    if (k > 0) {
        const editor::PCConfigPresets presets(
            editor::presets::readPresetFile(jorv::test::resourcesPath(kPresetFile)).presets);
        if (!presets.applyPreset(k, *picture))
            return {};
    }
    return bytesOf(picture.get());
}

// A photo-like picture: smooth gradients with a warm, skin-coloured patch and some texture.
QString photoLikeAt(const QString& path, int seed = 0)
{
    QImage picture(96, 64, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const bool skin = x > 30 && x < 60 && y > 20 && y < 50;
            // The grain runs from 0 to 16 and depends on position and seed alone, so a photo can
            // be made again exactly. At x = y = 0, seed 1 gives 31 % 17 = 14 and seed 2 gives 62 %
            // 17 = 11, which keeps a.png and b.png apart. The largest channel value is 200 + 16 =
            // 216, so nothing overflows.
            const int grain = (x * 13 + y * 7 + seed * 31) % 17;
            picture.setPixel(x, y,
                             skin ? qRgb(200 + grain, 140 + grain, 110 + grain)
                                  : qRgb(40 + x + grain, 60 + y + grain, 90 + (x + y) / 2));
        }
    picture.save(path);
    return path;
}

// Null when no document is current or when it is of another type. The tests use the result
// directly, so a photo has to be open first.
QUBMac_Edtr_Document* currentPhoto()
{
    return dynamic_cast<QUBMac_Edtr_Document*>(
        platform::DocumentController::sharedDocumentController().currentDocument());
}

} // namespace

// The tests start an editor, act through its controller and compare the current photo's bytes with
// what fileWithShippedPreset() computes on its own from the same file.
class EditorPresetsTest : public QObject {
    Q_OBJECT

private slots:
    // An empty userFile means that no user's copy is written; shipped set to false takes away the
    // file beside the programs.
    void thePopupListsThePresetFile_data()
    {
        QTest::addColumn<QByteArray>("userFile");
        QTest::addColumn<bool>("shipped");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("alerts");
        const QString choose = "Choose a preset";
        QTest::newRow("shipped") << QByteArray() << true << (QStringList{choose} + shippedNames())
                                 << QStringList();
        // One preset record, whose name follows the "--" line. The rows put three header lines
        // before it to make a whole file.
        const QByteArray block = "--\nMine\n1\nTINTCORRECT_DEFAULT\n0\n1\n3\n20\nHIGH_CONTRAST\n0\n"
                                 "40\n0\n0\n1\nAGGRESSIVENESS_A\n40\n0\n0\n0\n0\nDCF_STANDARD\n";
        QTest::newRow("user's copy first") << QByteArray("a\nb\n1\n" + block) << true
                                           << QStringList{choose, "Mine"} << QStringList();
        // The two escaped bytes are one UTF-8 letter. The popup keeps its first item alone,
        // without an alert and without turning to the shipped presets.
        QTest::newRow("not ASCII") << QByteArray("a\nb\n1\n" + block).replace("Mine", "M\xc3\xafne")
                                   << true << QStringList{choose} << QStringList();
        // With neither file the popup stays quite empty, without even "Choose a preset", and the
        // editor reports it once.
        QTest::newRow("no file") << QByteArray() << false << QStringList()
                                 << QStringList{"NO_Confing_File"};
    }

    void thePopupListsThePresetFile()
    {
        QFETCH(QByteArray, userFile);
        QFETCH(bool, shipped);
        QFETCH(QStringList, items);
        QFETCH(QStringList, alerts);
        // Declared before the editor, so it is destroyed after it and the files are put back once
        // the editor has gone.
        PresetFilesRestored restored;
        if (!userFile.isEmpty())
            QVERIFY(writeFile(userCopy(), userFile));
        if (!shipped)
            QVERIFY(QFile::remove(shippedCopy()));
        // The hook has to stand before the editor is built: the alert about a missing file comes
        // during the start, and so does the filling of the popup from files already in place.
        platform::AlertTestHook hook;
        StartedEditor editor;
        QCOMPARE(jorv::test::alertKeys(hook), alerts);
        QCOMPARE(itemsOf(editor.controller->configSelection()), items);
        if (!alerts.isEmpty()) {
            QCOMPARE(hook.records().front().request.titleKey, QString("Jorv Editor"));
            QCOMPARE(hook.records().front().request.style, platform::AlertStyle::Critical);
            QCOMPARE(hook.records().front().request.defaultButtonKey, QString("OK"));
        }
    }

    void withoutAPresetFileThePhotoStillOpensAndNavigates()
    {
        PresetFilesRestored restored;
        QVERIFY(QFile::remove(shippedCopy()));
        platform::AlertTestHook hook;
        StartedEditor editor;
        jorv::test::TempDir photos;
        const QString a = photoLikeAt(photos.filePath("a.png"), 1);
        const QString b = photoLikeAt(photos.filePath("b.png"), 2);
        editor.controller->openLastFileInArray({a, b}, false);
        editor.controller->onNext();
        editor.controller->onPrevious();
        QCOMPARE(currentPhoto()->fileName(), a);
        // Picking item 1 with no presets loaded must leave the pixels as the file gives them,
        // which is what preset 0 stands for in the expected value.
        editor.controller->onModeSelectionChanged(1);
        QCOMPARE(bytesOf(currentPhoto()->activeImage()), fileWithShippedPreset(a, 0));
        QCOMPARE(editor.controller->configSelection()->count(), 0);
    }

    void presetsNeverStackAndItemZeroGivesTheOriginalBack()
    {
        platform::AlertTestHook hook;
        StartedEditor editor;
        // Three items are the first line and two presets; the test needs both presets.
        QVERIFY(editor.controller->configSelection()->count() >= 3);
        jorv::test::TempDir photos;
        const QString a = photoLikeAt(photos.filePath("a.png"));
        QVERIFY(editor.open(a));
        const QByteArray original = fileWithShippedPreset(a, 0);
        const QByteArray first = fileWithShippedPreset(a, 1);
        // If the presets changed nothing or gave the same result, the comparisons below would pass
        // without showing anything.
        QVERIFY(first != original);
        QVERIFY(fileWithShippedPreset(a, 2) != first);
        editor.controller->onModeSelectionChanged(2);
        QCOMPARE(bytesOf(currentPhoto()->activeImage()), fileWithShippedPreset(a, 2));
        // Preset 1 is chosen while preset 2 is in force. The bytes must equal preset 1 on the
        // fresh file; stacking would give preset 1 on top of preset 2.
        editor.controller->onModeSelectionChanged(1);
        QCOMPARE(bytesOf(currentPhoto()->activeImage()), first);
        QCOMPARE(currentPhoto()->getConfig(), 1);
        QVERIFY(currentPhoto()->isDocumentEdited());
        // The popup is moved to item 1 first, so that the last check proves that choosing 0 sets
        // it back.
        editor.controller->configSelection()->setCurrentIndex(1);
        editor.controller->onModeSelectionChanged(0);
        QCOMPARE(bytesOf(currentPhoto()->activeImage()), original);
        QCOMPARE(currentPhoto()->getConfig(), 0);
        QVERIFY(!currentPhoto()->isDocumentEdited());
        QCOMPARE(editor.controller->configSelection()->currentIndex(), 0);
    }

    void navigatingBackOnTheAutoTabKeepsThePhotosPreset()
    {
        platform::AlertTestHook hook;
        StartedEditor editor;
        jorv::test::TempDir photos;
        const QString a = photoLikeAt(photos.filePath("a.png"), 1);
        const QString b = photoLikeAt(photos.filePath("b.png"), 2);
        editor.controller->openLastFileInArray({a, b}, false);
        QCOMPARE(currentPhoto()->fileName(), a);
        QCOMPARE(editor.controller->tabView()->currentWidget()->objectName(), QString("Auto"));
        editor.controller->configSelection()->setCurrentIndex(3);
        editor.controller->onModeSelectionChanged(3);
        QCOMPARE(bytesOf(currentPhoto()->activeImage()), fileWithShippedPreset(a, 3));
        // Kept to show that going back returns to the same document object, with its edits, and
        // not to a photo opened again from disk.
        QUBMac_Edtr_Document* first = currentPhoto();
        editor.controller->onNext();
        QCOMPARE(currentPhoto()->fileName(), b);
        QCOMPARE(editor.controller->configSelection()->currentIndex(), 0);
        // Coming back shows the photo as it was left, with its preset.
        editor.controller->onPrevious();
        QCOMPARE(currentPhoto(), first);
        QCOMPARE(editor.controller->configSelection()->currentIndex(), 3);
        QCOMPARE(bytesOf(currentPhoto()->activeImage()), fileWithShippedPreset(a, 3));
        QVERIFY(currentPhoto()->isDocumentEdited());
    }
};

// A Q_OBJECT class defined in a .cpp needs its generated moc code included at the end of that same
// file.
JORV_QTEST_MAIN(EditorPresetsTest)
#include "EditorPresetsTest.moc"
