// The storyboard's window, its tab buttons and page list, the page menu and what the designer
// asks of the panel.
#include "gallery/QUBStoryBoardController.h"

#include "gallery/GalleryButtonFaces.h"
#include "gallery/NullServices.h"

#include "QUBArchiving/CAlbumManager.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "thumbctrl/QUBMacThumbnailMatrix.h"
#include "thumbctrl/QUBThumbListCtrl.h"
#include "thumbctrl/ThumbCellLayout.h"
#include "thumbctrl/ThumbListInfo.h"

#include "platform/NotificationCenter.h"
#include "platform/Strings.h"
#include "platform/WindowFrame.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

namespace {

// The strip's resting colour: window background, list records and the one-pixel frame of an
// ordinary item all use it, so setting a frame to this grey takes the red mark off a page.
const platform::Color kStoryGrey(0.74f, 0.74f, 0.74f, 1.0f);
const platform::Color kStoryCurrentRed(1.0f, 0.0f, 0.0f, 1.0f);
constexpr QSize kStoryTabSize(28, 28);
constexpr int kStoryThumbSide = 60;
// The page files of the list, by the extension the page window saves them with.
constexpr const char* kStoryPageExtension = "xpg";
// The pictures the favourites list shows.
constexpr const char* kStoryFavouriteExtensions = "jpg bmp tif tiff tga dvf gif png jrv";

// The page list as the page document refreshes its items after a save.
class StoryPageListAdapter : public IThumbListCtrl {
public:
    // Keeps only a reference, so the adapter must not outlive the list; the controller's
    // destructor drops it while the window, and with it the list, still stands.
    explicit StoryPageListAdapter(thumbctrl::QUBThumbListCtrl& list)
        : m_list(list)
    {
    }
    void addFromDir(const QString& path, int index, bool bInsert, bool bMakeNewThumb,
                    int nFrame) override
    {
        // The interface counts frames in int and the list in an unsigned type; a negative nFrame
        // would wrap to a huge number, so callers must pass zero or more.
        m_list.addFromDir(path, index, bInsert, bMakeNewThumb, std::uint32_t(nFrame));
    }
    void setBorderColor(int index, const platform::Color& color, int size) override
    {
        m_list.setBorderColor(index, color, std::uint32_t(size));
    }
    void setAlbDict(const QVariantMap& dictionary) override { m_list.setAlbDict(dictionary); }
    int getMaxFormats() const override { return m_list.getMaxFormats(); }
    // The page list reads each page's thumbnail from the trailer of its page file when the page
    // document refreshes the item after the save; a catalogue record would only duplicate it.
    void addData(const _tag_FILESLIST&, const QUBMacCMBitmap&) override {}

private:
    thumbctrl::QUBThumbListCtrl& m_list;
};

// Makes one of the two tab buttons as a child of the parent, which deletes it; the field string
// becomes the object name by which the button can be found.
QUBuBitmapButton* makeStoryTab(QWidget* parent, const char* field, const char* picture)
{
    auto* b = new QUBuBitmapButton(parent);
    b->setObjectName(QString::fromLatin1(field));
    b->setButtonType(QUBuBitmapButton::RadioButton);
    b->setFixedSize(kStoryTabSize);
    b->setImages(gallery::buttonPicture(QString::fromLatin1(picture)));
    return b;
}

} // namespace

// The steps build on each other: buildWindow makes the buttons and boxes that initializeDialog
// then shows, hides and disables. The two lists are not made here but by createLists, so until
// then both list pointers are null and the other methods have to check them.
QUBStoryBoardController::QUBStoryBoardController(std::shared_ptr<IStoryBoardHost> host,
                                                 std::unique_ptr<QWidget> window)
    : m_host(host ? std::move(host) : std::make_shared<NullStoryBoardHost>())
    , m_window(window ? std::move(window) : std::make_unique<QWidget>())
{
    buildWindow();
    createContextMenu();
    initializeDialog();
    // Two levels above the backdrop, which stands at the normal level on the Mac (here it is
    // kept below every window): in front of the page windows, with the toolbar and effects box.
    platform::WindowFrame::setLevel(m_window.get(), platform::WindowFrame::kNormalLevel + 2);
}

QUBStoryBoardController::~QUBStoryBoardController()
{
    // The observers' lambdas hold a raw this, so they must be gone before the object is; a
    // notification posted later would call into a destroyed controller.
    unregisterForNotifications();
    m_pagesAdapter.reset();
}

