// Stand-ins for the big gallery window and the big template window until those exist: each is a
// labelled floating window of the panel's size that takes its place in the arrangement, and the
// small/big switches behave as the panels' own switches will (flags, the other form ordered out,
// a new arrangement). The controller publishes them to the page view like the real
// panels, so the page view shows, hides and asks the windows the designer shows.
#pragma once

#include "app/DesignerParts.h"
#include "app/PanelState.h"

#include "gallery/GalleryServices.h"
#include "gallery/TemplateServices.h"

#include <functional>
#include <memory>

class QUBNoTiltlebarWindow;
class QWidget;

// The big gallery window until it exists: a labelled window of its size, registered for the
// arrangement, with a button back to the small gallery panel.
class PlaceholderBigGallery : public IBigGallery {
public:
    PlaceholderBigGallery(app::PlaceholderHost host, QWidget* backdrop,
                          std::function<void()> backToSmall);
    ~PlaceholderBigGallery() override;
    QWidget* window() override;

private:
    app::PlaceholderHost m_host;
    std::unique_ptr<QUBNoTiltlebarWindow> m_window;
};

// The big template window until it exists: a labelled window of its size, registered for the
// arrangement, with a button back to the small template panel.
class PlaceholderBigTemplate : public IBigTemplate {
public:
    PlaceholderBigTemplate(app::PlaceholderHost host, QWidget* backdrop,
                           std::function<void()> backToSmall);
    ~PlaceholderBigTemplate() override;
    QWidget* window() override;

private:
    app::PlaceholderHost m_host;
    std::unique_ptr<QUBNoTiltlebarWindow> m_window;
};
