// The commands the page view answers itself: drawing tools, context menu, gallery remove
// buttons, the hand-over to the enhancement program, swapping two photos, the information
// panel, the slide-show dialog and full-screen mode.
#include "pageview/view/QUBDrawView.h"

#include "pageview/PageViewServices.h"
#include "pageview/tools/CDrawTool.h"

#include "QUBArchiving/CAlbumManager.h"
#include "UndoManager/CEditAction.h"
#include "UndoManager/UndoActionIds.h"
#include "effects/records/EffectPropertyIds.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"

#include "platform/Alert.h"
#include "platform/EnhancementTempFile.h"
#include "platform/Fs.h"
#include "platform/ScrollView.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace {

constexpr const char* kEnhancementProgram = "Jorv Enhancement";
constexpr int kTextureFill = 2;

// The shapes-box buttons of the drawing tools.
struct ShapeTool {
    // Selects the tool in CDrawTool and the matching button in the gallery.
    int drawShape;
    // The number saved as SelectedShape in the preferences. It is a numbering of its own, separate
    // from drawShape, so the two must not be exchanged.
    int profileShape;
    const char* cursor;
};
constexpr ShapeTool kLineTool{CDrawTool::kLine, 4, "Linecursor.tif"};
constexpr ShapeTool kRectTool{CDrawTool::kRect, 1, "Squre1.tif"};
constexpr ShapeTool kRoundRectTool{CDrawTool::kRoundRect, 2, "round-racy.tif"};
constexpr ShapeTool kEllipseTool{CDrawTool::kEllipse, 3, "Circlecursor.tif"};

// Whatever is not of type kPhoto counts as clip art here, so the callers test isPhoto() first.
bool isClipArt(const CPaintObj& object)
{
    return object.getPaintImgType() != CPaintPhoto::kPhoto;
}

} // namespace

// ---- Tools ----

void QUBDrawView::chooseShapeTool(int drawShape, int profileShape, int, const QString& cursor)
{
    if (IGalleryPanel* gallery = PageViewServices::gallery()) {
        // All tools are unchecked first, so that the button switched on next is the only one
        // showing as chosen.
        gallery->uncheckAllTools();
        gallery->setToolButtonOn(drawShape);
    }
    onSelectShapeFromMenu(profileShape);
    CDrawTool::setDrawShape(drawShape);
    setCursor(cursor);
}

void QUBDrawView::onDrawLine()
{
    chooseShapeTool(kLineTool.drawShape, kLineTool.profileShape, 0,
                    QString::fromLatin1(kLineTool.cursor));
}

void QUBDrawView::onDrawRect()
{
    chooseShapeTool(kRectTool.drawShape, kRectTool.profileShape, 0,
                    QString::fromLatin1(kRectTool.cursor));
}

void QUBDrawView::onDrawRoundRect()
{
    chooseShapeTool(kRoundRectTool.drawShape, kRoundRectTool.profileShape, 0,
                    QString::fromLatin1(kRoundRectTool.cursor));
}

void QUBDrawView::onDrawEllipse()
{
    chooseShapeTool(kEllipseTool.drawShape, kEllipseTool.profileShape, 0,
                    QString::fromLatin1(kEllipseTool.cursor));
}

// Changes only the tool and the cursor; the saved shape and the gallery's tool buttons stay as
// they are.
void QUBDrawView::onDrawSelect()
{
    CDrawTool::setDrawShape(CDrawTool::kSelect);
    setCursor(QStringLiteral("ARROW"));
}

void QUBDrawView::onSelectShapeFromMenu(int shape)
{
    if (IGalleryPanel* gallery = PageViewServices::gallery())
        gallery->showShapesBox();
    // Written even when there is no gallery to show the shapes box, so the choice is kept either
    // way.
    AppServices::writeProfileInt(QStringLiteral("Preferences"), QStringLiteral("SelectedShape"),
                                 shape);
}

// ---- Gallery buttons ----