void QUBStoryBoardController::buildWindow()
{
    QWidget* window = m_window.get();
    window->setObjectName(QStringLiteral("QUBStoryBoardController"));
    window->setWindowTitle(platform::Strings::localized(QStringLiteral("IDS_PANEL_STORYBOARD")));
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, kStoryGrey.toQColor());
    window->setPalette(palette);
    window->setAutoFillBackground(true);

    m_btnAlbum = makeStoryTab(window, "m_THUMB_BTN_ALBUM", "ST_Pages");
    m_btnFavorite = makeStoryTab(window, "m_THUMB_BTN_FAVORITE", "ST_Favourites");
    m_btnFavorite->setBorder(false);
    m_btnAlbum->setToolTip(platform::Strings::localized(QStringLiteral("IDS_STORYBOARD_PAGES")));
    m_btnFavorite->setToolTip(
        platform::Strings::localized(QStringLiteral("IDS_STORYBOARD_FAVOURITES")));
    // With this as the connection's context, Qt drops the connection when the controller dies,
    // even if the button were to live longer.
    connect(m_btnAlbum, &QAbstractButton::clicked, this, [this] { onAlbumThmClk(); });
    connect(m_btnFavorite, &QAbstractButton::clicked, this, [this] { onFavouriteThmClk(); });

    auto* row = new QHBoxLayout(window);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(4);
    auto* tabs = new QVBoxLayout;
    tabs->addWidget(m_btnAlbum);
    tabs->addWidget(m_btnFavorite);
    tabs->addStretch(1);
    row->addLayout(tabs);
    // The boxes are empty holders that createStoryBoardCntrl and createStoryBoardCntrlforFavourite
    // later fill with a list each. Both have stretch 1 in the same row, but one is hidden at a
    // time, so the visible one gets the full width beside the tabs.
    otlLST_ALBUMPAGES = new QWidget(window);
    otlLST_ALBUMPAGES->setObjectName(QStringLiteral("otlLST_ALBUMPAGES"));
    otlLST_FAVPHOTOLST = new QWidget(window);
    otlLST_FAVPHOTOLST->setObjectName(QStringLiteral("otlLST_FAVPHOTOLST"));
    row->addWidget(otlLST_ALBUMPAGES, 1);
    row->addWidget(otlLST_FAVPHOTOLST, 1);
    window->resize(1024, 110);
}

void QUBStoryBoardController::createContextMenu()
{
    m_contextMenu = std::make_unique<QMenu>();
    m_contextMenu->setObjectName(QStringLiteral("contextMenu"));
    m_cut = m_contextMenu->addAction(platform::Strings::localized(QStringLiteral("Cut")));
    m_cut->setObjectName(QStringLiteral("onMenuCutClk:"));
    m_paste = m_contextMenu->addAction(platform::Strings::localized(QStringLiteral("Paste")));
    m_paste->setObjectName(QStringLiteral("onMenuPasteClk:"));
    m_delete = m_contextMenu->addAction(platform::Strings::localized(QStringLiteral("Delete")));
    m_delete->setObjectName(QStringLiteral("onMenuDelClk:"));
    connect(m_cut, &QAction::triggered, this, [this] { onMenuCutClk(); });
    connect(m_paste, &QAction::triggered, this, [this] { onMenuPasteClk(); });
    connect(m_delete, &QAction::triggered, this, [this] { onMenuDelClk(); });
    // The menu asks each item before it pops up, as the Mac validates menu items.
    connect(m_contextMenu.get(), &QMenu::aboutToShow, this, [this] {
        // Validated at each opening rather than when the state changes, so a cut made or dropped
        // since the last time shows without the commands having to touch the menu.
        for (QAction* item : m_contextMenu->actions())
            item->setEnabled(validateMenuItem(item));
    });
    m_contextMenuforFavo = std::make_unique<QMenu>();
    m_contextMenuforFavo->setObjectName(QStringLiteral("contextMenuforFavo"));
    m_favDelete = m_contextMenuforFavo->addAction(
        platform::Strings::localized(QStringLiteral("Delete")));
    // Shares its handler and object name with the page menu's Delete. onMenuDelClk tells the two
    // apart by m_nMode, so the mode must match the visible tab.
    m_favDelete->setObjectName(QStringLiteral("onMenuDelClk:"));
    connect(m_favDelete, &QAction::triggered, this, [this] { onMenuDelClk(); });
}

void QUBStoryBoardController::initializeDialog()
{
    // Mode, visible box and button states describe the same choice and have to change together,
    // here as in onAlbumThmClk and onFavouriteThmClk.
    m_nMode = kPagesTab;
    otlLST_ALBUMPAGES->show();
    otlLST_FAVPHOTOLST->hide();
    m_btnAlbum->setState(1);
    m_btnFavorite->setState(0);
    // Both tabs stay disabled until enableControls(true), or until a tab handler enables them
    // again.
    m_btnAlbum->setEnabled(false);
    m_btnFavorite->setEnabled(false);
}

void QUBStoryBoardController::showStoryBoard()
{
    platform::WindowFrame::orderFront(m_window.get());
}

