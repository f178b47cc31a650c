// What the page view's own parts (its paint and its rulers) ask of the designer around them beyond
// the plain application controller (effects/AppServices.h): the controller's page flags, the
// storyboard refresh, the ruler rectangles and the page extension. The designer's controller
// implements it as part of IDesignerController; tests install a small fake.
#pragma once

#include "platform/Geometry.h"

#include <QString>

#include <memory>

// GUI thread.
class IPageViewHost {
public:
    virtual ~IPageViewHost() = default;
    // bChangePagePropertiesIsRunning: the page-properties dialog is changing the page.
    virtual bool changePagePropertiesIsRunning() const = 0;
    // bFromTemplate: the page came from the template panel (the page paint then draws no centre
    // lines).
    virtual bool fromTemplate() const = 0;
    // m_blShowToolTipTrim and m_blShowQltyIndctr: the trim-band tool tips and the photo quality
    // indicator are switched on.
    virtual bool showToolTipTrim() const = 0;
    virtual bool showQltyIndctr() const = 0;
    // Reloads the storyboard's page thumbnails (refreshStoryBoard).
    virtual void refreshStoryBoard() = 0;
    // rectTRuler and rectLRuler: where the horizontal and the vertical ruler last drew.
    virtual void setRectTRuler(const platform::Rect& rect) = 0;
    virtual void setRectLRuler(const platform::Rect& rect) = 0;
    // The extension of page files: that of templates while in template mode (getPageExt).
    virtual QString getPageExt() const = 0;
};

// The installed host; null until the designer installs it. Thread-safe.
class PageViewHostServices {
public:
    static void install(std::shared_ptr<IPageViewHost> host);
    static std::shared_ptr<IPageViewHost> host();
};
