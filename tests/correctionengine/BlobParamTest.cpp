// The blob-parameter analysis: refusals, stops, the record's levels, the contrast histogram's
// bins and tails in 8 and 16 bits, the survey weights and flat pictures.
#include "EngineFixtures.h"
#include "editor/engine/BlobParam.h"
#include "editor/engine/ImageBlob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace enginetest;

namespace {

using BlobPtr = std::unique_ptr<ZOVEZARIRIVODUIMAGEBLOB, void (*)(void*)>;
using RecordPtr = std::unique_ptr<PCBLOBPARAM, void (*)(void*)>;

// The transfer record is a local of this function whose address goes to AllocImageBlob, and the
// returned pointer carries FreeImageBlob as its deleter, so a blob made inside a larger expression
// is freed when that expression ends.
BlobPtr blobOf(Picture& picture)
{
    ZovezarirIvoduImageTransfer image = picture.transfer();
    return BlobPtr(AllocImageBlob(&image), FreeImageBlob);
}

// A refusal or a stop comes back as a null pointer, for which unique_ptr skips the deleter.
// Several tests pass a temporary blob and read the record after that blob has been freed, so the
// record has to stand on its own.
RecordPtr analyse(void* blob, ZovezarirIvoduProgress callback = nullptr, void* context = nullptr)
{
    return RecordPtr(static_cast<PCBLOBPARAM*>(CalcImageBlobParam(blob, callback, context)),
                     FreeImageParam);
}

// Steps count from 1, so the default stopAt of 0 matches none of them and the analysis runs to its
// end.
struct Steps {
    std::vector<int> seen;
    int stopAt = 0;
};

// The context pointer must be a Steps. A result of 1 at the chosen step asks the analysis to give
// up; 0 lets it go on.
int record(int step, int total, void* context)
{
    auto* steps = static_cast<Steps*>(context);
    EXPECT_EQ(total, 9);
    steps->seen.push_back(step);
    return step == steps->stopAt;
}

} // namespace

TEST(BlobParam, RefusedBlobs)
{
    Picture picture = castPicture(16, 8);
    BlobPtr blob = blobOf(picture);
    blob->format = 2;
    EXPECT_EQ(analyse(blob.get()), nullptr);
    EXPECT_EQ(CalcImageBlobParam(nullptr, nullptr, nullptr), nullptr);
    // Format 0 is put back first, so that the 16-bit entry refuses the blob for its depth and not
    // for the unknown format 2 set above.
    blob->format = 0;
    EXPECT_EQ(CalcImageBlobParam16(blob.get(), nullptr, nullptr), nullptr) << "8-bit as 16";
    Picture single = filled(1, 1, {10, 20, 30});
    EXPECT_EQ(analyse(blobOf(single).get()), nullptr) << "a picture under 2 pixels";
    // A stride of 12 bytes fits 4 pixels of three 8-bit samples, which leaves the null pixel
    // pointer as the reason to refuse.
    ZOVEZARIRIVODUIMAGEBLOB empty{nullptr, 0, 4, 4, 12};
    EXPECT_EQ(analyse(&empty), nullptr);
}

