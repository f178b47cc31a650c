/*
 * Runs the buttons and lists of the enlarged gallery. A change of library goes through
 * contentClicked, which reloads m_lists, stores the choice and resets the buttons; the placing
 * buttons hand the chosen pictures and the current view to GalleryPlacement. The kind used for
 * placing is not held here but read from the fill dialog's host, where m_lists writes it when its
 * categories are loaded. Document and view are looked up at each use, and setValue and deselect
 * adjust the buttons as the page selection changes.
 */
#include "gallery/QUBBigGalleryController.h"

#include "gallery/GalleryButtonFaces.h"
#include "gallery/GalleryKinds.h"
#include "gallery/GalleryPlacement.h"
#include "gallery/GalleryPrefs.h"
#include "gallery/NullServices.h"
#include "gallery/QUBGallery.h"

#include "effects/AppServices.h"
#include "effects/records/EffectPropertyIds.h"
#include "pageobjects/CPaintObj.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageview/PageViewServices.h"
#include "pageview/document/QUBDocument.h"
#include "pageview/view/PageRoute.h"
#include "pageview/view/QUBDrawView.h"
#include "panels/dialogs/FillDialogServices.h"
#include "panels/widgets/QUBuBitmapButton.h"

#include <QVBoxLayout>

#include <array>

namespace {

using gallery::ContentKind;

// The five content buttons by the library they show ("Last Library", also the list mode), with
// their handlers' names.
struct ContentButton {
    ContentKind library;
    const char* outlet;
    const char* handler;
};

constexpr std::array<ContentButton, 5> kContentButtons{{
    {ContentKind::Photos, "bigGalleryButtonPhoto", "onPhotoClicked"},
    {ContentKind::Cliparts, "bigGalleryButtonClipart", "onClipartClicked"},
    {ContentKind::Frames, "bigGalleryButtonBorder", "onBorderClicked"},
    {ContentKind::Masks, "bigGalleryButtonMask", "onMaskClicked"},
    {ContentKind::Backgrounds, "bigGalleryButtonTexture", "onTextureClicked"},
}};

// An unknown library falls back to the first entry, Photos, so the result is a valid reference
// whatever number contentClicked was given.
const ContentButton& contentButton(ContentKind library)
{
    for (const ContentButton& entry : kContentButtons) {
        if (entry.library == library)
            return entry;
    }
    return kContentButtons.front();
}

// Object names under which button() looks the buttons up in the row; a name that matches nothing
// leaves that button untouched without an error.
constexpr const char* kAdd = "bigGalleryButtonAdd";
constexpr const char* kPhotoAsBackground = "bigGalleryButtonPHasBG";
constexpr const char* kRemoveFrame = "bigGalleryButtonRemoveBorder";
constexpr const char* kRemoveMask = "bigGalleryButtonRemoveMask";
constexpr const char* kRemoveBackground = "bigGalleryButtonRemoveTexture";
constexpr const char* kLasso = "bigGalleryButtonLasso";
constexpr const char* kCrop = "bigGalleryButtonCrop";
constexpr const char* kBack = "bigGalleryButtonBack";
// The name of the pressed button follows the colon; perform cuts it out to tell frames from masks.
const QString kRemoveSender = QStringLiteral("onRemMaskRemBordeClicked:");
// The senders' tags of the remove buttons.
constexpr int kRemoveFrameTag = 19;
constexpr int kRemoveMaskTag = 20;

QUBDocument* bigWindowDocument()
{
    return QUBDocument::current();
}

bool isBigClipart(const CPaintObj& object)
{
    return object.isPhoto() && object.getPaintImgType() == CPaintPhoto::kClipArt;
}

// A single-line text, a shape or a line: masks and frames do not go onto them, nor do they take
// the pictures of the other libraries.
bool isBigDrawn(const CPaintObj& object)
{
    return (object.isText() && !object.isMultiLineTextObject()) || object.isShape()
        || object.isLineObject();
}

} // namespace

