// The gallery view's thumbnail events: clicks and the selection-order list, the two context
// menus, the panel's keys, favourites, the hand-over to the editor and the library window of the
// file operations.
#include "gallery/QUBGallery.h"

#include "gallery/GalleryKinds.h"
#include "gallery/GalleryPlacement.h"

#include "QUBArchiving/CAlbumManager.h"
#include "effects/AppServices.h"
#include "pageobjects/CPaintObj.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageview/DocumentServices.h"
#include "pageview/PageViewServices.h"
#include "pageview/document/QUBDocument.h"
#include "pageview/view/PageRoute.h"
#include "pageview/view/QUBDrawView.h"
#include "panels/dialogs/FillDialogServices.h"
#include "thumbctrl/QUBMacThumbnailMatrix.h"
#include "thumbctrl/QUBThumbListCtrl.h"
#include "thumbctrl/ThumbListInfo.h"

#include "platform/EditorRequest.h"
#include "platform/Keys.h"
#include "platform/NotificationCenter.h"
#include "platform/ProgramFacts.h"
#include "platform/ProgramLauncher.h"
#include "platform/Strings.h"

#include <QMenu>

#include <algorithm>

namespace {

// One name serves both the installed check and the launch, so the two cannot refer to different
// programs.
const QString kGalleryEditorBundle = platform::ProgramFacts::name(platform::ProgramNames::kEditor);

// INDEX of a thumbnail notification; -1 for empty space or none.
int indexOf(const QVariantMap& info)
{
    const QVariant index = info.value(QStringLiteral("INDEX"));
    // The index travels as an unsigned number, so the list's no-item marker has to be caught
    // before the conversion to int. Handlers then only test for a value below 0.
    if (!index.isValid() || index.toUInt() == thumbctrl::kNoItemIndex)
        return -1;
    return int(index.toUInt());
}

// The panel's action of a key code with Command held (Ctrl here).
QString outletOfKey(int keyCode)
{
    // The codes are those of a Mac keyboard, where the function keys are not numbered in sequence:
    // F2 is 120 but F3 is 99. Codes without an action give an empty string, which onKeyDown
    // ignores.
    switch (keyCode) {
    case 120: return QStringLiteral("btmParentButtonPhoto");  // F2
    case 99: return QStringLiteral("btmParentButtonClipart"); // F3
    case 118: return QStringLiteral("btmParentButtonBorder"); // F4
    case 96: return QStringLiteral("btmParentButtonMask");    // F5
    case 97: return QStringLiteral("btmParentButtonTexture"); // F6
    case 98: return QStringLiteral("btmParentButtonAdd");     // F7
    default: return {};
    }
}

QUBDocument* currentDocument()
{
    return QUBDocument::current();
}

QUBDrawView* currentView()
{
    // The document may be null here; the handlers test the returned view before using it.
    QUBDocument* document = currentDocument();
    return pageview::viewOf(document);
}

// A line, a single-line text, a shape or a clipart takes no mask and no frame.
bool refusesMaskAndFrame(const CPaintObj& object)
{
    // Multi-line text is taken out explicitly, so it accepts masks and frames even if isText() is
    // true for it as well.
    return (object.isText() && !object.isMultiLineTextObject()) || object.isLineObject()
        || object.isShape()
        || (object.isPhoto() && object.getPaintImgType() == CPaintPhoto::kClipArt);
}

} // namespace

int QUBGallery::contentKind()
{
    // Read from the host at each call and not stored here, so a handler that needs the kind
    // several times keeps it in a local.
    return FillDialogServices::host().thumbOpenMode();
}

// Kinds outside these five make onSelectnChange drop its list and make categoryFolder return an
// empty path.
bool QUBGallery::isOwnKind(int kind)
{
    using namespace gallery::group;
    return kind == kBackgrounds || kind == kPhotos || kind == kCliparts || kind == kMasks
        || kind == kFrames;
}

bool QUBGallery::isUsedFile(const QString& path)
{
    // The shared pointer keeps the host alive while the raw album pointer is in use. Without a
    // host or an album a file counts as not used.
    const std::shared_ptr<IDocumentHost> host = DocumentServices::host();
    const CAlbumManager* album = host ? host->albumManager() : nullptr;
    return album && album->isFileUsedInAlbum(path);
}

void QUBGallery::setPanelButtonEnabled(const QString& outlet, bool enabled)
{
    // Without a panel the request is dropped, so callers need no test of their own.
    if (IGalleryPanel* panel = PageViewServices::gallery())
        panel->setButtonEnabled(outlet, enabled);
}