void QUBDrawView::setButtonStates()
{
    IGalleryPanel* gallery = PageViewServices::gallery();
    const QUBDocument* own = qubDocument();
    // While this view is in crop mode the gallery buttons keep their present state.
    if (gallery == nullptr || (own != nullptr && own->getEditMode() == CPaintObj::kEditModeCrop))
        return;
    // The current document decides about the texture button, and this view's own document is only
    // the fallback when there is none.
    IPageDocument* current = PageServices::currentDocument();
    if (current == nullptr)
        current = qubDocument();
    CCanvasData* canvas = current != nullptr ? current->canvasData() : nullptr;
    if (canvas == nullptr) {
        gallery->setRemoveTextureEnabled(false);
    } else if (const CAlbumManager* album = QUBDocument::album();
               album != nullptr && album->getProjectSettings().isPanaromic()) {
        // On a panoramic album the page position tells which fill counts: -1 asks for fill -1 and
        // also needs getBlHalf(), 1 asks for fill 1, and 0 accepts either fill 0 or fill 1. At
        // position 0, a plain fill 0 beside a textured fill 1 therefore still enables the button.
        // Other positions leave it alone.
        switch (PanelServices::getPagePosition()) {
        case -1:
            gallery->setRemoveTextureEnabled(canvas->getFillTypeOf(-1) == kTextureFill
                                             && canvas->getShapeObj()->getBlHalf());
            break;
        case 0:
            gallery->setRemoveTextureEnabled(canvas->getFillTypeOf(0) == kTextureFill
                                             || canvas->getFillTypeOf(1) == kTextureFill);
            break;
        case 1: gallery->setRemoveTextureEnabled(canvas->getFillTypeOf(1) == kTextureFill); break;
        default: break;
        }
    } else {
        gallery->setRemoveTextureEnabled(canvas->getFillType() == kTextureFill);
    }
    // With several objects selected the last one decides: a mask or border can be removed when the
    // property naming its file is not empty.
    if (m_selection.empty()) {
        gallery->setRemoveMaskEnabled(false);
        gallery->setRemoveBorderEnabled(false);
    } else if (const undo::PaintObjPtr& last = m_selection.back(); last && last->isPhoto()) {
        gallery->setRemoveMaskEnabled(
            !last->getStringPropertyValue(EffectProperty::AlphaMaskFile).isEmpty());
        gallery->setRemoveBorderEnabled(
            !last->getStringPropertyValue(EffectProperty::FrameFile).isEmpty());
    }
}

// ---- Context menu ----

void QUBDrawView::popUpMenu(QMenu* menu, const pageview::ViewMouseEvent& event)
{
    // QMenu::popup returns at once, unlike exec, so callers run on while the menu is still open;
    // onContextMenu sets the select tool in that time.
    if (menu != nullptr)
        menu->popup(event.globalPosition);
}