// A null host or window is replaced by a default object, so m_host, m_window and m_lists can be
// used without checks; the button row may stay null.
QUBBigGalleryController::QUBBigGalleryController(std::shared_ptr<IGalleryHost> host,
                                                 std::unique_ptr<QWidget> window, QWidget* buttons)
    : m_host(host ? std::move(host) : std::make_shared<NullGalleryHost>())
    , m_window(window ? std::move(window) : std::make_unique<QWidget>())
    , m_buttons(buttons)
{
    gallery::setPanelLook(*m_window, QStringLiteral("QUBBigGallery"), QStringLiteral("Gallery"));
    auto* column = new QVBoxLayout(m_window.get());
    column->setContentsMargins(6, 4, 6, 4);
    if (m_buttons)
        column->addWidget(m_buttons);
    m_lists = new QUBGallery(m_host, m_window.get(), QUBGallery::Window::BigWindow);
    column->addWidget(m_lists, 1);
    m_window->resize(1024, 600);
}

// The layout made the window the parent of the row, so the row must be released here, before
// m_window is destroyed and deletes its children. m_buttons is a QPointer, so a row already
// deleted elsewhere reads as null.
QUBBigGalleryController::~QUBBigGalleryController()
{
    // The button row belongs to the gallery panel.
    if (m_buttons)
        m_buttons->setParent(nullptr);
}

QUBuBitmapButton* QUBBigGalleryController::button(const char* outlet) const
{
    return m_buttons ? m_buttons->findChild<QUBuBitmapButton*>(QString::fromLatin1(outlet))
                     : nullptr;
}

void QUBBigGalleryController::setEnabled(const char* outlet, bool enabled) const
{
    if (QUBuBitmapButton* target = button(outlet))
        target->setEnabled(enabled);
}

// The number is a category group, as compared with gallery::group in setValue, not a ContentKind.
// The lists set it from their own kind in populateDrawerFromSerialize, and another window can
// change it.
int QUBBigGalleryController::contentKind() const
{
    return FillDialogServices::host().thumbOpenMode();
}

QUBDrawView* QUBBigGalleryController::getView() const
{
    QUBDocument* document = bigWindowDocument();
    return pageview::viewOf(document);
}

// ---- Opening and the content buttons ----

void QUBBigGalleryController::initializeDialog()
{
    const ContentKind library = gallery::kindFromLastLibrary(
        gallery::prefs::preferenceInt(gallery::prefs::kLastLibrary, 0));
    if (library == ContentKind::Photos)
        m_lists->set_nThumbMode(int(ContentKind::Photos));
    setEnabled(kPhotoAsBackground, true);
    contentClicked(int(library));
    m_lists->populateDrawerFromSerialize();
}

void QUBBigGalleryController::onPhotoClicked()
{
    contentClicked(int(ContentKind::Photos));
}

void QUBBigGalleryController::onClipartClicked()
{
    contentClicked(int(ContentKind::Cliparts));
}

void QUBBigGalleryController::onBorderClicked()
{
    contentClicked(int(ContentKind::Frames));
}

void QUBBigGalleryController::onMaskClicked()
{
    contentClicked(int(ContentKind::Masks));
}

void QUBBigGalleryController::onTextureClicked()
{
    contentClicked(int(ContentKind::Backgrounds));
}

void QUBBigGalleryController::contentClicked(int library)
{
    const gallery::KindInfo& info = gallery::kindInfo(ContentKind(library));
    QUBuBitmapButton* pressed = button(contentButton(ContentKind(library)).outlet);
    // All five go to state 0 before the pressed one gets 1, so no two content buttons stay in
    // state 1.
    buttonsStateReset();
    if (pressed)
        pressed->setState(1);
    if (QUBuBitmapButton* add = button(kAdd)) {
        add->setState(0);
        add->setEnabled(true);
        add->setTitle(QString::fromLatin1(info.addImage));
        // The title names a picture strip the panels may lack; the face shows Add either way.
        add->setImages(gallery::buttonPicture(QStringLiteral("GL_Add")));
    }
    // The order matters: the mode decides the group, populating publishes that group and fills the
    // categories, and only then can a row be selected and its folder listed. Selecting first would
    // act on the previous library's categories.
    m_lists->set_nThumbMode(library);
    gallery::prefs::setPreferenceInt(gallery::prefs::kLastLibrary, library);
    m_lists->populateDrawerFromSerialize();
    const int last = m_host->lastSelectedCategory(info.group);
    // With no remembered category (a negative index) the first one is selected.
    m_lists->setSelectedByIndex(last < 0 ? 0 : last);
    m_lists->onSelchangeLstcategory();
    if (info.kind == ContentKind::Backgrounds)
        m_lists->setCurrentFileName(QString());
    m_host->writeAppSettings();
    if (pressed) {
        pressed->setEnabled(true);
        pressed->setState(1);
    }
    // Add goes off last, overriding the enabling above; setValue turns it on again once a picture
    // is chosen and a fitting object is selected.
    setEnabled(kAdd, false);
    setEnabled(kPhotoAsBackground, false);
    m_host->setGalleryMode(info.galleryMode);
}

