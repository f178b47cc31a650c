// The designer's command table: every menu item with its title, key equivalent, state rule and
// action, menu by menu in the order they show, then the commands that have no menu item.
#include "app/controller/DesignerMenuTable.h"

#include "app/controller/QUBController.h"
#include "app/windows/QUBToolbarController.h"

#include "QUBArchiving/CActiveAlbumPage.h"
#include "QUBArchiving/CAlbumManager.h"
#include "UndoManager/core/CUndoManager.h"
#include "effects/records/EffectPropertyIds.h"
#include "effects/services/CLastRulerInfo.h"
#include "pageobjects/CPaintObj.h"
#include "pageobjects/CPaintShape.h"
#include "pageobjects/CPaintText.h"
#include "platform/ProgramFacts.h"

namespace {

using StateRule = std::function<app::MenuState(const app::MenuContext&)>;
using Action = std::function<void(QUBController&)>;

// For items without a check mark: the empty second value says that there is no check state, which
// differs from a state of false.
app::MenuState on(bool enabled)
{
    return app::MenuState{enabled, std::nullopt};
}

// The two values are independent, so an item can be greyed and still show its mark.
app::MenuState checked(bool enabled, bool state)
{
    return app::MenuState{enabled, state};
}

// The fill type of a shape or a single-line text; -1 for other objects.
int fillTypeOf(const CPaintObj& object)
{
    // The pointer form of dynamic_cast gives null on a mismatch, so the kinds can be tried in
    // turn. The final -1 equals no fill type that the rules here compare with.
    if (const auto* shape = dynamic_cast<const CPaintShape*>(&object))
        return shape->getFillType();
    if (const auto* text = dynamic_cast<const CPaintText*>(&object))
        return text->getFillType();
    return -1;
}

// ---- State rules ----

app::MenuState always(const app::MenuContext&)
{
    // This speaks for the row only. validateMenuItem asks the row last, so an export run or crop
    // mode can still grey the item.
    return on(true);
}

// Checked while the gallery's button of the outlet is pressed.
StateRule galleryButton(const char* outlet)
{
    // The rule keeps the bare pointer and not a copy of the text, so the outlet must be a string
    // literal or something else that lives as long as the table. The same holds for the other
    // helpers here that take a const char*.
    return [outlet](const app::MenuContext& x) {
        return checked(true, x.gallery.buttonState(QString::fromLatin1(outlet)) != 0);
    };
}

// Checked while the gallery's shape button of the outlet is pressed.
StateRule shapeButton(const char* outlet)
{
    // Shape buttons are asked through a call of their own, shapesButtonState, so an outlet given
    // to galleryButton is not interchangeable with one given here.
    return [outlet](const app::MenuContext& x) {
        return checked(true, x.gallery.shapesButtonState(QString::fromLatin1(outlet)) != 0);
    };
}

// The rulers' unit: on while the rulers show, checked for the unit in use.
StateRule rulerUnit(unsigned mode)
{
    // The modes used in the table are 0 for inches, 1 for centimetres and 2 for millimetres. With
    // the rulers hidden the three items are greyed, but the unit in use keeps its mark.
    return [mode](const app::MenuContext& x) {
        return checked(x.ruler.blVisible != 0, x.ruler.nMode == mode);
    };
}

// Enabled as the page view validates the command of the name.
StateRule viewAnswers(const char* action)
{
    // Without a view the item is greyed and nothing is asked. The name passed on is the view's own
    // command, which often differs from the selector of the menu row: "onCutClick:" asks about
    // "onEditCut:".
    return [action](const app::MenuContext& x) {
        return on(x.view && x.view->validate(QString::fromLatin1(action)));
    };
}

// Aligning needs at least two objects to line up with each other, so a single selected one leaves
// the item greyed.
app::MenuState severalSelected(const app::MenuContext& x)
{
    return on(x.view && x.selection.size() > 1);
}

app::MenuState undoRedo(const app::MenuContext& x, bool undo)
{
    // The menu can be validated with no page open or before there is an undo manager, and both are
    // needed below.
    if (!x.view || !gUndoManager)
        return on(false);
    // Undo steps are asked for by target, so the answer concerns the steps of the page shown and
    // not those of another open page. The 1 asks whether a single step can be taken.
    UMTarget* target = x.view->getActionTarget();
    return on(target
              && (undo ? gUndoManager->CanUndo(target, 1) : gUndoManager->CanRedo(target, 1)));
}

// The last selected object decides, as in onShowColorBalance. A photo always qualifies, while a
// shape or text does so only with fill type 2; a selection ending in a shape of fill type 1 leaves
// the item greyed. View mode 1 and crop mode rule it out altogether.
app::MenuState colourBalance(const app::MenuContext& x)
{
    bool enabled = false;
    if (x.view && !x.selection.empty() && x.panels.m_nViewMode != 1 && !x.cropMode) {
        const CPaintObj& last = *x.selection.back();
        if (last.isPhoto())
            enabled = true;
        else if (last.isShape() || last.isText())
            enabled = fillTypeOf(last) == 2;
    }
    // The mark follows the gallery's button alone, whether or not the item is enabled.
    return checked(enabled, x.gallery.buttonState(QStringLiteral("btmParentButtonColorBal")) != 0);
}

app::MenuState resetRotation(const app::MenuContext& x)
{
    // One turned object in the selection is enough. Once it is found, the short circuit spares
    // reading the angle of the rest, and an empty selection leaves the item greyed.
    bool rotated = false;
    for (const CPaintObj* object : x.selection)
        rotated = rotated || object->getIntPropertyValue(EffectProperty::RotationAngle) != 0;
    return on(rotated);
}

// The argument of hasSelectedItem picks the panel: false for the small one, true for the big one.
// If both flags are set, the small panel decides, and with neither showing there is nothing to
// replace a page with.
app::MenuState replacePage(const app::MenuContext& x)
{
    if (x.panels.m_bIsTemplateVisible)
        return on(x.templates.hasSelectedItem(false));
    if (x.panels.m_bIsBigTemplateVisible)
        return on(x.templates.hasSelectedItem(true));
    return on(false);
}

app::MenuState flipTemplates(const app::MenuContext& x)
{
    // Without a document the item stays enabled, and the checks below may rely on there being one.
    if (!x.document)
        return on(true);
    // The item is greyed here only when all four conditions hold together: mode 0 in both template
    // panels, a view mode other than 1, and a page that is not in normal edit mode.
    if (x.templates.mode(false) == 0 && x.panels.m_nViewMode != 1
        && app::editModeOf(x.document) != app::EditMode::Normal && x.templates.mode(true) == 0)
        return on(false);
    // Otherwise the page must have something to flip: at least one object, or a background of fill
    // type 1 or 2. An empty page with fill type 0 greys the item, and so does a missing view,
    // which counts as fill type 0.
    const int fill = x.view ? x.view->backgroundFillType() : 0;
    return on((x.view && x.view->objectCount() > 0) || fill == 2 || fill == 1);
}

// The item copies the enabled state of the Add button that belongs to the view mode: the small
// gallery's in mode 0, the big one's in mode 1. Other modes have no button to ask and leave it
// enabled.
app::MenuState addToPage(const app::MenuContext& x)
{
    if (x.panels.m_nViewMode == 0)
        return on(x.gallery.buttonEnabled(QStringLiteral("btmParentButtonAdd")));
    if (x.panels.m_nViewMode == 1)
        return on(x.gallery.buttonEnabled(QStringLiteral("bigGalleryButtonAdd")));
    return on(true);
}

// ---- Actions ----

Action run(void (QUBController::*call)())
{
    // Only the member pointer is stored. The controller comes in with each call, so the shared
    // static table is tied to no particular controller object.
    return [call](QUBController& c) { (c.*call)(); };
}

// The page view performs the command of the name.
Action viewCall(const char* action)
{
    return [action](QUBController& c) {
        // The view is looked up when the command runs, not when the table is built, so the command
        // reaches the page active at that moment. With no page open it does nothing.
        if (IDesignerView* view = c.currentView())
            view->performAction(QString::fromLatin1(action));
    };
}

// The second text is what launchProgram shows in its warning when the program cannot be started.
Action launch(const char* bundle, const char* failure)
{
    return [bundle, failure](QUBController& c) {
        c.launchProgram(QString::fromUtf8(bundle), QString::fromUtf8(failure));
    };
}

} // namespace

