// The shapes box of the gallery panel: the selection and drawing tools, and the opacity, outline
// thickness, outline opacity, outline colour and fill of the selected shapes and lines. Every
// change to the page is one undo step; the last values are kept as preferences for new shapes.
#pragma once

#include "panels/effects/EffectPanelPattern.h"

#include "platform/Color.h"

#include <array>
#include <optional>

class CColourPicker;
class CPaintObj;
class QPushButton;
class QUBMacColorPicker;
class QUBuBitmapButton;
class TECustomSlider;
class TextField;

// A view the gallery panel embeds; it keeps no page: every command looks up the current document
// again and does nothing without one. The three values are the pattern's controls kOpacity,
// kThickness and kOutlineOpacity (m_nTransparency, m_nPenSize, m_nOutlineOpacity). GUI thread
// only.
class QUBShapesBoxController : public effectpanels::EffectPanelPattern {
    Q_OBJECT
public:
    // Control identifiers of the fields and sliders.
    static constexpr int kShapeOpacityField = 478;
    static constexpr int kThicknessField = 481;
    static constexpr int kOutlineOpacityField = 1266;
    static constexpr int kShapeOpacitySlider = 633;
    static constexpr int kThicknessSlider = 634;
    static constexpr int kOutlineOpacitySlider = 1262;
    // The pattern's control indexes.
    static constexpr int kOpacity = 0;
    static constexpr int kThickness = 1;
    static constexpr int kOutlineOpacity = 2;

    // Builds the controls and sets them up (awakeFromNib).
    explicit QUBShapesBoxController(QWidget* parent = nullptr);
    ~QUBShapesBoxController() override;

    // ---- Actions of the controls ----
    // Tags 1 selection, 2 rectangle, 3 rounded rectangle, 4 ellipse, 5 line, 6 outline colour.
    void pressShapesBtn(int tag);
    void doClickFillShapes();
    void doReset();
    void btnOutlineClrClk();

    // ---- Calls of the gallery panel and the page view ----
    // The three values from the preferences, shown.
    void setInitialValues();
    void setValue(const CPaintObj* object);
    void setControls(bool enable);
    void enableControls(bool enable);
    void fillColorForShape(bool enable);
    void setCheck(int state);
    void refreshSlidersForLine();
    QUBuBitmapButton* otlArrow() const { return m_tools[0]; }
    QUBuBitmapButton* otlRectButton() const { return m_tools[1]; }
    QUBuBitmapButton* otlRoundRect() const { return m_tools[2]; }
    QUBuBitmapButton* otlCircleButton() const { return m_tools[3]; }
    QUBuBitmapButton* otlLineButton() const { return m_tools[4]; }

    // ---- Internal steps ----
    // The control's field value to its preference; a value within 0 ... 100 is taken and shown on
    // the slider (YES); a negative one changes nothing else.
    bool editToSlider(int control);
    // The box's value of the slider (633, 634, 1262) written to every selected shape and line as
    // one undo step.
    void commonFunctionForSliders(int sliderId);

    // ---- Controls, in the box's order ----
    TECustomSlider* otlShapeOpacity = nullptr;
    TECustomSlider* otlOutlineThickness = nullptr;
    TECustomSlider* otlOutlineOpacity = nullptr;
    TextField* otltxtShapeOpacity = nullptr;
    TextField* otltxtOutlineThickness = nullptr;
    TextField* otltxtOutlineOpacity = nullptr;
    CColourPicker* m_btnFillColor = nullptr;
    QPushButton* m_btnOutlineColor = nullptr;
    QUBuBitmapButton* otlReset = nullptr;
    std::optional<platform::Color> m_StartColor;

protected:
    // Moving a slider also keeps its value as the preference.
    void sliderMoved(int index) override;
    void sliderReleased(int index) override;
    void fieldEntered(int index) override;

private:
    void buildControls();
    void awakeFromNib();
    void paintOutlineButton(const platform::Color& color);
    void applyShapeFill();

    std::array<QUBuBitmapButton*, 5> m_tools{};
};