void QUBBigGalleryController::setCheck(bool enabled)
{
    for (const ContentButton& entry : kContentButtons)
        setEnabled(entry.outlet, enabled);
}

void QUBBigGalleryController::buttonsStateReset()
{
    for (const ContentButton& entry : kContentButtons) {
        if (QUBuBitmapButton* target = button(entry.outlet))
            target->setState(0);
    }
}

// Crop is left out and keeps the state that setValue, deselect or onCropClicked gave it.
void QUBBigGalleryController::enableControls(bool enabled)
{
    m_lists->enableControls(enabled);
    setCheck(enabled);
    for (const char* outlet :
         {kAdd, kPhotoAsBackground, kRemoveFrame, kRemoveMask, kRemoveBackground, kLasso, kBack})
        setEnabled(outlet, enabled);
}

// ---- Buttons that change the page ----

void QUBBigGalleryController::onAddClicked()
{
    gallery::ViewChosenPictures chosen(*m_lists);
    gallery::BigWindowPlacementButtons buttons;
    gallery::GalleryPlacement::add(
        {getView(), contentKind(), AppServices::getApplicationPath(), true}, chosen, buttons);
}

void QUBBigGalleryController::onPHasBGClicked()
{
    gallery::ViewChosenPictures chosen(*m_lists);
    gallery::GalleryPlacement::setPhotoAsBackground(
        {getView(), contentKind(), AppServices::getApplicationPath(), true}, chosen);
    setEnabled(kPhotoAsBackground, false);
}

void QUBBigGalleryController::onRemoveBGClicked()
{
    gallery::BigWindowPlacementButtons buttons;
    gallery::GalleryPlacement::removeBackground(getView(), buttons);
}

void QUBBigGalleryController::onRemMaskRemBordeClicked(int tag)
{
    // Other tags are ignored, so past this check anything but 19 means a mask.
    if (tag != kRemoveFrameTag && tag != kRemoveMaskTag)
        return;
    const bool frame = tag == kRemoveFrameTag;
    gallery::BigWindowPlacementButtons buttons;
    gallery::GalleryPlacement::removeFrameOrMask(getView(), frame, buttons);
    // The pressed button and its twin on the panel go off even when nothing was selected.
    if (frame)
        buttons.setRemoveFrameEnabled(false);
    else
        buttons.setRemoveMaskEnabled(false);
}

void QUBBigGalleryController::onLassoClicked()
{
    if (QUBDrawView* view = getView())
        view->onLassoMode();
}

void QUBBigGalleryController::onCropClicked()
{
    QUBDocument* document = bigWindowDocument();
    IGalleryPanel* panel = PageViewServices::gallery();
    if (document == nullptr || panel == nullptr)
        return;
    panel->clickCropButton();
    // The mode is read after the click, which can change it. In mode 1 setValue and deselect
    // return early, so the button turned on here is not switched off by a change of selection.
    if (document->getEditMode() == 1)
        setEnabled(kCrop, true);
}

// ---- The selected page object ----

