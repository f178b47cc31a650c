// The channel correction family: progress and stops, refusals, the record it completes, the
// rectangle members against the whole picture, the one-call member's contrast map, and random
// pictures through every entry.
#include "EngineFixtures.h"
#include "editor/engine/BlobParam.h"
#include "editor/engine/ChannelCorrection.h"
#include "editor/engine/EngineThreads.h"
#include "editor/engine/ImageBlob.h"
#include "editor/engine/LocalContrast.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <random>
#include <vector>

using namespace enginetest;

namespace {

using BlobPtr = std::unique_ptr<ZOVEZARIRIVODUIMAGEBLOB, void (*)(void*)>;
using RecordPtr = std::unique_ptr<PCBLOBPARAM, void (*)(void*)>;

// The defaults switch on tint removal, black point, automatic strength, local contrast, sharpening
// and skin tone, and leave DCF and light diffusion off. A test changes just the fields it is
// about.
struct Args {
    int tintRemoval = 1, tintType = 1;
    float tintStrength = 0.7f;
    int blackPoint = 1, percentile = 5, autoStrength = 1, aggressiveness = 1, limit = 100;
    int strength = 30, localContrast = 1;
    float curveParameter = 0.5f;
    int contrastMode = 0, knee = 0, biasCurve = 0;
    float biasStrength = 0.0f;
    int sharpen = 1;
    float sharpenAmount = 0.5f;
    int skinTone = 1;
    float skinLevel = 1.0f;
    int dcf = 0, dcfMode = 0, lightDiffusion = 0;
    ZovezarirIvoduProgress callback = nullptr;
    void* context = nullptr;
};

// The picture is corrected in place. Args is taken by non-const reference because the strength
// goes in by address and the call may write it back, so a test that needs the same input twice
// must pass a copy.
int applyWhole(ZovezarirIvoduImageTransfer& image, void* blob, void* record, Args& a)
{
    return ApplyImageBlobParam(&image, blob, record, 0, 0, 1.0f, 1.0f, a.tintRemoval, a.tintType,
                               a.tintStrength, a.blackPoint, a.percentile, a.autoStrength,
                               a.aggressiveness, a.limit, &a.strength, a.localContrast,
                               a.curveParameter, CONTRASTMODE(a.contrastMode), a.knee,
                               BIASCURVE(a.biasCurve), a.biasStrength, a.sharpen, a.sharpenAmount,
                               a.skinTone, SKINTONEVERSION_0, a.skinLevel, a.dcf,
                               DCFMODE(a.dcfMode), a.lightDiffusion, a.callback, a.context);
}

// Here image is the output rectangle: its own width and height give the size, and left and top
// give its place in the picture the blob was made from. The offsets shift its place in the
// contrast map.
int applyLocal(ZovezarirIvoduImageTransfer& image, void* blob, void* record, int left, int top,
               Args& a, int xOffset = 0, int yOffset = 0)
{
    return ApplyImageBlobParamLocal(
        &image, blob, record, xOffset, yOffset, 1.0f, left, top, image.width, image.height,
        a.tintRemoval, a.tintType, a.tintStrength, a.blackPoint, a.percentile, a.autoStrength,
        a.aggressiveness, a.limit, &a.strength, a.localContrast, a.curveParameter,
        CONTRASTMODE(a.contrastMode), a.knee, BIASCURVE(a.biasCurve), a.biasStrength, a.sharpen,
        a.sharpenAmount, a.skinTone, SKINTONEVERSION_0, a.skinLevel, a.dcf, DCFMODE(a.dcfMode),
        a.lightDiffusion, a.callback, a.context);
}

// Members are destroyed in reverse order, so the record is freed before the blob.
struct Prepared {
    // A unique_ptr with a function pointer as deleter cannot be default-constructed, so the null
    // pointer and its deleter are both given here.
    BlobPtr blob{nullptr, FreeImageBlob};
    RecordPtr record{nullptr, FreeImageParam};
};

// The record is calculated from the blob, so the order of the two resets matters. If no blob is
// made, the analysis receives null and returns null, which is why callers assert on the record
// alone.
Prepared prepare(ZovezarirIvoduImageTransfer image)
{
    Prepared p;
    p.blob.reset(AllocImageBlob(&image));
    p.record.reset(static_cast<PCBLOBPARAM*>(CalcImageBlobParam(p.blob.get(), nullptr, nullptr)));
    return p;
}

// Each entry pairs the step with the announced total, so one comparison of vectors checks order,
// count and total together. A stopAt of 0 matches no step.
struct Calls {
    std::vector<std::pair<int, int>> seen;
    int stopAt = 0;
};

int note(int step, int total, void* context)
{
    auto* calls = static_cast<Calls*>(context);
    calls->seen.emplace_back(step, total);
    return step == calls->stopAt;
}

} // namespace

