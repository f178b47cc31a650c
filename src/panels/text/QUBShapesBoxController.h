// The shapes box of the gallery panel: the selection and drawing tools, and the opacity, outline
// thickness, outline opacity, outline colour and fill of the selected shapes and lines. Every
// change to the page is one undo step; the last values are kept as preferences for new shapes.
#pragma once

#include "platform/Color.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>

class CColourPicker;
class CPaintObj;
class QPushButton;
class QUBMacColorPicker;
class QUBuBitmapButton;
class TECustomSlider;
class TextField;

// A view the gallery panel embeds; it keeps no page: every command looks up the current document
// again and does nothing without one. GUI thread only.
class QUBShapesBoxController : public QWidget {
    Q_OBJECT
public:
    // Control identifiers of the fields and sliders.
    static constexpr int kShapeOpacityField = 478;
    static constexpr int kThicknessField = 481;
    static constexpr int kOutlineOpacityField = 1266;
    static constexpr int kShapeOpacitySlider = 633;
    static constexpr int kThicknessSlider = 634;
    static constexpr int kOutlineOpacitySlider = 1262;

    // Builds the controls and sets them up (awakeFromNib).
    explicit QUBShapesBoxController(QWidget* parent = nullptr);
    ~QUBShapesBoxController() override;

    // ---- Actions of the controls ----
    // Tags 1 selection, 2 rectangle, 3 rounded rectangle, 4 ellipse, 5 line, 6 outline colour.
    void pressShapesBtn(int tag);
    void doShapeOpacity();
    void doOutLineThickness();
    void doOutLineOpacity();
    void doShapeOpacityTxt();
    void doOutLineThicknessTxt();
    void doOutLineOpacityTxt();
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
    void refreshSliders();
    void refreshSlidersForLine();
    int getSelectedObjsPosition() const;
    QUBuBitmapButton* otlArrow() const { return m_tools[0]; }
    QUBuBitmapButton* otlRectButton() const { return m_tools[1]; }
    QUBuBitmapButton* otlRoundRect() const { return m_tools[2]; }
    QUBuBitmapButton* otlCircleButton() const { return m_tools[3]; }
    QUBuBitmapButton* otlLineButton() const { return m_tools[4]; }

    // ---- Internal steps ----
    // The field's value to its preference; a value within min ... max (not negative) is taken
    // into value and shown on the slider (YES).
    bool editToSlider(int id, int min, int max, TECustomSlider* slider, TextField* field,
                      std::int32_t& value);
    // The box's value of the slider written to every selected shape and line, one undo step.
    void commonFunctionForSliders(int id);
    void onSliderMouseUp(const QObject* slider);

    // ---- Controls and fields, in the box's order ----
    TECustomSlider* otlShapeOpacity = nullptr;
    TECustomSlider* otlOutlineThickness = nullptr;
    TECustomSlider* otlOutlineOpacity = nullptr;
    TextField* otltxtShapeOpacity = nullptr;
    TextField* otltxtOutlineThickness = nullptr;
    TextField* otltxtOutlineOpacity = nullptr;
    CColourPicker* m_btnFillColor = nullptr;
    QPushButton* m_btnOutlineColor = nullptr;
    std::int32_t m_nTransparency = 0;
    std::int32_t m_nPenSize = 0;
    std::int32_t m_nOutlineOpacity = 100;
    QUBuBitmapButton* otlReset = nullptr;
    std::optional<platform::Color> m_StartColor;

private:
    void buildControls();
    void awakeFromNib();
    void finishField(int fieldId, int sliderId, TECustomSlider* slider, TextField* field,
                     std::int32_t& value);
    void liveSlider(TECustomSlider* slider, TextField* field, std::int32_t& value, const char* key);
    void paintOutlineButton(const platform::Color& color);
    // Answers the dialog's result.
    int runFillDialog(QUBMacColorPicker& dialog);
    void applyShapeFill();

    std::array<QUBuBitmapButton*, 5> m_tools{};
};
