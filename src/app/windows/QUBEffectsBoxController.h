// The effects box: a floating panel with one box per effect group behind six tab buttons
// (outline, glow, filter, shadow, bevel, rotate) and a reset-all button. It switches between the
// effect panels, fills and enables them for the selected object, clears them when the selection
// is left, and resets every effect of the selected objects in one undoable step.
#pragma once

#include "panels/effects/IEffectPanel.h"

#include "platform/Geometry.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class CPaintObj;
class QFrame;
class IDesignerView;
class IPageDocument;
class QUBNoTiltlebarWindow;
class QUBuBitmapButton;
class QWidget;

namespace app {

// Made once by the application controller with its windows; GUI thread only.
// What the effects box asks of the controller.
struct EffectsBoxHost {
    // The backdrop's frame and the gallery window, which the box is placed by.
    std::function<platform::Rect()> backdropFrame;
    std::function<QWidget*()> galleryWindow;
    // The active page and its view (null when there is none).
    std::function<IPageDocument*()> activeDocument;
    std::function<IDesignerView*(IPageDocument*)> viewOf;
    // The box was closed: the gallery's toggle goes off.
    std::function<void()> closed;
};

} // namespace app

class QUBEffectsBoxController : public QObject {
    Q_OBJECT
public:
    static constexpr const char* OutlineTitle = "Outline";
    static constexpr const char* GlowTitle = "Glow";
    static constexpr const char* FilterTitle = "Filter";
    static constexpr const char* ShadowTitle = "Shadow";
    static constexpr const char* BevelTitle = "Bevel";
    static constexpr const char* RotateTitle = "Rotate";

    QUBEffectsBoxController(app::EffectsBoxHost host, QWidget* backdrop);
    ~QUBEffectsBoxController() override;

    // The one effects box of the program, or null before the controller made it.
    static QUBEffectsBoxController* sharedEffectsBoxController();
    QWidget* window() const;

    // Installs the effect panels (null leaves the null panel in place); each view goes into its
    // box.
    void installPanels(std::unique_ptr<IEffectPanel> outline, std::unique_ptr<IEffectPanel> glow,
                       std::unique_ptr<IEffectPanel> filter, std::unique_ptr<IEffectPanel> shadow,
                       std::unique_ptr<IEffectPanel> editPhoto);

    // Loading: the tab kinds, the place at the right edge of the work area above the gallery,
    // the tool tips and the window-update observer.
    void awakeFromNib();
    // At the right edge of the work area, its bottom 3 units below the gallery's height.
    void placeWindow();

    // Tabs.
    void onOutlineClicked();
    void onGlowClicked();
    void onFilterClicked();
    void onShadowClicked();
    void onBevelClicked();
    void onRotateClicked();
    // Unhides the box of the title; any other title changes nothing.
    void showBox(const QString& title);
    // Hides or shows the filter, outline, glow, shadow and rotate boxes (not the bevel box).
    void hideChildDialogs(bool hide);
    // The six tab buttons (not the reset button).
    void enableButtons(bool enable);
    void enableChildWindows(bool enable);

    // Selection.
    void setValue(CPaintObj* object);
    void deselect();
    void resetAllDlgValues();

    // The reset button follows every window update.
    void onUpdateReset();
    void onBnClickedButReset();
    void addObservers();
    void removeObservers();
    // The window closes: the controller's visible flag and the gallery's effects toggle go off.
    void windowWillClose();

    // Accessors.
    QUBuBitmapButton* otlOutlineButton() const { return otlOutlineBtn; }
    QUBuBitmapButton* otlGlowButton() const { return otlGlowBtn; }
    QUBuBitmapButton* otlFilterButton() const { return otlFilterBtn; }
    QUBuBitmapButton* otlShadowButton() const { return otlShadowBtn; }
    QUBuBitmapButton* otlBevelButton() const { return otlBevelBtn; }
    QUBuBitmapButton* otlRotateButton() const { return otlRotateBtn; }
    QUBuBitmapButton* otlResetAllButton() const { return otlResetAll; }
    IEffectPanel* dlgEditPhoto() const { return m_dlgEditPhoto.get(); }
    IEffectPanel* dlgFilterPhoto() const { return m_dlgFilterPhoto.get(); }
    // The box of a title, or null.
    QFrame* box(const QString& title) const;

    // ---- Fields, in the panel's order ----
    QFrame* otlOutlineBox = nullptr;
    QFrame* otlGlowBox = nullptr;
    QFrame* otlFilterBox = nullptr;
    QFrame* otlShadowBox = nullptr;
    QFrame* otlBevelBox = nullptr;
    QFrame* otlRotateBox = nullptr;
    QUBuBitmapButton* otlOutlineBtn = nullptr;
    QUBuBitmapButton* otlGlowBtn = nullptr;
    QUBuBitmapButton* otlFilterBtn = nullptr;
    QUBuBitmapButton* otlShadowBtn = nullptr;
    QUBuBitmapButton* otlBevelBtn = nullptr;
    QUBuBitmapButton* otlRotateBtn = nullptr;
    QUBuBitmapButton* otlResetAll = nullptr;
    std::unique_ptr<IEffectPanel> m_dlgOutline;
    std::unique_ptr<IEffectPanel> m_dlgGlow;
    std::unique_ptr<IEffectPanel> m_dlgFilterPhoto;
    std::unique_ptr<IEffectPanel> m_dlgEditPhoto;
    std::unique_ptr<IEffectPanel> m_dlgShadow;

private:
    void loadWindow(QWidget* backdrop);
    // The common end of every tab click.
    void tabClicked(QUBuBitmapButton* tab, const char* title, bool endEditing);
    void placeInBox(QFrame* box, IEffectPanel& panel);

    app::EffectsBoxHost m_host;
    std::unique_ptr<QUBNoTiltlebarWindow> m_window;
    QMetaObject::Connection m_updates;
};
