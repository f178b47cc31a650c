// A preset's engine call: what reaches the engine (a recording stand-in in the engine's place)
// and what the real engine does with the presets' switches.
#include "editor/presets/PCConfigPresets.h"
#include "editor/presets/PresetFile.h"
#include "editor/presets/QUBMac_PCConfigObj.h"
#include "editor/presets/QUBMac_ZovezarirIvoduCall.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include "TestEnvironment.h"

#include <QFileInfo>
#include <QImage>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

using editor::PCConfigPresets;
using editor::QUBMac_PCConfigObj;
using editor::QUBMac_ZovezarirIvoduCall;

// What the engine was handed by the last call.
struct EngineCall {
    // A copy of the record, but its pixel pointers still point into the bitmap that was passed.
    ZovezarirIvoduImageTransfer transfer{};
    std::vector<double> settings; // the 22 arguments after the record, in order
    // Useful only for the null check: the int it points to belongs to the caller and may be gone
    // once the call has returned.
    int* strength = nullptr;
    // Read during the call, before the recording engine overwrites the value.
    int strengthSeen = 0;
};

// Empty means that the engine has not been reached since the last reset, which is how the tests
// prove that a call was refused. It is global because the engine is a plain function with no
// object to keep state in.
std::optional<EngineCall> g_call;
// What the recording engine returns; a test sets it before the call.
int g_answer = 0;

int recordingEngine(ZovezarirIvoduImageTransfer* image, int tintRemoval, int tintType,
                    float tintStrength, int knee, int blackPoint, int percentile, int* strength,
                    int localContrast, CONTRASTMODE contrastMode, int contrastLevel,
                    BIASCURVE biasCurve, float biasStrength, int sharpen, float sharpenAmount,
                    int autoStrength, int aggressiveness, int strengthLimit, int skinTone,
                    float skinToneStrength, int lightDiffusion, int dcf, DCFMODE dcfMode)
{
    EngineCall call;
    call.transfer = *image;
    // Follows the parameter order. The 0.0 holds the strength's place, so later entries keep their
    // index: the contrast level, for one, is settings[9].
    call.settings = {double(tintRemoval),
                     double(tintType),
                     tintStrength,
                     double(knee),
                     double(blackPoint),
                     double(percentile),
                     0.0 /* the strength, below */,
                     double(localContrast),
                     double(contrastMode),
                     double(contrastLevel),
                     double(biasCurve),
                     biasStrength,
                     double(sharpen),
                     sharpenAmount,
                     double(autoStrength),
                     double(aggressiveness),
                     double(strengthLimit),
                     double(skinTone),
                     skinToneStrength,
                     double(lightDiffusion),
                     double(dcf),
                     double(dcfMode)};
    call.strength = strength;
    // Must come before the write of 99 below, or the test would see the engine's value instead of
    // the preset's.
    call.strengthSeen = *strength;
    *strength = 99; // the engine may write its choice back
    g_call = call;
    return g_answer;
}

// A preset with a distinct value in every field the engine gets.
QUBMac_PCConfigObj everyFieldSet()
{
    QUBMac_PCConfigObj p;
    p.setConfigName("Every field");
    p.setTintRemoval(true);
    // The type names reach the engine as numbers. The expected list further down has 2 for this
    // one, 1 for the contrast type, 2 for the aggressiveness and 1 for the DCF mode.
    p.setTintRemovalType("TINTCORRECT_CONSERVATIVE");
    p.setNoiseManagement(true);
    // The vibrancy switch and its level arrive in the engine's blackPoint and percentile
    // arguments.
    p.setColorVibrancy(true);
    p.setColorVibrancyLevel(7);
    p.setRecommendedStrength(33);
    p.setContrastType("HIGH_DEFINITION");
    p.setContrastAlgo(true);
    p.setContrastLevel(45);
    p.setSharpness(true);
    // Goes to the engine as sharpenAmount. 0.75, like the skin level of 0.25, is exact in binary,
    // so it survives the change from float to double and can be compared for equality.
    p.setImageRatio(0.75f);
    p.setASS(true);
    p.setAggressiveType("AGGRESSIVENESS_C");
    p.setMaxStrength(61);
    p.setSkinToneCorrection(true);
    p.setSkinToneLevel(0.25f);
    p.setLightdiffusion(true);
    p.setDCF(true);
    p.setQUBCMode("DCF_VIVID");
    return p;
}

