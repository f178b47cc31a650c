// Fuzz target: the correction engine's entry. The first bytes choose the picture's size and
// layout and the entry's arguments (fuzz/make-seeds writes seeds in this layout), the rest are its
// samples; local contrast, sharpening and skin tone are switched by bits of one byte, with the
// sharpening amount and skin-tone level from the next two. Beyond "no crash": a call inside the engine's contract answers 0, one outside it -1
// with the picture untouched, and neither touches alpha bytes or row padding. The high bits of the
// same byte send the picture on through the blob-parameter analysis and the channel correction
// family (8-bit, 16-bit, a rectangle, the one-call member) with the same arguments.
#include "editor/engine/BlobParam.h"
#include "editor/engine/ChannelCorrection.h"
#include "editor/engine/Comprehensive.h"
#include "editor/engine/ImageBlob.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// A cursor over the fuzz input. Past the end byte() gives 0 and the cursor stays put, so a short
// input still yields a full set of arguments.
struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;

    std::uint8_t byte() { return at < size ? data[at++] : 0; }
    // Reads the byte as two's complement, so 200 becomes -56. This is how negative arguments
    // outside the engine's contract come about.
    int signedByte() { return static_cast<std::int8_t>(byte()); }
    int word()
    {
        // The low byte is read in a statement of its own because the operands of | have no fixed
        // order of evaluation. Bytes 0x34, 0x12 give 4660, and 0xFF, 0xFF give -1.
        const int low = byte();
        return static_cast<std::int16_t>(low | (byte() << 8));
    }
};

void check(bool holds)
{
    if (!holds)
        std::abort();
}

// The arguments both family runs share. switches and passes stay packed here; family takes their
// bits apart at the calls.
struct FamilyCall {
    int switches, tintType;
    float tintStrength;
    int knee, percentile, limit, contrastMode, passes, biasCurve;
    float sharpenAmount, skinLevel;
};

