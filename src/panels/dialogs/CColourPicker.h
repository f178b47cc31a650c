// The fill button of the shapes box: it carries the texts of the colour pop-up choices, a fill
// record shaped like the fill-effect dialog's and a current colour it mostly does not keep (its
// background colour is never stored, its getters answer no colour). The shapes box handles the
// button's click itself and only sets its title after the fill kind.
#pragma once

#include "platform/Color.h"

#include <QPushButton>
#include <QRect>
#include <QString>

#include <cstdint>
#include <optional>

class CColourPicker : public QPushButton {
    Q_OBJECT
public:
    // init: the values below.
    explicit CColourPicker(QWidget* parent = nullptr);

    void awakeFromNib() { setWindowSize(); }
    // The choice list closed with a choice, or without one.
    void OnSelEndOK();
    void OnSelEndCancel() { m_bActive = 0; }
    void OnSelChange() {}

    // Selection mode 1: the chosen colour is the text colour; otherwise the background colour.
    std::optional<platform::Color> getColour() const;
    void setColour(const platform::Color& colour);
    void setTextColour(const platform::Color& colour) { m_crColourText = colour; }
    std::optional<platform::Color> getTextColour() const { return std::nullopt; }
    std::optional<platform::Color> getBkColour() const { return std::nullopt; }
    void setBkColour(const platform::Color&) {}
    // A missing string gives an empty text.
    void setDefaultText(const QString* text);
    void setCustomText(const QString* text);
    void setWindowSize() {}
    void updateButtonStatus() {}
    bool setBitmap(const QImage&) { return true; }

    // ---- Fields, in the button's order ----
    std::int8_t m_bActive = 0;
    std::int8_t m_bTrackSelection = 0;
    std::optional<platform::Color> m_crColourBk;
    platform::Color m_crColourText;
    std::int32_t m_nSelectionMode = 2;
    QRect m_ArrowRect;
    QString m_strDefaultText;
    QString m_strCustomText;
    QString m_strEffectText;
    QString m_strNoText;
    std::int8_t m_boolOutside = 0;
    std::int8_t m_changeStatus = 1;
    std::int8_t m_blTransparentPage = 0;
    std::int8_t m_noColor = 0;
    std::int32_t m_effectpage = 0;
    std::optional<platform::Color> m_StartColor;
    std::optional<platform::Color> m_EndColor;
    std::int32_t m_BrushType = 0;
    std::int32_t m_linearFillMode = 0;
    QString m_fileName;
    std::uint8_t m_bToCenter = 0;
    std::uint8_t m_nStretch = 0;
    std::int32_t m_nThumbOpenMode = 0;
    std::int32_t m_nTypeOfProject = 0;
    std::int32_t m_nObjectType = 0;
};