QString QUBGallery::addOutlet() const
{
    // The same click handlers serve both windows; the two outlet methods direct them to the button
    // of the window they run in.
    return isBigWindow() ? QStringLiteral("bigGalleryButtonAdd")
                         : QStringLiteral("btmParentButtonAdd");
}

QString QUBGallery::backgroundOutlet() const
{
    return isBigWindow() ? QStringLiteral("bigGalleryButtonPHasBG")
                         : QStringLiteral("btmParentButtonBG");
}

void QUBGallery::createContextMenu()
{
    // Passing this as the context object ends the connection when the gallery is destroyed, so an
    // action cannot call into a dead object.
    const auto add = [this](QMenu* menu, const char* title, auto action) {
        QAction* item = menu->addAction(platform::Strings::localized(title));
        connect(item, &QAction::triggered, this, action);
    };
    // Both menus begin with the same four entries. Constants such as kAddToPhoto are used as
    // positions in actions(), so the order of the add calls must match them: RotateCW is at 0 and
    // Add to Photo at 3, and in the photo menu Cut to Open with Editor follow at 4 to 7.
    for (QMenu** target : {&m_photoContextMenu, &m_contextMenu}) {
        QMenu* menu = new QMenu(this);
        *target = menu;
        add(menu, "RotateCW", [this] { m_files.rotate(true); });
        add(menu, "RotateCCW", [this] { m_files.rotate(false); });
        add(menu, "Delete", [this] { m_files.deletePhoto(); });
        add(menu, "Add to Photo", [this] { addToFavourites(); });
    }
    m_photoContextMenu->setObjectName(QStringLiteral("m_photoContextMenu"));
    m_contextMenu->setObjectName(QStringLiteral("m_contextMenu"));
    add(m_photoContextMenu, "Cut", [this] { m_files.onCutPhotos(); });
    add(m_photoContextMenu, "Copy", [this] { m_files.onCopyPhotos(); });
    add(m_photoContextMenu, "Paste", [this] { m_files.onPastePhotos(); });
    add(m_photoContextMenu, "Open with Editor", [this] { onOpenWithXOLEditor(); });
    // The gallery view's four-item menu never offers favourites; the big window withdraws them
    // at every right click instead.
    if (!isBigWindow())
        m_contextMenu->actions().at(kAddToPhoto)->setEnabled(false);
}

void QUBGallery::registerForNotifications()
{
    // The thumbnail list must exist before this call; without it nothing is registered.
    if (!m_ctrl || !m_ctrl->getThumbnailMatrix())
        return;
    auto& center = platform::NotificationCenter::defaultCenter();
    // Passed as the sender with each observer, because the panel and the big window use the same
    // notification names and each should answer only to its own list.
    const QObject* matrix = m_ctrl->getThumbnailMatrix();
    // The inner lambda outlives this method, so it captures the handler by value and not by
    // reference.
    const auto observe = [&](const char* name, void (QUBGallery::*handler)(const QVariantMap&)) {
        center.addObserver(
            this, QString::fromLatin1(name),
            [this, handler](const QObject*, const QVariantMap& info) { (this->*handler)(info); },
            matrix);
    };
    observe(thumbctrl::kThumbClickedNotification, &QUBGallery::onClick);
    observe(thumbctrl::kThumbSelectionChangedNotification, &QUBGallery::onSelectnChange);
    observe(thumbctrl::kThumbRightClickedNotification, &QUBGallery::onRightClicked);
    // The big window leaves keys in its thumbnail list alone.
    if (!isBigWindow())
        observe(thumbctrl::kThumbKeyDownNotification, &QUBGallery::onKeyDown);
    observe(thumbctrl::kThumbDoubleClickedNotification, &QUBGallery::onDoubleClicked);
    observe(thumbctrl::kThumbDropOutsideNotification, &QUBGallery::onDroppedImage);
}

void QUBGallery::onDroppedImage(const QVariantMap& info)
{
    QUBDrawView* view = currentView();
    if (!view)
        return;
    // The view gets the address of the notification's own map, which it can rely on only during
    // this call.
    view->onDropImage(&info);
    if (m_ctrl)
        m_ctrl->deSelectAll();
    // Comes after deSelectAll(), so that the chosen items are brought in line with the emptied
    // selection.
    syncChosen();
}

