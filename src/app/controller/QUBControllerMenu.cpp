// Menu validation and the menu actions' routing to the page view, the panels and the dialogs.
#include "app/controller/QUBController.h"

#include "app/DesignerModes.h"
#include "app/windows/CDesignerMenu.h"

#include "UndoManager/core/CUndoManager.h"
#include "effects/records/EffectPropertyIds.h"
#include "pageobjects/CPaintObj.h"
#include "pageobjects/CPaintShape.h"
#include "pageobjects/CPaintText.h"
#include "platform/Alert.h"

#include <QApplication>
#include <QMenuBar>

#include <functional>
#include <unordered_map>

namespace {

// The actions that stay available while an export run reads the album: none that change it.
const QStringList& exportRunActions()
{
    static const QStringList actions{QStringLiteral("showAboutDlg:")};
    return actions;
}

// The actions that stay available while a page is in crop mode.
const QStringList& cropModeActions()
{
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

} // namespace

IPageDocument* QUBController::getActiveDoc() const
{
    return m_parts.pageWindows->currentDocument();
}

IDesignerView* QUBController::currentView() const
{
    IPageDocument* document = getActiveDoc();
    return document ? m_parts.pageWindows->viewOf(document) : nullptr;
}

QMenuBar* QUBController::getMainMenu() const
{
    return m_menu ? m_menu->menuBar() : nullptr;
}

MenuState QUBController::validateMenuItem(const QString& action) const
{
    // The album is read-only while an export run reads it.
    if (m_export.m_blExportOn && !exportRunActions().contains(action))
        return on(false);
    IPageDocument* document = getActiveDoc();
    IDesignerView* view = document ? m_parts.pageWindows->viewOf(document) : nullptr;
    const bool cropMode = editModeOf(document) == EditMode::Crop;
    if (cropMode && !cropModeActions().contains(action))
        return on(false);
    const std::vector<CPaintObj*> selection = view ? view->selection() : std::vector<CPaintObj*>{};
    if (!isActionAvailable(action, view != nullptr, selection.size()))
        return on(false);
    const CLastRulerInfo& ruler = m_AppInfo->m_LastRuler;
    const IGalleryPanel& gallery = *m_parts.gallery;
    const IDesignerTemplatePanel& templates = *m_parts.templates;

    static const QStringList alwaysOn{
        QStringLiteral("newDocument:"),
        QStringLiteral("onOpenAlbumMenuClick:"),
        QStringLiteral("onQuitQUB:"),
        QStringLiteral("launchXOLEditor:"),
        QStringLiteral("launchXOLViewer:"),
        QStringLiteral("launchXOLMailer:"),
        QStringLiteral("launchXOLFTP:"),
        QStringLiteral("launchXOLConverter:"),
        QStringLiteral("launchXOLContactsheet:"),
        QStringLiteral("showAboutDlg:"),
        QStringLiteral("onSSPlay:"),
        QStringLiteral("showPrefsDlg:"),
        QStringLiteral("onPrepareSlides:"),
        QStringLiteral("onExportClick:"),
        QStringLiteral("onEmailBtnClick:"),
        QStringLiteral("onShowHelp:"),
        QStringLiteral("onPriceLinkBtnClick:"),
    };
    if (alwaysOn.contains(action))
        return on(true);
    if (action == QLatin1String("launchXOLEnhancement:"))
        return on(view && view->validate(QStringLiteral("onLassoMode:")));
    if (action == QLatin1String("onShowColorBalance:")) {
        bool enabled = false;
        if (view && !selection.empty() && m_panels.m_nViewMode != 1 && !cropMode) {
            const CPaintObj& last = *selection.back();
            if (last.isPhoto())
                enabled = true;
            else if (last.isShape() || last.isText())
                enabled = fillTypeOf(last) == 2;
        }
        return checked(enabled,
                       gallery.buttonState(QStringLiteral("btmParentButtonColorBal")) != 0);
    }
    if (action == QLatin1String("onCropMenuClk:"))
        return checked(view && view->validate(QStringLiteral("onCrop:")),
                       gallery.buttonState(QStringLiteral("m_BTMPARENT_BTN_CROP")) != 0);
    if (action == QLatin1String("onEffectsMenuClk:"))
        return checked(true,
                       gallery.buttonState(QStringLiteral("btmParentButtonEffectsToggle")) != 0);
    static const std::unordered_map<QString, QString> shapeButtons{
        {QStringLiteral("onRectangle:"), QStringLiteral("otlRectButton")},
        {QStringLiteral("onEllipse:"), QStringLiteral("otlCircleButton")},
        {QStringLiteral("onRoundRectangle:"), QStringLiteral("otlRoundRect")},
        {QStringLiteral("onLine:"), QStringLiteral("otlLineButton")},
    };
    if (const auto shape = shapeButtons.find(action); shape != shapeButtons.end())
        return checked(true, gallery.shapesButtonState(shape->second) != 0);
    if (action == QLatin1String("onToggleRuler:"))
        return checked(true, ruler.blVisible != 0);
    if (action == QLatin1String("onScaleZeroAtCenter:"))
        return checked(ruler.blVisible != 0, ruler.bl0FromCenter != 0);
    if (action == QLatin1String("onSnapToGrid:"))
        return checked(true, m_AppInfo->blSnapToGrid != 0);
    if (action == QLatin1String("onScaleRulerInInches:"))
        return checked(ruler.blVisible != 0, ruler.nMode == 0);
    if (action == QLatin1String("onScaleRulerInCms:"))
        return checked(ruler.blVisible != 0, ruler.nMode == 1);
    if (action == QLatin1String("onScaleRulerInMM:"))
        return checked(ruler.blVisible != 0, ruler.nMode == 2);
    if (action == QLatin1String("onShowSafeArea:"))
        return checked(true, m_blShowSafeArea);
    if (action == QLatin1String("onShowGridLine:"))
        return checked(true, m_blShowGridLine);
    if (action == QLatin1String("onGridOnOff:"))
        return checked(true, ruler.blGridOnOff != 0);
    if (action == QLatin1String("onGridShow:"))
        return checked(true, m_AppInfo->blGridShow != 0);
    if (action == QLatin1String("onObjectResetRotation:")) {
        bool rotated = false;
        for (const CPaintObj* object : selection)
            rotated = rotated || object->getIntPropertyValue(EffectProperty::RotationAngle) != 0;
        return on(rotated);
    }
    if (action == QLatin1String("undoClicked:") || action == QLatin1String("redoClicked:")) {
        if (!view || !gUndoManager)
            return on(false);
        UMTarget* target = view->getActionTarget();
        const bool undo = action == QLatin1String("undoClicked:");
        return on(target
                  && (undo ? gUndoManager->CanUndo(target, 1) : gUndoManager->CanRedo(target, 1)));
    }
    static const std::unordered_map<QString, QString> contentButtons{
        {QStringLiteral("onPhotosClk:"), QStringLiteral("btmParentButtonPhoto")},
        {QStringLiteral("onClipArtsClk:"), QStringLiteral("btmParentButtonClipart")},
        {QStringLiteral("onBorderClk:"), QStringLiteral("btmParentButtonBorder")},
        {QStringLiteral("onMaskClk:"), QStringLiteral("btmParentButtonMask")},
        {QStringLiteral("onBGTextureClk:"), QStringLiteral("btmParentButtonTexture")},
    };
    if (const auto content = contentButtons.find(action); content != contentButtons.end())
        return checked(true, gallery.buttonState(content->second) != 0);
    if (action == QLatin1String("appendPage:"))
        return on(templates.hasSelectedItem(false));
    if (action == QLatin1String("replacePage:")) {
        if (m_panels.m_bIsTemplateVisible)
            return on(templates.hasSelectedItem(false));
        if (m_panels.m_bIsBigTemplateVisible)
            return on(templates.hasSelectedItem(true));
        return on(false);
    }
    if (action == QLatin1String("addTemplateToFavourite:"))
        return on(templates.mode(false) == 0);
    if (action == QLatin1String("flipTemplates:")) {
        if (!document)
            return on(true);
        if (templates.mode(false) == 0 && m_panels.m_nViewMode != 1
            && editModeOf(document) != EditMode::Normal && templates.mode(true) == 0)
            return on(false);
        const int fill = view ? view->backgroundFillType() : 0;
        return on((view && view->objectCount() > 0) || fill == 2 || fill == 1);
    }
    if (action == QLatin1String("setPhoAsBG:"))
        return on(nThumbOpenMode == CAppInfo::kPhotos && !gallery.listItems(false).empty());
    if (action == QLatin1String("onAddObjClk:")) {
        if (m_panels.m_nViewMode == 0)
            return on(gallery.buttonEnabled(QStringLiteral("btmParentButtonAdd")));
        if (m_panels.m_nViewMode == 1)
            return on(gallery.buttonEnabled(QStringLiteral("bigGalleryButtonAdd")));
        return on(true);
    }
    if (action == QLatin1String("onDeleteObjectClick:"))
        return on(view && view->validate(QStringLiteral("onEditDelete:")));
    if (action == QLatin1String("lockObject:")) {
        const bool enabled = !document || (view && !selection.empty());
        return checked(enabled, m_parts.toolbar->lockState() != 0);
    }
    if (action == QLatin1String("showHideGallery:"))
        return checked(!m_panels.m_bIsBigGalleryVisible, m_panels.m_bIsGalleryVisible);
    if (action == QLatin1String("showHideTemplate:"))
        return checked(!m_panels.m_bIsBigGalleryVisible, m_panels.m_bIsTemplateVisible);
    if (action == QLatin1String("showHideStoryboard:"))
        return checked(true, m_panels.m_bIsStoryboardVisible);
    if (action == QLatin1String("onViewInfoWindowONOFF:"))
        return checked(true, oFlagOpen);
    if (action == QLatin1String("onClkImageInformation:"))
        return on(!selection.empty() && selection.back()->isPhoto());
    if (action == QLatin1String("onCopyClick:"))
        return on(view && view->validate(QStringLiteral("onEditCopy:")));
    if (action == QLatin1String("onPasteClick:"))
        return on(view && view->validate(QStringLiteral("onEditPaste:")));
    if (action == QLatin1String("onCutClick:"))
        return on(view && view->validate(QStringLiteral("onEditCut:")));
    if (action == QLatin1String("onSelectAllClick:"))
        return on(view && view->validate(QStringLiteral("onEditSelectAll:")));
    static const QStringList alignments{
        QStringLiteral("onObjectBottomAlign:"), QStringLiteral("onObjectTopAlign:"),
        QStringLiteral("onObjectRightAlign:"),  QStringLiteral("onObjectLeftAlign:"),
        QStringLiteral("onAlignObCenter:"),     QStringLiteral("onAlignVerCen:"),
        QStringLiteral("onAlignHorCen:"),
    };
    if (alignments.contains(action))
        return on(view && selection.size() > 1);
    if (action == QLatin1String("onShowTracker:"))
        return checked(true, !m_blShowTracker);
    if (action == QLatin1String("onShowCurCursorPos:"))
        return checked(view && view->validate(QStringLiteral("onShowCurCursorPos:")),
                       ruler.m_bCutCurrentPos != 0);
    if (action == QLatin1String("onMinMaxGallery:"))
        return checked(true, m_panels.m_bIsBigGalleryVisible);
    if (action == QLatin1String("onMinMaxTempGallery:"))
        return checked(!cropMode && !m_panels.m_bIsBigGalleryVisible,
                       m_panels.m_bIsBigTemplateVisible);
    if (action == QLatin1String("onDualPageClk:"))
        return on(!(m_ptrAlbumData && m_ptrAlbumData->isPanaromic()));
    if (action == QLatin1String("onShowToolTipOnTrim:"))
        return checked(true, m_blShowToolTipTrim);
    if (action == QLatin1String("onShowQltyIndctr:"))
        return checked(true, m_blShowQltyIndctr);
    return on(true);
}

bool QUBController::performMenuAction(const QString& action)
{
    if (m_export.m_blExportOn && !exportRunActions().contains(action))
        return true;
    using Handler = std::function<void(QUBController&)>;
    auto gallery = [](const char* outlet) {
        return Handler([outlet](QUBController& c) {
            c.m_parts.gallery->pressButton(QString::fromLatin1(outlet));
        });
    };
    auto content = [](const char* small, const char* big) {
        return Handler([small, big](QUBController& c) {
            c.m_parts.gallery->pressButton(
                QString::fromLatin1(c.m_panels.m_bIsBigGalleryVisible ? big : small));
        });
    };
    auto templates = [](const char* selector) {
        return Handler([selector](QUBController& c) {
            c.m_parts.templates->perform(QString::fromLatin1(selector));
        });
    };
    auto viewCall = [](const char* action) {
        return Handler([action](QUBController& c) {
            if (IDesignerView* view = c.currentView())
                view->performAction(QString::fromLatin1(action));
        });
    };
    auto responder = [](const char* selector, bool needsDocument, bool enablePaste) {
        return Handler([=](QUBController& c) {
            if (enablePaste)
                c.m_parts.toolbar->setPasteEnabled(true);
            IDesignerView* view = c.currentView();
            if (view && (!needsDocument || c.getActiveDoc()))
                view->performAction(QString::fromLatin1(selector));
        });
    };
    auto toolbar = [](const char* selector) {
        return Handler([selector](QUBController& c) {
            c.m_parts.toolbar->perform(QString::fromLatin1(selector));
        });
    };
    static const std::unordered_map<QString, Handler> handlers{
        {QStringLiteral("newDocument:"), [](QUBController& c) { c.newDocument(); }},
        {QStringLiteral("closeAlbum:"), [](QUBController& c) { c.closeAlbum(); }},
        {QStringLiteral("viewPreviousPage:"), gallery("btmParentButtonLeft")},
        {QStringLiteral("viewNextPage:"), gallery("btmParentButtonRight")},
        {QStringLiteral("setPhoAsBG:"), gallery("btmParentButtonBG")},
        {QStringLiteral("onAddObjClk:"), gallery("btmParentButtonAdd")},
        {QStringLiteral("onCropMenuClk:"), gallery("m_BTMPARENT_BTN_CROP")},
        {QStringLiteral("onEffectsMenuClk:"), gallery("btmParentButtonEffectsToggle")},
        {QStringLiteral("onTextMenuClick:"), gallery("btmParentButtonText")},
        {QStringLiteral("onMultiLnTextMenuClick:"), gallery("btmParentButtonMultiLineText")},
        {QStringLiteral("onPhotosClk:"), content("btmParentButtonPhoto", "bigGalleryButtonPhoto")},
        {QStringLiteral("onClipArtsClk:"),
         content("btmParentButtonClipart", "bigGalleryButtonClipart")},
        {QStringLiteral("onBorderClk:"),
         content("btmParentButtonBorder", "bigGalleryButtonBorder")},
        {QStringLiteral("onMaskClk:"), content("btmParentButtonMask", "bigGalleryButtonMask")},
        {QStringLiteral("onBGTextureClk:"),
         content("btmParentButtonTexture", "bigGalleryButtonTexture")},
        {QStringLiteral("appendPage:"), templates("onAppendPgClk:")},
        {QStringLiteral("replacePage:"), templates("onReplacePgClk:")},
        {QStringLiteral("addTemplateToFavourite:"), templates("onAddToCatClk:")},
        {QStringLiteral("importPages:"), templates("onImportPgClk:")},
        {QStringLiteral("fillBackground:"), templates("LaunchColorPicker:")},
        {QStringLiteral("flipTemplates:"), templates("onFlipPageCompostion:")},
        {QStringLiteral("onQuitQUB:"), [](QUBController& c) { c.terminate(); }},
        {QStringLiteral("undoClicked:"), viewCall("onEditUndo:")},
        {QStringLiteral("redoClicked:"), viewCall("onEditRedo:")},
        {QStringLiteral("onRectangle:"), viewCall("onDrawRect:")},
        {QStringLiteral("onRoundRectangle:"), viewCall("onDrawRoundRect:")},
        {QStringLiteral("onEllipse:"), viewCall("onDrawEllipse:")},
        {QStringLiteral("onLine:"), viewCall("onDrawLine:")},
        {QStringLiteral("lockObject:"),
         [](QUBController& c) {
             c.m_parts.toolbar->setLockState(c.m_parts.toolbar->lockState() ? 0 : 1);
             c.m_parts.toolbar->perform(QStringLiteral("onLockBtnClk:"));
         }},
        {QStringLiteral("onObjectResetRotation:"),
         [](QUBController& c) { c.m_parts.toolbar->clickEditPhotoReset(); }},
        {QStringLiteral("onCopyClick:"), responder("copy:", false, true)},
        {QStringLiteral("copy:"), responder("onEditCopy:", false, true)},
        {QStringLiteral("onPasteClick:"), responder("paste:", true, true)},
        {QStringLiteral("paste:"), responder("onEditPaste:", true, true)},
        {QStringLiteral("onCutClick:"), responder("onEditCut:", false, false)},
        {QStringLiteral("cut:"), responder("onEditCut:", false, false)},
        {QStringLiteral("onDeleteObjectClick:"), responder("onEditDelete:", false, false)},
        {QStringLiteral("onSelectAllClick:"), viewCall("onEditSelectAll:")},
        {QStringLiteral("selectAll:"), viewCall("onEditSelectAll:")},
        {QStringLiteral("onObjectLeftAlign:"), viewCall("onObjectLeftAlign:")},
        {QStringLiteral("onObjectTopAlign:"), viewCall("onObjectTopAlign:")},
        {QStringLiteral("onObjectRightAlign:"), viewCall("onObjectRightAlign:")},
        {QStringLiteral("onObjectBottomAlign:"), viewCall("onObjectBottomAlign:")},
        {QStringLiteral("onAlignObCenter:"), viewCall("onAlignObCenter:")},
        {QStringLiteral("onAlignVerCen:"), viewCall("onAlignVerticalCenter:")},
        {QStringLiteral("onAlignHorCen:"), viewCall("onAlignHorizontalCenter:")},
        {QStringLiteral("onShowColorBalance:"), [](QUBController& c) { c.onShowColorBalance(); }},
        {QStringLiteral("onOpenAlbumMenuClick:"), [](QUBController& c) { c.onOpenAlbumClick(); }},
        {QStringLiteral("onFileSave:"), toolbar("onSaveBtnClk:")},
        {QStringLiteral("onFileSaveAs:"), toolbar("onAlbumSaveAsClk:")},
        {QStringLiteral("onImportTemplate:"),
         [](QUBController& c) { c.m_parts.dialogs->runImportTemplateDialog(); }},
        {QStringLiteral("onChangeAlbumProperties:"),
         [](QUBController& c) {
             c.m_parts.toolbar->perform(QStringLiteral("onSaveBtnClk:"));
             c.m_parts.dialogs->runAlbumSettingsDialog();
         }},
        {QStringLiteral("onShowHelp:"), toolbar("onShowHelp:")},
        {QStringLiteral("onClkImageInformation:"),
         [](QUBController& c) { c.onClkImageInformation(); }},
        {QStringLiteral("onExportClick:"), [](QUBController& c) { c.onExportClick(); }},
        {QStringLiteral("showAboutDlg:"), [](QUBController& c) { c.showAboutDlg(); }},
        // View menu.
        {QStringLiteral("onToggleRuler:"), [](QUBController& c) { c.onToggleRuler(); }},
        {QStringLiteral("onScaleZeroAtCenter:"), [](QUBController&) {}},
        {QStringLiteral("onScaleRulerInInches:"), [](QUBController& c) { c.onScaleRuler(0); }},
        {QStringLiteral("onScaleRulerInCms:"), [](QUBController& c) { c.onScaleRuler(1); }},
        {QStringLiteral("onScaleRulerInMM:"), [](QUBController& c) { c.onScaleRuler(2); }},
        {QStringLiteral("onShowSafeArea:"), [](QUBController& c) { c.onShowSafeArea(); }},
        {QStringLiteral("onShowGridLine:"), [](QUBController& c) { c.onShowGridLine(); }},
        {QStringLiteral("onGridOnOff:"), [](QUBController& c) { c.onGridOnOff(); }},
        {QStringLiteral("onGridShow:"), [](QUBController& c) { c.onGridShow(); }},
        {QStringLiteral("onShowTracker:"), [](QUBController& c) { c.onShowTracker(); }},
        {QStringLiteral("onShowCurCursorPos:"), [](QUBController& c) { c.onShowCurCursorPos(); }},
        {QStringLiteral("onShowToolTipOnTrim:"), [](QUBController& c) { c.onShowToolTipOnTrim(); }},
        {QStringLiteral("onShowQltyIndctr:"), [](QUBController& c) { c.onShowQltyIndctr(); }},
        {QStringLiteral("onZoomIn:"), [](QUBController& c) { c.onZoomIn(); }},
        {QStringLiteral("onZoomOut:"), [](QUBController& c) { c.onZoomOut(); }},
        {QStringLiteral("onZoomActual:"), [](QUBController& c) { c.onZoomActual(); }},
        {QStringLiteral("onZoomFitToScreen:"), [](QUBController& c) { c.onZoomFitToScreen(); }},
        // Window arrangement, full screen, dual page, slide shows and preferences.
        {QStringLiteral("showHideGallery:"), [](QUBController& c) { c.showHideGallery(); }},
        {QStringLiteral("showHideTemplate:"), [](QUBController& c) { c.showHideTemplate(); }},
        {QStringLiteral("showHideStoryboard:"), [](QUBController& c) { c.showHideStoryboard(); }},
        {QStringLiteral("onViewInfoWindowONOFF:"),
         [](QUBController& c) { c.onViewInfoWindowONOFF(); }},
        {QStringLiteral("onMinMaxGallery:"), [](QUBController& c) { c.onMinMaxGallery(); }},
        {QStringLiteral("onMinMaxTempGallery:"), [](QUBController& c) { c.onMinMaxTempGallery(); }},
        {QStringLiteral("onFullScreen:"), [](QUBController& c) { c.onFullScreen(); }},
        {QStringLiteral("onDualPageClk:"), [](QUBController& c) { c.onDualPageClk(); }},
        {QStringLiteral("onSSPlay:"), [](QUBController& c) { c.onSSPlay(); }},
        {QStringLiteral("onPrepareSlides:"), [](QUBController& c) { c.onPrepareSlides(); }},
        {QStringLiteral("showPrefsDlg:"), [](QUBController& c) { c.showPrefsDlg(); }},
        // Sibling programs and outside tools.
        {QStringLiteral("onSystemReportBtnClk:"),
         [](QUBController& c) { c.onSystemReportBtnClk(); }},
        {QStringLiteral("launchXOLFTP:"),
         [](QUBController& c) {
             c.launchProgram(QStringLiteral("Jorv FTP.app"),
                             QStringLiteral("Could not launch Jorv FTP"));
         }},
        {QStringLiteral("launchXOLContactsheet:"),
         [](QUBController& c) {
             c.launchProgram(QStringLiteral("Jorv Contactsheet.app"),
                             QStringLiteral("Could not launch Jorv Contactsheet"));
         }},
        {QStringLiteral("launchXOLConverter:"),
         [](QUBController& c) {
             c.launchProgram(QStringLiteral("Jorv Converter.app"),
                             QStringLiteral("Could not launch Jorv Converter"));
         }},
        {QStringLiteral("launchXOLMailer:"),
         [](QUBController& c) {
             c.launchProgram(QStringLiteral("Jorv Mailer.app"),
                             QStringLiteral("Could not launch Jorv Mailer"));
         }},
        {QStringLiteral("launchXOLViewer:"), [](QUBController& c) { c.launchXOLViewer(); }},
        {QStringLiteral("launchXOLEditor:"), [](QUBController& c) { c.launchXOLEditor(); }},
        {QStringLiteral("launchXOLEnhancement:"),
         [](QUBController& c) { c.launchXOLEnhancement(); }},
    };
    const auto handler = handlers.find(action);
    if (handler == handlers.end())
        return false;
    handler->second(*this);
    return true;
}

void QUBController::onShowColorBalance()
{
    IDesignerView* view = currentView();
    const std::vector<CPaintObj*> selection = view ? view->selection() : std::vector<CPaintObj*>{};
    if (!view)
        return;
    IGalleryPanel& gallery = *m_parts.gallery;
    if (selection.empty()) {
        platform::Alert::run(platform::AlertStyle::Critical, QStringLiteral("Error"),
                             QStringLiteral("Select Photo or ClipArt"), QStringLiteral("OK"));
        gallery.setButtonState(QStringLiteral("btmParentButtonColorBal"), 0);
        return;
    }
    gallery.buttonsStateReset();
    gallery.setButtonState(QStringLiteral("btmParentButtonColorBal"), 1);
    gallery.setButtonEnabled(QStringLiteral("btmParentButtonAdd"), false);
    gallery.setButtonEnabled(QStringLiteral("btmParentButtonBG"), false);
    gallery.showColorBox();
    gallery.setColorBalanceObject(selection.back());
}

void QUBController::onOpenAlbumClick()
{
    if (!leaveAlbumForAnother())
        return;
    m_parts.dialogs->runOpenAlbumDialog();
}
