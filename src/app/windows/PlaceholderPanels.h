// A stand-in for the big template window until it exists: a labelled floating window of the
// panel's size that takes its place in the arrangement, and the small/big switch behaves as the
// panel's own switch will (flags, the other form ordered out, a new arrangement). The controller
// publishes it to the page view like the real
// panels, so the page view shows, hides and asks the window the designer shows.
#pragma once

#include "app/DesignerParts.h"
#include "app/PanelState.h"

#include "gallery/TemplateServices.h"

#include <functional>
#include <memory>

class QUBNoTiltlebarWindow;
class QWidget;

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
