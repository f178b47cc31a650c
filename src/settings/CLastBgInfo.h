// The last background fill settings (fill kind, texture, gradient), also the first part of the
// last text settings.
#pragma once

#include "platform/ArchiveReader.h"
#include "platform/ArchiveWriter.h"
#include "platform/Color.h"

#include <QString>

#include <optional>

class CLastBgInfo {
public:
    static constexpr const char* kClassName = "CLastBgInfo";

    // The gradient part: end and start colour (either may be missing in a decoded record) and the
    // linear mode.
    struct GradientInfo {
        std::optional<platform::Color> m_EndColor;
        std::optional<platform::Color> m_StartColor;
        int m_nLinearMode = 0;
    };

    // init: every number 0, no texture, a white to white gradient.
    CLastBgInfo()
        : CLastBgInfo(platform::Color::white())
    {
    }
    virtual ~CLastBgInfo() = default;
    CLastBgInfo(const CLastBgInfo&) = default;
    CLastBgInfo& operator=(const CLastBgInfo&) = default;

    void setTextureFileName(const QString& file) { m_szTextureFile = file; }
    void setStartColor(const platform::Color& color) { m_GradientInfo.m_StartColor = color; }
    // Replaces the end colour only while one is set.
    void setEndColor(const platform::Color& color);

    // Brush type, stretch mode, hatch style, to-centre (int numbers), texture file, end colour,
    // start colour, linear mode (int number).
    virtual void encodeWithCoder(platform::ArchiveWriter& coder) const;
    virtual bool initWithCoder(platform::ArchiveReader& coder);

    int m_nBrushType = 0;
    int m_nStretchmode = 0;
    int m_nHatchStyle = 0;
    int m_nToCenter = 0;
    QString m_szTextureFile;
    GradientInfo m_GradientInfo;

protected:
    // Both gradient colours start as gradientColor.
    explicit CLastBgInfo(const platform::Color& gradientColor);
};
