// A photo keeps its resolution through the editor: a JPEG, PNG or TIFF photo of 300 dots per
// inch, corrected and saved as JRV (either body), is a JRV of 300 dots per inch, which the editor
// shows again when it opens it; a resolution stored per centimetre is shown in dots per inch, and
// a JPEG density without a unit is no resolution.
#include "ManualToolSteps.h"
#include "ResolutionPhotos.h"
#include "StartedEditor.h"
#include "TestEnvironment.h"

#include "PictureLib/picture/CPicture.h"
#include "editor/QUBMac_Edtr_Controller.h"
#include "editor/manual/QUBMac_Edtr_RGBControl.h"
#include "panels/widgets/QUBMac_Edtr_TextField.h"
#include "platform/Strings.h"

#include <QFile>
#include <QFileInfo>
#include <QTabWidget>
#include <QtTest>

#include <string>

namespace photoresolutiontest {

using editortest::StartedEditor;

// The status bar's words for a resolution.
QString dpiFact(int dpi)
{
    return platform::Strings::localized(QStringLiteral("Dpi")) + QStringLiteral(": ")
        + QString::number(dpi) + QStringLiteral("    ");
}

tagPictureHeader headerOf(const QString& path)
{
    tagPictureHeader header;
    const CPicture described(std::string(QFile::encodeName(path).constData()), header);
    return header;
}

class PhotoResolutionTest : public QObject {
    Q_OBJECT

    jorv::test::TempDir m_dir;

private slots:
    void aSavedJrvKeepsThePhotosResolution_data()
    {
        QTest::addColumn<QString>("photo");
        QTest::addColumn<int>("body");
        QTest::newRow("JPEG, JPEG body")
            << jorv::test::photoAtDpi(m_dir.filePath("photo.jpg"), 300) << 1;
        QTest::newRow("PNG, row body")
            << jorv::test::photoAtDpi(m_dir.filePath("photo.png"), 300) << 0;
        QTest::newRow("TIFF per centimetre, row body")
            << jorv::test::tiffAtResolution(m_dir.filePath("photo.tif"), 118.11, RESUNIT_CENTIMETER)
            << 0;
    }

    void aSavedJrvKeepsThePhotosResolution()
    {
        QFETCH(QString, photo);
        QFETCH(int, body);
        QVERIFY(!photo.isEmpty());
        editor::QUBMac_Edtr_Document::storeSavedFormatIndex(body);
        StartedEditor editor;
        auto* window = editortest::windowOf(editor.open(photo));
        QVERIFY(window);
        QVERIFY2(window->statusText().contains(dpiFact(300)), qPrintable(window->statusText()));
        // Corrected first: the picture saved is one the manual tools made.
        editor.controller->selectManualTool(QStringLiteral("Color"));
        auto* balance
            = editor.controller->manualTabView()->findChild<editor::QUBMac_Edtr_RGBControl*>();
        editortest::enter(balance->field(editor::QUBMac_Edtr_RGBControl::CyanRed),
                          QStringLiteral("30"));
        const QString saved = m_dir.filePath(QFileInfo(photo).completeBaseName() + " saved.jrv");
        QVERIFY(editortest::currentPhoto()->onSaveDocument(saved));

        const tagPictureHeader header = headerOf(saved);
        QCOMPARE(header.biWidth, 40);
        QCOMPARE(header.xDPI, 300);
        QCOMPARE(header.yDPI, 300);
        window = editortest::windowOf(editor.open(saved));
        QVERIFY(window);
        QVERIFY2(window->statusText().contains(dpiFact(300)), qPrintable(window->statusText()));
    }

    // A JPEG whose density has no unit stores no resolution: the editor shows, and a save
    // writes, the one a picture without any gets, never the aspect ratio taken for dots per inch.
    void aJpegWithoutADensityUnitHasNoResolution_data()
    {
        QTest::addColumn<QString>("savedName");
        QTest::newRow("saved as JPEG") << QStringLiteral("unitless saved.jpg");
        QTest::newRow("saved as JRV") << QStringLiteral("unitless saved.jrv");
    }

    void aJpegWithoutADensityUnitHasNoResolution()
    {
        QFETCH(QString, savedName);
        const QString photo = jorv::test::unitlessJpeg(m_dir.filePath("unitless.jpg"), 1, 1);
        QVERIFY(!photo.isEmpty());
        const std::int32_t none = CPicture().info.xDPI;
        editor::QUBMac_Edtr_Document::storeSavedFormatIndex(1);
        StartedEditor editor;
        auto* window = editortest::windowOf(editor.open(photo));
        QVERIFY(window);
        QVERIFY2(window->statusText().contains(dpiFact(none)), qPrintable(window->statusText()));
        const QString saved = m_dir.filePath(savedName);
        QVERIFY(editortest::currentPhoto()->onSaveDocument(saved));
        const tagPictureHeader header = headerOf(saved);
        QCOMPARE(header.xDPI, none);
        QCOMPARE(header.yDPI, none);
    }

    // 28.35 dots per centimetre are 72 per inch (not 28).
    void aResolutionInCentimetresIsShownInInches()
    {
        const QString photo = jorv::test::tiffAtResolution(m_dir.filePath("screen.tif"), 28.35,
                                                           RESUNIT_CENTIMETER);
        QVERIFY(!photo.isEmpty());
        StartedEditor editor;
        auto* window = editortest::windowOf(editor.open(photo));
        QVERIFY(window);
        QVERIFY2(window->statusText().contains(dpiFact(72)), qPrintable(window->statusText()));
    }
};

} // namespace photoresolutiontest

JORV_QTEST_MAIN(photoresolutiontest::PhotoResolutionTest)
#include "PhotoResolutionTest.moc"
