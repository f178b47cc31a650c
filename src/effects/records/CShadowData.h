// The drop shadow of a page object: its settings, the rendered shadow picture and where the
// owner draws it; and SetMaskImage, which joins a colour picture and an alpha picture.
#pragma once

#include "effects/records/CEffectRecord.h"
#include "effects/records/EffectPropertyIds.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Geometry.h"

#include <memory>

class QUBMacCMBitmap;

// Effect key 9918. Settings: direction (9734, 0..8 below), depth (9730: percent of the object
// picture's width; the margin is half of it), opacity (9732, percent), softness (9731: blur
// radius in percent of the margin) and colour (9735). Neutral with direction 0, depth 0,
// opacity 100, softness 0 and opaque black; a new record starts with direction 3, so it is not.
//
// Directions, with dx, dy how much larger the shadow rectangle is than the object and h(v) = v / 2
// truncated toward zero (page coordinates: x right, y down):
//   0 centre (h(-dx), h(-dy))  1 south-west (-dx, 0)      2 south (-dx * 0.5, 0)
//   3 south-east (0, 0)        4 west (-dx, h(-dy))       5 east (0, h(-dy))
//   6 north-west (-dx, -dy)    7 north (h(-dx), -dy)      8 north-east (0, -dy)
//   any other value: as 0.
//
// Archive (sequential): direction, depth, opacity, softness as int32, then the colour. The
// shadow picture is a cache: neither archived nor cloned.
class CShadowData final : public CEffectRecord {
public:
    static constexpr const char* kClassName = "CShadowData";
    static constexpr int kDefaultDirection = 3;

    // Direction 3, depth 0, opacity 100, softness 0, no shadow picture, m_bShadowValueChanged
    // set; the colour of the preference "PreviousColorForShadow", else opaque black.
    CShadowData();
    ~CShadowData() override;

    int effectKey() const override { return EffectKey::Shadow; }
    QString className() const override { return QString::fromLatin1(kClassName); }

    using CEffectRecord::setProperty;
    // 9730 depth, 9731 softness, 9732 opacity, 9734 direction; each sets m_bShadowValueChanged.
    void setProperty(unsigned nPropertyID, int iValue) override;
    // 9735 colour; sets m_bShadowValueChanged.
    void setProperty(unsigned nPropertyID, const platform::Color& clValue) override;
    int getIntPropertyValue(unsigned nPropertyID) const override;
    std::optional<platform::Color> getColorPropertyValue(unsigned nPropertyID) const override;
    bool checkForNullity() const override;
    // Same four numbers and colour; no shadow picture, m_bShadowValueChanged set.
    std::unique_ptr<CEffectRecord> clone() const override;
    void encodeWithCoder(platform::ArchiveWriter& coder) const override;
    // A new record (as the constructor makes it) given the archived values. Null when the body
    // does not hold them.
    static std::unique_ptr<CShadowData> initWithCoder(platform::ArchiveReader& coder);

    // ---- Rendering ----
    // Renders the shadow picture for the owner's picture pMainBmp of w x h pixels: margin
    // m = w x (depth / 2) / 100, blur radius r = m x softness / 100 (integers, truncating), a
    // picture of (w + 2m) x (h + 2m) in the shadow colour whose alpha is the silhouette: with
    // drawImage the owner's picture at opacity / 100; else the outline path (moved by (m, m),
    // or centred and turned by `rotation` degrees when that is not 0) filled with white at
    // opacity / 100; else the rectangle (m, m, w, h) opaque. The silhouette is blurred with
    // radius r and the result premultiplied. The previous picture is released first. False,
    // without a picture, when pMainBmp is null (m_bShadowValueChanged then stays as it was) or
    // the picture cannot be made; true otherwise, with m_bShadowValueChanged cleared.
    bool applyShadow(const QUBMacCMBitmap* pMainBmp, bool drawImage,
                     const platform::BezierPath* bezierPath, int rotation);
    // Releases the shadow picture.
    void deleteShadowBitmap();
    // The shadow picture's pixel size; zero without one.
    platform::Size getShadowImageSize() const;
    // The last rendered shadow picture (premultiplied RGBA), or null; the record keeps it.
    const QUBMacCMBitmap* getShadowBitmap() const { return m_pBmpShadow.get(); }
    // Where the owner draws the shadow picture, in page units, for the object's rectangle
    // (normalised first) and the owner's picture: the shadow picture's size scaled as the
    // picture is to the rectangle, moved by the direction table. Without a shadow picture the
    // rectangle's own size (truncated) is used; without an owner's picture no scaling applies.
    platform::Rect getShadowRect(const platform::Rect& rect, const QUBMacCMBitmap* p_MainBmp) const;

    // Set by every setter and by the owner when its picture was rebuilt; cleared by a
    // successful applyShadow. The owner renders again while it is set.
    bool m_bShadowValueChanged = true;

private:
    int m_iShadowDirection = kDefaultDirection;
    int m_iShadowDepth = 0;
    int m_iShadowOpacity = 100;
    int m_iShadowSoftness = 0;
    platform::Color m_clShadowColor = platform::Color::black();
    std::unique_ptr<QUBMacCMBitmap> m_pBmpShadow;
};

namespace effects::shadow {

// A new 32-bit RGBA picture of the colour picture's size: the first three samples of each pixel
// from the colour picture, the fourth from the mask picture's fourth sample (bUnused plays no
// part). Both pictures must have the same size and 4 samples of 8 bits; null otherwise. The
// colour samples are taken as stored (for a premultiplied colour picture, its colour over
// black, which the shadow renderer relies on) and the result is straight.
std::unique_ptr<QUBMacCMBitmap> SetMaskImage(const QUBMacCMBitmap* colourPicture,
                                             const QUBMacCMBitmap* maskPicture, bool bUnused);
// The same into *result, which is made (or made again when its layout differs) as needed.
// False, with *result untouched, when the pictures do not qualify.
bool SetMaskImage(const QUBMacCMBitmap* colourPicture, const QUBMacCMBitmap* maskPicture,
                  bool bUnused, std::unique_ptr<QUBMacCMBitmap>& result);

} // namespace effects::shadow
