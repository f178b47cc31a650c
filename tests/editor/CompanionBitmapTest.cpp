// The editor's and enhancement tool's form of the bitmap class: conversions on padded sources,
// the mask combination's bounds, whole-bitmap copies, the key and the JRV body.
#include "PictureLib/QUBMacCMBitmapCompanion.h"

#include "PictureLib/ownformats/OwnFormatKeys.h"
#include "PictureLib/picture/CPicture.h"

#include "TestEnvironment.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using Companion = QUBMacCMBitmapCompanion;

namespace {

// A bitmap whose rows carry `pad` extra bytes filled with 0xEE; sample s of pixel (x, y) is
// y * 40 + x * 4 + s + 1.
std::unique_ptr<QUBMacCMBitmap> padded(long wide, long high, long samples, long pad)
{
    // The row step is in bytes and includes the padding: 3 pixels of 3 samples with a pad of 5
    // make 14.
    const long bytesPerRow = wide * samples + pad;
    // In the small pictures compared here the samples stay well below 0xEE, at most 140 for 5 by 4
    // pixels of 4 samples, so a padding byte read as a sample shows up as a mismatch.
    std::vector<std::uint8_t> bytes(std::size_t(bytesPerRow * high), 0xEE);
    for (long y = 0; y < high; ++y)
        for (long x = 0; x < wide; ++x)
            for (long s = 0; s < samples; ++s)
                bytes[std::size_t(y * bytesPerRow + x * samples + s)] = std::uint8_t(y * 40 + x * 4
                                                                                     + s + 1);
    // One sample makes a grey bitmap, 3 and 4 make RGB, and the alpha flag below is set for 4
    // samples alone.
    const auto space = samples == 1 ? QUBMacCMBitmap::ColorSpace::CalibratedWhite
                                    : QUBMacCMBitmap::ColorSpace::DeviceRGB;
    return QUBMacCMBitmap::initWithBitmapDataPlanes(bytes.data(), wide, high, 8, samples,
                                                    samples == 4, space, bytesPerRow, samples * 8);
}

// Uses the bitmap's own row step and sample count, so padded sources and tightly packed results
// can be compared by pixel position. The position is not checked against the size.
std::uint8_t sample(const QUBMacCMBitmap& b, long x, long y, long s)
{
    return b.bitmapData()[y * b.bytesPerRow() + x * b.samplesPerPixel() + s];
}

TEST(CompanionBitmap, Convert24to32ReadsAPaddedSourceRowByRow)
{
    // The source rows are 3 * 3 + 5 = 14 bytes long and the result's 3 * 4 = 12. Reading the
    // source as one unbroken run would take the padding for the first pixels of row 1.
    const auto source = padded(3, 2, 3, 5);
    struct Case {
        bool flag;
        Companion::Form form;
        std::uint8_t alpha;
    };
    // In the editor's form the flag chooses between alpha 255 and 0. The enhancement form gives
    // 255 even with the flag off.
    for (const Case c :
         {Case{true, Companion::Form::Editor, 255}, Case{false, Companion::Form::Editor, 0},
          Case{false, Companion::Form::Enhancement, 255}}) {
        const auto result = Companion::convert24to32(source.get(), c.flag, c.form);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->samplesPerPixel(), 4);
        EXPECT_EQ(result->bytesPerRow(), 12);
        for (long y = 0; y < 2; ++y)
            for (long x = 0; x < 3; ++x) {
                for (long s = 0; s < 3; ++s)
                    EXPECT_EQ(sample(*result, x, y, s), sample(*source, x, y, s));
                EXPECT_EQ(sample(*result, x, y, 3), c.alpha);
            }
    }
    // A source that already has 4 samples is refused with a null result, and so is a null source.
    EXPECT_FALSE(Companion::convert24to32(padded(2, 2, 4, 0).get(), true));
    EXPECT_FALSE(Companion::convert24to32(nullptr, true));
}

