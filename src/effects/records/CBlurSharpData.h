// The blur and sharpen record of a page object: one signed strength, blurring below 0 with the
// recursive Gaussian blur and sharpening above 0 with the luminance-sharpening filter.
#pragma once

#include "effects/records/CEffectRecord.h"
#include "effects/records/EffectPropertyIds.h"

#include <cstdint>
#include <memory>

class QUBMacCMBitmap;

// Effect key 9923. Settings: the kind 9740 (9991, Gaussian, is the only kind the renderers act
// on) and the strength 9720 (below 0: blur with radius -strength; above 0: sharpen with
// sharpness strength / 50). Neutral with kind 9991 and strength 0; a record of another kind is
// never neutral and renders nothing. Archive (sequential): kind, strength as int32.
//
// The owner calls applyBlurSharp early in its drawing pipeline (after the colour balance, before
// the alpha mask) with its picture and export flag.
class CBlurSharpData final : public CEffectRecord {
public:
    static constexpr const char* kClassName = "CBlurSharpData";

    CBlurSharpData() = default; // kind 9991, strength 0
    ~CBlurSharpData() override;

    int effectKey() const override { return EffectKey::BlurSharp; }
    QString className() const override { return QString::fromLatin1(kClassName); }

    using CEffectRecord::setProperty;
    // 9720 strength, 9740 kind.
    void setProperty(unsigned nPropertyID, int val) override;
    int getIntPropertyValue(unsigned nPropertyID) const override;
    bool checkForNullity() const override;
    std::unique_ptr<CEffectRecord> clone() const override;
    void encodeWithCoder(platform::ArchiveWriter& coder) const override;
    // A new record with the archived kind and strength; null when the body does not hold them.
    static std::unique_ptr<CBlurSharpData> initWithCoder(platform::ArchiveReader& coder);

    // Blurs the picture in place (strength below 0) or replaces it by a sharpened 32-bit copy
    // (above 0) and answers true; false, with the picture untouched, for no picture, strength 0
    // or a kind other than 9991.
    bool applyBlurSharp(std::unique_ptr<QUBMacCMBitmap>& picture, bool exp) const;
    // applyGaussianBlur when the kind is 9991; false otherwise.
    bool applyBlur(QUBMacCMBitmap& picture, bool exp) const;
    // applyGaussianSharp when the kind is 9991; null otherwise.
    std::unique_ptr<QUBMacCMBitmap> applySharp(const QUBMacCMBitmap& picture, bool exp) const;

    // The blur radius: -strength on screen; for export -(strength / s) truncated, s being the
    // working-bitmap cache's reduction scale (one third), because the screen shows reduced
    // copies while the export works at full size.
    int blurRadius(bool exp) const;
    // Blurs the colour samples in place at blurRadius(exp); the alpha samples of a 32-bit
    // picture keep their values, and its colour samples are kept within their alpha so that the
    // premultiplied pixels stay valid. False for a picture without pixels.
    bool applyGaussianBlur(QUBMacCMBitmap& picture, bool exp) const;
    // A new 32-bit premultiplied RGBA picture (rows of 4 x width bytes) of the picture sharpened
    // on its luminance with sharpness strength / 50 and the filter's default radius; a 24-bit
    // picture gives an opaque one. Null for a picture without pixels. exp is not used.
    std::unique_ptr<QUBMacCMBitmap> applyGaussianSharp(const QUBMacCMBitmap& picture,
                                                       bool exp) const;

    // Copies the first three samples of every pixel of the 4-sample picture into the 3-sample
    // one / back (alpha left alone). Both are walked as packed rows of width x 3 and width x 4
    // bytes; pictures of other layouts or sizes are left alone.
    static void seperateAlphaFromImage(QUBMacCMBitmap& threeSamples,
                                       const QUBMacCMBitmap& original);
    static void setFinalAlphaLayer(const QUBMacCMBitmap& threeSamples, QUBMacCMBitmap& original);
    // A new 4-sample RGBA picture with the colour samples of the 3-sample one (its row length
    // honoured) and alpha 255 (alpha true) or 0; the given picture is consumed. Null when the
    // given picture is not 3-sample.
    static std::unique_ptr<QUBMacCMBitmap> convert24to32(std::unique_ptr<QUBMacCMBitmap> picture,
                                                         bool alpha);

private:
    std::int32_t m_iBlurType = EffectProperty::BlurTypeGaussian;
    std::int32_t m_iBlurSharp = 0;
};
