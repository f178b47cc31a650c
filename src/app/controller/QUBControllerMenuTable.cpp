// The designer's command table: every menu item with its title, key equivalent, state rule and
// action, menu by menu in the order they show, then the commands that have no menu item.
#include "app/controller/DesignerMenuTable.h"

#include "app/controller/QUBController.h"
#include "app/windows/QUBToolbarController.h"

#include "UndoManager/core/CUndoManager.h"
#include "effects/records/EffectPropertyIds.h"
#include "effects/services/CLastRulerInfo.h"
#include "pageobjects/CPaintObj.h"
#include "pageobjects/CPaintShape.h"
#include "pageobjects/CPaintText.h"

namespace {

using StateRule = std::function<MenuState(const MenuContext&)>;
using Action = std::function<void(QUBController&)>;

MenuState on(bool enabled)
{
    return MenuState{enabled, std::nullopt};
}

MenuState checked(bool enabled, bool state)
{
    return MenuState{enabled, state};
}

// The fill type of a shape or a single-line text; -1 for other objects.
int fillTypeOf(const CPaintObj& object)
{
    if (const auto* shape = dynamic_cast<const CPaintShape*>(&object))
        return shape->getFillType();
    if (const auto* text = dynamic_cast<const CPaintText*>(&object))
        return text->getFillType();
    return -1;
}

// ---- State rules ----

MenuState always(const MenuContext&)
{
    return on(true);
}

// Checked while the gallery's button of the outlet is pressed.
StateRule galleryButton(const char* outlet)
{
    return [outlet](const MenuContext& x) {
        return checked(true, x.gallery.buttonState(QString::fromLatin1(outlet)) != 0);
    };
}

// Checked while the gallery's shape button of the outlet is pressed.
StateRule shapeButton(const char* outlet)
{
    return [outlet](const MenuContext& x) {
        return checked(true, x.gallery.shapesButtonState(QString::fromLatin1(outlet)) != 0);
    };
}

// The rulers' unit: on while the rulers show, checked for the unit in use.
StateRule rulerUnit(unsigned mode)
{
    return [mode](const MenuContext& x) {
        return checked(x.ruler.blVisible != 0, x.ruler.nMode == mode);
    };
}

StateRule viewAnswers(bool (IDesignerView::*question)() const)
{
    return [question](const MenuContext& x) { return on(x.view && (x.view->*question)()); };
}

MenuState severalSelected(const MenuContext& x)
{
    return on(x.view && x.selection.size() > 1);
}

MenuState undoRedo(const MenuContext& x, bool undo)
{
    if (!x.view || !gUndoManager)
        return on(false);
    UMTarget* target = x.view->getActionTarget();
    return on(target
              && (undo ? gUndoManager->CanUndo(target, 1) : gUndoManager->CanRedo(target, 1)));
}

MenuState colourBalance(const MenuContext& x)
{
    bool enabled = false;
    if (x.view && !x.selection.empty() && x.panels.m_nViewMode != 1 && !x.cropMode) {
        const CPaintObj& last = *x.selection.back();
        if (last.isPhoto())
            enabled = true;
        else if (last.isShape() || last.isText())
            enabled = fillTypeOf(last) == 2;
    }
    return checked(enabled, x.gallery.buttonState(QStringLiteral("btmParentButtonColorBal")) != 0);
}

MenuState resetRotation(const MenuContext& x)
{
    bool rotated = false;
    for (const CPaintObj* object : x.selection)
        rotated = rotated || object->getIntPropertyValue(EffectProperty::RotationAngle) != 0;
    return on(rotated);
}

MenuState replacePage(const MenuContext& x)
{
    if (x.panels.m_bIsTemplateVisible)
        return on(x.templates.hasSelectedItem(false));
    if (x.panels.m_bIsBigTemplateVisible)
        return on(x.templates.hasSelectedItem(true));
    return on(false);
}

MenuState flipTemplates(const MenuContext& x)
{
    if (!x.document)
        return on(true);
    if (x.templates.mode(false) == 0 && x.panels.m_nViewMode != 1
        && editModeOf(x.document) != EditMode::Normal && x.templates.mode(true) == 0)
        return on(false);
    const int fill = x.view ? x.view->backgroundFillType() : 0;
    return on((x.view && x.view->objectCount() > 0) || fill == 2 || fill == 1);
}

MenuState addToPage(const MenuContext& x)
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
    return [call](QUBController& c) { (c.*call)(); };
}

