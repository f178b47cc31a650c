// The glow record of a page object: inner and outer glow settings, the choice of what to render,
// the outer glow's canvas and rectangle, and the glow blocks of the page side file.
#pragma once

#include "effects/records/CEffectRecord.h"
#include "effects/records/CGlowDataTypes.h"
#include "effects/records/CInnerGlow.h"
#include "effects/records/COuterGlow.h"
#include "effects/records/EffectPropertyIds.h"

#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>

class IPaintObjectHost;
class QUBMacCMBitmap;

// Effect key 9926. Holds two independent glows (inner: a band fading inward from the outline,
// drawn over the object; outer: a halo fading outward, drawn behind it), each with opacity,
// spread, size (0: off) and colour, and owns one renderer for each. The owner sets
// m_bGlowValueChanged after every glow setting, calls applyGlow while it is set and otherwise
// reuses the glow bitmaps; the owner never asks checkForNullity and never drops the record.
//
// Archive (sequential): the inner colour, three int32 for the inner glow, the outer colour,
// three int32 for the outer glow. The integers are: opacity | spread << 8; the size;
// spread | (size & 0xFF) << 24. The kind, the type and the bitmaps are not archived.
class CGlowData final : public CEffectRecord {
public:
    static constexpr const char* kClassName = "CGlowData";

    // Inner colour from the setting "PreviousColorInnerGlow" (else opaque blue), outer colour
    // from "PreviousColorOuterGlow" (else opaque red); opacity and spread 100, size 0 for both;
    // the previous parameters equal the current ones; m_bGlowValueChanged set.
    CGlowData();
    ~CGlowData() override;

    int effectKey() const override { return EffectKey::Glow; }
    QString className() const override { return QString::fromLatin1(kClassName); }

    using CEffectRecord::setProperty;
    // 9761..9763, 9765..9767 and 9769 (8-bit settings keep the low byte). Any call resets the
    // glow type and sets m_bGlowValueChanged.
    void setProperty(unsigned nPropertyID, int value) override;
    // 9764 inner, 9768 outer colour. Any call sets m_bGlowValueChanged.
    void setProperty(unsigned nPropertyID, const platform::Color& color) override;
    // 9761..9763 and 9765..9767 (not the kind 9769).
    int getIntPropertyValue(unsigned nPropertyID) const override;
    std::optional<platform::Color> getColorPropertyValue(unsigned nPropertyID) const override;
    // True only for a glow type of 1 or 2 whose glow is at its defaults; nothing sets the type,
    // so this answers false.
    bool checkForNullity() const override;
    // A fresh record with the current opacity, spread, size and colour of both glows and the
    // glow type; previous parameters, kind and bitmaps are those of a new record.
    std::unique_ptr<CEffectRecord> clone() const override;
    void encodeWithCoder(platform::ArchiveWriter& coder) const override;
    // A new record from the archive body; previous parameters equal the decoded ones. Null when
    // the body does not hold the expected values.
    static std::unique_ptr<CGlowData> initWithCoder(platform::ArchiveReader& coder);

    // ---- Rendering ----
    // Renders the glows whose settings changed since their last rendering, or both when neither
    // changed (each only when its size is above 0), and clears m_bGlowValueChanged. The export
    // flag does not change the result. A null bitmap renders nothing.
    void applyGlow(const QUBMacCMBitmap* bitmap, const IPaintObjectHost& paintObj, int hB4Rot,
                   int wB4Rot, std::uint8_t fExport);
    // Renders the inner glow along a copy of the owner's outline; nothing without an outline.
    void applyInnerGlow(const QUBMacCMBitmap& bitmap, const IPaintObjectHost& paintObj, int hB4Rot,
                        int wB4Rot, std::uint8_t bExport);
    // Renders the outer glow on the picture enlarged by outerGlowMargin() on every side; nothing
    // without an outline.
    void applyOuterGlow(const QUBMacCMBitmap& bitmap, const IPaintObjectHost& paintObj, int hB4Rot,
                        int wB4Rot, std::uint8_t bExport);
    // Draws orgIPBitmap at its own size at (incW, incH) of target (y up), source-over.
    static void constructExpandedInputBitmapForOuterGlow(QUBMacCMBitmap& target,
                                                         const QUBMacCMBitmap& orgIPBitmap,
                                                         int incW, int incH);
    // The margin of the outer glow canvas: half the smaller side before rotation, rounded up.
    static int outerGlowMargin(int hB4Rot, int wB4Rot);

