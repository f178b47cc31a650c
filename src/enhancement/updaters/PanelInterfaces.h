// What the updaters, the modes, the document and the view ask of the panels: the side panel's tool
// and selection buttons, the palette's tolerance controls, the colour-correction settings panel
// and the touch-up properties panel. The program's composition root hands them out together.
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
    virtual void setEnter(int enter) = 0;
    // A button's state: 1 on, 0 off.
    virtual void setButtonState(SideButton button, int state) = 0;
    virtual void setButtonEnabled(SideButton button, bool enabled) = 0;
    virtual void setEnhConvertStatus(int status) = 0;
    // The lasso save-selection command becomes available (1).
    virtual void setLassoSaveSel(int value) = 0;
    // The statuses the document, the view and the modes set.
    virtual void setInvertStatus(int status) = 0;
    virtual void setSHSelStatus(int status) = 0;
    virtual void setEnhSaveSel(int value) = 0;
    virtual void change_convert(int convert) = 0;
    // The lasso mode's statuses (view mask, alpha invert, save, invert) back to 0.
    virtual void clearLassoStatus() = 0;
    // The tool box of the mode kind (2 colour correction, 1 lasso) shown, the other hidden.
    virtual void showToolBox(int kind) = 0;
    virtual void showEnhancementSidebar() = 0;
    virtual void hideEnhancementSidebar() = 0;
    virtual void updateLassoCtrls(bool flag) = 0;
    virtual void updateColorCorrectCtrls(bool flag) = 0;
    // m_bShowProperties: true while the settings panel is hidden.
    virtual void setShowProperties(bool hidden) = 0;
    // Whether a selection file was just loaded (m_bIsLoadSelection); asking clears it.
    virtual bool takeLoadSelection() = 0;
};

class IToleranceControls {
public:
    virtual ~IToleranceControls() = default;
    // The palette's tolerance label and field shown with the text, or hidden.
    virtual void showTolerance(bool shown, const QString& text) = 0;
    // The integer value of the tolerance field; nothing while there is no field.
    virtual std::optional<int> toleranceValue() const = 0;
};

class IColourCorrectionPanel {
public:
    virtual ~IColourCorrectionPanel() = default;
    virtual void enableControls(bool enabled) = 0;
    // Shows the settings of the region photo.
    virtual void setValue(CDrawObj* photo) = 0;
    // The panel's dialog area is shown (after a region was closed) or hidden.
    virtual void showDialogArea() = 0;
    virtual void hideDialogArea() = 0;
};

// The touch-up properties panel as the clone stamp knows it.
class ITouchUpPanel {
public:
    virtual ~ITouchUpPanel() = default;
    // One brush property (1 size, 2 opacity, 3 feather, 4 align) into the clone stamp, shown.
    virtual void applyToolProperties(int type, int value) = 0;
    virtual void drawBrushImage() = 0;
};

// The program's panels as the updaters, the tools, the modes, the document and the view tell
// them what to show (not owned; they outlive everything that holds this).
struct EnhancementPanels {
    IEnhancementSidebar& sidebar;
    IToleranceControls& tolerance;
    IColourCorrectionPanel& colour;
    ITouchUpPanel& touchUp;
};

} // namespace enhancement
