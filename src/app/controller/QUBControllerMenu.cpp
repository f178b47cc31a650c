// Menu validation and routing: the rows common to every command, then the command table's row.
#include "app/controller/QUBController.h"

#include "app/DesignerModes.h"
#include "app/controller/DesignerMenuTable.h"
#include "app/windows/CDesignerMenu.h"

#include "pageobjects/CPaintObj.h"
#include "platform/Alert.h"

#include <QApplication>
#include <QMenuBar>

#include <unordered_map>

namespace {

// The actions that stay available while an export run reads the album: none that change it.
const QStringList& exportRunActions()
{
    // Entries must match the selectors of the command table letter for letter, closing colon
    // included. Both validateMenuItem and performMenuAction consult this list.
    static const QStringList actions{QStringLiteral("showAboutDlg:")};
    return actions;
}

// The actions that stay available while a page is in crop mode.
const QStringList& cropModeActions()
{
    // A selector left out of this list is greyed in crop mode by validateMenuItem, whatever its
    // own row in the table says.
    static const QStringList actions{
        QStringLiteral("onZoomIn:"),
        QStringLiteral("onZoomOut:"),
        QStringLiteral("onZoomActual:"),
        QStringLiteral("onZoomFitToScreen:"),
        QStringLiteral("onClkImageInformation:"),
        QStringLiteral("onShowGridLine:"),
        QStringLiteral("onShowSafeArea:"),
        QStringLiteral("onShowTracker:"),
        QStringLiteral("onToggleRuler:"),
        QStringLiteral("onScaleZeroAtCenter:"),
        QStringLiteral("onScaleRulerInInches:"),
        QStringLiteral("onScaleRulerInCms:"),
        QStringLiteral("onSelectPhotoInCrop:"),
        QStringLiteral("onSelectCropInCrop:"),
        QStringLiteral("onCropResetRotation:"),
        QStringLiteral("onExitCrop:"),
        QStringLiteral("onShowToolTipOnTrim:"),
        QStringLiteral("onShowQltyIndctr:"),
    };
    return actions;
}

} // namespace

IPageDocument* QUBController::getActiveDoc() const
{
    return m_parts.pageWindows->currentDocument();
}

// Null when no page is active or the active page has no view, so callers must test the result.
IDesignerView* QUBController::currentView() const
{
    IPageDocument* document = getActiveDoc();
    return document ? m_parts.pageWindows->viewOf(document) : nullptr;
}

// Null as long as there is no menu object.
QMenuBar* QUBController::getMainMenu() const
{
    return m_menu ? m_menu->menuBar() : nullptr;
}

// Rows without a menu name are commands that have no item and are skipped. The table's order is
// kept, since it is the order in which the items show.
std::vector<app::MenuItem> QUBController::menuItems()
{
    std::vector<app::MenuItem> items;
    for (const app::MenuCommand& command : menuTable()) {
        if (command.item.menu)
            items.push_back(command.item);
    }
    return items;
}

// The index is built on the first call and holds pointers into the static table, whose rows
// neither move nor change. Null means that the table has no such selector.
const app::MenuCommand* QUBController::menuCommand(const QString& action)
{
    static const std::unordered_map<QString, const app::MenuCommand*> bySelector = [] {
        std::unordered_map<QString, const app::MenuCommand*> index;
        // emplace keeps the first row when two share a selector, so a later duplicate would never
        // be found.
        for (const app::MenuCommand& command : menuTable())
            index.emplace(QString::fromLatin1(command.item.selector), &command);
        return index;
    }();
    const auto found = bySelector.find(action);
    return found == bySelector.end() ? nullptr : found->second;
}

// The checks run from the general to the particular, and the first refusal decides: export run,
// crop mode, isActionAvailable, then the rule of the command's own row. A refusal by the first
// three carries no check state.
app::MenuState QUBController::validateMenuItem(const QString& action) const
{
    // The album is read-only while an export run reads it.
    if (m_export.m_blExportOn && !exportRunActions().contains(action))
        return app::MenuState{false, std::nullopt};
    IPageDocument* document = getActiveDoc();
    IDesignerView* view = document ? m_parts.pageWindows->viewOf(document) : nullptr;
    const bool cropMode = app::editModeOf(document) == app::EditMode::Crop;
    if (cropMode && !cropModeActions().contains(action))
        return app::MenuState{false, std::nullopt};
    const std::vector<CPaintObj*> selection = view ? view->selection() : std::vector<CPaintObj*>{};
    // This test gets only the presence of a view and the number of selected objects; what kind of
    // objects they are is left to the row's rule.
    if (!isActionAvailable(action, view != nullptr, selection.size()))
        return app::MenuState{false, std::nullopt};
    const app::MenuCommand* command = menuCommand(action);
    // An action without a row has passed the common checks and counts as enabled.
    if (!command)
        return app::MenuState{true, std::nullopt};
    // The context is a temporary that refers to live parts of the controller, so a state rule must
    // answer at once and keep nothing of it.
    return command->state(app::MenuContext{*this, document, view, cropMode, selection,
                                           m_AppInfo->m_LastRuler, *m_parts.gallery,
                                           *m_parts.templates, m_panels});
}

// The result tells whether the action is known here, not whether it did anything. An action held
// back by an export run also returns true, so the caller does not take it for an unknown one.
bool QUBController::performMenuAction(const QString& action)
{
    // The export check is repeated because this method does not go through validateMenuItem, and a
    // command run now could change the album while it is being read.
    if (m_export.m_blExportOn && !exportRunActions().contains(action))
        return true;
    const app::MenuCommand* command = menuCommand(action);
    if (!command)
        return false;
    command->action(*this);
    return true;
}

void QUBController::onShowColorBalance()
{
    IDesignerView* view = currentView();
    const std::vector<CPaintObj*> selection = view ? view->selection() : std::vector<CPaintObj*>{};
    if (!view)
        return;
    IGalleryPanel& gallery = *m_parts.gallery;
    // Without a selection the button is put back to 0, so it does not look pressed while no colour
    // box is open.
    if (selection.empty()) {
        platform::Alert::error(QStringLiteral("Select Photo or ClipArt")).run();
        gallery.setButtonState(QStringLiteral("btmParentButtonColorBal"), 0);
        return;
    }
    // The general reset comes first; after the next line it could undo the press of this one
    // button.
    gallery.buttonsStateReset();
    gallery.setButtonState(QStringLiteral("btmParentButtonColorBal"), 1);
    gallery.setButtonEnabled(QStringLiteral("btmParentButtonAdd"), false);
    gallery.setButtonEnabled(QStringLiteral("btmParentButtonBG"), false);
    gallery.showColorBox();
    // The last selected object is the one edited, the same one the colourBalance rule of the
    // command table judges.
    gallery.setColorBalanceObject(selection.back());
}

void QUBController::onOpenAlbumClick()
{
    // A false answer means that the open album is not being left, so the dialog must not appear.
    if (!leaveAlbumForAnother())
        return;
    m_parts.dialogs->runOpenAlbumDialog();
    // The closed dialog took the keyboard with it, and the backdrop does not take it back: unless
    // a page window opened, a panel takes it, so that Ctrl+O works again without a click.
    if (!getActiveDoc())
        keepTheKeyboard();
}