void QUBDrawView::onContextMenu(const pageview::ViewMouseEvent& event)
{
    QUBDocument* document = qubDocument();
    // Without a document the click is handled as in normal mode.
    const int editMode = document != nullptr ? document->getEditMode() : CPaintObj::kEditModeNormal;
    if (editMode == 2)
        return;
    const platform::Point point = convertPoint(event);
    if (CActiveAlbumPage* page = PageViewServices::activeAlbumPage()) {
        // Guide lines are tried before objects, so a guide lying over a photo wins the click. The
        // page's own guides come first, then the album's.
        std::shared_ptr<GridLine> guide = page->getGridLineFromPoint(point);
        if (!guide && QUBDocument::album() != nullptr)
            guide = QUBDocument::album()->getGridLineFromPoint(point);
        if (guide) {
            page->setCurrentActiveGridLine(guide);
            select(nullptr, false);
            PageViewServices::designer()->popUpGuideLineMenu(event.globalPosition);
            return;
        }
    }
    // Kept for onRightClickPaste. Clicks on a guide line have returned by now and leave the
    // earlier point in place.
    m_PtRightClkPastePoint = point;
    const undo::PaintObjPtr object = document != nullptr ? document->objectAt(&point) : nullptr;
    if (object && editMode == CPaintObj::kEditModeCrop) {
        if (!object->isShape() && !object->isPhoto()) {
            CDrawTool::setDrawShape(CDrawTool::kSelect);
            return;
        }
        // In crop mode only the photo being cropped and its crop frame have a menu, and they are
        // recognised by identity with the document's members, not by kind. Another photo or shape
        // under the pointer ends the command without a menu.
        const bool isCropPhoto = object->isPhoto()
            && object.get() == static_cast<CPaintObj*>(document->m_CropPhoto);
        const bool isCropFrame = object->isShape() && object == document->m_CropRect;
        if (!isCropPhoto && !isCropFrame)
            return;
        if (m_pCropContextMenu != nullptr && !m_pCropContextMenu->actions().isEmpty()) {
            // The two choices sit in the submenu of the menu's first action; a menu built
            // differently is shown without changing any check marks.
            if (QMenu* submenu = m_pCropContextMenu->actions().front()->menu();
                submenu != nullptr && submenu->actions().size() >= 2) {
                // Exactly one of the two entries ends up checked. An unlocked crop photo or a
                // locked crop frame checks the first; a locked photo or an unlocked frame checks
                // the second.
                const bool photoFirst = (isCropPhoto && !object->m_bLock)
                    || (isCropFrame && object->m_bLock);
                submenu->actions().at(0)->setChecked(photoFirst);
                submenu->actions().at(1)->setChecked(!photoFirst);
            }
        }
        popUpMenu(m_pCropContextMenu, event);
        CDrawTool::setDrawShape(CDrawTool::kSelect);
        return;
    }
    if (object) {
        // Clicking an object that is already selected keeps the whole selection, so a group is not
        // lost by opening its menu.
        if (!isSelected(object.get()))
            select(object, false);
        popUpMenu(m_pObjectContextMenu, event);
        CDrawTool::setDrawShape(CDrawTool::kSelect);
        return;
    }
    select(nullptr, false);
    // On an empty spot the object menu appears only when the clipboard holds page objects.
    if (canPasteNative())
        popUpMenu(m_pObjectContextMenu, event);
}

// ---- Hand-over to the enhancement program ----

void QUBDrawView::onLassoMode()
{
    if (m_selection.empty())
        return;
    const undo::PaintObjPtr object = m_selection.back();
    if (QUBDocument* document = qubDocument())
        document->onFileSave();
    if (!object || !object->isPhoto())
        return;
    // Written before the launch, so that the photo's file name is in place when the program
    // starts.
    platform::EnhancementTempFile::write(object->getPhotoFileName());
    IDesignerController* designer = PageViewServices::designer();
    if (designer != nullptr)
        designer->setViewEnh(this);
    IProgramRegistry* programs = PageViewServices::programRegistry();
    // A missing program registry is treated like a failed launch and gives the same message. The
    // running flag below is set only after a launch that succeeded.
    if (programs == nullptr || !programs->launch(QString::fromLatin1(kEnhancementProgram), {})) {
        platform::Alert::message(platform::AlertStyle::Warning, QStringLiteral("Error"),
                                 QStringLiteral("Could not launch Jorv Enhancement"))
            .run();
        return;
    }
    if (designer != nullptr)
        designer->setEnhancementRunning(true);
}

// ---- Swapping two photos ----

bool QUBDrawView::onUpdateEditSwapPhotos() const
{
    if (m_selection.size() != 2)
        return false;
    const undo::PaintObjPtr& a = m_selection[0];
    const undo::PaintObjPtr& b = m_selection[1];
    if (!a || !b || !a->isPhoto() || !b->isPhoto() || isClipArt(*a) || isClipArt(*b))
        return false;
    // Names that differ only in case count as the same file: IMG.JPG and img.jpg compare equal,
    // and swapping them would change nothing, so the command is not offered.
    return a->getPhotoFileName().compare(b->getPhotoFileName(), Qt::CaseInsensitive) != 0;
}

