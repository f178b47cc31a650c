// The image library's helper threads follow the processors the process may use, not the
// machine's.
#include "PictureLib/ownformats/CDes.h"
#include "PictureLib/ownformats/COwnFormatBody.h"
#include "PictureLib/support/PixelBufferPrefault.h"

#include "AllowedCores.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(PoolSize, DecoderCipherAndBodyHelpersFollowTheAllowedCores)
{
    const int available = jorv::test::AllowedCores::available();
    for (const int cores : {1, 2, available}) {
        const jorv::test::AllowedCores allowed(cores);
        const unsigned n = unsigned(allowed.count());
        SCOPED_TRACE(n);
        // Page mapping beside the decoder: none on a single processor.
        EXPECT_EQ(picturelib::PixelBufferPrefault::helpersForThisMachine(), std::min(3u, n - 1));
        // The body cipher beside the encoder: none on one processor, one on two.
        EXPECT_EQ(COwnFormatBody::helpersForThisMachine(), n < 2 ? 0u : std::clamp(n - 2, 1u, 4u));
        // A large buffer's cipher bands; a small one stays on the calling thread.
        EXPECT_EQ(CDes::threadsFor(std::size_t(1) << 20), std::min<std::size_t>(n, 4));
        EXPECT_EQ(CDes::threadsFor(1000), 1u);
    }
}