    // The inner glow bitmap, owned by its renderer; null before the first rendering.
    const QUBMacCMBitmap* getInnerGlowOutputBitmap() const;
    // A copy of the outer glow bitmap (the caller owns it), null when there is none. Its size is
    // remembered for getOuterGlowRect.
    std::unique_ptr<QUBMacCMBitmap> getOuterGlowOutputBitmap();
    // The rectangle scaled about its centre by the ratio of the outer glow bitmap last handed
    // out to the owner's bitmap. Unchanged when there is no such bitmap or the owner's bitmap
    // has no pixels.
    platform::Rect getOuterGlowRect(const platform::Rect& rect, const QUBMacCMBitmap* bitmap) const;
    // Rebuilds nothing: answers false, upon which the owner renders as usual.
    bool ReconstructGlow(const QUBMacCMBitmap* innerGlowBmp, const QUBMacCMBitmap* outerGlowBmp,
                         int hB4Rotation, int wB4Rotation) const;

    // ---- Page side file ----
    // Writes (blstore true) or reads the glow block right after the owner's pixel block: an
    // inner part when the inner size is above 0, then an outer part when the outer size is above
    // 0. A part whose glow has no bitmap is written as a header of width 0, which reading takes
    // as none, so the file stays aligned. Reading validates each header before allocating,
    // installs read bitmaps in the renderers, and clears m_bGlowValueChanged only when every
    // expected part held a bitmap. False on a write error, a short read or an invalid header
    // (nothing more is read then); error, when given, tells why.
    bool readWriteImageData(std::FILE* stream, bool blstore, QString* error = nullptr);

    // The sizes of the two glow bitmaps (0 x 0 for none) through a coder: four int32, inner
    // width and height, outer width and height.
    struct GlowBitmapSizes {
        std::int32_t innerWidth = 0;
        std::int32_t innerHeight = 0;
        std::int32_t outerWidth = 0;
        std::int32_t outerHeight = 0;
    };
    void readWriteImageData(platform::ArchiveWriter& coder) const;
    std::optional<GlowBitmapSizes> readWriteImageData(platform::ArchiveReader& coder) const;

    // ---- Helpers no other part calls ----
    // A 32-bit premultiplied copy whose non-zero alpha samples are divided by opacity / 100
    // (at most 255), the colour samples following; a copy unchanged for an opacity of 0 or less.
    static std::unique_ptr<QUBMacCMBitmap> revertOpacity(const QUBMacCMBitmap& bitmap, int opacity);
    static std::unique_ptr<QUBMacCMBitmap> convert24to32(std::unique_ptr<QUBMacCMBitmap> bitmap,
                                                         bool alpha);

    // The renderers (m_poInnerGlow, m_poOuterGlow).
    CInnerGlow& innerGlow() { return *m_poInnerGlow; }
    const CInnerGlow& innerGlow() const { return *m_poInnerGlow; }
    COuterGlow& outerGlow() { return *m_poOuterGlow; }
    const COuterGlow& outerGlow() const { return *m_poOuterGlow; }

    // The glow bitmaps must be rendered again (set by the owner after every glow setting).
    bool m_bGlowValueChanged = true;

private:
    struct BitmapSize {
        long width = 0;
        long height = 0;
    };

    bool writeImageData(std::FILE* stream, QString* error) const;
    bool readImageData(std::FILE* stream, QString* error);

    std::optional<BitmapSize> m_poOuterGlowBitmap; // size of the outer bitmap last handed out
    std::unique_ptr<CInnerGlow> m_poInnerGlow;
    std::unique_ptr<COuterGlow> m_poOuterGlow;
    tagINNERGLOWPARAMETERS m_stInnerGlowParameters;
    tagINNERGLOWPARAMETERS m_stPrevInnerGlowParameters;
    tagOUTERGLOWPARAMETERS m_stOuterGlowParameters;
    tagOUTERGLOWPARAMETERS m_stPrevOuterGlowParameters;
    std::uint8_t m_byGlowType_1IG_2OG = 0;
    std::uint8_t m_byCheckForReset_1IG_2OG = 0;
    std::optional<platform::BezierPath> m_pOutlineGrPath;
};
