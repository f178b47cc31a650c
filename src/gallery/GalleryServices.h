// What the gallery panel asks of the parts around it, as small interfaces with null objects
// (gallery/NullServices.h): the application controller and its settings (IGalleryHost), the child
// panels it hosts (IGalleryChildPanel: colour balance, shapes box, text dialog, multi-line text
// dialog), its gallery view of categories and thumbnails (IGalleryView) and its big window
// (IBigGallery). The designer installs the real ones; tests install fakes. GUI thread only.
#pragma once

#include "pageview/PageViewServices.h"

#include <QString>

#include <vector>

class CPaintObj;
class QWidget;

namespace gallery {

// One category of a content group: its shown name, folder and file filter.
struct Category {
    QString name;
    QString path;
    QString filter;
};

} // namespace gallery

// The application controller (QUBController) and its settings object as the gallery uses them
// beyond what the page view's services already answer. The null object is the designer without
// a controller: nothing stored, nothing shown.
class IGalleryHost {
public:
    virtual ~IGalleryHost() = default;

    // ---- Settings: category groups (getCategoryGrp) and the settings file ----
    virtual bool hasCategoryGroup(int group) const = 0;
    virtual std::vector<gallery::Category> categories(int group) const = 0;
    // The group's last selected index (getLastSelIdx; may be -1).
    virtual int lastSelectedCategory(int group) const = 0;
    virtual void rememberCategory(int group, int index, const QString& path) = 0;
    virtual void writeAppSettings() = 0;

    // ---- Controller fields ----
    // m_GalleryMode (0-4).
    virtual int galleryMode() const = 0;
    virtual void setGalleryMode(int mode) = 0;
    // The visibility flags of the panels (m_bIsGalleryVisible, ...).
    virtual void setPanelFlag(pageview::DesignerPanel panel, bool visible) = 0;
    virtual bool panelFlag(pageview::DesignerPanel panel) const = 0;
    // m_nViewMode (0 small gallery, 1 big window) and m_iTmpGallery (1 big template window).
    virtual int viewMode() const = 0;
    virtual void setViewMode(int mode) = 0;
    virtual int templateGalleryMode() const = 0;
    // oFlagShape and oFlagArrow.
    virtual void setShapeFlags(bool shape, bool arrow) = 0;
    // m_nCurrentAlbIdx.
    virtual void setCurrentAlbIdx(int index) = 0;

    // ---- Operations ----
    // Opens the page file in a new page window: m_blIsNew NO, the document name set, then the
    // document controller's newDocument.
    virtual void openPageFile(const QString& path) = 0;
    virtual void arrangeWindowsAsDualPage(int left, int right) = 0;
    // The toolbar's switchOfDualPageMode.
    virtual void switchOfDualPageMode() = 0;
    // Every page window out of the Windows menu (false) or back into it (true), last document
    // first.
    virtual void setPageWindowsInMenu(bool listed) = 0;
    // The effects box: its window shown, and its effect panels enabled (enableChildWindows:).
    virtual bool isEffectsBoxVisible() const = 0;
    virtual void showEffectsBox(bool visible) = 0;
    virtual void enableEffectsChildWindows(bool enabled) = 0;
    // The storyboard is shown again (showStoryBoard), and the template panel in the form in use
    // (showTemplate / showBigTemplate).
    virtual void showStoryBoard() = 0;
    virtual void showTemplatePanel() = 0;
    // The windows of the panels that the switch to the big gallery orders out.
    virtual void orderOutPanel(pageview::DesignerPanel panel) = 0;
};

