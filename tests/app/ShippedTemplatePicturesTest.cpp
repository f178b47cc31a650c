// The designer finds every picture a shipped template names at its place below the folder of the
// programs, as the build lays that folder out and as an installation does, without searching for
// the picture by name and without asking the user.
#include "HeadlessController.h"
#include "QStringPrinter.h"
#include "ShippedTemplates.h"
#include "TestFiles.h"

#include "platform/Alert.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Lays out the shipped pictures as resources/CMakeLists.txt puts them beside the programs, and a
// same-named decoy of each in a folder that a search by name would look in first.
void layOutShippedPictures(const QString& programs)
{
    for (const char* folder : {"Backgrounds", "Borders", "Brushes", "Masks"})
        ASSERT_TRUE(
            jorv::test::copyFolder(jorv::test::resourcesPath(folder), programs + '/' + folder));
    for (const QString& file : jorv::test::shippedTemplates())
        for (const QString& path : jorv::test::templatePicturePaths(file))
            jorv::test::touch(programs + "/A decoy/" + QFileInfo(path).fileName());
}

} // namespace

TEST(ShippedTemplatePictures, AreFoundBelowTheFolderOfTheProgramsInTheBuildAndInstalledLayouts)
{
    const QStringList templates = jorv::test::shippedTemplates();
    ASSERT_FALSE(templates.isEmpty());
    jorv::test::TempDir prefix;
    // The build's folder of the programs (a private one) and an installation's.
    for (const QString& folder : {QString(), prefix.path() + "/lib/jorv"}) {
        jorv::test::ControllerFixture fixture(folder);
        const QString programs = fixture.programs();
        SCOPED_TRACE(programs.toStdString());
        ASSERT_NO_FATAL_FAILURE(layOutShippedPictures(programs));
        QUBController::Options options;
        options.listen = false;
        ASSERT_TRUE(fixture.start(options));
        QUBController& designer = *fixture.controller;
        platform::AlertTestHook alerts;
        for (const QString& file : templates) {
            for (const QString& path : jorv::test::templatePicturePaths(file)) {
                const std::string where = file.toStdString() + " names " + path.toStdString();
                EXPECT_EQ(designer.browseImageFile(path, 2, {400, 300}, "Qubalo", true),
                          programs + '/' + path)
                    << where;
                // A picture found by its name is remembered; one found at its place is not.
                EXPECT_EQ(designer.findInFileVector(path), "") << where;
            }
        }
        EXPECT_EQ(alerts.count(), 0);
        EXPECT_FALSE(designer.fileMissing());
    }
}