TEST(ChannelCorrection, ReportsElevenAndNineSteps)
{
    Picture picture = photoLike(48, 40);
    Prepared p = prepare(picture.transfer());
    ASSERT_NE(p.record, nullptr);
    Calls whole, local;
    Args a;
    a.callback = note;
    // The context points at a local that must outlive the call. It is swapped for the second Calls
    // before the rectangle call, so the two sequences do not mix.
    a.context = &whole;
    ZovezarirIvoduImageTransfer image = picture.transfer();
    ASSERT_EQ(applyWhole(image, p.blob.get(), p.record.get(), a), 0);
    std::vector<std::pair<int, int>> eleven, nine;
    for (int k = 1; k <= 11; ++k)
        eleven.emplace_back(k, 11);
    for (int k = 1; k <= 9; ++k)
        nine.emplace_back(k, 9);
    EXPECT_EQ(whole.seen, eleven);
    a.context = &local;
    Picture part(20, 10);
    ZovezarirIvoduImageTransfer partImage = part.transfer();
    // The 20 x 10 rectangle at (5, 7) ends at column 25 and row 17, well within 48 x 40.
    ASSERT_EQ(applyLocal(partImage, p.blob.get(), p.record.get(), 5, 7, a), 0);
    EXPECT_EQ(local.seen, nine);
}

TEST(ChannelCorrection, StopAtTheFirstCallLeavesTheBlackLevelSubtraction)
{
    Picture picture = castPicture(40, 30);
    // Raising the samples to at least 20 gives a black level above 0; otherwise the subtraction
    // would change nothing and the test could not see it.
    for (auto& b : picture.bytes)
        b = static_cast<unsigned char>(std::max<int>(b, 20));
    Prepared p = prepare(picture.transfer());
    ASSERT_NE(p.record, nullptr);
    const int black = p.record->blackLevel;
    ASSERT_GT(black, 0);
    // The expected bytes are worked out before the call, because the correction overwrites the
    // picture in place.
    Picture expected = picture;
    for (auto& b : expected.bytes)
        b = static_cast<unsigned char>(b - black);
    Calls calls;
    calls.stopAt = 1;
    Args a;
    a.callback = note;
    a.context = &calls;
    ZovezarirIvoduImageTransfer image = picture.transfer();
    // The stop returns -1 but does not undo what was already written: black is subtracted before
    // the first callback, and a caller who wants the old pixels must keep a copy.
    EXPECT_EQ(applyWhole(image, p.blob.get(), p.record.get(), a), -1);
    EXPECT_EQ(picture.bytes, expected.bytes);
    EXPECT_EQ(calls.seen.size(), 1u);
    // The stop comes before the clip levels are completed, so the record still counts as
    // unfinished and a later call has to fill them in.
    EXPECT_EQ(p.record->clipReady, 0);
}