Action viewCall(void (IDesignerView::*call)())
{
    return [call](QUBController& c) {
        if (IDesignerView* view = c.currentView())
            (view->*call)();
    };
}

Action align(int kind)
{
    return [kind](QUBController& c) {
        if (IDesignerView* view = c.currentView())
            view->alignObjects(kind, true);
    };
}

Action launch(const char* bundle, const char* failure)
{
    return [bundle, failure](QUBController& c) {
        c.launchProgram(QString::fromUtf8(bundle), QString::fromUtf8(failure));
    };
}

} // namespace

const std::vector<MenuCommand>& QUBController::menuTable()
{
    // Lambdas of a member function: the rows reach the controller's parts.
    auto gallery = [](const char* outlet) {
        return Action([outlet](QUBController& c) {
            c.m_parts.gallery->pressButton(QString::fromLatin1(outlet));
        });
    };
    // A content button of the small or the big gallery, whichever shows.
    auto content = [](const char* small, const char* big) {
        return Action([small, big](QUBController& c) {
            c.m_parts.gallery->pressButton(
                QString::fromLatin1(c.m_panels.m_bIsBigGalleryVisible ? big : small));
        });
    };
    auto templates = [](const char* selector) {
        return Action([selector](QUBController& c) {
            c.m_parts.templates->perform(QString::fromLatin1(selector));
        });
    };
    auto toolbar = [](const char* selector) {
        return Action([selector](QUBController& c) {
            c.m_parts.toolbar->perform(QString::fromLatin1(selector));
        });
    };
    // An edit command sent to the page view's responder chain.
    auto responder = [](const char* selector, bool needsDocument, bool enablePaste) {
        return Action([=](QUBController& c) {
            if (enablePaste)
                c.m_parts.toolbar->setPasteEnabled(true);
            IDesignerView* view = c.currentView();
            if (view && (!needsDocument || c.getActiveDoc()))
                view->sendAction(QString::fromLatin1(selector));
        });
    };
    auto flag = [](bool QUBController::*field) {
        return StateRule(
            [field](const MenuContext& x) { return checked(true, x.controller.*field); });
    };

    static const std::vector<MenuCommand> table{
        // File
        {{"File", "New Album…", "newDocument:", "Ctrl+N", false},
         always,
         run(&QUBController::newDocument)},
        {{"File", "Open Album…", "onOpenAlbumMenuClick:", "Ctrl+O", false},
         always,
         run(&QUBController::onOpenAlbumClick)},
        {{"File", "Close Album", "closeAlbum:", "Ctrl+W", false},
         always,
         run(&QUBController::closeAlbum)},
        {{"File", "Save", "onFileSave:", "Ctrl+S", false}, always, toolbar("onSaveBtnClk:")},
        {{"File", "Save As…", "onFileSaveAs:", "Ctrl+Shift+S", false},
         always,
         toolbar("onAlbumSaveAsClk:")},
        {{"File", "Album Properties…", "onChangeAlbumProperties:", "", false},
         always,
         [](QUBController& c) {
             c.m_parts.toolbar->perform(QStringLiteral("onSaveBtnClk:"));
             c.m_parts.dialogs->runAlbumSettingsDialog();
         }},
        {{"File", "Import Template…", "onImportTemplate:", "", false},
         always,
         [](QUBController& c) { c.m_parts.dialogs->runImportTemplateDialog(); }},
        {{"File", "Export…", "onExportClick:", "Ctrl+E", false},
         always,
         run(&QUBController::onExportClick)},
        {{"File", "Quit", "onQuitQUB:", "Ctrl+Q", false},
         always,
         [](QUBController& c) { c.terminate(); }},
        // Edit
        {{"Edit", "Undo", "undoClicked:", "Ctrl+Z", false},
         [](const MenuContext& x) { return undoRedo(x, true); },
         viewCall(&IDesignerView::onEditUndo)},
        {{"Edit", "Redo", "redoClicked:", "Ctrl+Shift+Z", false},
         [](const MenuContext& x) { return undoRedo(x, false); },
         viewCall(&IDesignerView::onEditRedo)},
        {{"Edit", "Cut", "onCutClick:", "Ctrl+X", false},
         viewAnswers(&IDesignerView::onUpdateEditCut),
         responder("onEditCut:", false, false)},
        {{"Edit", "Copy", "onCopyClick:", "Ctrl+C", false},
         viewAnswers(&IDesignerView::onUpdateEditCopy),
         responder("copy:", false, true)},
        {{"Edit", "Paste", "onPasteClick:", "Ctrl+V", false},
         viewAnswers(&IDesignerView::onUpdateEditPaste),
         responder("paste:", true, true)},
        {{"Edit", "Delete", "onDeleteObjectClick:", "", false},
         viewAnswers(&IDesignerView::onUpdateEditDelete),
         responder("onEditDelete:", false, false)},
        {{"Edit", "Select All", "onSelectAllClick:", "Ctrl+A", false},
         viewAnswers(&IDesignerView::onUpdateEditSelectAll),
         viewCall(&IDesignerView::onEditSelectAll)},
        // View
        {{"View", "Rulers", "onToggleRuler:", "Ctrl+R", true},
         [](const MenuContext& x) { return checked(true, x.ruler.blVisible != 0); },
         run(&QUBController::onToggleRuler)},
        // The item only shows where the rulers' zero lies.
        {{"View", "Ruler Zero at Centre", "onScaleZeroAtCenter:", "", true},
         [](const MenuContext& x) {
             return checked(x.ruler.blVisible != 0, x.ruler.bl0FromCenter != 0);
         },
         [](QUBController&) {}},
        // "Inches", "Cms" and "MM" are the rulers' short unit captions; the items name the units.
        {{"View", "IDS_MENU_INCHES", "onScaleRulerInInches:", "", true},
         rulerUnit(0),
         [](QUBController& c) { c.onScaleRuler(0); }},
        {{"View", "IDS_MENU_CENTIMETRES", "onScaleRulerInCms:", "", true},
         rulerUnit(1),
         [](QUBController& c) { c.onScaleRuler(1); }},
        {{"View", "IDS_MENU_MILLIMETRES", "onScaleRulerInMM:", "", true},
         rulerUnit(2),
         [](QUBController& c) { c.onScaleRuler(2); }},
        {{"View", "Snap to Guides", "onSnapToGrid:", "", true},
         [](const MenuContext& x) {
             return checked(true, x.controller.m_AppInfo->blSnapToGrid != 0);
         },
         run(&QUBController::onSnapToGrid)},
        {{"View", "Safe Area", "onShowSafeArea:", "", true},
         flag(&QUBController::m_blShowSafeArea),
         run(&QUBController::onShowSafeArea)},
        {{"View", "Centre Lines", "onShowGridLine:", "", true},
         flag(&QUBController::m_blShowGridLine),
         run(&QUBController::onShowGridLine)},
        {{"View", "Guides from Rulers", "onGridOnOff:", "", true},
         [](const MenuContext& x) { return checked(true, x.ruler.blGridOnOff != 0); },
         run(&QUBController::onGridOnOff)},
        {{"View", "Guides", "onGridShow:", "", true},
         [](const MenuContext& x) {
             return checked(true, x.controller.m_AppInfo->blGridShow != 0);
         },
         run(&QUBController::onGridShow)},
        // Checked while the handles are hidden.
        {{"View", "Hide Selection Handles", "onShowTracker:", "", true},
         [](const MenuContext& x) { return checked(true, !x.controller.m_blShowTracker); },
         run(&QUBController::onShowTracker)},
        {{"View", "Cursor Position", "onShowCurCursorPos:", "", true},
         [](const MenuContext& x) {
             return checked(x.view && x.view->onUpdateCurCursorPos(),
                            x.ruler.m_bCutCurrentPos != 0);
         },
         run(&QUBController::onShowCurCursorPos)},
        {{"View", "Trim Tool Tips", "onShowToolTipOnTrim:", "", true},
         flag(&QUBController::m_blShowToolTipTrim),
         run(&QUBController::onShowToolTipOnTrim)},
        {{"View", "Photo Quality Marks", "onShowQltyIndctr:", "", true},
         flag(&QUBController::m_blShowQltyIndctr),
         run(&QUBController::onShowQltyIndctr)},
        {{"View", "Zoom In", "onZoomIn:", "Ctrl++", false}, always, run(&QUBController::onZoomIn)},
        {{"View", "Zoom Out", "onZoomOut:", "Ctrl+-", false},
         always,
         run(&QUBController::onZoomOut)},
        {{"View", "Actual Size", "onZoomActual:", "Ctrl+0", false},
         always,
         run(&QUBController::onZoomActual)},
        {{"View", "Fit to Screen", "onZoomFitToScreen:", "", false},
         always,
         run(&QUBController::onZoomFitToScreen)},
        {{"View", "Full Screen", "onFullScreen:", "", false},
         always,
         run(&QUBController::onFullScreen)},
        // Object
        {{"Object", "Rectangle", "onRectangle:", "", true},
         shapeButton("otlRectButton"),
         viewCall(&IDesignerView::onDrawRect)},
        {{"Object", "Rounded Rectangle", "onRoundRectangle:", "", true},
         shapeButton("otlRoundRect"),
         viewCall(&IDesignerView::onDrawRoundRect)},
        {{"Object", "Ellipse", "onEllipse:", "", true},
         shapeButton("otlCircleButton"),
         viewCall(&IDesignerView::onDrawEllipse)},
        {{"Object", "Line", "onLine:", "", true},
         shapeButton("otlLineButton"),
         viewCall(&IDesignerView::onDrawLine)},
        {{"Object", "Text", "onTextMenuClick:", "", false}, always, gallery("btmParentButtonText")},
        {{"Object", "Multi-line Text", "onMultiLnTextMenuClick:", "", false},
         always,
         gallery("btmParentButtonMultiLineText")},
        {{"Object", "Add to Page", "onAddObjClk:", "", false},
         addToPage,
         gallery("btmParentButtonAdd")},
        {{"Object", "Photo as Background", "setPhoAsBG:", "", false},
         [](const MenuContext& x) {
             return on(x.controller.nThumbOpenMode == CAppInfo::kPhotos
                       && !x.gallery.listItems(false).empty());
         },
         gallery("btmParentButtonBG")},
        {{"Object", "Crop", "onCropMenuClk:", "", true},
         [](const MenuContext& x) {
             return checked(x.view && x.view->onUpdateCrop(),
                            x.gallery.buttonState(QStringLiteral("m_BTMPARENT_BTN_CROP")) != 0);
         },
         gallery("m_BTMPARENT_BTN_CROP")},
        {{"Object", "Effects", "onEffectsMenuClk:", "", true},
         galleryButton("btmParentButtonEffectsToggle"),
         gallery("btmParentButtonEffectsToggle")},
        {{"Object", "Colour Balance", "onShowColorBalance:", "", true},
         colourBalance,
         run(&QUBController::onShowColorBalance)},
        {{"Object", "Lock", "lockObject:", "Ctrl+L", true},
         [](const MenuContext& x) {
             const bool enabled = !x.document || (x.view && !x.selection.empty());
             return checked(enabled, x.controller.m_parts.toolbar->lockState() != 0);
         },
         [](QUBController& c) {
             c.m_parts.toolbar->setLockState(c.m_parts.toolbar->lockState() ? 0 : 1);
             c.m_parts.toolbar->perform(QStringLiteral("onLockBtnClk:"));
         }},
        {{"Object", "Reset Rotation", "onObjectResetRotation:", "", false},
         resetRotation,
         [](QUBController& c) { c.m_parts.toolbar->clickEditPhotoReset(); }},
        {{"Object", "Align Left", "onObjectLeftAlign:", "", false}, severalSelected, align(0)},
        {{"Object", "Align Top", "onObjectTopAlign:", "", false}, severalSelected, align(1)},
        {{"Object", "Align Right", "onObjectRightAlign:", "", false}, severalSelected, align(2)},
        {{"Object", "Align Bottom", "onObjectBottomAlign:", "", false}, severalSelected, align(3)},
        {{"Object", "Align Centres", "onAlignObCenter:", "", false}, severalSelected, align(17)},
        {{"Object", "Align Vertical Centres", "onAlignVerCen:", "", false},
         severalSelected,
         viewCall(&IDesignerView::onAlignVerticalCenter)},
        {{"Object", "Align Horizontal Centres", "onAlignHorCen:", "", false},
         severalSelected,
         viewCall(&IDesignerView::onAlignHorizontalCenter)},
        {{"Object", "Image Information", "onClkImageInformation:", "Ctrl+I", false},
         [](const MenuContext& x) {
             return on(!x.selection.empty() && x.selection.back()->isPhoto());
         },
         run(&QUBController::onClkImageInformation)},
        // Page
        {{"Page", "Previous Page", "viewPreviousPage:", "PgUp", false},
         always,
         gallery("btmParentButtonLeft")},
        {{"Page", "Next Page", "viewNextPage:", "PgDown", false},
         always,
         gallery("btmParentButtonRight")},
        {{"Page", "Append Page", "appendPage:", "", false},
         [](const MenuContext& x) { return on(x.templates.hasSelectedItem(false)); },
         templates("onAppendPgClk:")},
        {{"Page", "Replace Page", "replacePage:", "", false},
         replacePage,
         templates("onReplacePgClk:")},
        {{"Page", "Add Template to Favourites", "addTemplateToFavourite:", "", false},
         [](const MenuContext& x) { return on(x.templates.mode(false) == 0); },
         templates("onAddToCatClk:")},
        {{"Page", "Import Pages…", "importPages:", "", false}, always, templates("onImportPgClk:")},
        {{"Page", "Fill Background…", "fillBackground:", "", false},
         always,
         templates("LaunchColorPicker:")},
        {{"Page", "Flip Template", "flipTemplates:", "", false},
         flipTemplates,
         templates("onFlipPageCompostion:")},
        {{"Page", "Dual Page", "onDualPageClk:", "", false},
         [](const MenuContext& x) {
             const CAlbumManager* album = x.controller.m_ptrAlbumData.get();
             return on(!(album && album->isPanaromic()));
         },
         run(&QUBController::onDualPageClk)},
        {{"Page", "Prepare Slides…", "onPrepareSlides:", "", false},
         always,
         run(&QUBController::onPrepareSlides)},
        // Gallery
        {{"Gallery", "Photos", "onPhotosClk:", "", true},
         galleryButton("btmParentButtonPhoto"),
         content("btmParentButtonPhoto", "bigGalleryButtonPhoto")},
        {{"Gallery", "Clip Arts", "onClipArtsClk:", "", true},
         galleryButton("btmParentButtonClipart"),
         content("btmParentButtonClipart", "bigGalleryButtonClipart")},
        {{"Gallery", "Borders", "onBorderClk:", "", true},
         galleryButton("btmParentButtonBorder"),
         content("btmParentButtonBorder", "bigGalleryButtonBorder")},
        {{"Gallery", "Masks", "onMaskClk:", "", true},
         galleryButton("btmParentButtonMask"),
         content("btmParentButtonMask", "bigGalleryButtonMask")},
        {{"Gallery", "Textures", "onBGTextureClk:", "", true},
         galleryButton("btmParentButtonTexture"),
         content("btmParentButtonTexture", "bigGalleryButtonTexture")},
        {{"Gallery", "Gallery", "showHideGallery:", "", true},
         [](const MenuContext& x) {
             return checked(!x.panels.m_bIsBigGalleryVisible, x.panels.m_bIsGalleryVisible);
         },
         run(&QUBController::showHideGallery)},
        {{"Gallery", "Templates", "showHideTemplate:", "", true},
         [](const MenuContext& x) {
             return checked(!x.panels.m_bIsBigGalleryVisible, x.panels.m_bIsTemplateVisible);
         },
         run(&QUBController::showHideTemplate)},
        {{"Gallery", "Storyboard", "showHideStoryboard:", "", true},
         [](const MenuContext& x) { return checked(true, x.panels.m_bIsStoryboardVisible); },
         run(&QUBController::showHideStoryboard)},
        {{"Gallery", "Object Information", "onViewInfoWindowONOFF:", "", true},
         flag(&QUBController::oFlagOpen),
         run(&QUBController::onViewInfoWindowONOFF)},
        {{"Gallery", "Enlarged Gallery", "onMinMaxGallery:", "", true},
         [](const MenuContext& x) { return checked(true, x.panels.m_bIsBigGalleryVisible); },
         run(&QUBController::onMinMaxGallery)},
        {{"Gallery", "Enlarged Templates", "onMinMaxTempGallery:", "", true},
         [](const MenuContext& x) {
             return checked(!x.cropMode && !x.panels.m_bIsBigGalleryVisible,
                            x.panels.m_bIsBigTemplateVisible);
         },
         run(&QUBController::onMinMaxTempGallery)},
        // Tools
        {{"Tools", "Open in Editor", "launchXOLEditor:", "", false},
         always,
         run(&QUBController::launchXOLEditor)},
        {{"Tools", "Enhance Photo", "launchXOLEnhancement:", "", false},
         viewAnswers(&IDesignerView::onUpdateLassoMode),
         run(&QUBController::launchXOLEnhancement)},
        {{"Tools", "Viewer", "launchXOLViewer:", "", false},
         always,
         run(&QUBController::launchXOLViewer)},
        {{"Tools", "Upload", "launchXOLFTP:", "", false},
         always,
         launch("Jorv FTP.app", "Could not launch Jorv FTP")},
        {{"Tools", "Contact Sheet", "launchXOLContactsheet:", "", false},
         always,
         launch("Jorv Contactsheet.app", "Could not launch Jorv Contactsheet")},
        {{"Tools", "Converter", "launchXOLConverter:", "", false},
         always,
         launch("Jorv Converter.app", "Could not launch Jorv Converter")},
        {{"Tools", "Mailer", "launchXOLMailer:", "", false},
         always,
         launch("Jorv Mailer.app", "Could not launch Jorv Mailer")},
        {{"Tools", "System Report", "onSystemReportBtnClk:", "", false},
         always,
         run(&QUBController::onSystemReportBtnClk)},
        {{"Tools", "Slide Show Library", "onSSPlay:", "", false},
         always,
         run(&QUBController::onSSPlay)},
        {{"Tools", "Preferences…", "showPrefsDlg:", "", false},
         always,
         run(&QUBController::showPrefsDlg)},
        // Help
        {{"Help", "Jorv Designer Help", "onShowHelp:", "F1", false},
         always,
         toolbar("onShowHelp:")},
        {{"Help", "About Jorv Designer", "showAboutDlg:", "", false},
         always,
         run(&QUBController::showAboutDlg)},
        // Commands without a menu item: the edit commands of the page view's responder chain.
        {{nullptr, nullptr, "copy:", "", false}, always, responder("onEditCopy:", false, true)},
        {{nullptr, nullptr, "paste:", "", false}, always, responder("onEditPaste:", true, true)},
        {{nullptr, nullptr, "cut:", "", false}, always, responder("onEditCut:", false, false)},
        {{nullptr, nullptr, "selectAll:", "", false},
         always,
         viewCall(&IDesignerView::onEditSelectAll)},
    };
    return table;
}