TEST(CompanionBitmap, Convert32to24DropsTheAlphaOfAPaddedSource)
{
    // The source rows take 3 * 4 + 7 = 19 bytes, while the result is packed to 3 * 3 = 9, so the
    // padding is dropped along with the alpha.
    const auto source = padded(3, 2, 4, 7);
    const auto result = Companion::convert32to24(source.get());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->samplesPerPixel(), 3);
    EXPECT_EQ(result->bytesPerRow(), 9);
    for (long y = 0; y < 2; ++y)
        for (long x = 0; x < 3; ++x)
            for (long s = 0; s < 3; ++s)
                EXPECT_EQ(sample(*result, x, y, s), sample(*source, x, y, s));
    EXPECT_FALSE(Companion::convert32to24(padded(2, 2, 3, 0).get()));
}

TEST(CompanionBitmap, SetMaskImageCombinesAndRefusesWhatIsTooSmall)
{
    // Picture and mask have different row steps, 3 * 3 + 2 = 11 and 3 + 1 = 4, so each has to be
    // walked with its own.
    const auto picture = padded(3, 2, 3, 2);
    const auto mask = padded(3, 2, 1, 1);
    // An empty output pointer asks the call to create the bitmap. One that is already set has to
    // be large enough and have 4 samples.
    std::unique_ptr<QUBMacCMBitmap> out;
    ASSERT_TRUE(Companion::setMaskImage(picture.get(), mask.get(), 7, out));
    ASSERT_TRUE(out);
    for (long y = 0; y < 2; ++y)
        for (long x = 0; x < 3; ++x) {
            for (long s = 0; s < 3; ++s)
                EXPECT_EQ(sample(*out, x, y, s), sample(*picture, x, y, s));
            // The mask's grey value becomes the alpha unchanged, even though 7 was passed as the
            // blur.
            EXPECT_EQ(sample(*out, x, y, 3), sample(*mask, x, y, 0));
        }
    // A given output is written into, whatever the blur.
    auto given = padded(3, 2, 4, 0);
    // Remembers the address, to show that the call fills the bitmap it was given and does not swap
    // in a new one.
    QUBMacCMBitmap* before = given.get();
    ASSERT_TRUE(Companion::setMaskImage(picture.get(), mask.get(), 0, given));
    EXPECT_EQ(given.get(), before);
    EXPECT_EQ(
        std::vector<std::uint8_t>(out->bitmapData(), out->bitmapData() + out->byteCount()),
        std::vector<std::uint8_t>(given->bitmapData(), given->bitmapData() + given->byteCount()));

    struct Refusal {
        const char* name;
        std::unique_ptr<QUBMacCMBitmap> picture, mask, out;
    };
    // Each entry breaks one condition and leaves the rest valid: the mask must cover the 3 by 2
    // picture, a given output must be as large and have room for the alpha, and the picture must
    // be in colour.
    Refusal refusals[] = {
        {"narrow mask", padded(3, 2, 3, 0), padded(2, 2, 1, 0), nullptr},
        {"short mask", padded(3, 2, 3, 0), padded(3, 1, 1, 0), nullptr},
        {"small output", padded(3, 2, 3, 0), padded(3, 2, 1, 0), padded(3, 1, 4, 0)},
        {"output of 3 samples", padded(3, 2, 3, 0), padded(3, 2, 1, 0), padded(3, 2, 3, 0)},
        {"grey picture", padded(3, 2, 1, 0), padded(3, 2, 1, 0), nullptr},
    };
    // The entries are taken by reference because the call receives the output pointer itself and
    // could change it.
    for (Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        const bool hadOut = bool(r.out);
        std::vector<std::uint8_t> outBefore;
        // The bytes are saved beforehand because a refusal must come before anything is written: a
        // given output keeps its contents, and an empty one stays empty.
        if (hadOut)
            outBefore.assign(r.out->bitmapData(), r.out->bitmapData() + r.out->byteCount());
        EXPECT_FALSE(Companion::setMaskImage(r.picture.get(), r.mask.get(), 0, r.out));
        EXPECT_EQ(bool(r.out), hadOut);
        if (hadOut) {
            EXPECT_EQ(std::vector<std::uint8_t>(r.out->bitmapData(),
                                                r.out->bitmapData() + r.out->byteCount()),
                      outBefore);
        }
    }
}