TEST(ChannelCorrection, OtherFormatsAndRefusalsWriteNothing)
{
    Picture picture = photoLike(30, 20);
    Prepared p = prepare(picture.transfer());
    const std::vector<unsigned char> before = picture.bytes;
    Args a;
    ZovezarirIvoduImageTransfer image = picture.transfer();
    // An unknown format is not an error here: both members return 0 and leave the picture alone,
    // unlike the refusals below, which return -1.
    image.format = 2;
    EXPECT_EQ(applyWhole(image, p.blob.get(), p.record.get(), a), 0);
    EXPECT_EQ(applyLocal(image, p.blob.get(), p.record.get(), 0, 0, a), 0);
    image.format = 0;
    // The offsets default to 0, so the rows without them test the rectangle itself. The picture is
    // 30 x 20: a left of 25 with width 10 reaches 35, and a top of 18 with height 5 reaches 23.
    struct Refusal {
        const char* what;
        int left, top, width, height;
        bool nullRecord;
        int xOffset = 0, yOffset = 0;
    };
    // The offsets move the rectangle's place in the contrast map; a sum beyond the picture (or
    // beyond int) is no place of it.
    const Refusal refusals[] = {
        {"beyond the right", 25, 0, 10, 5, false},
        {"beyond the bottom", 0, 18, 5, 5, false},
        {"negative left", -1, 0, 5, 5, false},
        {"a single pixel", 3, 3, 1, 1, false},
        {"no record", 0, 0, 5, 5, true},
        {"x offset beyond int", 5, 0, 5, 5, false, INT_MAX, 0},
        {"y offset below int", 0, 5, 5, 5, false, 0, INT_MIN},
        {"x offset past the right", 5, 0, 5, 5, false, 25, 0},
        {"y offset above the top", 0, 5, 5, 5, false, 0, -6},
    };
    for (const Refusal& r : refusals) {
        // Each case gets a fresh output picture, so bytes written by one refused call cannot hide
        // in the next.
        Picture out(r.width, r.height);
        const std::vector<unsigned char> blank = out.bytes;
        ZovezarirIvoduImageTransfer part = out.transfer();
        EXPECT_EQ(applyLocal(part, p.blob.get(), r.nullRecord ? nullptr : p.record.get(), r.left,
                             r.top, a, r.xOffset, r.yOffset),
                  -1)
            << r.what;
        EXPECT_EQ(out.bytes, blank) << r.what;
    }
    // Offsets that keep the rectangle's place in the picture are taken.
    Picture inside(5, 5);
    // The shifted corner decides: 5 - 5 = 0 and 5 + 14 = 19 are the first column and the last row,
    // and are taken. In the table above, 5 + 25 = 30 and 5 - 6 = -1 fall just outside and are
    // refused.
    ZovezarirIvoduImageTransfer insideImage = inside.transfer();
    EXPECT_EQ(applyLocal(insideImage, p.blob.get(), p.record.get(), 5, 5, a, -5, 14), 0);
    Picture other = photoLike(31, 20); // a blob of another size
    ZovezarirIvoduImageTransfer otherImage = other.transfer();
    EXPECT_EQ(applyWhole(otherImage, p.blob.get(), p.record.get(), a), -1);
    // Tint types run from 0 to 3 in these tests; 4 is the first value beyond them and is refused
    // before a pixel changes.
    a.tintType = 4;
    EXPECT_EQ(applyWhole(image, p.blob.get(), p.record.get(), a), -1);
    EXPECT_EQ(picture.bytes, before);
}

// Levels alone (numbers from golden/family_levels.py): strength 0 leaves the tone as it is.
TEST(ChannelCorrection, GoldenLevelsOfASmallPicture)
{
    for (const int format : {0, 1}) {
        const Rgb in[4] = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {100, 110, 120}};
        // Black is 10 and white 120, so the gain in thousandths is trunc(255 / 110 x 1000) = 2318.
        // Sample 40 becomes 30 x 2318 / 1000 = 69, and 120 becomes 110 x 2318 / 1000 = 254, one
        // short of 255 because both divisions truncate.
        const Rgb out[4] = {{0, 23, 46}, {69, 92, 115}, {139, 162, 185}, {208, 231, 254}};
        Args a;
        a.tintRemoval = a.blackPoint = a.autoStrength = a.localContrast = a.sharpen = a.skinTone
            = 0;
        a.strength = 0;
        if (format == 0) {
            Picture picture(2, 2);
            for (int i = 0; i < 4; ++i)
                picture.set(i % 2, i / 2, in[i]);
            Prepared p = prepare(picture.transfer());
            ZovezarirIvoduImageTransfer image = picture.transfer();
            ASSERT_EQ(applyWhole(image, p.blob.get(), p.record.get(), a), 0);
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(picture.get(i % 2, i / 2), out[i]) << i;
            continue;
        }
        // In 16 bits the same levels times 256 give gain trunc(65280 / 28160 x 1000) = 2318 too.
        Picture16 wide(2, 2);
        // Samples lie in r, g, b order without row padding, so pixel i starts at sample 3i even
        // across the two rows.
        for (int i = 0; i < 4; ++i) {
            wide.samples[std::size_t(i) * 3] = static_cast<unsigned short>(in[i].r * 256);
            wide.samples[std::size_t(i) * 3 + 1] = static_cast<unsigned short>(in[i].g * 256);
            wide.samples[std::size_t(i) * 3 + 2] = static_cast<unsigned short>(in[i].b * 256);
        }
        Prepared q = prepare(wide.transfer());
        ZovezarirIvoduImageTransfer image = wide.transfer();
        ASSERT_EQ(applyWhole(image, q.blob.get(), q.record.get(), a), 0);
        for (int i = 0; i < 4; ++i) {
            const int black = 10 * 256;
            // The division comes last and truncates: sample 40 gives 7680 x 2318 / 1000 = 17802.
            // The largest product, 28160 x 2318, is about 65 million and fits an int.
            EXPECT_EQ(wide.samples[std::size_t(i) * 3], (in[i].r * 256 - black) * 2318 / 1000);
            EXPECT_EQ(wide.samples[std::size_t(i) * 3 + 2], (in[i].b * 256 - black) * 2318 / 1000);
        }
    }
}

