// The alpha mask effect of a page object: mask picture, softness, feather and opacity, and the
// renderer that builds the object's new alpha channel from them.
#pragma once

#include "effects/records/CEffectRecord.h"
#include "effects/records/EffectPropertyIds.h"

#include <QString>

#include <memory>

class QUBMacCMBitmap;

// Effect key 9920. Settings: the mask picture file (9738; empty: none), the softness s (9717: a
// pixel inset and a percentage), the feather f (9718, pixels) and the opacity (9719, percent).
// Neutral with no mask file, opacity 100, softness 0 and feather 0.
//
// Archive (sequential): the file name string, then opacity, softness, feather as int32.
//
// Grey masks are combined by bitwise AND of sample values throughout (0x0F AND 0xF0 is 0), as
// the pictures made with earlier versions of the program were.
class CAlphaData final : public CEffectRecord {
public:
    static constexpr const char* kClassName = "CAlphaData";

    // No mask file, opacity 100, softness 0, feather 0, not mirrored; m_bAlphaDataChanged set.
    CAlphaData();

    int effectKey() const override { return EffectKey::Alpha; }
    QString className() const override { return QString::fromLatin1(kClassName); }

    using CEffectRecord::setProperty;
    // 9717 softness, 9718 feather, 9719 opacity.
    void setProperty(unsigned nPropertyID, int value) override;
    // 9738 mask file.
    void setProperty(unsigned nPropertyID, const QString& strFileName) override;
    int getIntPropertyValue(unsigned nPropertyID) const override;
    QString getStringPropertyValue(unsigned nPropertyID) const override;
    bool checkForNullity() const override;
    // Same file name, opacity, softness, feather and flip flag; m_bAlphaDataChanged set and
    // m_bIsForPhoto clear in the copy.
    std::unique_ptr<CEffectRecord> clone() const override;
    void encodeWithCoder(platform::ArchiveWriter& coder) const override;
    // The four archived values; the fields not archived start cleared (m_bAlphaDataChanged
    // and the flip flag NO). Null when the body does not hold them.
    static std::unique_ptr<CAlphaData> initWithCoder(platform::ArchiveReader& coder);

    // The owning object is mirrored: the mask picture is mirrored left to right before use.
    void updateFlipObjectFlag() { m_bFlipObjectFlag = !m_bFlipObjectFlag; }
    bool getFlipObjectFlag() const { return m_bFlipObjectFlag; }
    // Set after construction, cleared by every processAlpha.
    bool isAlphaDataChanged() const { return m_bAlphaDataChanged; }

    // ---- Rendering ----
    // A new 32-bit straight RGBA bitmap (the colour samples of the image, unpremultiplied when
    // the image is premultiplied; the new alpha last) or null when there is nothing to apply
    // (no image, or softness, feather and mask all unset).
    // The alpha is the image's own alpha (255 for 24-bit images), AND the mask picture scaled
    // to the image, AND the softness vignette, then feathered. With bExport the mask picture is
    // loaded at full size (first format password) and the softness blur radius is 3 s; on
    // screen the mask comes from the working-bitmap cache. A mask picture that cannot be
    // loaded makes the record forget its file name; the render goes on without it.
    std::unique_ptr<QUBMacCMBitmap> processAlpha(const QUBMacCMBitmap* image, bool bExport);
    // Applies the opacity: nothing at 100; a 24-bit bitmap is replaced by a 32-bit one with
    // alpha trunc(p / 100 x 255); a 32-bit one has every alpha scaled in place, truncating.
    // Either result is straight: a premultiplied 32-bit bitmap is unpremultiplied in place
    // first. Other depths and null stay as they are.
    void applyOpacity(std::unique_ptr<QUBMacCMBitmap>& image) const;

    // ---- Steps of processAlpha (M is a 24-bit grey picture of the image's size) ----
    // ANDs M with the mask picture (see processAlpha); forgets the file name when it cannot be
    // loaded.
    void applyMask(QUBMacCMBitmap& mask, bool bExport);
    // ANDs M with the blurred softness vignette: black outside the rectangle inset by s / 2,
    // white inside a centred rectangle of (100 - s) % of the size, a ramp in between.
    void applySoftness(QUBMacCMBitmap& mask, bool bExport) const;
    // M drawn reduced by f pixels into a transparent 32-bit picture and blurred with radius
    // 3 f for photos and texts (m_bIsForPhoto), f otherwise; null when f is 0.
    std::unique_ptr<QUBMacCMBitmap> applyFeather(const QUBMacCMBitmap& mask, bool bExport) const;
    // The alpha of a 32-bit image (rows 4 w + nOffset bytes apart) as an 8-bit grey bitmap;
    // null for other depths.
    static std::unique_ptr<QUBMacCMBitmap> maskImageFromImage(const QUBMacCMBitmap* image,
                                                              int nOffset);
    // A 32-bit straight RGBA bitmap of the image's colours and the mask's first sample.
    static std::unique_ptr<QUBMacCMBitmap> setMaskImage(const QUBMacCMBitmap* image,
                                                        const QUBMacCMBitmap* maskImg);

    // ---- Kept for completeness: no part of the programs calls these ----
    // Fills (0, 0, width, height) of pBaseBmp's size with white in this thread's current
    // drawing context (nothing without one).
    static void seperateAlphaFromImage(const QUBMacCMBitmap* image, const QUBMacCMBitmap* pBaseBmp);
    // Checks that both bitmaps are there; false (and a logged "Invalid parameter not
    // satisfying: ..." message) when one is missing.
    static bool updateAlphaImageOfObj(const QUBMacCMBitmap* pDestImage,
                                      const QUBMacCMBitmap* pSourceImage);
    // As setMaskImage.
    static std::unique_ptr<QUBMacCMBitmap> setFinalAlphaLayer(const QUBMacCMBitmap* image,
                                                              const QUBMacCMBitmap* pMaskImage);

    // Written by the owner before each processAlpha: YES for photo and text objects (selects
    // the feather radius).
    bool m_bIsForPhoto = false;

private:
    // The mask picture at full size (export) or its working copy, mirrored when the object is.
    std::unique_ptr<QUBMacCMBitmap> loadMaskPicture(bool bExport) const;

    QString m_strAlphaFileName;
    int m_iOpacity = 100;
    int m_iSoftness = 0;
    int m_iFeather = 0;
    bool m_bAlphaDataChanged = true;
    bool m_bFlipObjectFlag = false;
};
