// The designer's commands in one table: each row is a menu item (or a command that has none) with
// its title, key equivalent, state rule and action.
#pragma once

#include "app/MenuState.h"
#include "app/PanelState.h"
#include "app/windows/CDesignerMenu.h"

#include <QString>

#include <functional>
#include <vector>

class CLastRulerInfo;
class CPaintObj;
class IDesignerTemplatePanel;
class IDesignerView;
class IGalleryPanel;
class IPageDocument;
class QUBController;

namespace app {

// What a state rule looks at: the controller and what validation found for the moment.
struct MenuContext {
    const QUBController& controller;
    IPageDocument* document;
    IDesignerView* view;
    bool cropMode;
    const std::vector<CPaintObj*>& selection;
    const CLastRulerInfo& ruler;
    const IGalleryPanel& gallery;
    const IDesignerTemplatePanel& templates;
    const PanelState& panels;
};

struct MenuCommand {
    // Where the item stands and how it shows; `menu` is null for a command without an item (the
    // toolbar's and the page view's).
    MenuItem item;
    // The item's enabled state and, for a checkable item, its check mark. It runs after the rows
    // common to all commands (export run, crop mode, availability) have let the command through.
    std::function<MenuState(const MenuContext&)> state;
    std::function<void(QUBController&)> action;
};

} // namespace app