// With every centre weight 1 (a side under 384 pixels) white clip 1 finds the highest level with
// more than a thousandth of the pixels at or above it; percentile 0 is the darkest level present.
TEST(ChannelCorrection, WhiteClipAndDarkestLevel)
{
    // Of the 5000 pixels, more than 5 must lie at or above the white level. The 3 pixels at 250
    // are too few; with the 6 at 200 there are 9, so 200 is the level found.
    Picture picture = filled(100, 50, {100, 60, 40});
    for (int i = 0; i < 6; ++i)
        picture.set(i, 0, {200, 60, 40});
    for (int i = 0; i < 3; ++i)
        picture.set(i, 1, {250, 60, 40});
    Prepared p = prepare(picture.transfer());
    ASSERT_NE(p.record, nullptr);
    Args a;
    a.tintRemoval = 0;
    a.blackPoint = 0;
    a.localContrast = a.sharpen = a.skinTone = 0;
    ZovezarirIvoduImageTransfer image = picture.transfer();
    ASSERT_EQ(applyWhole(image, p.blob.get(), p.record.get(), a), 0);
    const int black = p.record->blackLevel;
    EXPECT_EQ(p.record->whiteReady, 1);
    // Levels completed by the correction are counted after black has been subtracted, hence 200 -
    // black here and 0 for the darkest level.
    EXPECT_EQ(p.record->whiteLevel, 200 - black);
    EXPECT_EQ(p.record->clipReady, 1);
    EXPECT_EQ(p.record->clipLevel[0], 0);
}

TEST(ChannelCorrection, RectangleOfTheWholePictureGivesTheWholeBytes)
{
    for (const int contrastMode : {0, 1}) {
        Picture picture = photoLike(64, 48);
        Prepared p = prepare(picture.transfer());
        ASSERT_NE(p.record, nullptr);
        Args a;
        a.contrastMode = contrastMode;
        a.biasCurve = 3;
        a.biasStrength = 0.5f;
        a.dcf = 1;
        // Each member works on its own copy of the source, since both write in place. They share
        // the record, which the whole-picture call completes first, and the same Args, including
        // any strength written back.
        Picture whole = picture;
        ZovezarirIvoduImageTransfer wholeImage = whole.transfer();
        ASSERT_EQ(applyWhole(wholeImage, p.blob.get(), p.record.get(), a), 0);
        Picture local = picture;
        ZovezarirIvoduImageTransfer localImage = local.transfer();
        ASSERT_EQ(applyLocal(localImage, p.blob.get(), p.record.get(), 0, 0, a), 0);
        EXPECT_EQ(local.bytes, whole.bytes) << contrastMode;
    }
}

