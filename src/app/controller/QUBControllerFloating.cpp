// The floating panels of the controller: the toolbar, the effects box, the gallery panel, the
// template panel, the storyboard, the object information panel and the
// preferences dialog, made once with the controller's windows.
#include "app/controller/QUBController.h"

#include "app/controller/ControllerPanelHost.h"

#include "app/windows/QUBDummyWindowController.h"
#include "app/windows/QUBEffectsBoxController.h"
#include "app/windows/QUBMacInfoPanelController.h"
#include "app/windows/QUBMacPreferencesController.h"
#include "app/windows/QUBToolbarController.h"
#include "app/windows/ToolbarPart.h"

#include "effects/PanelServices.h"
#include "panels/effects/CDlgFXGlow.h"
#include "panels/effects/CDlgFXOutline.h"
#include "panels/effects/QUBEditPhotoController.h"
#include "panels/effects/QUBEffectsShadow.h"
#include "panels/effects/QUBFilterPhoto.h"

#include <QDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

namespace {

// The window arrangement as the start-up and the screen changes ask for it.
class ControllerArrangement : public IWindowArrangement {
public:
    explicit ControllerArrangement(QUBController& controller)
        : m_controller(controller)
    {
    }
    void reArrangeWindows() override { m_controller.reArrangeWindows(); }
    void fullScreenModeOn() override { m_controller.fullScreenModeOn(); }
    void fullScreenModeOff() override { m_controller.fullScreenModeOff(); }
    bool isPanelVisible(pageview::DesignerPanel panel) const override
    {
        return m_controller.isPanelVisible(panel);
    }
    void orderOutPanel(pageview::DesignerPanel panel) override
    {
        m_controller.orderOutPanel(panel);
    }

private:
    // Not owned. The controller holds this object in its own m_parts, so the reference stays valid
    // as long as it is used from there.
    QUBController& m_controller;
};

} // namespace

// Builds the panels in the order of their dependencies. The backdrop and the panel host must exist
// already, since both are dereferenced without a test, and each window is entered in m_windows as
// soon as it is made.
void QUBController::makePanels()
{
    QWidget* backdrop = m_backdrop->window();
    m_windows.backdrop = backdrop;
    m_dualBackdrop = std::make_unique<QUBDummyDualWindowController>(backdropHost());
    m_windows.dualBackdrop = m_dualBackdrop->window();
    m_toolbar = std::make_unique<QUBToolbarController>(*m_panelHost, backdrop);
    // A closed album leaves nothing for the album's buttons to act on.
    connect(this, &QUBController::albumClosed, m_toolbar.get(),
            &QUBToolbarController::followValidation);
    m_windows.toolbar = m_toolbar->window();
    makeStoryBoard(backdrop);
    makeTemplatePanel(backdrop);
    makeGallery(backdrop);
    // The callbacks read the controller's fields when they are called and not now, so the box
    // follows a later change of the active document or the gallery window. The last one clears the
    // visible flag and switches the gallery's effects button off, keeping the two in step.
    m_effectsBox = std::make_unique<QUBEffectsBoxController>(
        app::EffectsBoxHost{
            [this] { return backdropFrame(); }, [this] { return m_windows.gallery.data(); },
            [this] { return getActiveDoc(); },
            [this](IPageDocument* document) { return m_parts.pageWindows->viewOf(document); },
            [this] {
                m_panels.m_bIsEffectsBoxVisible = false;
                m_parts.gallery->setButtonState(QStringLiteral("btmParentButtonEffectsToggle"), 0);
            }},
        backdrop);
    m_effectsBox->installPanels(std::make_unique<CDlgFXOutline>(), std::make_unique<CDlgFXGlow>(),
                                std::make_unique<QUBFilterPhoto>(),
                                std::make_unique<QUBEffectsShadow>(),
                                std::make_unique<QUBEditPhotoController>());
    m_windows.effectsBox = m_effectsBox->window();
    // Holds references to both the toolbar and the effects box, so it can be made only after the
    // two of them.
    m_parts.toolbar = std::make_shared<ToolbarPart>(*m_toolbar, *m_effectsBox);
    m_parts.windows = std::make_unique<ControllerArrangement>(*this);
    // Comes last, when the toolbar and window parts set just above are in place.
    m_parts.publish();
}

// The caller owns the panel. The controller keeps a non-owning handle for objectInfoPanel, and
// without a backdrop there is no parent window, so the result is null.
std::unique_ptr<IInfoPanelController> QUBController::createInfoPanel()
{
    if (!m_backdrop)
        return nullptr;
    auto panel = std::make_unique<QUBMacInfoPanelController>(m_panelHost, m_backdrop->window());
    m_objectInfoPanel = panel.get();
    return panel;
}

IObjectInfoPanel* QUBController::objectInfoPanel() const
{
    return m_objectInfoPanel.data();
}

void QUBController::deselectEffectsBox()
{
    if (m_effectsBox)
        m_effectsBox->deselect();
}

// Makes the dialog at the first call and reuses it afterwards. The page to show is read from the
// settings each time, with page 0 as the default.
void QUBController::showPrefsDlg()
{
    if (!m_preferences)
        m_preferences = std::make_unique<QUBMacPreferencesController>(m_profile);
    QDialog* window = m_preferences->window();
    if (!window)
        return;
    m_preferences->setPrefSelection(
        getProfileInt(QStringLiteral("Preferences"), QStringLiteral("LastPreferences"), 0));
    // At the level of modal panels, in the middle of the screen.
    window->setWindowModality(Qt::ApplicationModal);
    // The size must be final before the centre is computed. On a free area of 1440 x 900 at the
    // origin, a 400 x 300 dialog gets (719, 449) - (199, 149) = (520, 300).
    window->adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
    // Returns at once; the modality set above blocks the other windows, not this call. It has to
    // be set before the window is shown to take effect.
    window->show();
    window->raise();
    window->activateWindow();
}
