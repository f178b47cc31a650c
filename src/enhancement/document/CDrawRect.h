// The rectangle-family shape (rectangle, rounded rectangle, ellipse, line): a selection shape or
// a colour-correction region with its own settings.
#pragma once

#include "enhancement/document/CDrawObj.h"
#include "enhancement/document/CDrawPhoto.h"
#include "enhancement/document/ImageSettings.h"

namespace enhancement {

class CDrawRect : public CDrawObj {
public:
    enum Shape : std::int32_t {
        rectangle = 0,
        roundRectangle = 1,
        ellipse = 2,
        line = 3,
        line2 = 4
    };
    static constexpr std::int32_t kLastShape = line2;

    CDrawRect();

    QString archiveClassName() const override { return QStringLiteral("CDrawRect"); }
    // A shape read from its archived body, or null when the body is not one.
    static std::unique_ptr<CDrawRect> decode(platform::ArchiveReader& body);

    std::int32_t m_nShape = rectangle;
    std::int8_t m_blMask = 0;
    std::int8_t m_blIsInvert = 0;
    std::uint8_t m_blColorCorrection = 0;
    std::int8_t m_blcanColorCorrect = 0;
    std::unique_ptr<CDrawPhoto> m_pPhoto;
    std::int8_t m_bIsBg = 0;
    image_filter_type m_PhotoFilter;
    image_tone_type m_PhotoTone;

protected:
    void encodeBody(platform::ArchiveWriter& writer) const override;
};

} // namespace enhancement