// With the entry's constants (span 20 %, floor 16 / 2, range 255) the one-call member's map and
// bounds are the editor's for the same luminance plane.
TEST(ChannelCorrection, OneCallContrastMatchesTheEditorsMap)
{
    const int w = 90, h = 70;
    std::vector<float> plane(std::size_t(w) * h);
    std::mt19937 random(9);
    // A ramp of 2 per column plus noise of 0 to 59 stays between 0 and 237, within the range of
    // 255 used below. The fixed seed repeats the same plane on every run.
    for (std::size_t i = 0; i < plane.size(); ++i)
        plane[i] = float((i % w) * 2 + random() % 60);
    correctionengine::ContrastMapBuilder builder(w, h);
    const correctionengine::ContrastMap editor = builder.build(plane.data());
    correctionengine::detail::ContrastPlanes planes(w, h, 20);
    // The three calls build on one another: detail from the plane, then its smoothed magnitude,
    // then the scaling with floor 16 x 0.5 = 8. The map is read after the last of them.
    planes.detailOf(plane.data());
    planes.smoothMagnitude();
    planes.scale(16 * 0.5f, 255.0f);
    float low = 0.0f, high = 0.0f;
    correctionengine::detail::contrastTails(planes.map(), plane.size(), 255, low, high);
    EXPECT_EQ(low, float(editor.low));
    EXPECT_EQ(high, float(editor.high));
    // Entries are compared exactly, without a tolerance, so even a change in the order of float
    // operations on one side can fail here. ASSERT stops at the first differing entry.
    for (std::size_t i = 0; i < plane.size(); ++i)
        ASSERT_EQ(planes.map()[i], editor.map[i]) << i;
}

TEST(ChannelCorrection, OneCallMember)
{
    Picture picture = photoLike(80, 60);
    const std::vector<unsigned char> before = picture.bytes;
    ZovezarirIvoduImageTransfer image = picture.transfer();
    // The strength goes in as 0 and is written back by the automatic choice, which is held to the
    // limit of 100 passed in the same call.
    int strength = 0;
    EXPECT_EQ(VFComprehensive3DotNet(&image, 1, 1, 10, 0.5f, 1, 5, 1, 1, CONTRASTMODE_HIGH_CONTRAST,
                                     20, 16, 1, &strength, 1, 1, 100, 1.0f, 0, 1, BIASCURVE(2),
                                     1.0f, 0.5f, 1, 0.5f, 255.0f, 1, 1.0f, 1, DCFMODE_VIVID, 1),
              0);
    EXPECT_NE(picture.bytes, before);
    EXPECT_LE(strength, 100);
    // An all-black picture leaves no span between black and white to stretch. The call must still
    // succeed and keep the pixels at 0.
    Picture flat = filled(10, 10, {0, 0, 0});
    ZovezarirIvoduImageTransfer flatImage = flat.transfer();
    EXPECT_EQ(VFComprehensive3DotNet(&flatImage, 1, 1, 10, 0.5f, 1, 5, 1, 1,
                                     CONTRASTMODE_HIGH_CONTRAST, 20, 16, 1, &strength, 1, 1, 100,
                                     1.0f, 0, 1, BIASCURVE_NONE, 0.0f, 0.5f, 0, 0.0f, 255.0f, 0,
                                     0.0f, 0, DCFMODE_STANDARD, 0),
              0);
    EXPECT_EQ(flat.get(5, 5), (Rgb{0, 0, 0}));
    // The reference is taken after the first call has changed the picture, so it shows that the
    // two refused calls below, tint type 4 and range 0, write nothing.
    const std::vector<unsigned char> kept = picture.bytes;
    EXPECT_EQ(VFComprehensive3DotNet(&image, 4, 1, 10, 0.5f, 1, 5, 1, 1, CONTRASTMODE_HIGH_CONTRAST,
                                     20, 16, 1, &strength, 1, 1, 100, 1.0f, 0, 1, BIASCURVE_NONE,
                                     0.0f, 0.5f, 0, 0.0f, 255.0f, 0, 0.0f, 0, DCFMODE_STANDARD, 0),
              -1);
    EXPECT_EQ(VFComprehensive3DotNet(&image, 1, 1, 10, 0.5f, 1, 5, 1, 1, CONTRASTMODE_HIGH_CONTRAST,
                                     20, 16, 1, &strength, 1, 1, 100, 1.0f, 0, 1, BIASCURVE_NONE,
                                     0.0f, 0.5f, 0, 0.0f, 0.0f, 0, 0.0f, 0, DCFMODE_STANDARD, 0),
              -1)
        << "range 0";
    EXPECT_EQ(picture.bytes, kept);
}

