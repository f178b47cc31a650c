// Texture fills and the texture brush.
#include "pageobjects/CTextureFillPattern.h"

#include "effects/services/CExportDetails.h"

#include "PictureLib/QUBMacCMBitmap.h"

// Holds just a picture's file name and asks for the picture each time a brush is prepared, so the
// pattern itself keeps no pixels. The brush takes ownership of the bitmap, and a failed load
// travels on as a brush whose imageRep is null. Cloning and archiving carry the name on top of the
// base part.
TextureBrush::TextureBrush() = default;
TextureBrush::~TextureBrush() = default;

void TextureBrush::setTexturePath(std::unique_ptr<QUBMacCMBitmap> bitmap)
{
    imageRep = std::move(bitmap);
}

CTextureFillPattern::CTextureFillPattern() = default;
CTextureFillPattern::~CTextureFillPattern() = default;
CTextureFillPattern::CTextureFillPattern(const CTextureFillPattern& other)
    : CFillPattern(other)
    , m_strTextureFileName(other.m_strTextureFileName)
{
}

std::unique_ptr<CFillPattern> CTextureFillPattern::ClonePattern() const
{
    // The copy constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<CFillPattern>(new CTextureFillPattern(*this));
}

std::unique_ptr<Brush> CTextureFillPattern::PrepareBrush(const platform::Rect&, bool bExport, int)
{
    std::unique_ptr<QUBMacCMBitmap> imageRep;
    if (!m_strTextureFileName.isEmpty()) {
        imageRep = bExport ? QUBMacCMBitmap::fromFile(m_strTextureFileName, false)
                           : g_ExportDetails.GetBitmap(m_strTextureFileName);
        // A bitmap object without pixels counts as a failed load and is dropped before the flip.
        if (imageRep && imageRep->isNull())
            imageRep.reset();
        if (imageRep && m_bFlipFillingFlag)
            imageRep->rotateFlip(4);
    }
    auto brush = std::make_unique<TextureBrush>();
    brush->setTexturePath(std::move(imageRep));
    return brush;
}

void CTextureFillPattern::encodeFields(platform::ArchiveWriter& coder) const
{
    coder.encodeString(m_strTextureFileName);
}

void CTextureFillPattern::decodeFields(platform::ArchiveReader& coder)
{
    const QString name = coder.decodeString();
    // A failed read leaves the earlier name in place.
    if (!coder.failed())
        m_strTextureFileName = name;
}
