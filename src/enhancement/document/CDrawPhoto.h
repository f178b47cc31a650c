// The region photo of a colour-correction shape: its corrected copy of the photo under it. The
// shapes make it with its picture file and settings; what it draws and burns comes with the
// regions.
#pragma once

#include "enhancement/document/CDrawObj.h"

class QUBMacCMBitmap;

namespace enhancement {

class CDrawPhoto : public CDrawObj {
public:
    QString archiveClassName() const override { return QStringLiteral("CDrawPhoto"); }
    // Composites the region into the picture; false when it has nothing to give.
    virtual bool burn(QUBMacCMBitmap& /*picture*/) { return false; }

    bool m_blIsExport = false;
    // The region's picture in the working folder: the crop's colours, the shape as alpha.
    QString m_szPhotoFileName;
    std::int32_t m_nImg = 0;
    std::int32_t m_nSharp = 0;
    std::int32_t m_nSoftness = 0;
    std::int32_t m_nFeather = 0;
    std::int32_t m_nOpacity = 100;
    std::int32_t m_nRed = 0;
    std::int32_t m_nGreen = 0;
    std::int32_t m_nBlue = 0;
    std::int32_t m_nBrightness = 0;
    std::int32_t m_nContrast = 0;
    std::int32_t m_nGamma = 0;
    bool m_nGrayscale = false;
};

} // namespace enhancement
