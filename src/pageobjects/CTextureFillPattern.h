// A fill with a picture file, stretched over the painted area.
#pragma once

#include "pageobjects/CFillPattern.h"

#include <QString>

class QUBMacCMBitmap;

// Archive: the base values, then the file name. The loaded bitmap is never archived or cloned.
class CTextureFillPattern final : public CFillPattern {
public:
    CTextureFillPattern();
    ~CTextureFillPattern() override;

    int fillType() const override { return kTexture; }
    std::unique_ptr<CFillPattern> ClonePattern() const override;
    // A texture brush holding the picture: at full size for export, else the working copy;
    // mirrored left to right with the flip flag. A picture that cannot be loaded gives a brush
    // without a bitmap (it paints nothing).
    std::unique_ptr<Brush> PrepareBrush(const platform::Rect& rect, bool bExport,
                                        int mappingMode) override;
    void setTextureFileName(const QString& name) { m_strTextureFileName = name; }
    QString getTextureFileName() const { return m_strTextureFileName; }

private:
    CTextureFillPattern(const CTextureFillPattern& other);
    void encodeFields(platform::ArchiveWriter& coder) const override;
    void decodeFields(platform::ArchiveReader& coder) override;
    void resetFields() override { m_strTextureFileName.clear(); }

    QString m_strTextureFileName;
};
