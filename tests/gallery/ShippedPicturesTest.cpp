// The gallery pictures the designer ships, as the gallery and the renderers take them: every
// kind's folder holds categories of pictures in the kind's format, their names unique over all
// kinds; backgrounds are opaque, cliparts transparent around an opaque motif, a frame shows the
// photo in its window and covers it at its edge in either orientation, a mask keeps the middle of
// an object and drops its corners.
#include "../effects/EffectBitmaps.h"
#include "effects/records/CAlphaData.h"
#include "effects/records/CPaintFrameData.h"

#include "TestEnvironment.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <set>

namespace {

using jorv::test::effectfakes::Pixel;
using jorv::test::effectfakes::pixelAt;
using jorv::test::effectfakes::uniformBitmap;

struct ShippedKind {
    const char* folder;
    const char* extension;
};
constexpr ShippedKind kShippedKinds[] = {
    {"Backgrounds", "jpg"}, {"Borders", "png"}, {"Brushes", "png"}, {"Masks", "png"}};

// The files of every category (sub-folder) of the kind's shipped folder.
QFileInfoList shippedPictures(const QString& folder)
{
    QFileInfoList files;
    const QDir kind(jorv::test::resourcesPath(folder));
    for (const QFileInfo& category : kind.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        files << QDir(category.filePath()).entryInfoList(QDir::Files, QDir::Name);
    return files;
}

std::unique_ptr<QUBMacCMBitmap> load(const QFileInfo& file)
{
    return QUBMacCMBitmap::fromFile(file.filePath(), "");
}

long alphaAt(const QUBMacCMBitmap& bitmap, long x, long row)
{
    return pixelAt(bitmap, x, row)[3];
}

} // namespace

TEST(ShippedPictures, EveryKindHasCategoriesOfPicturesInItsFormat)
{
    for (const ShippedKind& kind : kShippedKinds) {
        const QDir folder(jorv::test::resourcesPath(kind.folder));
        const QStringList categories = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        EXPECT_GE(categories.size(), 2) << kind.folder;
        for (const QString& category : categories) {
            const QFileInfoList files = QDir(folder.filePath(category)).entryInfoList(QDir::Files);
            EXPECT_GE(files.size(), 2) << kind.folder << "/" << category.toStdString();
            for (const QFileInfo& file : files)
                EXPECT_EQ(file.suffix(), QLatin1String(kind.extension))
                    << file.filePath().toStdString();
        }
    }
}

TEST(ShippedPictures, NamesAreUniqueOverAllKinds)
{
    // A page whose stored picture path is gone finds the picture again by its name.
    std::set<QString> names;
    for (const ShippedKind& kind : kShippedKinds)
        for (const QFileInfo& file : shippedPictures(kind.folder))
            EXPECT_TRUE(names.insert(file.fileName()).second) << file.filePath().toStdString();
}

TEST(ShippedPictures, BackgroundsAreOpaque)
{
    for (const QFileInfo& file : shippedPictures("Backgrounds")) {
        const auto picture = load(file);
        ASSERT_TRUE(picture) << file.filePath().toStdString();
        long transparent = 0;
        if (picture->samplesPerPixel() == 4)
            for (long y = 0; y < picture->pixelsHigh(); ++y)
                for (long x = 0; x < picture->pixelsWide(); ++x)
                    transparent += alphaAt(*picture, x, y) != 255 ? 1 : 0;
        EXPECT_EQ(transparent, 0) << file.fileName().toStdString();
        EXPECT_GE(picture->pixelsWide(), 512) << file.fileName().toStdString();
    }
}

TEST(ShippedPictures, ClipartsAreTransparentAroundAnOpaqueMotif)
{
    for (const QFileInfo& file : shippedPictures("Brushes")) {
        const auto picture = load(file);
        ASSERT_TRUE(picture) << file.filePath().toStdString();
        ASSERT_EQ(picture->samplesPerPixel(), 4) << file.fileName().toStdString();
        const long w = picture->pixelsWide();
        const long h = picture->pixelsHigh();
        EXPECT_EQ(alphaAt(*picture, w / 2, h / 2), 255) << file.fileName().toStdString();
        for (const auto& [x, y] : {std::pair{0L, 0L}, {w - 1, 0L}, {0L, h - 1}, {w - 1, h - 1}})
            EXPECT_EQ(alphaAt(*picture, x, y), 0) << file.fileName().toStdString();
    }
}

TEST(ShippedPictures, FramesShowThePhotoInTheirWindowAndCoverItsEdge)
{
    // An opaque photo in the window comes out as its colour times 255/256, opaque.
    const Pixel photoColour{200, 40, 40, 0};
    const Pixel shown{199, 39, 39, 255};
    for (const QFileInfo& file : shippedPictures("Borders")) {
        for (const auto& [w, h] : {std::pair{300L, 200L}, {200L, 300L}}) {
            CPaintFrameData frame;
            frame.setProperty(EffectProperty::FrameFile, file.filePath());
            std::unique_ptr<QUBMacCMBitmap> photo = uniformBitmap(w, h, 3, photoColour);
            ASSERT_TRUE(frame.applyFrame(photo, true)) << file.fileName().toStdString();
            ASSERT_EQ(photo->samplesPerPixel(), 4);
            EXPECT_EQ(pixelAt(*photo, w / 2, h / 2), shown)
                << file.fileName().toStdString() << " " << w << "x" << h;
            for (const auto& [x, y] : {std::pair{w / 2, 1L}, {1L, h / 2}}) {
                const Pixel edge = pixelAt(*photo, x, y);
                EXPECT_NE(Pixel({edge[0], edge[1], edge[2], 255}), shown)
                    << file.fileName().toStdString() << " covers " << x << "," << y;
            }
        }
    }
}

TEST(ShippedPictures, MasksKeepTheMiddleAndDropTheCorners)
{
    for (const QFileInfo& file : shippedPictures("Masks")) {
        CAlphaData mask;
        mask.setProperty(EffectProperty::AlphaMaskFile, file.filePath());
        const auto object = uniformBitmap(240, 160, 3, {30, 90, 150, 0});
        const auto masked = mask.processAlpha(object.get(), true);
        ASSERT_TRUE(masked) << file.fileName().toStdString();
        EXPECT_GE(alphaAt(*masked, 120, 80), 250) << file.fileName().toStdString();
        for (const auto& [x, y] : {std::pair{0L, 0L}, {239L, 0L}, {0L, 159L}, {239L, 159L}})
            EXPECT_LE(alphaAt(*masked, x, y), 5) << file.fileName().toStdString();
        EXPECT_EQ(mask.getStringPropertyValue(EffectProperty::AlphaMaskFile), file.filePath())
            << "a mask that loads is kept";
    }
}
