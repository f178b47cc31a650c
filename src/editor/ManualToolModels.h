// What the controller and the histogram view ask of the manual tools' models (levels, colour
// balance, curves): showing a photo's own corrections, enabling their controls, and of the
// levels model its channel and histogram.
#pragma once

namespace editor {

class QUBMac_Edtr_Histogramdata;
struct ManualCorrections;

class ILevelControl {
public:
    virtual ~ILevelControl() = default;
    // The controls show the photo's levels (the picture is left as it is) and the histogram is
    // counted again while the tool is shown.
    virtual void showCorrections(const ManualCorrections& corrections) = 0;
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
    // The sliders and fields show the photo's colour balance; the picture is left as it is.
    virtual void showCorrections(const ManualCorrections& corrections) = 0;
    virtual void setControls(bool /*enabled*/) {}
};

class ICurveControl {
public:
    virtual ~ICurveControl() = default;
    // The four curves are the photo's; the picture is left as it is.
    virtual void showCorrections(const ManualCorrections& corrections) = 0;
    virtual void setControls(bool /*enabled*/) {}
};

} // namespace editor