void QUBGallery::onDoubleClicked(const QVariantMap& info)
{
    const gallery::PlacementTarget target{currentView(), contentKind(),
                                          AppServices::getApplicationPath(), isBigWindow()};
    gallery::BigWindowPlacementButtons bigButtons;
    gallery::PanelPlacementButtons panelButtons;
    // Only gathers the target and the item; the placement itself is decided in GalleryPlacement. A
    // double click on empty space is passed on too, with index -1.
    gallery::GalleryPlacement::doubleClick(
        target, {indexOf(info), info.value(QStringLiteral("PATH")).toString()}, *this,
        isBigWindow() ? bigButtons : panelButtons);
}

void QUBGallery::onClick(const QVariantMap& info)
{
    const int index = indexOf(info);
    // A click on empty space forgets the file name and leaves the buttons as they are.
    if (index < 0) {
        m_szFileName.clear();
        return;
    }
    m_szFileName = info.value(QStringLiteral("PATH")).toString();
    if (!currentDocument())
        return;
    using namespace gallery::group;
    const int kind = contentKind();
    // The big window's Add follows the click alone, without the count of selected thumbnails.
    const bool anySelected = isBigWindow() || getSelectedItemCount() > 0;
    // Photos are the only kind here that can become the page background, so no other kind enables
    // this button.
    if (kind == kPhotos)
        setPanelButtonEnabled(backgroundOutlet(), true);
    if ((kind == kBackgrounds || kind == kPhotos || kind == kCliparts) && anySelected)
        setPanelButtonEnabled(addOutlet(), true);
    // Backgrounds, photos and cliparts are settled above without a selected object. Masks and
    // frames need one, so they are handled only past this point.
    const QUBDrawView* view = currentView();
    if (!view || view->selection().empty())
        return;
    const bool maskOrFrame = kind == kMasks || kind == kFrames;
    if (maskOrFrame && anySelected)
        setPanelButtonEnabled(addOutlet(), true);
    const CPaintObj* last = view->selection().back().get();
    // Overrides the enabling just above. With kMasks and a shape last in the selection, Add is
    // first switched on and then off again; with a photo that is not clipart it stays on.
    if (maskOrFrame && last && refusesMaskAndFrame(*last)) {
        setPanelButtonEnabled(addOutlet(), false);
        // In the small panel addOutlet() names the other button, so the big window's Add is
        // switched off by name.
        setPanelButtonEnabled(QStringLiteral("bigGalleryButtonAdd"), false);
    }
}

// Keeps nsMutArr_ListItem as the selected indexes in the order they were chosen, without
// duplicates. Selecting 4, then 2, then 7 gives 4, 2, 7; deselecting 2 leaves 4, 7.
void QUBGallery::onSelectnChange(const QVariantMap& info)
{
    if (!isOwnKind(contentKind())) {
        nsMutArr_ListItem.clear();
        setPanelButtonEnabled(addOutlet(), false);
        setPanelButtonEnabled(backgroundOutlet(), false);
        return;
    }
    const int index = indexOf(info);
    // A notification without STATE has to stop here, because its value would convert to 0 and read
    // as a deselection.
    if (index < 0 || !info.contains(QStringLiteral("STATE")))
        return;
    const bool listed = std::find(nsMutArr_ListItem.begin(), nsMutArr_ListItem.end(), index)
        != nsMutArr_ListItem.end();
    const int state = info.value(QStringLiteral("STATE")).toInt();
    // Only a real change against the list has an effect: state 1 for a listed index, or 0 for one
    // not listed, is ignored.
    if (listed && state == 0) {
        std::erase(nsMutArr_ListItem, index);
        setPanelButtonEnabled(addOutlet(), false);
        setPanelButtonEnabled(backgroundOutlet(), false);
    } else if (!listed && state == 1) {
        nsMutArr_ListItem.push_back(index);
    }
}