void QUBDrawView::onEditSwapPhotos()
{
    if (m_selection.size() != 2)
        return;
    const undo::PaintObjPtr a = m_selection[0];
    const undo::PaintObjPtr b = m_selection[1];
    if (!a || !b || !a->isPhoto() || !b->isPhoto() || isClipArt(*a))
        return;
    // Both names are read before the first replacement. Once b has received file A its old name
    // can no longer be asked for, and a would be given its own file back.
    const QString fileA = a->getPhotoFileName();
    const QString fileB = b->getPhotoFileName();
    CMAction::beginStep(this, 2);
    // Order matters: the action is built while the target still shows its old photo, and recorded
    // only after the replacement. setLastAction gets a plain pointer, and ownership stays here
    // until record() takes it over. The cast to CPaintPhoto relies on the isPhoto() tests made
    // above.
    const auto swapInto = [this](const undo::PaintObjPtr& target, const QString& file) {
        auto action = std::make_unique<CEditAction>(this, undo::actionids::kEdit, target);
        setLastAction(action.get());
        replaceDummyPhoto(static_cast<CPaintPhoto&>(*target), file);
        CMAction::record(std::move(action));
    };
    swapInto(b, fileA);
    swapInto(a, fileB);
    for (const undo::PaintObjPtr& photo : {a, b}) {
        photo->m_bValueChanged = true;
        InvalObj(*photo);
    }
}

// ---- Information panel, slide show, full screen ----

void QUBDrawView::onShowInformation()
{
    IDesignerController* designer = PageViewServices::designer();
    if (designer == nullptr || PageServices::currentDocument() == nullptr)
        return;
    IInfoPanelController* panel = PageViewServices::infoPanel();
    // The designer's flag decides between opening and closing, not the panel itself, and it is
    // flipped even when there is no panel.
    if (designer->flagOpen()) {
        if (panel != nullptr)
            panel->orderOut();
        designer->setFlagOpen(false);
    } else {
        if (panel != nullptr)
            panel->orderFront();
        designer->setFlagOpen(true);
    }
}

void QUBDrawView::onPrepareSlides()
{
    const QUBDocument* document = qubDocument();
    // Only a document in another edit mode blocks the dialog; with no document at all it can still
    // open.
    if (document != nullptr && document->getEditMode() != CPaintObj::kEditModeNormal)
        return;
    if (IPageDialogs* dialogs = PageViewServices::dialogs())
        if (std::unique_ptr<IPageDialog> dialog = dialogs->createSlideShowDialog())
            dialog->runModal();
}

void QUBDrawView::processCommand(int command)
{
    if (command == kFullScreenCommand)
        processFullScreen();
}

void QUBDrawView::processFullScreen()
{
    IDesignerController* designer = PageViewServices::designer();
    if (designer == nullptr)
        return;
    IDesignerToolbar* toolbar = PageViewServices::toolbar();
    const IGalleryPanel* gallery = PageViewServices::gallery();
    // Read once, before the calls that switch the mode, because the button state and the stored
    // flag at the end depend on the state before the command.
    const bool wasOn = designer->fullScreenMode();
    const int viewMode = gallery != nullptr ? gallery->viewMode() : 0;
    // Orders out only panels that are visible at the moment; the others get no call.
    const auto hideVisible = [designer](std::initializer_list<pageview::DesignerPanel> panels) {
        for (pageview::DesignerPanel panel : panels)
            if (designer->isPanelVisible(panel))
                designer->orderOutPanel(panel);
    };
    if (wasOn) {
        designer->fullScreenModeOff();
        if (toolbar != nullptr)
            toolbar->setFullScreenButtonState(false);
    } else if (viewMode == 0) {
        // In gallery view mode 0, also assumed when there is no gallery, the gallery panel and the
        // big template panel are hidden as well. The other view modes below leave those two on
        // screen.
        designer->fullScreenModeOn();
        if (gallery != nullptr && gallery->templateGalleryMode() == 0)
            hideVisible({pageview::DesignerPanel::TemplatePanel});
        hideVisible({pageview::DesignerPanel::GalleryPanel, pageview::DesignerPanel::Storyboard,
                     pageview::DesignerPanel::EffectsBox, pageview::DesignerPanel::InformationPanel,
                     pageview::DesignerPanel::BigGallery, pageview::DesignerPanel::BigTemplate});
        if (toolbar != nullptr)
            toolbar->setFullScreenButtonState(true);
    } else {
        designer->fullScreenModeOn();
        hideVisible({pageview::DesignerPanel::Storyboard, pageview::DesignerPanel::EffectsBox,
                     pageview::DesignerPanel::BigGallery,
                     pageview::DesignerPanel::InformationPanel});
        if (toolbar != nullptr)
            toolbar->setFullScreenButtonState(false);
    }
    // Entering full screen disables these buttons and leaving it enables them: wasOn is false on
    // the way in and true on the way out.
    if (toolbar != nullptr)
        toolbar->setFullScreenButtonsEnabled(wasOn);
    designer->setFullScreenMode(!wasOn);
}