TEST(BlobParam, StopsAtEveryStepAndReportsNine)
{
    Picture picture = castPicture(40, 30);
    BlobPtr blob = blobOf(picture);
    Steps all;
    RecordPtr done = analyse(blob.get(), record, &all);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(all.seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    for (int stop = 1; stop <= 9; ++stop) {
        Steps steps;
        steps.stopAt = stop;
        EXPECT_EQ(analyse(blob.get(), record, &steps), nullptr) << stop;
        // The count equals the stop step, so no callback follows the one that asked to stop. A
        // stop at 9, the last step, still costs the caller the record.
        EXPECT_EQ(int(steps.seen.size()), stop);
    }
    // Stopped at step 1 it reads no pixel: the blob claims far more rows than it holds.
    unsigned char pixel[3] = {1, 2, 3};
    ZOVEZARIRIVODUIMAGEBLOB huge{pixel, 0, 1000, 1000, 3000};
    Steps first;
    first.stopAt = 1;
    EXPECT_EQ(analyse(&huge, record, &first), nullptr);
}

TEST(BlobParam, LevelsAndReadyFlags)
{
    struct Case {
        int top; // the brightest sample
        int white;
    };
    for (const Case& c : {Case{200, 200}, Case{255, 255}}) {
        Picture picture = castPicture(32, 24);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 32; ++x) {
                Rgb p = picture.get(x, y);
                // Capping at 150 and adding 12 keeps the samples within 12 to 162. The one pixel
                // set afterwards is then the brightest, and the black level cannot lie under 12.
                picture.set(
                    x, y,
                    {std::min(p.r, 150) + 12, std::min(p.g, 150) + 12, std::min(p.b, 150) + 12});
            }
        picture.set(5, 5, {c.top, 40, 40});
        RecordPtr rec = analyse(blobOf(picture).get());
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->whiteLevel, c.white);
        // Both flags start at 0 because the analysis fills in provisional levels: the clip levels
        // are copies of the black level until a correction call completes the record.
        EXPECT_EQ(rec->clipReady, 0);
        EXPECT_EQ(rec->whiteReady, 0);
        EXPECT_EQ(rec->width, 32);
        EXPECT_EQ(rec->height, 24);
        for (const int level : rec->clipLevel)
            EXPECT_EQ(level, rec->blackLevel);
        EXPECT_GE(rec->blackLevel, 12);
    }
}

TEST(BlobParam, ContrastBinsAndTails)
{
    // A tail is its bin number minus five times the range: at range 255, bin 2550 gives 2550 -
    // 1275 = 1275 and bin 0 gives -1275. With the whole map in one bin the tails cross, and high
    // ends two below low, as in 1275 and 1273. Values beyond the ends, such as -5000, count in the
    // end bin.
    struct Case {
        std::vector<float> map;
        int range;
        float low, high;
    };
    const std::vector<float> nearZero = {0.4f, -0.4f, 0.9f, -0.9f, 0.0f};
    const Case cases[] = {
        {nearZero, 255, -1.0f, -3.0f},
        {std::vector<float>(200, 1275.0f), 255, 1275.0f, 1273.0f},    // bin 2550
        {std::vector<float>(200, -5000.0f), 255, -1275.0f, -1277.0f}, // bin 0
        {std::vector<float>(200, 1.5f), 255, 0.0f, -2.0f},            // bin 1275
        {nearZero, 65280, -1.0f, -3.0f},                              // bin 326399 of 652801
        {std::vector<float>(200, 326400.0f), 65280, 326400.0f, 326398.0f},
    };
    for (const Case& c : cases) {
        float low = 0.0f, high = 0.0f;
        correctionengine::detail::contrastTails(c.map.data(), c.map.size(), c.range, low, high);
        EXPECT_EQ(low, c.low) << c.map[0] << " " << c.range;
        EXPECT_EQ(high, c.high) << c.map[0] << " " << c.range;
    }
}

TEST(BlobParam, SurveyWeights)
{
    using correctionengine::detail::blobSurveyWeight;
    // 130 x 256: two blocks across, the last two columns in an incomplete block.
    EXPECT_EQ(blobSurveyWeight(129, 100, 130, 256), 0.0f);
    // The width of 130 holds 130 / 64 = 2 whole blocks, columns 0 to 127. Column 64 therefore has
    // a weight, while column 129 above has none.
    EXPECT_GT(blobSurveyWeight(64, 128, 130, 256), 0.0f);
    EXPECT_EQ(blobSurveyWeight(10, 10, 60, 300), 0.0f) << "a side under 64";
    EXPECT_EQ(blobSurveyWeight(10, 10, 100, 300), 1.0f) << "one block across";
    // 640 pixels make ten blocks each way. The weight is 4 at the centre and drops to 2 at the
    // left edge of the same row.
    EXPECT_EQ(blobSurveyWeight(320, 320, 640, 640), 4.0f);
    EXPECT_EQ(blobSurveyWeight(0, 320, 640, 640), 2.0f);
}

