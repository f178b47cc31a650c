// What the page objects ask of the designer's shared panels (the toolbar of the application
// controller and the template panel), as narrow interfaces that those panels install. Every
// member is pure: a real panel provides them all; the null objects are in pageview/NullPanels.h.
#pragma once

#include <memory>

// The designer's toolbar (QUBToolbarController sharedToolbarController).
class IToolbarController {
public:
    virtual ~IToolbarController() = default;
    // The lock button otlLockUnlock (setState:): 1 on, 0 off.
    virtual void setLockUnlockState(int state) = 0;
    // The save button's action (onSaveBtnClk: with nil): true when the album file and every
    // edited page were written, false when anything stayed unsaved.
    virtual bool onSaveBtnClk() = 0;
};

// The template panel (QUBTemplateController sharedTemplateController).
class ITemplateController {
public:
    virtual ~ITemplateController() = default;
    // The page position chosen for backgrounds and templates on a spread: -1 the left page,
    // 0 both pages, 1 the right page (getPagePosition).
    virtual int getPagePosition() const = 0;
    // The quality indicator images: level 0 shows otlButtonPQIDiable, levels 1 to 5 show
    // otlButtonPQI1 to otlButtonPQI5; exactly one of the six is visible afterwards.
    virtual void showQualityIndicator(int level) = 0;
};

// The installed panels; null until the designer installs them. Thread-safe.
class PanelServices {
public:
    static void installToolbarController(std::shared_ptr<IToolbarController> toolbar);
    static std::shared_ptr<IToolbarController> toolbarController();
    static void installTemplateController(std::shared_ptr<ITemplateController> templates);
    static std::shared_ptr<ITemplateController> templateController();
    // The template panel's page position; 0 (both pages) while no panel is installed.
    static int getPagePosition();
    // The template panel's quality indicator at the level (0 the no-indicator image); nothing
    // while no panel is installed. The one way the page view and its document reach it.
    static void showQualityIndicator(int level);
};