// ---- Commands by action name ----

bool QUBDrawView::performAction(const QString& action)
{
    // Each name carries its trailing colon, as in the action strings passed in. A new command of
    // this group needs a row here before performAction can reach it by name.
    static const NamedCommand kCommands[] = {
        {"onDrawLine:", &QUBDrawView::onDrawLine},
        {"onDrawRect:", &QUBDrawView::onDrawRect},
        {"onDrawRoundRect:", &QUBDrawView::onDrawRoundRect},
        {"onDrawEllipse:", &QUBDrawView::onDrawEllipse},
        {"onDrawSelect:", &QUBDrawView::onDrawSelect},
        {"onLassoMode:", &QUBDrawView::onLassoMode},
        {"onEditSwapPhotos:", &QUBDrawView::onEditSwapPhotos},
        {"onShowInformation:", &QUBDrawView::onShowInformation},
        {"onPrepareSlides:", &QUBDrawView::onPrepareSlides},
        {"onPhotoZoomIn:", &QUBDrawView::onPhotoZoomIn},
        {"onPhotoZoomOut:", &QUBDrawView::onPhotoZoomOut},
        {"onResetCrop:", &QUBDrawView::onResetCrop},
        {"onCopyProperties:", &QUBDrawView::onCopyProperties},
        {"onPastePropertiesAll:", &QUBDrawView::onPastePropertiesAll},
        {"onPastePropertiesOFAttributes:", &QUBDrawView::onPastePropertiesOFAttributes},
        {"onPastePropertiesOfSize:", &QUBDrawView::onPastePropertiesOfSize},
        {"onPastePropertiesOfHeight:", &QUBDrawView::onPastePropertiesOfHeight},
        {"onPastePropertiesOfWidth:", &QUBDrawView::onPastePropertiesOfWidth},
        {"onClearProperties:", &QUBDrawView::onClearProperties},
        {"onObjectSizeSameWidth:", &QUBDrawView::onObjectSizeSameWidth},
        {"onObjectSizeSameHeight:", &QUBDrawView::onObjectSizeSameHeight},
        {"onObjectSizeSameBoth:", &QUBDrawView::onObjectSizeSameBoth},
        {"onProByWidth:", &QUBDrawView::onProByWidth},
        {"onSelectPhotoInCrop:", &QUBDrawView::onSelectPhotoInCrop},
        {"onSelectCropInCrop:", &QUBDrawView::onSelectCropInCrop},
        {"onCropResetRotation:", &QUBDrawView::onCropResetRotation},
        {"onExitCrop:", &QUBDrawView::onExitCrop},
    };
    // Undo and redo run in every edit mode, as the toolbar's buttons ask: those follow the undo
    // manager, not the menu's rules for crop mode.
    static const NamedCommand kUndoCommands[] = {
        {"onEditUndo:", &QUBDrawView::onEditUndo},
        {"onEditRedo:", &QUBDrawView::onEditRedo},
    };
    // The groups are tried in turn, and the first that returns true ends the search, so a name
    // handled by the display or layout group never reaches the tables here.
    if (performDisplayAction(action) || performLayoutAction(action)
        || runNamedCommand(action, kUndoCommands, false))
        return true;
    return runNamedCommand(action, kCommands);
}