// The picture through the analysis and the family's dispatchers: in 8 bits as it is, in 16 bits
// with every sample widened (and the top bits of the padding choosing limit values).
void family(const std::vector<std::uint8_t>& bytes, int width, int height, int rowBytes,
            int pixelBytes, const FamilyCall& a, bool wide)
{
    // The engine gets pointers it can write through, so it works on a copy and the caller's bytes
    // stay as they were for the next run.
    std::vector<std::uint8_t> narrow = bytes;
    std::vector<unsigned short> samples;
    ZovezarirIvoduImageTransfer image{0,
                                      width,
                                      height,
                                      rowBytes,
                                      pixelBytes,
                                      narrow.data(),
                                      narrow.data() + 1,
                                      narrow.data() + 2};
    if (wide) {
        // The widened picture is packed: three samples a pixel, with no fourth byte and no row
        // padding, hence rows of width * 6 bytes below.
        samples.resize(std::size_t(width) * std::size_t(height) * 3);
        const unsigned short limits[] = {0, 255, 65280, 65535};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 3; ++c) {
                    const int v = bytes[std::size_t(y) * std::size_t(rowBytes)
                                        + std::size_t(x * pixelBytes + c)];
                    // Samples up to 251 are spread over 16 bits by 257, so 128 becomes 32896 and
                    // 251 becomes 64507. The top four pick a limit instead: 252 gives 0, 253 gives
                    // 255, 254 gives 65280 and 255 gives 65535.
                    samples[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3
                            + std::size_t(c)]
                        = static_cast<unsigned short>(v >= 252 ? limits[v - 252] : v * 257);
                }
        auto* p = reinterpret_cast<unsigned char*>(samples.data());
        // Samples are two bytes wide now, so the channel pointers lie two bytes apart. They point
        // into samples, which must not be resized from here on.
        image = {1, width, height, width * 6, 6, p, p + 2, p + 4};
    }
    // Both results are held with the engine's own free functions. record is declared after blob,
    // so it is released first.
    std::unique_ptr<ZOVEZARIRIVODUIMAGEBLOB, void (*)(void*)> blob(AllocImageBlob(&image),
                                                                   FreeImageBlob);
    check(blob != nullptr);
    std::unique_ptr<PCBLOBPARAM, void (*)(void*)> record(
        static_cast<PCBLOBPARAM*>(CalcImageBlobParam(blob.get(), nullptr, nullptr)),
        FreeImageParam);
    check(record != nullptr);
    // The family's contract differs from that of the main entry: it tests the percentile, 0 to 50,
    // where the entry tests the aggressiveness.
    const bool refused = a.tintType < 0 || a.tintType > 3 || a.percentile < 0 || a.percentile > 50;
    int strength = 0;
    const int whole = ApplyImageBlobParam(
        &image, blob.get(), record.get(), 0, 0, 1.0f, 1.0f, a.switches & 1, a.tintType,
        a.tintStrength, (a.switches >> 1) & 1, a.percentile, (a.switches >> 2) & 1, 1, a.limit,
        &strength, a.passes & 1, 0.5f, CONTRASTMODE(a.contrastMode), a.knee, BIASCURVE(a.biasCurve),
        0.5f, (a.passes >> 1) & 1, a.sharpenAmount, (a.passes >> 2) & 1, SKINTONEVERSION_0,
        a.skinLevel, (a.switches >> 3) & 1, DCFMODE((a.switches >> 5) & 1), (a.switches >> 4) & 1,
        nullptr, nullptr);
    check(whole == (refused ? -1 : 0));
    // The widened input can hold 65535, so with bit 3 or 4 of switches set this checks that the
    // call brought every sample down to 65280, which is 255 * 256.
    if (wide && !refused && ((a.switches >> 3) & 1 || (a.switches >> 4) & 1))
        for (const unsigned short s : samples)
            check(s <= 65280);
    if (a.passes & 64) {
        // The lower right quarter, into a picture of its own.
        const int left = width / 2, top = height / 2;
        // Taking the rest rather than another half makes the rectangle end exactly at the
        // picture's edge: a width of 5 gives left 2 and w 3. As width and height are at least 2, w
        // and h are at least 1.
        const int w = width - left, h = height - top;
        // Sized for 16-bit samples in both cases; the 8-bit picture fills only the first half.
        std::vector<unsigned short> part(std::size_t(w) * std::size_t(h) * 3);
        auto* p = reinterpret_cast<unsigned char*>(part.data());
        ZovezarirIvoduImageTransfer out = wide
            ? ZovezarirIvoduImageTransfer{1, w, h, w * 6, 6, p, p + 2, p + 4}
            : ZovezarirIvoduImageTransfer{0, w, h, w * 3, 3, p, p + 1, p + 2};
        const int local = ApplyImageBlobParamLocal(
            &out, blob.get(), record.get(), 0, 0, 1.0f, left, top, w, h, a.switches & 1, a.tintType,
            a.tintStrength, (a.switches >> 1) & 1, a.percentile, (a.switches >> 2) & 1, 1, a.limit,
            &strength, a.passes & 1, 0.5f, CONTRASTMODE(a.contrastMode), a.knee,
            BIASCURVE(a.biasCurve), 0.5f, (a.passes >> 1) & 1, a.sharpenAmount, (a.passes >> 2) & 1,
            SKINTONEVERSION_0, a.skinLevel, (a.switches >> 3) & 1, DCFMODE((a.switches >> 5) & 1),
            (a.switches >> 4) & 1, nullptr, nullptr);
        // A rectangle of a single pixel must be refused too. It arises from a 2 by 2 picture,
        // where w and h are both 1.
        check(local == (refused || std::int64_t(w) * h < 2 ? -1 : 0));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1u << 20)
        return -1;
    Input in{data, size};
    // Gives 2 to 64 for width and height: byte 62 gives 64, and byte 63 starts again at 2.
    const int width = 2 + in.byte() % 63;
    const int height = 2 + in.byte() % 63;
    const int layout = in.byte();
    // Bit 0 of layout chooses 3 or 4 bytes a pixel, bits 1 to 3 add 0 to 7 bytes of row padding.
    // Layout 0x0B with width 10 gives 4 bytes a pixel and rows of 45 bytes.
    const int pixelBytes = 3 + (layout & 1);
    const int rowBytes = width * pixelBytes + ((layout >> 1) & 7);
    // The order and width of these reads are the seed layout: 20 bytes in all, after which the
    // samples begin. Moving or adding a read shifts the meaning of what follows in existing seeds.
    const int switches = in.byte();
    const int tintType = in.signedByte();
    const int aggressiveness = in.signedByte();
    const int percentile = in.signedByte();
    const int knee = in.word();
    int strength = in.word();
    const int limit = in.word();
    const int contrastMode = in.signedByte();
    const int contrastLevel = in.word();
    const float tintStrength = float(in.byte()) / 255.0f;
    // Bits 0 to 3 go in the order named here. Bit 4 runs the family in 8 bits, bit 5 in 16 bits,
    // bit 6 adds the rectangle to those runs and so does nothing without one of them, and bit 7
    // makes the one-call member run.
    const int passes = in.byte(); // local contrast, sharpening, skin tone, bias curve, family
    const float sharpenAmount = float(in.signedByte()) / 16.0f;
    const float skinLevel = float(in.byte()) / 64.0f;

    std::vector<std::uint8_t> picture(std::size_t(rowBytes) * std::size_t(height));
    const std::size_t samplesAt = in.at;
    // Too few samples are repeated from samplesAt on. With none left a fixed pattern is used,
    // which also keeps the remainder from dividing by zero.
    for (std::size_t i = 0; i < picture.size(); ++i)
        picture[i] = samplesAt < size ? data[samplesAt + i % (size - samplesAt)]
                                      : static_cast<std::uint8_t>(i * 7);
    const std::vector<std::uint8_t> before = picture;

    std::uint8_t* p = picture.data();
    ZovezarirIvoduImageTransfer image{0, width, height, rowBytes, pixelBytes, p, p + 1, p + 2};
    const int strengthBefore = strength;
    // 0 with bit 3 clear, otherwise 1 to 16. The mask works for negative levels too: -1 & 15 is
    // 15, which gives 16.
    const int biasCurve = (passes >> 3) & 1 ? 1 + (contrastLevel & 15) : 0; // up to 16
    const int status = ZovezarirIvoduComprehensive(
        &image, switches & 1, tintType, tintStrength, knee, (switches >> 1) & 1, percentile,
        &strength, passes & 1, CONTRASTMODE(contrastMode), contrastLevel, BIASCURVE(biasCurve),
        0.5f, (passes >> 1) & 1, sharpenAmount, (switches >> 2) & 1, aggressiveness, limit,
        (passes >> 2) & 1, skinLevel, (switches >> 3) & 1, (switches >> 4) & 1,
        DCFMODE((switches >> 5) & 1));

    // Only these two arguments may lead to a refusal. Percentile, contrast mode and the others go
    // in unchecked, so the entry has to answer 0 for whatever values they hold.
    const bool refused = tintType < 0 || tintType > 3 || aggressiveness < 0 || aggressiveness > 2;
    check(status == (refused ? -1 : 0));
    // Returning here also means that the family and the one-call member run only with a tint type
    // of 0 to 3.
    if (refused) {
        check(picture == before && strength == strengthBefore);
        return 0;
    }
    for (int y = 0; y < height; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(rowBytes);
        for (int x = 0; x < width; ++x)
            for (int b = 3; b < pixelBytes; ++b)
                check(picture[row + std::size_t(x * pixelBytes + b)]
                      == before[row + std::size_t(x * pixelBytes + b)]);
        for (int b = width * pixelBytes; b < rowBytes; ++b)
            check(picture[row + std::size_t(b)] == before[row + std::size_t(b)]);
    }
    // With bit 2 of switches set the entry may write strength back, but not above limit; otherwise
    // it must leave it alone.
    check((switches >> 2) & 1 ? strength <= limit : strength == strengthBefore);

    const FamilyCall call{switches,     tintType, tintStrength, knee,          percentile, limit,
                          contrastMode, passes,   biasCurve,    sharpenAmount, skinLevel};
    // The family starts from the samples as they were before the correction, not from the
    // corrected picture.
    if (passes & 16)
        family(before, width, height, rowBytes, pixelBytes, call, false);
    if (passes & 32)
        family(before, width, height, rowBytes, pixelBytes, call, true);
    if (passes & 128) {
        std::vector<std::uint8_t> copy = before;
        std::uint8_t* c = copy.data();
        ZovezarirIvoduImageTransfer dotNet{0, width, height, rowBytes, pixelBytes, c, c + 1, c + 2};
        // A fresh strength, since the entry above may have changed the other one through its
        // pointer.
        int s = strengthBefore;
        check(VFComprehensive3DotNet(
                  &dotNet, tintType, switches & 1, 10, tintStrength, (switches >> 1) & 1,
                  percentile, 1, passes & 1, CONTRASTMODE(contrastMode), 20, 16, 1, &s,
                  (switches >> 2) & 1, aggressiveness, limit, 1.0f, knee, 1, BIASCURVE(biasCurve),
                  0.5f, 0.5f, (passes >> 1) & 1, sharpenAmount, 255.0f, (passes >> 2) & 1,
                  skinLevel, (switches >> 3) & 1, DCFMODE((switches >> 5) & 1), (switches >> 4) & 1)
              == (refused ? -1 : 0));
    }
    return 0;
}
