// The golden cell on a machine with a font of its own named "Helvetica" (DejaVu Serif under that
// name, in the user's font folder): the tests draw with the fonts of the set-up only, so the
// caption stays in Liberation Sans and the cell matches its golden picture.
#include "TestEnvironment.h"

#include "ImageDifference.h"
#include "OutsideTools.h"
#include "RenamedFontFace.h"
#include "ThumbListFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QtTest>

namespace {

// The user's font folder, which the machine's own font configuration reads.
QString plantedFace()
{
    return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/fonts/Helvetica.ttf");
}

// Before the application starts: fontconfig reads the font folders once per process.
void plantHelvetica()
{
    QDir().mkpath(QFileInfo(plantedFace()).path());
    jorv::test::writeRenamedFontFace(
        QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"),
        QStringLiteral("Helvetica"), plantedFace());
}

} // namespace

class PinnedFontsTest : public QObject {
    Q_OBJECT
private slots:
    void theMachinesConfigurationWouldTakeThePlantedFace()
    {
        // Without the tests' configuration fontconfig answers "Helvetica" with the planted face:
        // the cases below would draw with it.
        QVERIFY(QFileInfo::exists(plantedFace()));
        if (!jorv::test::requireTool("fc-match", "to ask the machine's font configuration"))
            return;
        QString file;
        QVERIFY(jorv::test::runTool(
            "env", {"-u", "FONTCONFIG_FILE", "fc-match", "--format=%{file}", "Helvetica"}, &file));
        QCOMPARE(file, plantedFace());
    }

    void helveticaAndArialAreLiberationSans()
    {
        QCOMPARE(QFontInfo(QFont(QStringLiteral("Helvetica"))).family(),
                 QStringLiteral("Liberation Sans"));
        QCOMPARE(QFontInfo(QFont(QStringLiteral("Arial"))).family(),
                 QStringLiteral("Liberation Sans"));
    }

    void theGoldenCellIsDrawnAsWithoutTheFace()
    {
        JORV_QVERIFY_GOLDEN(thumbfix::goldenCell(), "thumbctrl/golden_cell.png");
    }
};

JORV_QTEST_MAIN_PREPARED(PinnedFontsTest, plantHelvetica)
#include "PinnedFontsTest.moc"