namespace {

// Random arguments inside the contract (bias curves beyond 8 included).
Args randomArgs(std::mt19937& random)
{
    // Both ends are included: pick(0, 3) yields 0, 1, 2 or 3.
    const auto pick = [&](int low, int high) {
        return low + int(random() % unsigned(high - low + 1));
    };
    // The draws share one generator, so their order is part of the test data: adding or moving a
    // pick changes each later value and round. The curve parameter, sharpen amount and skin level
    // are not drawn and keep their defaults.
    Args a;
    a.tintRemoval = pick(0, 1);
    a.tintType = pick(0, 3);
    a.tintStrength = float(pick(0, 100)) / 100.0f;
    a.blackPoint = pick(0, 1);
    a.percentile = pick(0, 49);
    a.autoStrength = pick(0, 1);
    a.aggressiveness = pick(0, 2);
    a.limit = pick(0, 200);
    // The strength may be drawn above the limit, for example 150 against 20, so the limit says
    // nothing about it unless automatic strength is on.
    a.strength = pick(0, 150);
    a.localContrast = pick(0, 1);
    a.contrastMode = pick(0, 1);
    a.knee = pick(0, 60);
    a.biasCurve = pick(0, 9);
    a.biasStrength = float(pick(0, 20)) / 10.0f;
    a.sharpen = pick(0, 1);
    a.skinTone = pick(0, 1);
    a.dcf = pick(0, 1);
    a.dcfMode = pick(0, 1);
    a.lightDiffusion = pick(0, 1);
    return a;
}

// Both ends are included, and high must not be less than low: with high = low - 1 the modulus
// would be 0.
int pickIn(std::mt19937& random, int low, int high)
{
    return low + int(random() % unsigned(high - low + 1));
}

} // namespace

// Small random 8-bit pictures with the limit values through the analysis, the whole picture, a
// rectangle and the one-call member: each call inside the contract finishes.
TEST(ChannelCorrection, RandomEightBitPicturesThroughEveryEntry)
{
    std::mt19937 random(2024);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        // The sides start at 2, which keeps the picture above the single pixel the analysis
        // refuses and leaves w - 2 below at 0 or more.
        const int w = pickIn(random, 2, 40), h = pickIn(random, 2, 30);
        const Args a = randomArgs(random);
        Picture picture(w, h);
        // About a quarter of the samples are forced to 0 or 255, so the end levels turn up often
        // even in tiny pictures.
        for (auto& b : picture.bytes)
            b = static_cast<unsigned char>(pickIn(random, 0, 3) == 0 ? 255 * pickIn(random, 0, 1)
                                                                     : pickIn(random, 0, 255));
        // The correction overwrites the picture, so the source is kept for the one-call member,
        // which has to start from uncorrected pixels.
        const std::vector<unsigned char> source = picture.bytes;
        Prepared p = prepare(picture.transfer());
        ASSERT_NE(p.record, nullptr);
        ZovezarirIvoduImageTransfer image = picture.transfer();
        // A fresh copy goes into each call because the strength in it may be rewritten; the drawn
        // arguments stay unchanged for the calls that follow.
        Args copy = a;
        ASSERT_EQ(applyWhole(image, p.blob.get(), p.record.get(), copy), 0);
        // Left stops at w - 2 so that the one-row rectangle is at least 2 pixels wide; at w - 1 it
        // would be a single pixel, which the member refuses.
        const int left = pickIn(random, 0, w - 2), top = pickIn(random, 0, h - 1);
        Picture part(w - left, 1);
        ZovezarirIvoduImageTransfer partImage = part.transfer();
        copy = a;
        EXPECT_EQ(applyLocal(partImage, p.blob.get(), p.record.get(), left, top, copy), 0);

        Picture again(w, h);
        again.bytes = source;
        ZovezarirIvoduImageTransfer againImage = again.transfer();
        int strength = a.strength;
        // This entry takes the tint type before the removal switch, the reverse of the two members
        // above. Both are plain integers, so swapping them would compile.
        EXPECT_EQ(VFComprehensive3DotNet(&againImage, a.tintType, a.tintRemoval, 10, a.tintStrength,
                                         a.blackPoint, a.percentile, 1, a.localContrast,
                                         CONTRASTMODE(a.contrastMode), 20, 16, 1, &strength,
                                         a.autoStrength, a.aggressiveness, a.limit, 1.0f, a.knee, 1,
                                         BIASCURVE(a.biasCurve), a.biasStrength, a.curveParameter,
                                         a.sharpen, a.sharpenAmount, 255.0f, a.skinTone,
                                         a.skinLevel, a.dcf, DCFMODE(a.dcfMode), a.lightDiffusion),
                  0);
        if (a.autoStrength) {
            EXPECT_LE(strength, a.limit);
        }
    }
}

