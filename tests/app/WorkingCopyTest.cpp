// The designer's working copies come from the one cache the export worker uses: a copy the
// designer makes is the copy the export finds, and the two never take the same number.
#include "HeadlessController.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "effects/services/CExportDetails.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace {

QString writePhoto(const QString& path)
{
    QImage image(90, 60, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

} // namespace

TEST(WorkingCopies, TheDesignersCopyIsTheOneTheExportFinds)
{
    jorv::test::ControllerFixture fixture;
    jorv::test::TempDir config;
    jorv::test::TempDir photos;
    {
        CProfileStore profile;
        profile.writeProfileString("Dorvain", "ConfigPath", config.path());
    }
    QUBController::Options options;
    options.listen = false;
    ASSERT_TRUE(fixture.start(options));
    const QString temp = config.path() + "/Temp";
    const QString first = writePhoto(photos.filePath("first.png"));
    const QString second = writePhoto(photos.filePath("second.png"));

    EXPECT_TRUE(fixture.controller->createWorkingBitmapCopy(first));
    const QString copy = g_ExportDetails.GetWorkingBitmapPath(first);
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_EQ(QFileInfo(copy).path(), temp);
    EXPECT_TRUE(QFileInfo(copy).isFile());

    // The export reuses the designer's copy and numbers its own after it.
    EXPECT_NE(g_ExportDetails.GetBitmap(first), nullptr);
    EXPECT_EQ(g_ExportDetails.GetWorkingBitmapPath(first), copy);
    EXPECT_NE(g_ExportDetails.GetBitmap(second), nullptr);
    const QString other = g_ExportDetails.GetWorkingBitmapPath(second);
    EXPECT_FALSE(other.isEmpty());
    EXPECT_NE(other, copy);
    EXPECT_EQ(QDir(temp).entryList(QDir::Files).size(), 2);
}
