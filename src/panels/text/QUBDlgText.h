// The text tool of the gallery panel: writes single-line texts on the current page and sets their
// font family, style and size, alignment, fill, outer outline, drop shadow and rotation. Every
// change applies to the single-line texts among the selected objects as one undo step and is
// remembered in the last-text settings, from which new texts take their font.
#pragma once

#include "panels/effects/EffectPanelPattern.h"

#include "platform/Color.h"

#include <array>
#include <functional>
#include <optional>

class CPaintText;
class QComboBox;
class QPushButton;
class QUBuBitmapButton;
class Stepper;
class TECustomSlider;
class TextField;
class XOLTextView;
struct ClrPicker;
struct LastTextSettings;

// A view the gallery panel embeds (GUI thread only). The outline, shadow and rotation values are
// the pattern's controls kOutline, kShadow and kRotate (m_nOutLineSize, m_nShadowSize, m_nRotate).
class QUBDlgText : public effectpanels::EffectPanelPattern {
    Q_OBJECT
public:
    static constexpr int kOutline = 0;
    static constexpr int kShadow = 1;
    static constexpr int kRotate = 2;
    // Slider identifiers of commonFunctionForSliders.
    static constexpr int kOutlineSlider = 665;
    static constexpr int kShadowSlider = 666;
    static constexpr int kRotateSlider = 632;
    // Alignment codes of single-line texts.
    static constexpr int kAlignLeft = 1;
    static constexpr int kAlignCentre = 2;
    static constexpr int kAlignRight = 3;

    explicit QUBDlgText(QWidget* parent = nullptr);
    ~QUBDlgText() override;

    // ---- Calls of the gallery panel and the page document ----
    void setValue(const CPaintText* text);
    void setInitialValues();
    void setControls(bool enable);
    void enableControls(bool enable);
    XOLTextView* otlEditText() const { return m_editText; }

    // ---- Actions of the controls ----
    void onSelchangeTextCmbFName();
    void onSelchangeTextCmbFStyle();
    // The size field or the stepper gives the size.
    void onSpinFontSizeClk(float size);
    void btnLeftAllign() { alignTexts(kAlignLeft); }
    void btnCenterAllign() { alignTexts(kAlignCentre); }
    void btnRightAllign() { alignTexts(kAlignRight); }
    // Direction buttons by tag 1-9.
    void pressShadowButtons(int tag);
    void btnOutlineClrClk();
    void btnShadowClrClk();
    void doClickFillText();
    void resetAll();
    // The end of editing in a value field (controlTextDidEndEditing:).
    void controlTextDidEndEditing(int control);

    // ---- Texts (QUBDlgTextApply.cpp) ----
    // Applies the text box to the current page: changes the selected texts, or creates one.
    void applyText();
    // New: commits the text and starts a fresh one.
    void btnNewLineClk();
    void btnApplyClk(IUndoPageView& view, const undo::PaintObjList& list);
    void btnNewClk(IUndoPageView& view);
    // The text box changed.
    void textDidChange();

    // ---- Internal steps ----
    void commonFunctionForSliders(int sliderId);
    // The outer direction buttons off, the button of the direction on (none above 8).
    void setShadowDirection(int direction);
    // The direction written to every selected object as one step while the page is in normal mode.
    void setShadowDirection(int direction, int buttonId);
    void refreshSliders() { EffectPanelPattern::refreshSliders(); }

    // ---- Fields, in the dialog's order ----
    QString m_strFontStyle;
    float m_nFontSize = 72.0f;
    int m_nShadowDirection = 3;
    QString m_szText;
    QString m_szCurrntFontName = QStringLiteral("Arial");
    XOLTextView* m_editText = nullptr;
    TextField* m_editOutLine = nullptr;
    TextField* m_editShadow = nullptr;
    TextField* m_editRotate = nullptr;
    TextField* m_editFontSize = nullptr;
    Stepper* m_stepperFontSize = nullptr;
    QComboBox* m_FontName = nullptr;
    QComboBox* m_FontStyle = nullptr;
    TECustomSlider* m_slrOutline = nullptr;
    TECustomSlider* m_slrShadow = nullptr;
    TECustomSlider* m_slrRotate = nullptr;
    QPushButton* m_btnOutLineColor = nullptr;
    QPushButton* m_btnShadowColor = nullptr;
    QUBuBitmapButton* otlReset = nullptr;
    // By tag - 1: N, NE, E, SE, S, SW, W, NW, centre.
    std::array<QUBuBitmapButton*, 9> m_shadowButtons{};
    QUBuBitmapButton* otlNewText = nullptr;
    QUBuBitmapButton* otlApplyText = nullptr;
    QUBuBitmapButton* otlFillColor = nullptr;
    QUBuBitmapButton* otlLeftAllign = nullptr;
    QUBuBitmapButton* otlCenterAllign = nullptr;
    QUBuBitmapButton* otlRightAllign = nullptr;
    std::optional<platform::Color> m_StartColor;

protected:
    void sliderReleased(int index) override;
    void fieldEntered(int index) override;

private:
    void buildControls();
    void awakeFromNib();
    void onInitDialog();
    void setToolTips();
    // The eight outer direction buttons (the centre button stays apart).
    std::array<QUBuBitmapButton*, 8> outerShadowButtons() const;
    void showAlignment(int alignment);
    void alignTexts(int alignment);
    // One undo step over the selected texts, then every selected object selected again, the
    // page window key and the view redrawn.
    void perTextStep(const std::function<void(CPaintText&)>& change);
    // The change to the last-text settings, when there are some.
    static void updateLastText(const std::function<void(LastTextSettings&)>& change);
    // The family and style changed on every selected object as one step (texts only change).
    void fontStep(bool invalidate);
    void showSwatch(QPushButton* button, const platform::Color& color);
    // The focus back in the text box (slider releases and field entries keep the size field out
    // of it; a field entry moves the insertion point on the next pass of the event loop).
    enum class Focus { Plain, AfterSlider, AfterField };
    void returnFocus(Focus how);
    void moveToEndOfLine();
    // Shows the words in the text box; only the user's typing counts as a change of the text.
    void showText(const QString& words);
    void fillApplied(const ClrPicker& record);
};
