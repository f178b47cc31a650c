// Page documents with real page windows and views that record what the floating panels ask of
// them, for the arrangement, toolbar, effects box and information panel tests.
#pragma once

#include "../RecordingPageWindows.h"

#include "app/DesignerParts.h"

#include "effects/PageServices.h"
#include "pageobjects/CPaintObj.h"
#include "pageview/PageViewServices.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace panelfakes {

// The page view side the edit steps go through (IPageView of the document).
class StepView : public IPageView {
public:
    bool isActive() const override { return true; }
    bool isSelected(const CPaintObj*) const override { return false; }
    float zoomScale() const override { return 1.0f; }
    void setNeedsDisplayInRect(const platform::Rect&) override {}
    void pushLastActionNumbers(int count) override { pushed.push_back(count); }
    void setLastEditAction(int actionId, CPaintObj& object) override
    {
        actionIds.push_back(actionId);
        pending.push_back(&object);
        statesBefore.push_back(object.m_bLock);
    }
    void doLastAction() override
    {
        ++done;
        if (onDo)
            onDo(*pending.back());
    }

    std::vector<int> pushed;
    std::vector<int> actionIds;
    std::vector<CPaintObj*> pending;
    std::vector<bool> statesBefore;
    int done = 0;
    // Called when an action is done, with its object as it is then.
    std::function<void(CPaintObj&)> onDo;
};

class Document : public IPageDocument {
public:
    IPageView* drawView() override { return &steps; }
    platform::Size getCanvasSize() const override { return canvas; }
    int getDPI() const override { return dpi; }
    int getEditMode() const override { return editMode; }

    StepView steps;
    platform::Size canvas{1200, 900};
    int dpi = 300;
    int editMode = 0;
};

using View = jorv::test::FakeDesignerView;
using PageWindows = RecordingPageWindows<Document, View::Window::Own>;

} // namespace panelfakes