void QUBGallery::onRightClicked(const QVariantMap& info)
{
    const int index = indexOf(info);
    // On empty space m_nID and m_szFileName keep the last thumbnail, unlike in onClick, which
    // clears the name.
    if (index >= 0) {
        m_nID = index;
        m_szFileName = info.value(QStringLiteral("PATH")).toString();
    }
    const int kind = contentKind();
    const QList<QAction*> photo = m_photoContextMenu->actions();
    // Favourites need the small panel, an open document and the photo kind. The test further down
    // also withdraws them on empty space.
    photo.at(kAddToPhoto)
        ->setEnabled(!isBigWindow() && currentDocument() && kind == gallery::group::kPhotos);
    if (isBigWindow())
        m_contextMenu->actions().at(kAddToPhoto)->setEnabled(false);
    QMenu* menu = m_contextMenu;
    if (kind == gallery::group::kPhotos) {
        // Paste depends on staged files and not on a thumbnail, so it also works on empty space.
        // The entries in the loop below act on pictures and need one.
        photo.at(kPaste)->setEnabled(m_files.hasStagedFiles());
        for (int item : {kRotateCW, kRotateCCW, kDelete, kCut, kCopy, kOpenWithEditor})
            photo.at(item)->setEnabled(index >= 0);
        if (index < 0)
            photo.at(kAddToPhoto)->setEnabled(false);
        // The big window never validates its "Open with Editor".
        if (isBigWindow())
            photo.at(kOpenWithEditor)->setEnabled(false);
        menu = m_photoContextMenu;
    } else if (isOwnKind(kind) && !isBigWindow()) {
        const QList<QAction*> four = m_contextMenu->actions();
        for (int item : {kRotateCW, kRotateCCW, kDelete})
            four.at(item)->setEnabled(index >= 0);
    }
    if (m_ctrl)
        m_ctrl->setContextMenu(menu);
}

void QUBGallery::onKeyDown(const QVariantMap& info)
{
    const int keyCode = info.value(QStringLiteral("CHAR")).toInt();
    const unsigned flags = info.value(QStringLiteral("MODIFIERKEY")).toUInt();
    IGalleryPanel* panel = PageViewServices::gallery();
    // The limits 96 and 120 are the lowest and highest codes outletOfKey knows. A code between
    // them can still have no action: 100 passes here and is dropped below.
    if (!panel || !panel->exists() || keyCode < 96 || keyCode > 120
        || !(flags & platform::Keys::kCommandKeyMask))
        return;
    if (const QString outlet = outletOfKey(keyCode); !outlet.isEmpty())
        panel->pressButton(outlet);
}

void QUBGallery::addToFavourites()
{
    IDesignerController* designer = PageViewServices::designer();
    // Repeats the menu's conditions, apart from the kind, at the moment the action runs.
    if (isBigWindow() || !designer || !currentDocument())
        return;
    // Takes all chosen items, not just the thumbnail that was right-clicked.
    for (int index : chosenItems())
        designer->onUpdateFavourites(itemPath(index), true);
}

void QUBGallery::onOpenWithXOLEditor()
{
    // Tested first, so that no request is written for an editor that is not installed.
    if (!platform::ProgramLauncher::isInstalled(kGalleryEditorBundle))
        return;
    const QStringList paths = getSelectedFiles();
    if (isBigWindow()) {
        // Each file is opened with the editor in turn; nothing is handed over.
        for (const QString& path : paths)
            platform::ProgramLauncher::launchApplication(kGalleryEditorBundle, {path});
        return;
    }
    // The paths are written before the editor starts, because the launch below passes no
    // arguments. A failed write stops the launch, while an empty selection starts the editor
    // without a request.
    if (!paths.isEmpty() && !platform::EditorRequest::write(paths))
        return;
    platform::ProgramLauncher::launchApplication(kGalleryEditorBundle);
}

QStringList QUBGallery::getSelectedFiles() const
{
    QStringList paths;
    if (!m_ctrl)
        return paths;
    // Passing -1 asks for the first selected item, and each result is the starting point for the
    // next call until a negative index ends the walk. The order is the list's own, not the click
    // order in nsMutArr_ListItem.
    for (int index = m_ctrl->getNextSelectedItem(-1); index >= 0;
         index = m_ctrl->getNextSelectedItem(index))
        paths << itemPath(index);
    return paths;
}

QString QUBGallery::categoryFolder() const
{
    const std::optional<gallery::Category> category = selectedCategory();
    // An empty path means either a kind outside the five or no selected category. The optional is
    // read only after this test.
    if (!isOwnKind(contentKind()) || !category)
        return {};
    return category->path;
}

void QUBGallery::showFolder(const QString& folder)
{
    // Stored even without a list control, so the folder is remembered in either case.
    szPathName = folder;
    if (m_ctrl)
        m_ctrl->setFolder(folder, false, 0);
}

void QUBGallery::markUsedFiles()
{
    PageViewServices::photoHost().refreshRedIndicatorsCtrl();
}
