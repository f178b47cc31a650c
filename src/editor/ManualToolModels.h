// What the controller and the histogram view ask of the manual tools' models (levels, colour
// balance, curves): returning to neutral, and of the levels model its channel and histogram.
#pragma once

namespace editor {

class QUBMac_Edtr_Histogramdata;

class ILevelControl {
public:
    virtual ~ILevelControl() = default;
    // Neutral settings, applied to the picture.
    virtual void doReset() = 0;
    // Neutral settings on the controls only; the picture is left as it is.
    virtual void onSetValue() = 0;
    // Whether the levels tool was showing when the "Manual" tab was left; entering the tab again
    // then reopens its dialog (onEditDialog).
    virtual bool isLevelDraw() const = 0;
    virtual void onEditDialog() = 0;
    // The channel popup's selection (0 master, 1 red, 2 green, 3 blue).
    virtual int getotlSelection() const = 0;
    // The histogram object the panel keeps; null before it has one.
    virtual const QUBMac_Edtr_Histogramdata* HistogramData() const = 0;
    // Enables or disables the tool's controls (a photo is open or not).
    virtual void setControls(bool /*enabled*/) {}
};

class IColorBalanceControl {
public:
    virtual ~IColorBalanceControl() = default;
    virtual void doReset() = 0;
    // The sliders back to neutral without touching the picture.
    virtual void SetSlider() = 0;
    virtual void setControls(bool /*enabled*/) {}
};

class ICurveControl {
public:
    virtual ~ICurveControl() = default;
    virtual void doReset() = 0;
    virtual void setControls(bool /*enabled*/) {}
};

} // namespace editor