// A width x height bitmap of `samples` samples a pixel, rows padded by `padding` bytes, every
// byte distinct from its neighbours.
std::unique_ptr<QUBMacCMBitmap> bitmap(long width, long height, long samples, long padding = 0)
{
    // With no planes passed in, the bitmap brings its own memory, which the loop below fills.
    auto picture = QUBMacCMBitmap::initWithBitmapDataPlanes(
        nullptr, width, height, 8, samples, samples == 4,
        samples == 1 ? QUBMacCMBitmap::ColorSpace::CalibratedWhite
                     : QUBMacCMBitmap::ColorSpace::DeviceRGB,
        width * samples + padding, samples * 8);
    // The ASSERT macros work only in functions that return void, so a helper with a result throws
    // instead.
    if (!picture)
        throw std::runtime_error("no test bitmap");
    std::uint8_t* data = picture->bitmapData();
    // Steps by 37 and wraps at 256: 11, 48, 85 and so on. As 37 is odd, a value comes back only
    // after 256 bytes.
    for (std::size_t i = 0; i < picture->byteCount(); ++i)
        data[i] = std::uint8_t(i * 37 + 11);
    return picture;
}

class RecordingEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The globals outlive each test, so a call or answer left by the one before must be
        // cleared.
        g_call.reset();
        g_answer = 0;
    }
    // Passing the function here puts the recorder in the engine's place; the RealEngine tests
    // create the object without an argument.
    const QUBMac_ZovezarirIvoduCall call{&recordingEngine};
};

TEST_F(RecordingEngine, TheTransferRecordDescribesTheBitmapsOwnRows)
{
    // A 3-sample bitmap with padded rows and a 4-sample one.
    for (const auto& [samples, padding] : {std::pair{3L, 3L}, std::pair{4L, 0L}}) {
        auto picture = bitmap(5, 4, samples, padding);
        // The answer is the very bitmap passed in: the call corrects it in place.
        ASSERT_EQ(call.ZovezarirIvoduFuctionCall(everyFieldSet(), picture.get()), picture.get());
        ASSERT_TRUE(g_call);
        const ZovezarirIvoduImageTransfer& t = g_call->transfer;
        EXPECT_EQ(t.format, 0);
        EXPECT_EQ(t.width, 5);
        EXPECT_EQ(t.height, 4);
        // The padded case gives 5 * 3 + 3 = 18 and the other 5 * 4 = 20. Rows worked out from the
        // width alone would slip by three bytes a line in the first.
        EXPECT_EQ(t.bytesPerRow, 5 * samples + padding) << "the real row length, padding and all";
        EXPECT_EQ(t.bytesPerPixel, samples);
        // Comparing addresses, not values, shows that the engine works on the bitmap's own bytes
        // and not on a copy.
        EXPECT_EQ(t.red, picture->bitmapData() + 0) << "red is the pixel's first byte";
        EXPECT_EQ(t.green, picture->bitmapData() + 1);
        EXPECT_EQ(t.blue, picture->bitmapData() + 2);
    }
}

TEST_F(RecordingEngine, TheSettingsGoInTheEnginesOrderWithTheStrengthByAddress)
{
    auto picture = bitmap(4, 4, 3);
    const QUBMac_PCConfigObj preset = everyFieldSet();
    call.ZovezarirIvoduFuctionCall(preset, picture.get());
    ASSERT_TRUE(g_call);
    // Tint removal and type; tint strength and knee 0; vibrancy and level; the strength (below);
    // contrast switch, type and level; bias curve and strength 0; sharpening and ratio;
    // automatic strength, aggressiveness and limit; skin tone and level; light diffusion, DCF,
    // DCF mode. Noise management has no argument.
    const std::vector<double> expected{1, 2, 0,    0, 1, 7,  0, 1,    1, 45, 0,
                                       0, 1, 0.75, 1, 2, 61, 1, 0.25, 1, 1,  1};
    // Compares all 22 places at once, so two settings swapped on the way fail here even if both
    // values arrive.
    EXPECT_EQ(g_call->settings, expected);
    EXPECT_NE(g_call->strength, nullptr);
    EXPECT_EQ(g_call->strengthSeen, 33) << "the recommended strength, by address";
    EXPECT_EQ(preset.getRecommendedStrength(), 33) << "what the engine wrote back is not kept";
}

TEST_F(RecordingEngine, PicturesTheEngineCannotWalkNeverReachIt)
{
    EXPECT_EQ(call.ZovezarirIvoduFuctionCall(everyFieldSet(), nullptr), nullptr);
    QUBMacCMBitmap empty;
    EXPECT_EQ(call.ZovezarirIvoduFuctionCall(everyFieldSet(), &empty), nullptr);
    auto grey = bitmap(4, 4, 1);
    // Makes a deep copy of the bytes, so the comparison at the end sees any write to the bitmap.
    const QByteArray before(reinterpret_cast<const char*>(grey->bitmapData()),
                            qsizetype(grey->byteCount()));
    EXPECT_EQ(call.ZovezarirIvoduFuctionCall(everyFieldSet(), grey.get()), nullptr);
    // Covers all three refused pictures, since nothing resets the record between them.
    EXPECT_FALSE(g_call) << "a one-sample bitmap would be walked past its rows";
    EXPECT_EQ(
        QByteArray(reinterpret_cast<const char*>(grey->bitmapData()), qsizetype(grey->byteCount())),
        before);
}