// The same for 16-bit pictures (samples 0, 255, 65280 and 65535 among them): the analysis keeps
// its white level within 65280, and a picture that ends with DCF or light diffusion too.
TEST(ChannelCorrection, RandomSixteenBitPicturesThroughEveryEntry)
{
    std::mt19937 random(4048);
    // These values are mixed in for about a quarter of the samples. 65280 is 255 x 256, the top
    // level in 16 bits, and 65535 lies above it.
    const unsigned short limits[] = {0, 255, 65280, 65535};
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const int w = pickIn(random, 2, 24), h = pickIn(random, 2, 16);
        const Args a = randomArgs(random);
        Picture16 wide(w, h);
        for (auto& s : wide.samples)
            s = static_cast<unsigned short>(pickIn(random, 0, 3) == 0 ? limits[pickIn(random, 0, 3)]
                                                                      : pickIn(random, 0, 65535));
        const std::vector<unsigned short> source = wide.samples;
        Prepared q = prepare(wide.transfer());
        ASSERT_NE(q.record, nullptr);
        EXPECT_LE(q.record->whiteLevel, 65280);
        ZovezarirIvoduImageTransfer image = wide.transfer();
        Args copy = a;
        ASSERT_EQ(applyWhole(image, q.blob.get(), q.record.get(), copy), 0);
        // The bound is checked just when DCF or light diffusion ends the chain; without them the
        // test makes no claim about samples above 65280.
        if (a.dcf || a.lightDiffusion) {
            for (const unsigned short s : wide.samples)
                ASSERT_LE(s, 65280);
        }
        // The rectangle is the full last row, so its lower edge falls exactly on the picture's
        // edge, and a width of at least 2 keeps it from being a single pixel.
        Picture16 part(w, 1);
        ZovezarirIvoduImageTransfer partImage = part.transfer();
        copy = a;
        EXPECT_EQ(applyLocal(partImage, q.blob.get(), q.record.get(), 0, h - 1, copy), 0);
        if (a.dcf || a.lightDiffusion) {
            for (const unsigned short s : part.samples)
                ASSERT_LE(s, 65280);
        }
    }
}

// The analysis and the whole-picture member give the same record and bytes for any thread count.
TEST(ChannelCorrection, SameResultForAnyThreadCount)
{
    const Picture source = photoLike(150, 140);
    std::vector<std::vector<unsigned char>> bytes;
    std::vector<std::vector<float>> maps;
    for (const int threads : {1, 3, 8}) {
        correctionengine::setEngineThreads(threads);
        Picture picture = source;
        Prepared p = prepare(picture.transfer());
        ASSERT_NE(p.record, nullptr);
        // The record is freed at the end of each pass, so its 150 x 140 map entries are copied
        // out. The two tails are appended to them, so that one comparison covers map and bounds.
        maps.emplace_back(p.record->contrastMap, p.record->contrastMap + 150 * 140);
        maps.back().push_back(p.record->contrastLow);
        maps.back().push_back(p.record->contrastHigh);
        Args a;
        a.dcf = a.lightDiffusion = 1;
        a.biasCurve = 7;
        a.biasStrength = 1.0f;
        ZovezarirIvoduImageTransfer image = picture.transfer();
        ASSERT_EQ(applyWhole(image, p.blob.get(), p.record.get(), a), 0);
        bytes.push_back(picture.bytes);
    }
    // The thread setting outlasts this test, so it is set again here rather than left at 8 for the
    // tests that run next.
    correctionengine::setEngineThreads(0);
    // The single-thread run is the reference, and equality is exact: how the work is divided among
    // threads must not alter even the last bit of a float.
    EXPECT_EQ(bytes[0], bytes[1]);
    EXPECT_EQ(bytes[0], bytes[2]);
    EXPECT_EQ(maps[0], maps[1]);
    EXPECT_EQ(maps[0], maps[2]);
}