TEST(CompanionBitmap, CloneOfTheWholeSizeIsExactWhateverTheOrigin)
{
    for (long samples : {1L, 3L, 4L}) {
        SCOPED_TRACE(samples);
        const auto source = padded(5, 4, samples, 3);
        // The origin (10, 10) lies outside the 5 by 4 source, yet the size matches the whole
        // bitmap, and that is enough to get a full copy.
        const auto clone = Companion::cloneImage(source.get(), platform::Rect(10, 10, 5, 4));
        ASSERT_TRUE(clone);
        EXPECT_EQ(clone->samplesPerPixel(), samples);
        EXPECT_EQ(clone->bytesPerRow(), source->bytesPerRow());
        // The comparison covers the whole buffer, padding included, so the copy has to keep the
        // row step, for instance 5 * 4 + 3 = 23 bytes with 4 samples.
        EXPECT_EQ(std::vector<std::uint8_t>(clone->bitmapData(),
                                            clone->bitmapData() + clone->byteCount()),
                  std::vector<std::uint8_t>(source->bitmapData(),
                                            source->bitmapData() + source->byteCount()));
    }
    // A smaller size takes the other path and gives a bitmap of the requested width.
    const auto part = Companion::cloneImage(padded(5, 4, 4, 0).get(), platform::Rect(0, 0, 2, 2));
    ASSERT_TRUE(part);
    EXPECT_EQ(part->pixelsWide(), 2);
}