QStringList g_warnings;

// Qt takes a plain function as handler, hence the global list. Messages of other types are dropped
// while it is installed.
void keepWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        g_warnings << message;
}

TEST_F(RecordingEngine, ANegativeAnswerIsLoggedAndThePictureStillAnswered)
{
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarnings);
    auto picture = bitmap(4, 4, 3);
    g_answer = 0;
    EXPECT_EQ(call.ZovezarirIvoduFuctionCall(everyFieldSet(), picture.get()), picture.get());
    EXPECT_TRUE(g_warnings.isEmpty()) << "a neutral answer is not logged";
    g_answer = -1;
    EXPECT_EQ(call.ZovezarirIvoduFuctionCall(everyFieldSet(), picture.get()), picture.get());
    // Put back before the ASSERT below, which may leave the test early and would otherwise keep
    // this handler installed for later tests.
    qInstallMessageHandler(previous);
    ASSERT_EQ(g_warnings.size(), 1);
    EXPECT_TRUE(g_warnings.front().contains("Every field")) << g_warnings.front().toStdString();
    EXPECT_TRUE(g_warnings.front().contains("-1"));
}

TEST_F(RecordingEngine, PresetKOfTheSourceIsEntryKMinusOne)
{
    QUBMac_PCConfigObj first, second;
    first.setConfigName("First");
    first.setContrastLevel(11);
    second.setConfigName("Second");
    second.setContrastLevel(22);
    const PCConfigPresets presets({first, second}, call);
    EXPECT_EQ(presets.presetNames(), (QStringList{"First", "Second"}));
    auto picture = bitmap(4, 4, 3);
    ASSERT_TRUE(presets.applyPreset(2, *picture));
    // Preset 2 is the second entry, whose contrast level of 22 sits at index 9 of the recorded
    // settings.
    EXPECT_EQ(g_call->settings[9], 22);
    ASSERT_TRUE(presets.applyPreset(1, *picture));
    EXPECT_EQ(g_call->settings[9], 11);
    // Clears the two good calls, so that the last check speaks only of 0 and 3, the numbers just
    // outside the range of two presets.
    g_call.reset();
    EXPECT_FALSE(presets.applyPreset(0, *picture));
    EXPECT_FALSE(presets.applyPreset(3, *picture));
    EXPECT_FALSE(g_call);
}

// ---- The real engine ----

// A 16 x 16 patch of one colour inside a frame of greys, 4 samples a pixel with alpha 200.
std::unique_ptr<QUBMacCMBitmap> patch(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    auto picture = QUBMacCMBitmap::createBitmapImageRep(nullptr, 24, 24, 8, 4, true, 24 * 4, 32);
    for (long y = 0; y < 24; ++y)
        for (long x = 0; x < 24; ++x) {
            std::uint8_t* p = picture->bitmapData() + y * picture->bytesPerRow() + x * 4;
            // 4 to 19 in both directions is 16 pixels, which leaves a frame 4 wide in the 24 by 24
            // picture.
            const bool inside = x >= 4 && x < 20 && y >= 4 && y < 20;
            // The cast wraps at 256: x + y = 26 gives 254 and 27 gives 263, stored as 7. The frame
            // therefore holds both dark and bright greys.
            const auto grey = std::uint8_t(20 + (x + y) * 9);
            p[0] = inside ? red : grey;
            p[1] = inside ? green : grey;
            p[2] = inside ? blue : grey;
            p[3] = 200;
        }
    return picture;
}

const std::uint8_t* pixel(const QUBMacCMBitmap& picture, long x, long y)
{
    // Points into the picture, so the picture must outlive the result.
    return picture.bitmapData() + y * picture.bytesPerRow() + x * picture.samplesPerPixel();
}

struct SkinCase {
    std::uint8_t red, green, blue;
    float level;
    bool greenMoves, blueMoves;
};

