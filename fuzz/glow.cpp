// Fuzz target: the glow block of the page side file. The first byte chooses which glows the
// record has (so which parts it expects); the rest is the block. A block that reads is written
// back, as saving the page again would.
#include "PictureLib/QUBMacCMBitmap.h"
#include "effects/records/CGlowData.h"
#include "effects/records/EffectPropertyIds.h"

#include <cstdint>
#include <cstdio>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > 64u * 1024u * 1024u)
        return -1;
    CGlowData record;
    record.setProperty(EffectProperty::InnerGlowSize, (data[0] & 1) ? 5 : 0);
    record.setProperty(EffectProperty::OuterGlowSize, (data[0] & 2) ? 7 : 0);

    // fmemopen refuses an empty block: an empty block is then a one-byte block read past.
    std::uint8_t none = 0;
    void* block = size > 1 ? const_cast<std::uint8_t*>(data + 1) : &none;
    std::FILE* in = ::fmemopen(block, size > 1 ? size - 1 : 1, "rb");
    if (!in)
        return 0;
    if (size == 1)
        std::fgetc(in);
    const bool ok = record.readWriteImageData(in, false);
    std::fclose(in);
    if (!ok)
        return 0;

    if (auto outer = record.getOuterGlowOutputBitmap()) {
        volatile std::uint8_t sink = 0;
        if (outer->byteCount() > 0)
            sink = outer->bitmapData()[outer->byteCount() - 1];
        (void)sink;
    }
    char* written = nullptr;
    std::size_t writtenSize = 0;
    if (std::FILE* out = open_memstream(&written, &writtenSize)) {
        record.readWriteImageData(out, true);
        std::fclose(out);
    }
    std::free(written);
    return 0;
}