void QUBStoryBoardController::enableControls(bool enabled)
{
    m_btnAlbum->setEnabled(enabled);
    m_btnFavorite->setEnabled(enabled);
    // A list that does not exist yet is skipped, and the state is not remembered for it: a list
    // made afterwards does not pick up an earlier call.
    if (m_LstCtrlAlbumPages)
        m_LstCtrlAlbumPages->setViewEnabled(enabled);
    if (m_LstCtrlFavPhotos)
        m_LstCtrlFavPhotos->setViewEnabled(enabled);
}

namespace {

// A list of the strip made in its box, both lists with the same thumbnail record; null when
// the list could not be made.
thumbctrl::QUBThumbListCtrl* makeStoryList(QWidget* box, const char* name, const char* extensions)
{
    const thumbctrl::_tThumbinfo info = thumbctrl::albumPagesThumbInfo(
        kStoryThumbSide,
        thumbctrl::kStyleCoverDrop | thumbctrl::kStylePageNumbers | thumbctrl::kStyleNoCaption
            | thumbctrl::kStyleBackColor | thumbctrl::kStyleRadio,
        kStoryGrey);
    // Held by the unique_ptr until creation succeeds, so the early return below deletes the
    // half-made list instead of leaving it in the box.
    auto list = std::make_unique<thumbctrl::QUBThumbListCtrl>(box);
    if (!list->createThumbsCtrl(box, info, QStringLiteral("_thumbs"), 0))
        return nullptr;
    thumbctrl::QUBThumbListCtrl* made = list.release(); // owned by the box it laid itself into
    made->setObjectName(QString::fromLatin1(name));
    made->setExtensions(QString::fromLatin1(extensions), false);
    made->setBorderColor(kStoryGrey, 1);
    return made;
}

} // namespace

void QUBStoryBoardController::createStoryBoardCntrl()
{
    // A second call does nothing, which also keeps the handlers from being registered twice; a
    // doubled observer would run each drag or double click two times. After a failed creation the
    // pointer is still null, so a later call tries again.
    if (m_LstCtrlAlbumPages)
        return;
    m_LstCtrlAlbumPages = makeStoryList(otlLST_ALBUMPAGES, "m_LstCtrlAlbumPages",
                                        kStoryPageExtension);
    if (!m_LstCtrlAlbumPages)
        return;
    m_LstCtrlAlbumPages->setStoryBoard(true);
    m_LstCtrlAlbumPages->setContextMenu(m_contextMenu.get());
    // Made only once the list exists, since it binds a reference to it; albumPagesList returns
    // null until then.
    m_pagesAdapter = std::make_unique<StoryPageListAdapter>(*m_LstCtrlAlbumPages);
    registerForNotifications();
}

void QUBStoryBoardController::createStoryBoardCntrlforFavourite()
{
    // Like the page list, made at most once. No menu is attached here: onRightClickedForFav sets
    // it when a favourite is right-clicked.
    if (m_LstCtrlFavPhotos)
        return;
    // Not in storyboard mode: favourites are not reordered by drag.
    m_LstCtrlFavPhotos = makeStoryList(otlLST_FAVPHOTOLST, "m_LstCtrlFavPhotos",
                                       kStoryFavouriteExtensions);
    if (m_LstCtrlFavPhotos)
        registerForFavouriteNotifications();
}

void QUBStoryBoardController::observe(const QObject* matrix, const char* name,
                                      void (QUBStoryBoardController::*handler)(const QVariantMap&))
{
    // The matrix is passed as the sender to listen to. Both lists' matrices post notifications of
    // the same names, and this keeps a double click on a favourite from opening a page. The
    // controller is the key under which unregisterForNotifications finds the observers again.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, QString::fromLatin1(name),
        [this, handler](const QObject*, const QVariantMap& info) { (this->*handler)(info); },
        matrix);
}

void QUBStoryBoardController::registerForNotifications()
{
    // Dereferences the page list unchecked, so it may run only after createStoryBoardCntrl has
    // made it. The double click observed here is also what postOpenPage posts to open a page from
    // code.
    const QObject* matrix = m_LstCtrlAlbumPages->getThumbnailMatrix();
    observe(matrix, thumbctrl::kThumbDoubleClickedNotification,
            &QUBStoryBoardController::onAlbumPagesDblClk);
    observe(matrix, thumbctrl::kThumbDraggingNotification,
            &QUBStoryBoardController::onDraggingImage);
    observe(matrix, thumbctrl::kThumbClickedNotification, &QUBStoryBoardController::onClick);
    observe(matrix, thumbctrl::kThumbRightClickedNotification,
            &QUBStoryBoardController::onRightClicked);
}

