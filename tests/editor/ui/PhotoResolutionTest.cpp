// A photo keeps its resolution through the editor: a JPEG, PNG or TIFF photo of 300 dots per
// inch, corrected and saved as JRV (either body), is a JRV of 300 dots per inch, which the editor
// shows again when it opens it; a resolution stored per centimetre is shown in dots per inch, and
// a photo that stores none shows and keeps the one resolution that stands for none.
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

    // A photo that stores no resolution, in whatever format, is shown with the one resolution
    // that stands for none in every program, and a save writes that one (never an aspect ratio
    // taken for dots per inch, nor 0); a TIFF of 300 x 300 without a unit is a photo of 300.
    void eachPhotoShowsAndKeepsItsResolutionAsEveryProgramShowsIt_data()
    {
        QTest::addColumn<QString>("photo");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QString>("savedAs");
        for (const jorv::test::ShownResolution& face : jorv::test::resolutionFaces(m_dir.path()))
            QTest::newRow(qPrintable(face.name + ", saved as JPEG"))
                << face.path << face.dpi << QStringLiteral("jpg");
        const jorv::test::ShownResolution none = jorv::test::resolutionFaces(m_dir.path()).front();
        QTest::newRow(qPrintable(none.name + ", saved as JRV"))
            << none.path << none.dpi << QStringLiteral("jrv");
    }

    void eachPhotoShowsAndKeepsItsResolutionAsEveryProgramShowsIt()
    {
        QFETCH(QString, photo);
        QFETCH(int, dpi);
        QFETCH(QString, savedAs);
        QVERIFY(!photo.isEmpty());
        editor::QUBMac_Edtr_Document::storeSavedFormatIndex(1);
        StartedEditor editor;
        auto* window = editortest::windowOf(editor.open(photo));
        QVERIFY(window);
        QVERIFY2(window->statusText().contains(dpiFact(dpi)), qPrintable(window->statusText()));
        const QString saved = m_dir.filePath(QFileInfo(photo).completeBaseName() + " saved."
                                             + savedAs);
        QVERIFY(editortest::currentPhoto()->onSaveDocument(saved));
        const tagPictureHeader header = headerOf(saved);
        QCOMPARE(header.xDPI, dpi);
        QCOMPARE(header.yDPI, dpi);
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
