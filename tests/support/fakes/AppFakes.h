// Stand-ins for the interfaces the application floor declares (app/DesignerParts.h).
#pragma once

#include "app/DesignerParts.h"

#include <QObject>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace testfakes {

// A page window's page view as the controller and the panels drive it. It answers from public
// fields and records the commands it is sent by name (performed), the titles, the redrawn
// objects and the information panel's geometries. Made with Window::Own it has a frameless page
// window of its own; otherwise it has none.
class FakeDesignerView : public QObject, public IDesignerView {
public:
    enum class Window { None, Own };

    explicit FakeDesignerView(IPageDocument* shown, Window made = Window::None)
        : document(shown)
    {
        if (made == Window::Own) {
            window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
            window->resize(600, 400);
        }
    }

    bool performAction(const QString& action) override
    {
        performed.push_back(action);
        return true;
    }
    bool validate(const QString& action) const override
    {
        return std::find(validActions.begin(), validActions.end(), action) != validActions.end();
    }
    // How often the view was sent the command of that name.
    int count(const QString& action) const
    {
        return int(std::count(performed.begin(), performed.end(), action));
    }

    QObject* viewObject() override { return this; }
    IPageDocument* qubDocument() override { return document; }
    std::vector<CPaintObj*> selection() const override { return selected; }
    int objectCount() const override { return objects; }
    int backgroundFillType() const override { return fillType; }
    UMTarget* getActionTarget() override { return target; }
    QWidget* pageWindow() override { return window.get(); }

    void invalObj(CPaintObj*) override { ++invalidated; }
    void onUpdatePhoto(const InfoPanelGeometry& geometry) override
    {
        appliedGeometries.push_back(geometry);
    }
    void setRulersVisible(bool visible) override { rulersVisible = visible; }
    void setAcceptsMouseMovedEvents(bool accept) override { tracksMouse = accept; }
    void setWindowTitle(const QString& text) override { title = text; }

    IPageDocument* document;
    std::unique_ptr<QWidget> window;
    std::vector<CPaintObj*> selected;
    UMTarget* target = nullptr;
    int objects = 0;
    int fillType = 0;
    // The commands validate answers enabled; every other one is disabled.
    std::vector<QString> validActions;

    std::vector<QString> performed;
    QString title;
    int invalidated = 0;
    // The geometry each onUpdatePhoto was given to apply.
    std::vector<InfoPanelGeometry> appliedGeometries;
    bool rulersVisible = false;
    bool tracksMouse = false;
};

} // namespace testfakes