void QUBStoryBoardController::unregisterForNotifications()
{
    // Removes by observer, so one call covers the handlers of both lists.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

QVariantMap QUBStoryBoardController::albumDictionary() const
{
    // Without an album the map is empty rather than filled with zeros. The flags go in as 1 or 0
    // integers, not as booleans.
    const CAlbumManager* album = m_host->album();
    if (!album)
        return {};
    return {
        {QLatin1String(thumbctrl::kIsPanoramic), album->isPanaromic() ? 1 : 0},
        {QLatin1String(thumbctrl::kHasCoverPage), album->hasCoverPage() ? 1 : 0},
        {QLatin1String(thumbctrl::kTotalPages), album->getNoOfAlbumPages()},
        {QLatin1String(thumbctrl::kIsTemplate), 0},
        {QLatin1String(thumbctrl::kFirstPagePosition), album->isFirstPagePosInRight() ? 1 : 0},
    };
}

void QUBStoryBoardController::fillPages()
{
    if (!m_LstCtrlAlbumPages)
        return;
    // Cleared before the album is looked up, so that a closed album leaves an empty list and not
    // the old pages.
    m_LstCtrlAlbumPages->clear();
    const CAlbumManager* album = m_host->album();
    if (!album)
        return;
    m_LstCtrlAlbumPages->setAlbDict(albumDictionary());
    const QString extension = m_host->pageExtension();
    // One item per page in album order: an album of three page files gives items 0, 1 and 2.
    // Clicks, drags and deletions use an item's index directly as the album index, so no page may
    // be skipped here.
    for (int i = 0; i < album->getNoOfAlbumPages(); ++i)
        m_LstCtrlAlbumPages->addFromDir(album->getPagePath(i, extension), -1, false, false, 0);
    // Grey for the whole list first, then red for the current page; the other way round the grey
    // would wipe out the mark.
    m_LstCtrlAlbumPages->setBorderColor(kStoryGrey, 1);
    markCurrentPage();
}

bool QUBStoryBoardController::validateMenuItem(const QAction* item) const
{
    // Only Paste depends on state: it needs a pending cut, which onMenuCutClk sets and a paste, a
    // drag or a rebuilt list drops. Whether the cut and target indices are valid is checked by
    // onMenuPasteClk itself.
    if (item == m_paste && m_nMode == kPagesTab)
        return m_blPageCut;
    return true;
}

// ---- IStoryboardPanel ----

void QUBStoryBoardController::clearPages()
{
    if (m_LstCtrlAlbumPages)
        m_LstCtrlAlbumPages->clear();
    // The cut and the clicked page are plain indices into the list just emptied; kept, they would
    // point at unrelated pages of the next album.
    m_blPageCut = false;
    m_nSelIdx = -1;
}

int QUBStoryBoardController::pageCount() const
{
    // Zero before the list is made, so the range checks in selectPage and markPageThumbnail then
    // refuse every index.
    return m_LstCtrlAlbumPages ? m_LstCtrlAlbumPages->getTotalCount() : 0;
}

void QUBStoryBoardController::setPageGreyBorder(int index)
{
    // Undoes markPageThumbnail for one item by putting back the frame that fillPages gives.
    if (m_LstCtrlAlbumPages)
        m_LstCtrlAlbumPages->setBorderColor(index, kStoryGrey, 1);
}

void QUBStoryBoardController::selectPage(int index)
{
    // With five pages, 0 to 4 pass; -1, which stands for no page, and 5 are ignored.
    if (m_LstCtrlAlbumPages && index >= 0 && index < pageCount())
        m_LstCtrlAlbumPages->selectItem(index, index, true);
}

void QUBStoryBoardController::deselectAll()
{
    if (m_LstCtrlAlbumPages)
        m_LstCtrlAlbumPages->deSelectAll();
}

void QUBStoryBoardController::setFavouritesBorder(bool border)
{
    // The frame hints that the tab holds something: onFavouriteThmClk and removeFavourite turn it
    // on only while favouriteCount is above zero.
    m_btnFavorite->setBorder(border);
}

void QUBStoryBoardController::markPageThumbnail(int index)
{
    // Frames the new page but does not clear the old one; unless the list is refilled, the page
    // marked before needs setPageGreyBorder, or two pages stay red.
    if (m_LstCtrlAlbumPages && index >= 0 && index < pageCount())
        m_LstCtrlAlbumPages->setBorderColor(index, kStoryCurrentRed, 3);
}

IThumbListCtrl* QUBStoryBoardController::albumPagesList()
{
    return m_pagesAdapter.get();
}

bool QUBStoryBoardController::isAlbumPagesDragSource(const QObject* source) const
{
    // Accepts the list or the matrix inside it, as either object may be given as the source;
    // before the list is made the answer is false.
    return source != nullptr && m_LstCtrlAlbumPages
        && (source == m_LstCtrlAlbumPages || source == m_LstCtrlAlbumPages->getThumbnailMatrix());
}