void QUBBigGalleryController::setValue(CPaintObj* object)
{
    QUBDocument* document = bigWindowDocument();
    // Edit mode 1 leaves the buttons frozen as they are, as in deselect.
    if (object == nullptr || document == nullptr || document->getEditMode() == 1)
        return;
    const bool singleLineText = object->isText() && !object->isMultiLineTextObject();
    // Shapes and single-line texts leave Crop and Lasso as they were. A clipart gets Crop but not
    // Lasso.
    if (!object->isShape() && !singleLineText) {
        setEnabled(kCrop, true);
        setEnabled(kLasso, !isBigClipart(*object));
    }
    setEnabled(kRemoveFrame, !object->getStringPropertyValue(EffectProperty::FrameFile).isEmpty());
    setEnabled(kRemoveMask,
               !object->getStringPropertyValue(EffectProperty::AlphaMaskFile).isEmpty());
    const QUBDrawView* view = getView();
    if (view == nullptr)
        return;
    using namespace gallery::group;
    const int kind = contentKind();
    // A clipart takes no added picture from any library. For other objects Add comes on only if a
    // thumbnail is chosen and the view has a selection; otherwise it keeps its state.
    if (isBigClipart(*object) || ((kind == kMasks || kind == kFrames) && isBigDrawn(*object))) {
        setEnabled(kAdd, false);
    } else if (m_lists->getSelectedItemCount() > 0 && !view->selection().empty()) {
        if (QUBuBitmapButton* add = button(kAdd)) {
            add->setState(0);
            add->setEnabled(true);
        }
    }
    // Must follow the test above, which may just have turned Add on: a single-line text with a
    // chosen photo under kPhotos passes there and is switched off here.
    if (isBigDrawn(*object) && (kind == kBackgrounds || kind == kPhotos || kind == kCliparts))
        setEnabled(kAdd, false);
}

void QUBBigGalleryController::deselect()
{
    QUBDocument* document = bigWindowDocument();
    if (document == nullptr || document->getEditMode() == 1)
        return;
    for (const char* outlet : {kLasso, kCrop, kRemoveFrame, kRemoveMask, kRemoveBackground})
        setEnabled(outlet, false);
    const int kind = contentKind();
    // Masks and frames need an object to go onto, so Add goes off for them; for the other kinds it
    // keeps its state.
    if (kind == gallery::group::kMasks || kind == gallery::group::kFrames)
        setEnabled(kAdd, false);
}

// ---- What the gallery panel asks ----

void QUBBigGalleryController::setSelectedCategory(int index)
{
    m_lists->setSelectedByIndex(index);
}

void QUBBigGalleryController::set_nThumbMode(int kind)
{
    m_lists->set_nThumbMode(kind);
}

void QUBBigGalleryController::setThumbnailBoxVisible(bool visible)
{
    m_lists->thumbnailBox()->setVisible(visible);
}

std::vector<int> QUBBigGalleryController::chosenItems() const
{
    // Earlier choices keep their place and newly selected items follow by index: after 4 was
    // reported alone, also selecting 1 gives 4, 1.
    return m_lists->chosenItems();
}

void QUBBigGalleryController::selectItem(int index)
{
    m_lists->selectItem(index);
}

QStringList QUBBigGalleryController::itemPaths() const
{
    // Holds one path for each thumbnail in index order, so the numbers from chosenItems index into
    // this list.
    return m_lists->itemPaths();
}

QString QUBBigGalleryController::selectedCategory() const
{
    return m_lists->selectedItemText();
}

void QUBBigGalleryController::perform(const QString& action)
{
    for (const ContentButton& entry : kContentButtons) {
        if (action == QLatin1String(entry.handler)) {
            contentClicked(int(entry.library));
            return;
        }
    }
    if (action.startsWith(kRemoveSender)) {
        const QString sender = action.mid(kRemoveSender.size());
        // For example, onRemMaskRemBordeClicked:bigGalleryButtonRemoveBorder leaves
        // bigGalleryButtonRemoveBorder and gives tag 19; any other ending gives 20, masks.
        onRemMaskRemBordeClicked(sender == QLatin1String(kRemoveFrame) ? kRemoveFrameTag
                                                                       : kRemoveMaskTag);
        return;
    }
    if (action == QLatin1String("onAddClicked"))
        onAddClicked();
    else if (action == QLatin1String("onPHasBGClicked"))
        onPHasBGClicked();
    else if (action == QLatin1String("onRemoveBGClicked"))
        onRemoveBGClicked();
    else if (action == QLatin1String("onLassoClicked"))
        onLassoClicked();
    else if (action == QLatin1String("onCropClicked"))
        onCropClicked();
}