// The same preset with and without the skin-tone switch, compared inside the patch: red and
// alpha stay, green and blue are pulled towards the skin proportion red : green : blue = 1 : 0.77
// : 0.6. A patch of 220, 170, 130 already has green at that proportion (170 / 220 = 0.773), so
// only blue can move there; a redder patch shows both pulled.
TEST(RealEngine, SkinToneMovesGreenAndBlueAndLeavesRedAndAlpha)
{
    // In the first patch blue is at 130 / 220 = 0.59, just under 0.6. In the second green is at
    // 150 / 220 = 0.68 and blue at 110 / 220 = 0.5, so both have room to rise.
    const SkinCase cases[] = {{220, 170, 130, 2.0f, false, true},
                              {220, 150, 110, 1.0f, true, true}};
    for (const SkinCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.red) << "," << int(c.green) << "," << int(c.blue));
        QUBMac_PCConfigObj plain;
        plain.setRecommendedStrength(20);
        plain.setContrastLevel(40);
        plain.setMaxStrength(100);
        // A copy, so the two presets differ in the skin-tone fields and nothing else.
        QUBMac_PCConfigObj skin = plain;
        skin.setSkinToneCorrection(true);
        skin.setSkinToneLevel(c.level);
        const QUBMac_ZovezarirIvoduCall engine;
        // The engine changes the picture in place, so each preset needs its own patch. The results
        // are compared with each other, not with the source colour, because the plain preset may
        // change colours too.
        auto without = patch(c.red, c.green, c.blue);
        auto with = patch(c.red, c.green, c.blue);
        ASSERT_TRUE(engine.ZovezarirIvoduFuctionCall(plain, without.get()));
        ASSERT_TRUE(engine.ZovezarirIvoduFuctionCall(skin, with.get()));
        // (12, 12) is well inside the patch, eight pixels from its left and top edges.
        const std::uint8_t* a = pixel(*without, 12, 12);
        const std::uint8_t* b = pixel(*with, 12, 12);
        EXPECT_EQ(b[0], a[0]) << "red is left alone";
        EXPECT_EQ(b[1] != a[1], c.greenMoves) << int(a[1]) << " " << int(b[1]);
        EXPECT_EQ(b[2] != a[2], c.blueMoves) << int(a[2]) << " " << int(b[2]);
        if (c.blueMoves) {
            EXPECT_GT(b[2], a[2]) << "blue goes up towards 0.6 of red";
        }
        if (c.greenMoves) {
            EXPECT_GT(b[1], a[1]) << "green goes up towards 0.77 of red";
        }
        for (long y = 0; y < 24; ++y)
            for (long x = 0; x < 24; ++x)
                ASSERT_EQ(pixel(*with, x, y)[3], 200) << "alpha untouched at " << x << "," << y;
    }
}

// The shipped presets on a real photograph (Debian's python3-skimage, which scripts/setup
// installs): each changes it, and no two give the same picture.
TEST(RealEngine, TheShippedPresetsChangeAPhotoAndEachDiffers)
{
    const QString path = "/usr/lib/python3/dist-packages/skimage/data/astronaut.png";
    ASSERT_TRUE(QFileInfo::exists(path)) << "install python3-skimage";
    // Brings the photo to three bytes a pixel in red, green, blue order, as the bitmap below is
    // told to expect. A file that failed to load stays null and is caught on the next line.
    const QImage photo = QImage(path).convertToFormat(QImage::Format_RGB888);
    ASSERT_FALSE(photo.isNull());
    const auto read = editor::presets::readPresetFile(
        jorv::test::resourcesPath(QString::fromLatin1(editor::presets::kFileName)));
    ASSERT_TRUE(read.found);
    const PCConfigPresets presets(read.presets);
    const auto bytesOf = [](const QUBMacCMBitmap& picture) {
        return QByteArray(reinterpret_cast<const char*>(picture.bitmapData()),
                          qsizetype(picture.byteCount()));
    };
    // Passes bytesPerLine because QImage pads its rows to a multiple of four bytes; width * 3
    // would be wrong for some widths.
    const auto original = QUBMacCMBitmap::createBitmapImageRep(
        photo.constBits(), photo.width(), photo.height(), 8, 3, false, photo.bytesPerLine(), 24);
    ASSERT_TRUE(original);
    std::vector<QByteArray> results;
    for (int k = 1; k <= int(read.presets.size()); ++k) {
        // Each preset starts from a fresh copy, since applying one changes the picture in place
        // and the effects would otherwise add up.
        QUBMacCMBitmap picture(*original);
        ASSERT_TRUE(presets.applyPreset(k, picture)) << k;
        results.push_back(bytesOf(picture));
    }
    for (std::size_t i = 0; i < results.size(); ++i) {
        EXPECT_NE(results[i], bytesOf(*original)) << "preset " << i + 1 << " changes the photo";
        // Stops below i, so each pair is compared once and no result with itself.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(results[i], results[j]) << "presets " << j + 1 << " and " << i + 1;
    }
}

} // namespace
