// The frame effect of a page object: a frame picture stretched over the object's picture, with
// the photo showing through a window marked by the frame's alpha or by a ".frm" mask picture.
#pragma once

#include "effects/records/CEffectRecord.h"
#include "effects/records/EffectPropertyIds.h"

#include <QString>

#include <memory>

class QUBMacCMBitmap;

// Effect key 9921. Settings: the frame picture file (9736; empty: none) and the frame rotation
// (9737: kept, archived and part of the neutral test, not used by the renderer). Neutral with
// no file and rotation 0.
//
// Archive (sequential): the file name string, then the rotation as int32.
//
// Pixels are 8-bit samples, a 32-bit pixel R, G, B, A; alpha values are used as stored. The
// rules mix colours, so they work on straight colours: premultiplied photos and frames are
// unpremultiplied first (frames in a copy), and the framed photo is straight.
class CPaintFrameData final : public CEffectRecord {
public:
    static constexpr const char* kClassName = "CPaintFrameData";
    // Frame pixels whose alpha lies in this band (ends included) are the window the photo
    // shows through.
    static constexpr int kWindowAlphaLow = 125;
    static constexpr int kWindowAlphaHigh = 145;

    // No frame file, rotation 0, not mirrored.
    CPaintFrameData();

    int effectKey() const override { return EffectKey::Frame; }
    QString className() const override { return QString::fromLatin1(kClassName); }

    using CEffectRecord::setProperty;
    // 9737 rotation.
    void setProperty(unsigned nPropertyID, int iValue) override;
    // 9736 frame file.
    void setProperty(unsigned nPropertyID, const QString& strFileName) override;
    int getIntPropertyValue(unsigned nPropertyID) const override;
    QString getStringPropertyValue(unsigned nPropertyID) const override;
    bool checkForNullity() const override;
    // Same file name, rotation and flip flag; m_bIsForPhoto clear in the copy.
    std::unique_ptr<CEffectRecord> clone() const override;
    void encodeWithCoder(platform::ArchiveWriter& coder) const override;
    // The two archived values; the flip flag starts clear. Null when the body does not hold
    // them.
    static std::unique_ptr<CPaintFrameData> initWithCoder(platform::ArchiveReader& coder);

    void updateFlipObjectFlag() { m_bFlipObjectFlag = !m_bFlipObjectFlag; }
    bool getFlipObjectFlag() const { return m_bFlipObjectFlag; }

    // ---- Rendering ----
    // Frames the photo picture of w x h pixels: the frame picture (full size with bExport,
    // else its working copy) is turned a quarter clockwise when its orientation differs from
    // the photo's (a square photo never turns it), mirrored when the object is, stretched to
    // w x h and laid over the photo through the ".frm" mask beside the frame file or, without
    // one, through the window band of its alpha. On success `photo` holds the result, a 32-bit
    // straight picture (a 32-bit photo is changed in place, a 24-bit one replaced) and the
    // answer is true. False, with the photo untouched, when there is no photo or the frame
    // picture cannot be loaded.
    bool applyFrame(std::unique_ptr<QUBMacCMBitmap>& photo, bool bExport) const;
    // The mask rule: the mask path is strFramePath with its extension replaced by "frm". When
    // it exists and loads, it is turned, mirrored (left to right when the object is mirrored,
    // then top to bottom unless the object is a photo) and stretched like the frame; each
    // pixel becomes (F x (255 - a) + P x a) >> 8 with a = mask blue AND photo alpha, and the
    // frame's alpha. pFrmBmp has the photo's size. False, with the photo untouched, without a
    // usable mask.
    bool placeFrameMaskOnPhoto(const QString& strFramePath, const QUBMacCMBitmap& pFrmBmp,
                               std::unique_ptr<QUBMacCMBitmap>& pPhotoBitmap, bool bExport) const;

    // The path of the mask picture that belongs to a frame file.
    static QString maskPathForFrame(const QString& strFramePath);

    // Written by the owner before each applyFrame: YES when the owner is a photo.
    bool m_bIsForPhoto = false;

private:
    QString m_strFrameFileName;
    int m_iRotate = 0;
    bool m_bFlipObjectFlag = false;
};
