// The editor's threads follow the processors the process may use: the shown picture's bands and
// the correction engine's threads, which the preset call hands the platform's count.
#include "editor/ShownPicture.h"
#include "editor/engine/EngineThreads.h"
#include "editor/presets/QUBMac_PCConfigObj.h"
#include "editor/presets/QUBMac_ZovezarirIvoduCall.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include "AllowedCores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(EditorPoolSize, BandsAndEngineThreadsFollowTheAllowedCores)
{
    std::vector<std::uint8_t> bytes(16 * 16 * 4, 128);
    const auto bitmap = QUBMacCMBitmap::initWithBitmapDataPlanes(
        bytes.data(), 16, 16, 8, 4, true, QUBMacCMBitmap::ColorSpace::DeviceRGB, 16 * 4, 32);
    ASSERT_TRUE(bitmap);
    const editor::QUBMac_ZovezarirIvoduCall engine;
    ASSERT_TRUE(engine.ZovezarirIvoduFuctionCall(editor::QUBMac_PCConfigObj(), bitmap.get()));
    for (const int cores : {1, 2, jorv::test::AllowedCores::available()}) {
        const jorv::test::AllowedCores allowed(cores);
        SCOPED_TRACE(allowed.count());
        EXPECT_EQ(editor::ShownPicture::bandsForThisMachine(), std::min(allowed.count(), 4));
        EXPECT_EQ(correctionengine::engineThreads(), allowed.count());
    }
}