// Each row holds an item, a state rule and an action. The item gives title, selector, key, a flag
// and menu name; the flag is true for just those rows whose rule reports a check state.
// validateMenuItem and performMenuAction find a row by its selector, so a new command needs a
// selector not used by another row.
const std::vector<app::MenuCommand>& QUBController::menuTable()
{
    // Lambdas of a member function: the rows reach the controller's parts.
    auto gallery = [](const char* outlet) {
        // The command goes through the gallery's button, so the menu and the button share one
        // path. The closure copies the pointer to the literal and may safely outlive the helper
        // that made it.
        return Action([outlet](QUBController& c) {
            c.m_parts.gallery->pressButton(QString::fromLatin1(outlet));
        });
    };
    // A content button of the small or the big gallery, whichever shows.
    auto content = [](const char* small, const char* big) {
        // Which gallery shows is read when the command runs. Photos, for example, presses
        // "bigGalleryButtonPhoto" while the big gallery is visible and "btmParentButtonPhoto"
        // otherwise.
        return Action([small, big](QUBController& c) {
            c.m_parts.gallery->pressButton(
                QString::fromLatin1(c.m_panels.m_bIsBigGalleryVisible ? big : small));
        });
    };
    // The name given here is the template panel's own command, not the menu row's selector:
    // "appendPage:" runs "onAppendPgClk:".
    auto templates = [](const char* selector) {
        return Action([selector](QUBController& c) {
            c.m_parts.templates->perform(QString::fromLatin1(selector));
        });
    };
    // Save and Save As run through the toolbar in this way, under the toolbar's own command names.
    auto toolbar = [](const char* selector) {
        return Action([selector](QUBController& c) {
            c.m_parts.toolbar->perform(QString::fromLatin1(selector));
        });
    };
    // An edit command sent to the page view's responder chain.
    auto responder = [](const char* selector, bool needsDocument, bool enablePaste) {
        // The flags are copied into the closure, because the helper's parameters are gone by the
        // time the command runs. The row "onCopyClick:" sends "copy:" to the view, while the row
        // "copy:" at the end of the table sends "onEditCopy:", so the two rows must not be merged.
        return Action([=](QUBController& c) {
            // Paste is enabled on the toolbar before the view is looked up, so this happens even
            // when there is no view to perform the command.
            if (enablePaste)
                c.m_parts.toolbar->setPasteEnabled(true);
            IDesignerView* view = c.currentView();
            if (view && (!needsDocument || c.getActiveDoc()))
                view->performAction(QString::fromLatin1(selector));
        });
    };
    // Takes a pointer to a bool member of the controller and reads it afresh at each validation,
    // so the mark follows the field without any call to update it. The items built on it are
    // always enabled as far as the row goes.
    auto flag = [](bool QUBController::*field) {
        return StateRule(
            [field](const app::MenuContext& x) { return checked(true, x.controller.*field); });
    };

    // Built once, on the first call. The helper lambdas above are needed only during that build,
    // since the rows keep their own copies of the closures.
    static const std::vector<app::MenuCommand> table{
        // File
        {{"New Album…", "newDocument:", "Ctrl+N", false, "File"},
         always,
         run(&QUBController::newDocument)},
        {{"Open Album…", "onOpenAlbumMenuClick:", "Ctrl+O", false, "File"},
         always,
         run(&QUBController::onOpenAlbumClick)},
        {{"Close Album", "closeAlbum:", "Ctrl+W", false, "File"},
         always,
         run(&QUBController::closeAlbum)},
        {{"Save", "onFileSave:", "Ctrl+S", false, "File"}, always, toolbar("onSaveBtnClk:")},
        {{"Save As…", "onFileSaveAs:", "Ctrl+Shift+S", false, "File"},
         always,
         toolbar("onAlbumSaveAsClk:")},
        {{"Album Properties…", "onChangeAlbumProperties:", "", false, "File"},
         always,
         [](QUBController& c) {
             // The page shown is saved to its page file; the album is not saved anywhere new
             // (a new album's Save would first ask where to put it).
             if (CAlbumManager* album = c.album()) {
                 // The index is that of the active page, and the result is tested because there
                 // may be no page to save. The save runs before the dialog opens, so the page file
                 // already holds the page's present state while the settings are edited.
                 if (CActiveAlbumPage* page = album->getActiveAlbumPage(
                         album->getIndex(c.getActiveDoc())))
                     page->saveAlbumPage();
             }
             // Outside the album check, so the dialog opens with or without an album.
             c.m_parts.dialogs->runAlbumSettingsDialog();
         }},
        {{"Import Template…", "onImportTemplate:", "", false, "File"},
         always,
         [](QUBController& c) { c.m_parts.dialogs->runImportTemplateDialog(); }},
        {{"Export…", "onExportClick:", "Ctrl+E", false, "File"},
         always,
         run(&QUBController::onExportClick)},
        {{"Quit", "onQuitQUB:", "Ctrl+Q", false, "File"},
         always,
         [](QUBController& c) { c.terminate(); }},
        // Edit
        {{"Undo", "undoClicked:", "Ctrl+Z", false, "Edit"},
         [](const app::MenuContext& x) { return undoRedo(x, true); },
         viewCall("onEditUndo:")},
        {{"Redo", "redoClicked:", "Ctrl+Shift+Z", false, "Edit"},
         [](const app::MenuContext& x) { return undoRedo(x, false); },
         viewCall("onEditRedo:")},
        {{"Cut", "onCutClick:", "Ctrl+X", false, "Edit"},
         viewAnswers("onEditCut:"),
         responder("onEditCut:", false, false)},
        {{"Copy", "onCopyClick:", "Ctrl+C", false, "Edit"},
         viewAnswers("onEditCopy:"),
         responder("copy:", false, true)},
        {{"Paste", "onPasteClick:", "Ctrl+V", false, "Edit"},
         viewAnswers("onEditPaste:"),
         responder("paste:", true, true)},
        {{"Delete", "onDeleteObjectClick:", "", false, "Edit"},
         viewAnswers("onEditDelete:"),
         responder("onEditDelete:", false, false)},
        {{"Select All", "onSelectAllClick:", "Ctrl+A", false, "Edit"},
         viewAnswers("onEditSelectAll:"),
         viewCall("onEditSelectAll:")},
        // View
        {{"Rulers", "onToggleRuler:", "Ctrl+R", true, "View"},
         [](const app::MenuContext& x) { return checked(true, x.ruler.blVisible != 0); },
         run(&QUBController::onToggleRuler)},
        // The item only shows where the rulers' zero lies.
        {{"Ruler Zero at Centre", "onScaleZeroAtCenter:", "", true, "View"},
         [](const app::MenuContext& x) {
             // Both answers come from the ruler record: the item is greyed while the rulers are
             // hidden but keeps its mark.
             return checked(x.ruler.blVisible != 0, x.ruler.bl0FromCenter != 0);
         },
         [](QUBController&) {}},
        // "Inches", "Cms" and "MM" are the rulers' short unit captions; the items name the units.
        {{"IDS_MENU_INCHES", "onScaleRulerInInches:", "", true, "View"},
         rulerUnit(0),
         [](QUBController& c) { c.onScaleRuler(0); }},
        {{"IDS_MENU_CENTIMETRES", "onScaleRulerInCms:", "", true, "View"},
         rulerUnit(1),
         [](QUBController& c) { c.onScaleRuler(1); }},
        {{"IDS_MENU_MILLIMETRES", "onScaleRulerInMM:", "", true, "View"},
         rulerUnit(2),
         [](QUBController& c) { c.onScaleRuler(2); }},
        {{"Snap to Guides", "onSnapToGrid:", "", true, "View"},
         [](const app::MenuContext& x) {
             // The setting lies in the application record, not in the controller, so the flag
             // helper cannot serve here. Any value other than 0 counts as set.
             return checked(true, x.controller.m_AppInfo->blSnapToGrid != 0);
         },
         run(&QUBController::onSnapToGrid)},
        {{"Safe Area", "onShowSafeArea:", "", true, "View"},
         flag(&QUBController::m_blShowSafeArea),
         run(&QUBController::onShowSafeArea)},
        {{"Centre Lines", "onShowGridLine:", "", true, "View"},
         flag(&QUBController::m_blShowGridLine),
         run(&QUBController::onShowGridLine)},
        {{"Guides from Rulers", "onGridOnOff:", "", true, "View"},
         [](const app::MenuContext& x) { return checked(true, x.ruler.blGridOnOff != 0); },
         run(&QUBController::onGridOnOff)},
        {{"Guides", "onGridShow:", "", true, "View"},
         [](const app::MenuContext& x) {
             // This mark reads blGridShow of the application record, while the row above reads
             // blGridOnOff of the ruler record. The two are separate settings and can differ.
             return checked(true, x.controller.m_AppInfo->blGridShow != 0);
         },
         run(&QUBController::onGridShow)},
        // Checked while the handles are hidden.
        {{"Hide Selection Handles", "onShowTracker:", "", true, "View"},
         [](const app::MenuContext& x) { return checked(true, !x.controller.m_blShowTracker); },
         run(&QUBController::onShowTracker)},
        {{"Cursor Position", "onShowCurCursorPos:", "", true, "View"},
         [](const app::MenuContext& x) {
             // The view decides whether the item is enabled, and no view means greyed. The mark
             // comes from the ruler record, so it is right even without a page.
             return checked(x.view && x.view->validate(QStringLiteral("onShowCurCursorPos:")),
                            x.ruler.m_bCutCurrentPos != 0);
         },
         run(&QUBController::onShowCurCursorPos)},
        {{"Trim Tool Tips", "onShowToolTipOnTrim:", "", true, "View"},
         flag(&QUBController::m_blShowToolTipTrim),
         run(&QUBController::onShowToolTipOnTrim)},
        {{"Photo Quality Marks", "onShowQltyIndctr:", "", true, "View"},
         flag(&QUBController::m_blShowQltyIndctr),
         run(&QUBController::onShowQltyIndctr)},
        {{"Zoom In", "onZoomIn:", "Ctrl++", false, "View"}, always, run(&QUBController::onZoomIn)},
        {{"Zoom Out", "onZoomOut:", "Ctrl+-", false, "View"},
         always,
         run(&QUBController::onZoomOut)},
        {{"Actual Size", "onZoomActual:", "Ctrl+0", false, "View"},
         always,
         run(&QUBController::onZoomActual)},
        {{"Fit to Screen", "onZoomFitToScreen:", "", false, "View"},
         always,
         run(&QUBController::onZoomFitToScreen)},
        {{"Full Screen", "onFullScreen:", "", false, "View"},
         always,
         run(&QUBController::onFullScreen)},
        // Object
        {{"Rectangle", "onRectangle:", "", true, "Object"},
         shapeButton("otlRectButton"),
         viewCall("onDrawRect:")},
        {{"Rounded Rectangle", "onRoundRectangle:", "", true, "Object"},
         shapeButton("otlRoundRect"),
         viewCall("onDrawRoundRect:")},
        {{"Ellipse", "onEllipse:", "", true, "Object"},
         shapeButton("otlCircleButton"),
         viewCall("onDrawEllipse:")},
        {{"Line", "onLine:", "", true, "Object"},
         shapeButton("otlLineButton"),
         viewCall("onDrawLine:")},
        {{"Text", "onTextMenuClick:", "", false, "Object"}, always, gallery("btmParentButtonText")},
        {{"Multi-line Text", "onMultiLnTextMenuClick:", "", false, "Object"},
         always,
         gallery("btmParentButtonMultiLineText")},
        {{"Add to Page", "onAddObjClk:", "", false, "Object"},
         addToPage,
         gallery("btmParentButtonAdd")},
        {{"Photo as Background", "setPhoAsBG:", "", false, "Object"},
         [](const app::MenuContext& x) {
             // Two things are needed: the gallery must be on its photo category, and the small
             // gallery's list, chosen by the false, must hold at least one item.
             return on(x.controller.nThumbOpenMode == CAppInfo::kPhotos
                       && !x.gallery.listItems(false).empty());
         },
         gallery("btmParentButtonBG")},
        {{"Crop", "onCropMenuClk:", "", true, "Object"},
         [](const app::MenuContext& x) {
             // The view knows this command as "onCrop:", not by the row's selector. The mark shows
             // whether the gallery's crop button is pressed, and the action below presses that
             // same button.
             return checked(x.view && x.view->validate(QStringLiteral("onCrop:")),
                            x.gallery.buttonState(QStringLiteral("m_BTMPARENT_BTN_CROP")) != 0);
         },
         gallery("m_BTMPARENT_BTN_CROP")},
        {{"Effects", "onEffectsMenuClk:", "", true, "Object"},
         galleryButton("btmParentButtonEffectsToggle"),
         gallery("btmParentButtonEffectsToggle")},
        {{"Colour Balance", "onShowColorBalance:", "", true, "Object"},
         colourBalance,
         run(&QUBController::onShowColorBalance)},
        {{"Lock", "lockObject:", "Ctrl+L", true, "Object"},
         [](const app::MenuContext& x) {
             // With a page open there must be a selected object to lock. With no document at all
             // the item stays enabled.
             const bool enabled = !x.document || (x.view && !x.selection.empty());
             // The mark shows the toolbar's lock state and does not look at the selected objects
             // themselves.
             return checked(enabled, x.controller.m_parts.toolbar->lockState() != 0);
         },
         [](QUBController& c) {
             // The state is flipped before the toolbar's command runs, so that command already
             // finds the new value: 0 becomes 1, and any other value becomes 0. Swapping the two
             // lines would run it with the old state.
             c.m_parts.toolbar->setLockState(c.m_parts.toolbar->lockState() ? 0 : 1);
             c.m_parts.toolbar->perform(QStringLiteral("onLockBtnClk:"));
         }},
        {{"Reset Rotation", "onObjectResetRotation:", "", false, "Object"},
         resetRotation,
         [](QUBController& c) { c.m_parts.toolbar->clickEditPhotoReset(); }},
        {{"Align Left", "onObjectLeftAlign:", "", false, "Object"},
         severalSelected,
         viewCall("onObjectLeftAlign:")},
        {{"Align Top", "onObjectTopAlign:", "", false, "Object"},
         severalSelected,
         viewCall("onObjectTopAlign:")},
        {{"Align Right", "onObjectRightAlign:", "", false, "Object"},
         severalSelected,
         viewCall("onObjectRightAlign:")},
        {{"Align Bottom", "onObjectBottomAlign:", "", false, "Object"},
         severalSelected,
         viewCall("onObjectBottomAlign:")},
        {{"Align Centres", "onAlignObCenter:", "", false, "Object"},
         severalSelected,
         viewCall("onAlignObCenter:")},
        {{"Align Vertical Centres", "onAlignVerCen:", "", false, "Object"},
         severalSelected,
         viewCall("onAlignVerticalCenter:")},
        {{"Align Horizontal Centres", "onAlignHorCen:", "", false, "Object"},
         severalSelected,
         viewCall("onAlignHorizontalCenter:")},
        {{"Image Information", "onClkImageInformation:", "Ctrl+I", false, "Object"},
         [](const app::MenuContext& x) {
             // The last selected object is tested because onClkImageInformation describes that
             // one. With a photo selected first and a text last, the item is greyed.
             return on(!x.selection.empty() && x.selection.back()->isPhoto());
         },
         run(&QUBController::onClkImageInformation)},
        // Page
        {{"Previous Page", "viewPreviousPage:", "PgUp", false, "Page"},
         always,
         gallery("btmParentButtonLeft")},
        {{"Next Page", "viewNextPage:", "PgDown", false, "Page"},
         always,
         gallery("btmParentButtonRight")},
        {{"Append Page", "appendPage:", "", false, "Page"},
         [](const app::MenuContext& x) { return on(x.templates.hasSelectedItem(false)); },
         templates("onAppendPgClk:")},
        {{"Replace Page", "replacePage:", "", false, "Page"},
         replacePage,
         templates("onReplacePgClk:")},
        {{"Add Template to Favourites", "addTemplateToFavourite:", "", false, "Page"},
         [](const app::MenuContext& x) { return on(x.templates.mode(false) == 0); },
         templates("onAddToCatClk:")},
        {{"Import Pages…", "importPages:", "", false, "Page"}, always, templates("onImportPgClk:")},
        {{"Fill Background…", "fillBackground:", "", false, "Page"},
         always,
         templates("LaunchColorPicker:")},
        {{"Flip Template", "flipTemplates:", "", false, "Page"},
         flipTemplates,
         templates("onFlipPageCompostion:")},
        {{"Dual Page", "onDualPageClk:", "", false, "Page"},
         [](const app::MenuContext& x) {
             // A borrowed pointer for this one check; the controller keeps the ownership.
             const CAlbumManager* album = x.controller.m_ptrAlbumData.get();
             // Only an open album for which isPanaromic() is true greys the item. With no album
             // open it is enabled.
             return on(!(album && album->isPanaromic()));
         },
         run(&QUBController::onDualPageClk)},
        {{"Prepare Slides…", "onPrepareSlides:", "", false, "Page"},
         always,
         run(&QUBController::onPrepareSlides)},
        // Gallery
        {{"Photos", "onPhotosClk:", "", true, "Gallery"},
         galleryButton("btmParentButtonPhoto"),
         content("btmParentButtonPhoto", "bigGalleryButtonPhoto")},
        {{"Clip Arts", "onClipArtsClk:", "", true, "Gallery"},
         galleryButton("btmParentButtonClipart"),
         content("btmParentButtonClipart", "bigGalleryButtonClipart")},
        {{"Borders", "onBorderClk:", "", true, "Gallery"},
         galleryButton("btmParentButtonBorder"),
         content("btmParentButtonBorder", "bigGalleryButtonBorder")},
        {{"Masks", "onMaskClk:", "", true, "Gallery"},
         galleryButton("btmParentButtonMask"),
         content("btmParentButtonMask", "bigGalleryButtonMask")},
        {{"Textures", "onBGTextureClk:", "", true, "Gallery"},
         galleryButton("btmParentButtonTexture"),
         content("btmParentButtonTexture", "bigGalleryButtonTexture")},
        {{"Gallery", "showHideGallery:", "", true, "Gallery"},
         [](const app::MenuContext& x) {
             // While the big gallery shows, the small one cannot be switched from here. The mark
             // still tells whether the small gallery counts as visible.
             return checked(!x.panels.m_bIsBigGalleryVisible, x.panels.m_bIsGalleryVisible);
         },
         run(&QUBController::showHideGallery)},
        {{"Templates", "showHideTemplate:", "", true, "Gallery"},
         [](const app::MenuContext& x) {
             // The big gallery blocks the template panel as well, so this item is greyed together
             // with the one above.
             return checked(!x.panels.m_bIsBigGalleryVisible, x.panels.m_bIsTemplateVisible);
         },
         run(&QUBController::showHideTemplate)},
        {{"Storyboard", "showHideStoryboard:", "", true, "Gallery"},
         [](const app::MenuContext& x) { return checked(true, x.panels.m_bIsStoryboardVisible); },
         run(&QUBController::showHideStoryboard)},
        {{"Object Information", "onViewInfoWindowONOFF:", "", true, "Gallery"},
         flag(&QUBController::oFlagOpen),
         run(&QUBController::onViewInfoWindowONOFF)},
        {{"Enlarged Gallery", "onMinMaxGallery:", "", true, "Gallery"},
         [](const app::MenuContext& x) { return checked(true, x.panels.m_bIsBigGalleryVisible); },
         run(&QUBController::onMinMaxGallery)},
        {{"Enlarged Templates", "onMinMaxTempGallery:", "", true, "Gallery"},
         [](const app::MenuContext& x) {
             // Crop mode and the big gallery each grey the item. The selector is also missing from
             // cropModeActions, so validateMenuItem refuses it in crop mode before this rule is
             // asked.
             return checked(!x.cropMode && !x.panels.m_bIsBigGalleryVisible,
                            x.panels.m_bIsBigTemplateVisible);
         },
         run(&QUBController::onMinMaxTempGallery)},
        // Tools
        {{"Open in Editor", "launchXOLEditor:", "", false, "Tools"},
         always,
         run(&QUBController::launchXOLEditor)},
        {{"Enhance Photo", "launchXOLEnhancement:", "", false, "Tools"},
         viewAnswers("onLassoMode:"),
         run(&QUBController::launchXOLEnhancement)},
        {{"Viewer", "launchXOLViewer:", "", false, "Tools"},
         always,
         run(&QUBController::launchXOLViewer)},
        {{"Upload", "launchXOLFTP:", "", false, "Tools"},
         always,
         launch(platform::ProgramNames::kFtp, "Could not launch Jorv FTP")},
        {{"Contact Sheet", "launchXOLContactsheet:", "", false, "Tools"},
         always,
         launch(platform::ProgramNames::kContactsheet, "Could not launch Jorv Contactsheet")},
        {{"Converter", "launchXOLConverter:", "", false, "Tools"},
         always,
         launch(platform::ProgramNames::kConverter, "Could not launch Jorv Converter")},
        {{"Mailer", "launchXOLMailer:", "", false, "Tools"},
         always,
         launch(platform::ProgramNames::kMailer, "Could not launch Jorv Mailer")},
        {{"System Report", "onSystemReportBtnClk:", "", false, "Tools"},
         always,
         run(&QUBController::onSystemReportBtnClk)},
        {{"Slide Show Library", "onSSPlay:", "", false, "Tools"},
         always,
         run(&QUBController::onSSPlay)},
        {{"Preferences…", "showPrefsDlg:", "", false, "Tools"},
         always,
         run(&QUBController::showPrefsDlg)},
        // Help
        {{"Jorv Designer Help", "onShowHelp:", "F1", false, "Help"},
         always,
         toolbar("onShowHelp:")},
        {{"About Jorv Designer", "showAboutDlg:", "", false, "Help"},
         always,
         run(&QUBController::showAboutDlg)},
        // Commands without a menu item: the edit commands of the page view's responder chain.
        {{nullptr, "copy:", "", false, nullptr}, always, responder("onEditCopy:", false, true)},
        {{nullptr, "paste:", "", false, nullptr}, always, responder("onEditPaste:", true, true)},
        {{nullptr, "cut:", "", false, nullptr}, always, responder("onEditCut:", false, false)},
        {{nullptr, "selectAll:", "", false, nullptr}, always, viewCall("onEditSelectAll:")},
    };
    // Returned by reference on purpose: menuCommand keeps pointers to these rows for the rest of
    // the run, which a copy of the table would leave dangling.
    return table;
}
