// Stand-ins for the gallery, template and storyboard panels until those panels exist: each is a
// labelled floating window of the panel's size that takes its place in the arrangement, and the
// small/big switches behave as the panels' own switches will (flags, the other form ordered
// out, a new arrangement). The controller publishes them to the page view like the real panels,
// so the page view shows, hides and asks the windows the designer shows.
#pragma once

#include "app/DesignerParts.h"
#include "app/PanelState.h"

#include <memory>

class QPushButton;
class QUBColorBalanceBoxController;
class QUBNoTiltlebarWindow;
class QWidget;

class PlaceholderGalleryPanel : public NullGalleryPanel {
public:
    PlaceholderGalleryPanel(app::PlaceholderHost host, QWidget* backdrop);
    ~PlaceholderGalleryPanel() override;
    void show() override;
    void onShowBigGallery() override;
    void onShowSmallGallery() override;
    // The gallery form and the template form in use, as the controller keeps them.
    int viewMode() const override;
    int templateGalleryMode() const override;
    // The effects toggle ("btmParentButtonEffectsToggle") shows and hides the effects box; the
    // crop toggle ("m_BTMPARENT_BTN_CROP") enters and leaves crop mode for the selected photo.
    // The stand-in has no other buttons.
    void pressButton(const QString& outlet) override;
    int buttonState(const QString& outlet) const override;
    void setButtonState(const QString& outlet, int state) override;
    bool buttonEnabled(const QString& outlet) const override;
    void setCropButtonState(bool bigGallery, bool on) override;
    void clickCropButton() override;
    // The colour page (QUBColorBalanceBoxController) in a window of its own until the gallery
    // embeds it: shown by showColorBox, filled and enabled for an object, neutral and disabled
    // without one.
    void showColorBox() override;
    void setColorBalanceObject(CPaintObj* object) override;
    QUBColorBalanceBoxController* colorBalanceController() const { return m_colorBalance; }

private:
    void effectsToggled(bool on);
    // The crop button's action (btnCropClk, PlaceholderGalleryCrop.cpp): enters crop mode for the
    // selected photo, or asks whether to apply the crop and leaves it.
    void btnCropClk();
    void enterCropMode();
    void leaveCropMode();
    // The crop button's own toggle, without its action.
    void setCropOn(bool on);

    app::PlaceholderHost m_host;
    std::unique_ptr<QUBNoTiltlebarWindow> m_small;
    std::unique_ptr<QUBNoTiltlebarWindow> m_big;
    QPushButton* m_effectsToggle = nullptr;
    QPushButton* m_cropButton = nullptr;
    std::unique_ptr<QUBNoTiltlebarWindow> m_colorBox;
    QUBColorBalanceBoxController* m_colorBalance = nullptr;
};

class PlaceholderTemplatePanel : public NullTemplatePanel {
public:
    PlaceholderTemplatePanel(app::PlaceholderHost host, QWidget* backdrop);
    ~PlaceholderTemplatePanel() override;
    void show() override;
    void onShowBigTemplate() override;
    void onShowSmallTemplate() override;
    void setPanelEnabled(bool enabled) override;

private:
    app::PlaceholderHost m_host;
    std::unique_ptr<QUBNoTiltlebarWindow> m_small;
    std::unique_ptr<QUBNoTiltlebarWindow> m_big;
};

class PlaceholderStoryboardPanel : public NullStoryboardPanel {
public:
    PlaceholderStoryboardPanel(app::PlaceholderHost host, QWidget* backdrop);
    ~PlaceholderStoryboardPanel() override;
    void show() override;
    void setPanelEnabled(bool enabled) override;

private:
    app::PlaceholderHost m_host;
    std::unique_ptr<QUBNoTiltlebarWindow> m_window;
};
