// The engine shares each call over threads of its own: the result of a 24-megapixel photo is the
// same at every thread count and in every build (the checksum below is the one the g++ build and
// the clang sanitizer build both give).
#include "EngineFixtures.h"

#include "editor/engine/EngineThreads.h"
#include "editor/engine/ImageAnalysis.h"
#include "editor/engine/ImageBlob.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using enginetest::Picture;
using enginetest::Preset;

// Restores the engine's default thread count when a test ends.
struct EngineThreadsReset {
    ~EngineThreadsReset() { correctionengine::setEngineThreads(0); }
};

TEST(CorrectionDeterminism, TwentyFourMegapixelsAtEveryThreadCount)
{
    const EngineThreadsReset reset;
    const Picture photo = enginetest::photoLike(6000, 4000);
    Picture work = photo;
    for (const int threads : {1, 2, 3, 8}) {
        SCOPED_TRACE(threads);
        correctionengine::setEngineThreads(threads);
        std::memcpy(work.bytes.data(), photo.bytes.data(), photo.bytes.size());
        Preset preset;
        preset.tintRemoval = 1;
        preset.tintType = 1;
        preset.tintStrength = 0.6f;
        preset.blackPoint = 1;
        preset.percentile = 5;
        preset.autoStrength = 1;
        preset.aggressiveness = 1;
        preset.strengthLimit = 100;
        preset.contrastLevel = 40;
        ASSERT_EQ(enginetest::correct(work, preset), 0);
        EXPECT_EQ(preset.strength, 48);
        EXPECT_EQ(enginetest::fnv1a64(work.bytes.data(), work.bytes.size()), 0xDE56ED790B950505ull);
    }
}

// The optional passes share their work too: the smoothings of the contrast map in groups of rows
// and in blocks of columns, its histogram in integers per band, the sharpening sweeps likewise.
// One case per thread count, each against the same checksum, so that the test's shards share
// them.
class OptionalPassesAtThreads : public testing::TestWithParam<int> {};

TEST_P(OptionalPassesAtThreads, TwentyFourMegapixelsGiveOneChecksum)
{
    const EngineThreadsReset reset;
    correctionengine::setEngineThreads(GetParam());
    Picture work = enginetest::photoLike(6000, 4000);
    Preset preset;
    preset.tintRemoval = 1;
    preset.tintType = 1;
    preset.tintStrength = 0.6f;
    preset.blackPoint = 1;
    preset.percentile = 5;
    preset.autoStrength = 1;
    preset.aggressiveness = 1;
    preset.strengthLimit = 100;
    preset.contrastLevel = 40;
    preset.localContrast = 1;
    preset.sharpen = 1;
    preset.sharpenAmount = 0.6f;
    preset.skinTone = 1;
    preset.skinToneStrength = 0.8f;
    ASSERT_EQ(enginetest::correct(work, preset), 0);
    EXPECT_EQ(preset.strength, 48);
    EXPECT_EQ(enginetest::fnv1a64(work.bytes.data(), work.bytes.size()), 0x0D30E24748FC6A30ull)
        << std::hex << enginetest::fnv1a64(work.bytes.data(), work.bytes.size());
}

INSTANTIATE_TEST_SUITE_P(CorrectionDeterminism, OptionalPassesAtThreads,
                         testing::Values(1, 2, 3, 8));

// The full surveys count every pixel in bands; the record is the same for every thread count.
TEST(CorrectionDeterminism, AllTypesAnalysisAtEveryThreadCount)
{
    const EngineThreadsReset reset;
    Picture photo = enginetest::photoLike(1500, 1000);
    ZovezarirIvoduImageTransfer image = photo.transfer();
    std::unique_ptr<ZOVEZARIRIVODUIMAGEBLOB, void (*)(void*)> blob(AllocImageBlob(&image),
                                                                   FreeImageBlob);
    PCIMAGEPARAM first{};
    for (const int threads : {1, 2, 3, 8}) {
        correctionengine::setEngineThreads(threads);
        PCIMAGEPARAM param{};
        ASSERT_EQ(CalcImageBlobParamOrig(blob.get(), &param), 1);
        if (threads == 1)
            first = param;
        else
            EXPECT_EQ(std::memcmp(&param, &first, sizeof param), 0) << threads;
    }
    EXPECT_EQ(first.tintFound[0] + first.tintFound[1] + first.tintFound[2] + first.tintFound[3] > 0,
              true)
        << "a cast found: the banded grid counts are in the result";
}

} // namespace