TEST(CompanionBitmap, ThePasswordTakesAtMostEightBytes)
{
    // The defaults are restored first so that the password compared below does not depend on what
    // ran earlier.
    OwnFormatKeys::restoreDefaults();
    const std::string first = OwnFormatKeys::firstFormatPassword();
    Companion::setEncrptPassword("");
    EXPECT_EQ(Companion::encrptPassword(), first);
    Companion::setEncrptPassword(nullptr);
    EXPECT_EQ(Companion::encrptPassword(), first);
    // Longer passwords are cut without an error: of the 26 letters the first 8 remain.
    Companion::setEncrptPassword("abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(Companion::encrptPassword(), "abcdefgh");
    // A shorter password replaces the old one completely, with nothing left over from the previous
    // 8 bytes.
    Companion::setEncrptPassword("xy");
    EXPECT_EQ(Companion::encrptPassword(), "xy");
}

TEST(CompanionBitmap, JrvGetsTheJpegBodyUnlessThePictureIsTransparent)
{
    const auto rgb = padded(2, 2, 3, 0);
    // The helper's pattern gives alphas from 4 to 48, so this bitmap counts as transparent until
    // the loop below sets each alpha to 255.
    auto opaque = padded(2, 2, 4, 0);
    for (long y = 0; y < 2; ++y)
        for (long x = 0; x < 2; ++x)
            opaque->bitmapData()[y * opaque->bytesPerRow() + x * 4 + 3] = 255;
    const auto transparent = padded(2, 2, 4, 0);
    // For JRV the picture decides and not the requested option: 0 is raised to 1 for opaque
    // pictures, and 1 is lowered to 0 for the transparent one. For PNG the request passes through,
    // so 3 stays 3.
    EXPECT_EQ(Companion::encodeOptionFor(*rgb, QUBMacCMBitmap::kFormatJRV, 0), 1);
    EXPECT_EQ(Companion::encodeOptionFor(*opaque, QUBMacCMBitmap::kFormatJRV, 0), 1);
    EXPECT_EQ(Companion::encodeOptionFor(*transparent, QUBMacCMBitmap::kFormatJRV, 1), 0);
    EXPECT_EQ(Companion::encodeOptionFor(*rgb, QUBMacCMBitmap::kFormatPNG, 3), 3);
}

TEST(CompanionBitmap, JrvIsWrittenWithoutTheBitmapsContainer)
{
    // A bitmap that carries a designer page's container (one section under id 999).
    jorv::test::TempDir dir;
    auto page = padded(40, 30, 3, 0);
    // The container is nested: the leaf value sits in the structure with id 999, which in turn
    // sits in the outer structure attached to the page.
    CCustomFileStructure inner(999);
    CSection leaf;
    std::uint8_t value[5] = {7, 0, 0, 0, 0};
    leaf.SetData(1, value, 5);
    inner.Add(&leaf);
    CCustomFileStructure facts;
    facts.Add(&inner);
    page->setCustomFileStructure(&facts);
    const QUBMacCMBitmap::OwnFormatSave own{1, OwnFormatKeys::firstFormatPassword()};
    const QString ours = dir.filePath(QStringLiteral("editor.jrv"));
    const QString designers = dir.filePath(QStringLiteral("designer.jrv"));
    // Both files get the same pixels, quality, option and key, so any difference in length comes
    // from the container.
    ASSERT_TRUE(Companion::saveImageToFile(*page, ours, 0, 100, own));
    ASSERT_TRUE(page->saveImageToFile(designers, QUBMacCMBitmap::kFormatJRV, 100, own));

    const std::string key = OwnFormatKeys::firstFormatPassword();
    // The files have to be opened with the password they were saved with. Checking the pixels
    // first makes sure that the missing section below is not just the result of a failed read.
    CPicture mine(QFile::encodeName(ours).data(), key.c_str(), 1u, false, false);
    ASSERT_NE(mine.GetBits(), nullptr) << mine.info.szLastError;
    EXPECT_EQ(mine.m_stCFS.Extract(999), nullptr);
    // The empty container is its bare 16-byte descriptor, so the file is that much shorter
    // than the designer's, whose container holds the section.
    CPicture theirs(QFile::encodeName(designers).data(), key.c_str(), 1u, false, false);
    ASSERT_NE(theirs.m_stCFS.Extract(999), nullptr);
    // The container's total size includes its own descriptor, which the editor's file also has, so
    // 16 bytes are taken off to get the difference.
    EXPECT_EQ(QFileInfo(designers).size() - QFileInfo(ours).size(),
              qint64(facts.GetTotalSizeInBytes()) - 16);
    // The bitmap keeps its container for the designer's own saves.
    ASSERT_NE(page->customFileStructure(), nullptr);
}

TEST(CompanionBitmap, FromFileReadsWhatThisFormWrites)
{
    jorv::test::TempDir dir;
    const auto source = padded(4, 3, 4, 0);
    // Marks the colours as straight, since the alphas here are far below 255. If the first pixel,
    // 1, 2, 3 at alpha 4, were taken for premultiplied, straightening would turn it into about 64,
    // 128, 191 and the comparison would fail.
    source->setBitmapFormat(QUBMacCMBitmap::BitmapFormat::AlphaNonpremultiplied);
    const QString path = dir.filePath(QStringLiteral("a.jrv"));
    const QUBMacCMBitmap::OwnFormatSave own{1, OwnFormatKeys::firstFormatPassword()};
    ASSERT_TRUE(Companion::saveImageToFile(*source, path, 0, 100, own));
    const auto back = Companion::fromFile(path, true);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->samplesPerPixel(), 4);
    // An exact match needs a body stored without loss. For a transparent picture like this one
    // encodeOptionFor answers 0, not the JPEG body, even when 1 is requested.
    for (long y = 0; y < 3; ++y)
        for (long x = 0; x < 4; ++x)
            for (long s = 0; s < 4; ++s)
                EXPECT_EQ(sample(*back, x, y, s), sample(*source, x, y, s));
}

} // namespace
