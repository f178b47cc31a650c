// Two real photographs (Debian's python3-skimage ships them; scripts/setup installs it) corrected
// with an editor-like preset. The checksums were fixed after looking at each before/after pair;
// JORV_ENGINE_PHOTO_DIR=<folder> writes the pairs there as PNG files to look at again.
#include "EngineFixtures.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

#include <cstring>

namespace {

using enginetest::Preset;

const char* const kPhotoFolder = "/usr/lib/python3/dist-packages/skimage/data";

// What the editor passes for a preset with tint removal (its tint strength is always 0.0),
// colour vibrancy, automatic strength of aggressiveness B up to 100 and the high-contrast curve.
Preset editorPreset()
{
    Preset p;
    p.tintRemoval = 1;
    p.tintType = 1;
    p.tintStrength = 0.0f;
    p.knee = 0;
    p.blackPoint = 1;
    p.percentile = 5;
    p.strength = 50;
    p.contrastMode = 0;
    p.contrastLevel = 60;
    p.autoStrength = 1;
    p.aggressiveness = 1;
    p.strengthLimit = 100;
    return p;
}

// Astronaut: brighter faces, suit and background, strength at the limit. Coffee: a little
// brighter, its warm colours kept. Both keep their colours; the brightest level comes out 254 (the
// curve's top multiplier lies a rounding below 1.0 and the hand-over truncates).
struct Photograph {
    const char* file;
    int strength;
    std::uint64_t checksum;
};

// Corrects one photograph with the preset; writes the pair to JORV_ENGINE_PHOTO_DIR when set
// (named <photo>-<suffix>-before/after.png) and checks the strength and the checksum.
void correctPhotograph(const Photograph& photo, Preset preset, const char* suffix)
{
    SCOPED_TRACE(photo.file);
    const QString path = QDir(kPhotoFolder).filePath(photo.file);
    // A missing package is a failure, never a skip: scripts/setup installs python3-skimage.
    ASSERT_TRUE(QFileInfo::exists(path))
        << path.toStdString() << " is missing (install python3-skimage)";
    QImage image(path);
    ASSERT_FALSE(image.isNull()) << "cannot read " << path.toStdString();
    image = image.convertToFormat(QImage::Format_RGB888);
    const QImage before = image;

    unsigned char* bits = image.bits();
    ZovezarirIvoduImageTransfer transfer{
        0, image.width(), image.height(), int(image.bytesPerLine()), 3, bits, bits + 1, bits + 2};
    ASSERT_EQ(enginetest::correct(transfer, preset), 0);

    std::vector<unsigned char> samples;
    for (int y = 0; y < image.height(); ++y) {
        const unsigned char* row = image.constScanLine(y);
        samples.insert(samples.end(), row, row + 3 * image.width());
    }
    const QString dumpFolder = qEnvironmentVariable("JORV_ENGINE_PHOTO_DIR");
    if (!dumpFolder.isEmpty()) {
        const QString stem = QFileInfo(photo.file).completeBaseName() + suffix;
        before.save(QDir(dumpFolder).filePath(stem + "-before.png"));
        image.save(QDir(dumpFolder).filePath(stem + "-after.png"));
    }
    EXPECT_EQ(preset.strength, photo.strength);
    EXPECT_EQ(enginetest::fnv1a64(samples.data(), samples.size()), photo.checksum)
        << std::hex << enginetest::fnv1a64(samples.data(), samples.size());
}

TEST(CorrectionPhotographs, EditorPresetOnRealPhotographs)
{
    const Photograph photographs[] = {
        {"astronaut.png", 100, 0x565050DCE1B25801ull},
        {"coffee.png", 25, 0xA97DE8F8D17CC526ull},
    };
    for (const Photograph& photo : photographs)
        correctPhotograph(photo, editorPreset(), "");
}

// The same preset with local contrast, sharpening and skin tone on, as the editor's presets
// switch them. Astronaut: the face less orange than with the preset alone (skin tone), hair,
// eyes and the suit's seams crisper, without halos; smooth areas (face, backdrop) keep about the
// original brightness, since low local contrast selects the gentler curve B, while the detailed
// suit and flag are brightened as before. Coffee: the rim of the cup, the spoon and the grain of
// the wood sharper with slight halos at the spoon; the red cup kept, the crema (whose colour lies
// in the skin range) a little paler.
TEST(CorrectionPhotographs, EditorPresetWithTheOptionalPasses)
{
    Preset preset = editorPreset();
    preset.localContrast = 1;
    preset.sharpen = 1;
    preset.sharpenAmount = 0.5f;
    preset.skinTone = 1;
    preset.skinToneStrength = 0.6f;
    const Photograph photographs[] = {
        {"astronaut.png", 100, 0x82B437AC103B88D7ull},
        {"coffee.png", 25, 0xFFFFD39F18C514ADull},
    };
    for (const Photograph& photo : photographs)
        correctPhotograph(photo, preset, "-optional");
}

} // namespace