// A panel the gallery shows in place of its gallery view: the colour-balance panel, the shapes
// box, the text dialog and the multi-line text dialog. Each implements what the gallery calls on
// it, and the rest as nothing.
class IGalleryChildPanel {
public:
    virtual ~IGalleryChildPanel() = default;
    // The panel's view, placed in the gallery's box for it (which then owns it); null for none.
    virtual QWidget* widget() = 0;
    // setValue:, setInitialValues, setControls:, enableControls: (EnableControls: of the
    // multi-line dialog).
    virtual void setValue(CPaintObj* object) = 0;
    virtual void setInitialValues() = 0;
    virtual void setControls(bool enabled) = 0;
    virtual void enableControls(bool enabled) = 0;
    // Shapes box: fillColorForShape:, its tool buttons' states by outlet name, every tool off,
    // one tool (draw shape 1 to 4) on, the arrow tool on.
    virtual void fillColorForShape(bool enabled) = 0;
    virtual int toolButtonState(const QString& outlet) const = 0;
    virtual void uncheckAllTools() = 0;
    virtual void setToolButtonOn(int drawShape) = 0;
    virtual void setArrowButtonOn() = 0;
    // Text dialog: its new-text, apply-text and fill-colour buttons disabled; its edit field
    // (otlEditText) focused. Multi-line dialog: its text view emptied, or focused.
    virtual void disableTextButtons() = 0;
    virtual void clearText() = 0;
    virtual void focusTextEntry() = 0;
};

// The gallery view (QUBGallery): the category list of the content kind above the thumbnail list
// of the chosen category, and the chosen list (the selected thumbnails in selection order).
class IGalleryView {
public:
    virtual ~IGalleryView() = default;
    virtual QWidget* widget() = 0;
    // Category list (CuFolderListBox): the kind it lists, refilling it (populateDrawerFromSerialize,
    // which also sets nThumbOpenMode to the kind's group), selecting a row.
    virtual void set_nThumbMode(int kind) = 0;
    virtual int thumbMode() const = 0;
    virtual void populateDrawerFromSerialize() = 0;
    virtual void setSelectedByIndex(int index) = 0;
    virtual int selectedItemIndex() const = 0;
    virtual QString selectedItemText() const = 0;
    // Fills the thumbnail list with the pictures of the selected category
    // (onSelchangeLstcategory:).
    virtual void onSelchangeLstcategory() = 0;
    // Thumbnail list: emptied (clear), the chosen item numbers in selection order
    // (nsMutArr_ListItem), the number selected, an item's file, selecting and deselecting one.
    virtual void clear() = 0;
    virtual std::vector<int> chosenItems() const = 0;
    virtual int getSelectedItemCount() const = 0;
    virtual QString itemPath(int index) const = 0;
    virtual QStringList itemPaths() const = 0;
    virtual void selectItem(int index) = 0;
    virtual void deSelectItem(int index) = 0;
    // m_szFileName.
    virtual QString currentFileName() const = 0;
    virtual void setCurrentFileName(const QString& name) = 0;
    virtual void enableControls(bool enabled) = 0;
    // The view the thumbnails drop into; the item border.
    virtual void setDropWindow(QWidget* view) = 0;
    virtual void setItemBorder(int index, int red, int green, int blue, int width) = 0;
    virtual void refreshItem(int index) = 0;
    virtual void setFolder(const QString& folder) = 0;
};

// The big gallery window and its controller (QUBBigGalleryController). Its buttons are the
// gallery controller's; this is what the controller forwards and asks. The null object has no
// window and no list.
class IBigGallery {
public:
    virtual ~IBigGallery() = default;
    virtual QWidget* window() = 0;
    virtual void initializeDialog() = 0;
    virtual void enableControls(bool enabled) = 0;
    virtual void setValue(CPaintObj* object) = 0;
    virtual void deselect() = 0;
    // The big category list: a row selected, the kind it lists; the thumbnail box shown.
    virtual void setSelectedCategory(int index) = 0;
    virtual void set_nThumbMode(int kind) = 0;
    virtual void setThumbnailBoxVisible(bool visible) = 0;
    // The big thumbnail list's chosen items (nsMutArr_BigGalleryListItem) and selecting one.
    virtual std::vector<int> chosenItems() const = 0;
    virtual void selectItem(int index) = 0;
    virtual QStringList itemPaths() const = 0;
    virtual QString selectedCategory() const = 0;
    // The big window's button actions forwarded by name (onPhotoClicked, ...); one that takes
    // its sender names the button after its colon ("onRemMaskRemBordeClicked:bigGalleryButton
    // RemoveMask" without the space).
    virtual void perform(const QString& action) = 0;
};