TEST(BlobParam, IncompleteEdgeBlocksAddNothing)
{
    // Two blocks of 64 cover 128 columns, so columns 128 and 129 are the incomplete block. They
    // take the colours of columns 126 and 127, which brings no new colour into the picture.
    Picture a = photoLike(130, 128);
    Picture b = a;
    for (int y = 0; y < 128; ++y)
        for (const int x : {128, 129})
            b.set(x, y, a.get(x - 2, y)); // the same colours, placed in the incomplete block
    RecordPtr ra = analyse(blobOf(a).get()), rb = analyse(blobOf(b).get());
    ASSERT_NE(ra, nullptr);
    ASSERT_NE(rb, nullptr);
    // Only the edge changed; where the survey found the same gains, the strengths agree.
    for (int t = 0; t < 4; ++t)
        if (ra->tintGainRed[t] == rb->tintGainRed[t] && ra->tintGainGreen[t] == rb->tintGainGreen[t]
            && ra->tintGainBlue[t] == rb->tintGainBlue[t]) {
            // The strengths are compared with exact equality, and just for tints whose three gains
            // match, because a strength found under other gains may rightly differ.
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(ra->autoStrength[t][k], rb->autoStrength[t][k]) << t << " " << k;
        }
}

TEST(BlobParam, SingleValuePicturesStayFinite)
{
    // With black and white both at 90 the span between them is 0, so a division by that span would
    // put infinities or NaNs into the tails or the 20 x 10 = 200 map entries.
    Picture flat = filled(20, 10, {90, 90, 90});
    RecordPtr rec = analyse(blobOf(flat).get());
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->blackLevel, 90);
    EXPECT_EQ(rec->whiteLevel, 90);
    EXPECT_TRUE(std::isfinite(rec->contrastLow));
    EXPECT_TRUE(std::isfinite(rec->contrastHigh));
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(std::isfinite(rec->contrastMap[i])) << i;
    Picture16 flat16(20, 10, 30000);
    ZovezarirIvoduImageTransfer image = flat16.transfer();
    BlobPtr blob(AllocImageBlob(&image), FreeImageBlob);
    RecordPtr rec16 = analyse(blob.get());
    ASSERT_NE(rec16, nullptr);
    EXPECT_EQ(rec16->blackLevel, 30000);
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(std::isfinite(rec16->contrastMap[i])) << i;
}

TEST(BlobParam, SixteenBitRecord)
{
    Picture16 picture(70, 40);
    // The multiplier is odd, so the low 16 bits differ for the first 65536 indices: the 70 x 40 x
    // 3 = 8400 samples are all different and the same on every run.
    for (std::size_t i = 0; i < picture.samples.size(); ++i)
        picture.samples[i] = static_cast<unsigned short>((i * 2654435761u) % 65536);
    // One sample at 65535 makes the bound of 65280 on the white level a real test, since the plain
    // maximum would exceed it.
    picture.samples[0] = 65535;
    ZovezarirIvoduImageTransfer image = picture.transfer();
    BlobPtr blob(AllocImageBlob(&image), FreeImageBlob);
    RecordPtr rec = analyse(blob.get());
    ASSERT_NE(rec, nullptr);
    EXPECT_LE(rec->whiteLevel, 65280);
    EXPECT_LT(rec->contrastLow, rec->contrastHigh);
    // The wrapped entry gets the same blob, so its levels must equal those of the direct call
    // exactly.
    RecordPtr wrapped(
        static_cast<PCBLOBPARAM*>(CalcImageBlobParam_wrap(blob.get(), nullptr, nullptr)),
        FreeImageParam);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(wrapped->contrastLow, rec->contrastLow);
    EXPECT_EQ(wrapped->blackLevel, rec->blackLevel);
}
