// What the updaters ask of the panels: the side panel's tool and selection buttons, the palette's
// tolerance controls and the colour-correction settings panel. The panels install themselves;
// until they do, each request goes to a panel that does nothing.
#pragma once

#include <QString>

#include <optional>

namespace enhancement {

class CDrawObj;

// The side panel's buttons by their outlet names.
enum class SideButton {
    otlSelectE,
    otlSelectL,
    otlRectangle,
    otlEllipse,
    otlPen,
    otlLasso,
    otlFreehand,
    otlMagicwand,
    otlConvSelE,
    otlShowProp,
    otlViewMask,
    otlAlphaInv,
    otlSaveSelL,
    otlSaveSelE,
    otlSelSH,
    otlInvSel,
    otlConvSelL,
    otlLoadSelE,
    otlLoadSelL,
};

class IEnhancementSidebar {
public:
    virtual ~IEnhancementSidebar() = default;
    // 0 sets every selection-tool button and the invert button off.
    virtual void setEnter(int /*enter*/) {}
    // A button's state: 1 on, 0 off.
    virtual void setButtonState(SideButton /*button*/, int /*state*/) {}
    virtual void setButtonEnabled(SideButton /*button*/, bool /*enabled*/) {}
    virtual void setEnhConvertStatus(int /*status*/) {}
    // The lasso save-selection command becomes available (1).
    virtual void setLassoSaveSel(int /*value*/) {}
    // The statuses the document, the view and the modes set.
    virtual void setInvertStatus(int /*status*/) {}
    virtual void setSHSelStatus(int /*status*/) {}
    virtual void setEnhSaveSel(int /*value*/) {}
    virtual void change_convert(int /*convert*/) {}
    // The lasso mode's statuses (view mask, alpha invert, save, invert) back to 0.
    virtual void clearLassoStatus() {}
    // The tool box of the mode kind (2 colour correction, 1 lasso) shown, the other hidden.
    virtual void showToolBox(int /*kind*/) {}
    virtual void showEnhancementSidebar() {}
    virtual void hideEnhancementSidebar() {}
    virtual void updateLassoCtrls(bool /*flag*/) {}
    virtual void updateColorCorrectCtrls(bool /*flag*/) {}
    // m_bShowProperties: true while the settings panel is hidden.
    virtual void setShowProperties(bool /*hidden*/) {}
    // Whether a selection file was just loaded (m_bIsLoadSelection); asking clears it.
    virtual bool takeLoadSelection() { return false; }

    static IEnhancementSidebar& shared();
    // Installs the panel (not owned); null goes back to the panel that does nothing.
    static void install(IEnhancementSidebar* panel);
};

class IToleranceControls {
public:
    virtual ~IToleranceControls() = default;
    // The palette's tolerance label and field shown with the text, or hidden.
    virtual void showTolerance(bool /*shown*/, const QString& /*text*/) {}
    // The integer value of the tolerance field; nothing while there is no palette.
    virtual std::optional<int> toleranceValue() const { return std::nullopt; }

    static IToleranceControls& shared();
    static void install(IToleranceControls* controls);
};

class IColourCorrectionPanel {
public:
    virtual ~IColourCorrectionPanel() = default;
    virtual void enableControls(bool /*enabled*/) {}
    // Shows the settings of the region photo.
    virtual void setValue(CDrawObj* /*photo*/) {}
    // The panel's dialog area is shown (after a region was closed).
    virtual void showDialogArea() {}

    static IColourCorrectionPanel& shared();
    static void install(IColourCorrectionPanel* panel);
};

// The touch-up properties panel as the clone stamp knows it.
class ITouchUpPanel {
public:
    virtual ~ITouchUpPanel() = default;
    // One brush property (1 size, 2 opacity, 3 feather, 4 align) into the clone stamp, shown.
    virtual void applyToolProperties(int /*type*/, int /*value*/) {}
    virtual void drawBrushImage() {}

    static ITouchUpPanel& shared();
    static void install(ITouchUpPanel* panel);
};

} // namespace enhancement
