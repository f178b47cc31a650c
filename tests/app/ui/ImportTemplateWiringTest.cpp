// The designer's Import Template item: it opens the import dialog, whose packages become
// categories of the designer's own settings, once however often a package is imported.
#include "../../templatepackage/PackageBuilder.h"
#include "RealPagesFixture.h"

#include "app/controller/QUBController.h"
#include "gallery/package/ImportTemplateDlgController.h"
#include "platform/Alert.h"
#include "platform/Places.h"
#include "settings/CAppInfo.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using jorv::test::designerui::RealPagesFixture;
using jorv::test::designerui::whenShown;

// Runs one package through the real menu item twice and checks the settings and the folders on
// disk. The test writes the package into a temporary folder, and importAll drives the dialog over
// that folder and returns a text that the test compares with the success key. Failures inside
// importAll come back as plain sentences, so a failed comparison names the step that broke.
class ImportTemplateWiringTest : public QObject {
    Q_OBJECT

private:
    // Imports every package of the folder through the menu item; the summary alert's text.
    QString importAll(RealPagesFixture& pages, const QString& folder)
    {
        platform::AlertTestHook hook;
        bool finished = false;
        // The handler has to be in place before the item is triggered: finished is read as soon as
        // trigger returns, so the dialog must have opened and closed by then.
        whenShown<ImportTemplateDlgController>([&](ImportTemplateDlgController& dialog) {
            dialog.setImportPath(folder);
            dialog.otlSelectAll->click();
            // The spy is connected before the start click, and wait gives the import up to 20
            // seconds.
            QSignalSpy done(&dialog, &ImportTemplateDlgController::importFinished);
            dialog.otlStartStopBtn->click();
            finished = done.wait(20000);
            // Close is clicked after a timeout too, so the dialog does not stay open.
            dialog.otlCloseBtn->click();
        });
        if (!pages.trigger(QStringLiteral("onImportTemplate:")))
            return QStringLiteral("the item is off");
        if (!finished)
            return QStringLiteral("the import did not finish");
        // Without an alert the result is a null string, which cannot equal the success key.
        return hook.count() ? hook.records().back().request.textKey : QString();
    }

private slots:
    void importedPackagesBecomeOneCategoryEach()
    {
        RealPagesFixture pages;
        QVERIFY(pages.start());
        QVERIFY(pages.menuItemEnabled(QStringLiteral("onImportTemplate:")));
        QVERIFY(pages.openAlbum());

        QTemporaryDir packages;
        packagetest::Package package;
        package.volume = u"Wiring Flowers";
        package.records = {{17, u"cliparts\\flowers\\rose.png", QByteArray("rose")},
                           {21, u"layouts", QByteArray()}};
        QVERIFY(
            packagetest::writePackage(packages.filePath(QStringLiteral("flowers.exe")), package));

        CCategoryInfoGrp* cliparts = pages.controller().settings().getCategoryGrp(
            CAppInfo::kCliparts);
        QVERIFY(cliparts);
        // Counted first, so categories already in the settings do not matter: with 3 before, both
        // rounds must give 4.
        const int before = cliparts->count();
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(importAll(pages, packages.path()), QStringLiteral("Import_sucess"));
            QCOMPARE(cliparts->count(), before + 1);
        }
        const CCategoryInfo* made = cliparts->getCatInfoFromName(QStringLiteral("Wiring Flowers"));
        QVERIFY(made);
        const QString folder = platform::Places::path(platform::Place::Brushes)
            + QStringLiteral("/Wiring Flowers");
        QCOMPARE(made->m_szPath, folder);
        QVERIFY(QFile::exists(folder + QStringLiteral("/rose.png")));
        QVERIFY(QFileInfo(platform::Places::path(platform::Place::Templates)
                          + QStringLiteral("/Wiring Flowers"))
                    .isDir());
    }
};

JORV_QTEST_MAIN(ImportTemplateWiringTest)
#include "ImportTemplateWiringTest.moc"
