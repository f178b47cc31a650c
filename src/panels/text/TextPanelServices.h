// What the shapes box and the text dialogs ask of the designer above them: the last-used text and
// text block settings of its settings object (CLastTextInfo, CLastTextBlockInfo), the template
// panel's flip button and the controller's tool flags. The null host keeps the settings in memory; GUI thread only.
#pragma once

#include "platform/Color.h"

#include <QString>

#include <memory>
#include <optional>

// The fields of the last single-line text record that the text dialog reads and writes.
struct LastTextSettings {
    int m_nBrushType = 0;
    int m_nStretchmode = 0;
    int m_nToCenter = 0;
    QString m_szTextureFile;
    std::optional<platform::Color> m_StartColor = platform::Color::black();
    std::optional<platform::Color> m_EndColor = platform::Color::black();
    int m_nLinearMode = 0;
    std::optional<platform::Color> m_ClrShadow = platform::Color::black();
    QString m_szFontName = QStringLiteral("Arial");
    float m_nFontSize = 72.0f;
    QString m_strFontStyle = QStringLiteral("Regular");
    int m_nShadowDepth = 0;
    int m_nShadowDirection = 0;
    int m_nOutline = 0;
};

// The last text block record.
struct LastTextBlockSettings {
    QString m_strFontName = QStringLiteral("Arial");
    QString m_strFontStyle = QStringLiteral("Regular");
    float m_fFontSize = 24.0f;
    platform::Color m_TextColor = platform::Color::black();
    int m_iTextAlignment = 2;
};

class ITextPanelHost {
public:
    virtual ~ITextPanelHost() = default;
    // The last-text record (getLastTextInfo), or none without a settings object.
    virtual std::optional<LastTextSettings> lastText() const = 0;
    virtual void setLastText(const LastTextSettings& settings) = 0;
    // The last text block record (getLastTextBlockInfo), or none.
    virtual std::optional<LastTextBlockSettings> lastTextBlock() const = 0;
    virtual void setLastTextBlock(const LastTextBlockSettings& settings) = 0;
    // Enables the template panel's flip-templates button (the big window's while that is in use).
    virtual void enableFlipTemplates() = 0;
    // The application controller's oFlagShape and oFlagArrow: a drawing tool, or the selection
    // tool, was picked last.
    virtual void setToolFlags(bool shape, bool arrow) = 0;
};

// Without a designer: both records and the tool flags live here, the flip button is counted.
class NullTextPanelHost : public ITextPanelHost {
public:
    std::optional<LastTextSettings> lastText() const override { return m_text; }
    void setLastText(const LastTextSettings& settings) override { m_text = settings; }
    std::optional<LastTextBlockSettings> lastTextBlock() const override { return m_block; }
    void setLastTextBlock(const LastTextBlockSettings& settings) override { m_block = settings; }
    void enableFlipTemplates() override { ++flipEnabled; }
    void setToolFlags(bool shape, bool arrow) override
    {
        oFlagShape = shape;
        oFlagArrow = arrow;
    }

    int flipEnabled = 0;
    bool oFlagShape = false;
    bool oFlagArrow = false;

private:
    LastTextSettings m_text;
    LastTextBlockSettings m_block;
};

class TextPanelServices {
public:
    // Null puts a fresh null host in place.
    static void installHost(std::shared_ptr<ITextPanelHost> host);
    static ITextPanelHost& host();
};
