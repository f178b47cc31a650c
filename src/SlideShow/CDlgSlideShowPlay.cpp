// The slide-show library window.
#include "SlideShow/CDlgSlideShowPlay.h"

#include "SlideShow/InfoRecord.h"
#include "SlideShow/SlideShowPlayer.h"
#include "SlideShow/SlideShowThumbList.h"

#include "gallery/categories/CategoryHost.h"
#include "gallery/categories/CuFolderListBox.h"
#include "platform/Alert.h"
#include "platform/NotificationCenter.h"
#include "platform/ProgramLauncher.h"
#include "platform/Strings.h"
#include "settings/CAppInfo.h"
#include "settings/CCategoryInfoGrp.h"
#include "thumbctrl/QUBMacThumbnailMatrix.h"
#include "thumbctrl/QUBThumbListCtrl.h"
#include "thumbctrl/ThumbListInfo.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using platform::Alert;
using platform::Strings;

namespace gc = gallerycategories;

namespace slideshow {

namespace {

// The list mode of the slide-show categories.
constexpr int kSlideShowListMode = 8;

void readingError()
{
    Alert::error(QStringLiteral("IDS_SS_READING_ERR")).run();
}

} // namespace

// Builds the widgets only; the drawers stay empty and no notification is observed until
// initializeDialog is called. The two players are kept as replaceable callbacks, one for movies
// and one for bundles, and Play tests each for null before using it.
CDlgSlideShowPlay::CDlgSlideShowPlay(QWidget* parent)
    : QDialog(parent)
    , m_players{
          [](const QString& movie) { return platform::ProgramLauncher::openWithDesktop(movie); },
          [](const QString& bundle) { return SlideShowPlayer::play(bundle); }}
{
    setObjectName(QStringLiteral("QUBMacDlgSlideShowPlay"));
    setWindowTitle(Strings::localized(QStringLiteral("IDS_TITLE_SLIDESHOW_LIBRARY")));
    buildWindow();
}

CDlgSlideShowPlay::~CDlgSlideShowPlay()
{
    // The observers' handlers capture this dialog, so they have to be gone before it is, or a
    // later notification would call into a destroyed object.
    platform::NotificationCenter::defaultCenter().removeObserver(&m_observer);
}

void CDlgSlideShowPlay::buildWindow()
{
    auto* columns = new QHBoxLayout(this);
    m_CategoryList = new CuFolderListBox(platform::Rect({0, 0}, {180, 360}), this);
    m_CategoryList->setMinimumWidth(180);
    columns->addWidget(m_CategoryList);
    auto* middle = new QVBoxLayout;
    m_ThumbnailBox = new QWidget(this);
    m_ThumbnailBox->setObjectName(QStringLiteral("m_ThumbnailBox"));
    m_ThumbnailBox->setMinimumWidth(300);
    middle->addWidget(m_ThumbnailBox, 1);
    // The result may be null, so the methods that use the list check it first.
    m_ctrl = makeThumbList(m_ThumbnailBox, thumbctrl::kStyleBackColor | thumbctrl::kStyleRadio,
                           QStringLiteral("pss"));
    if (m_ctrl)
        m_ctrl->setSlideShowMode();
    auto* form = new QFormLayout;
    // Adds one labelled row to the form and returns its value label, which PopulateInformation
    // fills in later. The text can be selected, so a path can be copied.
    const auto field = [&](const char* label) {
        auto* value = new QLabel(this);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(Strings::localized(label), value);
        return value;
    };
    txtAlbumName = field("Album name:");
    txtAlbumNoOfPages = field("Pages:");
    txtAlbumNoOfPhotos = field("Photos:");
    txtAlbumNoOfUniqPhotos = field("Different photos:");
    txtAlbumSize = field("Page size:");
    txtSlideShowPath = field("Path:");
    txtSlideShowPath->setWordWrap(true);
    txtSlideShowSize = field("Size:");
    middle->addLayout(form);
    auto* buttons = new QHBoxLayout;
    otlPlay = new QPushButton(Strings::localized(QStringLiteral("Play")), this);
    otlMail = new QPushButton(Strings::localized(QStringLiteral("Mail")), this);
    otlDelete = new QPushButton(Strings::localized(QStringLiteral("Delete")), this);
    otlClose = new QPushButton(Strings::localized(QStringLiteral("Close")), this);
    // The mail button has no action of its own: it follows Play and Delete.
    buttons->addWidget(otlPlay);
    buttons->addWidget(otlMail);
    buttons->addWidget(otlDelete);
    buttons->addStretch();
    buttons->addWidget(otlClose);
    middle->addLayout(buttons);
    columns->addLayout(middle, 1);
    connect(otlPlay, &QPushButton::clicked, this, [this] { onDlgSSPlayBtnPlay(); });
    connect(otlDelete, &QPushButton::clicked, this, [this] { onDlgSSPlayBtnDelete(); });
    connect(otlClose, &QPushButton::clicked, this, [this] { onDlgSSPlayBtnCancel(); });
    resize(820, 520);
}

// The order counts: the list mode is set before the drawers are filled, and the observers are in
// place before the first selection. The selection handler is then called directly, so the first
// drawer is loaded without depending on a notification.
void CDlgSlideShowPlay::initializeDialog()
{
    // The selector names the object name given in the constructor, so the colour applies to this
    // dialog and not to dialogs opened from it.
    setStyleSheet(
        QStringLiteral("QDialog#QUBMacDlgSlideShowPlay { background: rgb(189, 189, 189); }"));
    m_CategoryList->set_nThumbMode(kSlideShowListMode);
    registerForNotifications();
    m_CategoryList->populateDrawerFromSerialize();
    const QVariant stored = gc::CategoryServices::host().settings().getPrefrenceInfo(
        QStringLiteral("Last SlideShow Drawer"));
    // A missing or negative index opens the first drawer: -1 becomes 0, while 3 stays 3.
    const int last = stored.isValid() && stored.toInt() >= 0 ? stored.toInt() : 0;
    m_CategoryList->setSelectedByIndex(last);
    onSelchangeLstCategoryList();
    // The selection handler can return early without touching the buttons, so they are switched
    // off here when no show is selected.
    if (selectedIndex() < 0)
        setItemButtonsEnabled(false);
}

void CDlgSlideShowPlay::registerForNotifications()
{
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    // Dropping the old registrations first means a second call does not make each handler run
    // twice.
    center.removeObserver(&m_observer);
    center.addObserver(
        &m_observer, CQUBListBox::kSelectionChangeNotification,
        [this](const QObject*) { onSelchangeLstCategoryList(); }, m_CategoryList);
    if (!m_ctrl)
        return;
    const QObject* matrix = m_ctrl->getThumbnailMatrix();
    // A click carries its row in the notification, which itemIndex checks; the selection handler
    // asks the list for its current state instead.
    center.addObserver(
        &m_observer, QString::fromLatin1(thumbctrl::kThumbClickedNotification),
        [this](const QObject*, const QVariantMap& info) { onClick(itemIndex(info)); }, matrix);
    center.addObserver(
        &m_observer, QString::fromLatin1(thumbctrl::kThumbSelectionChangedNotification),
        [this](const QObject*, const QVariantMap&) { onSelectnChange(selectedIndex() >= 0); },
        matrix);
}

// Returns a row that is valid for m_items, or -1. With three shows, 2 stays 2, while 3 or a
// missing entry gives -1. The value is compared as a 64-bit number before it is narrowed, so a
// huge one cannot wrap into range.
int CDlgSlideShowPlay::itemIndex(const QVariantMap& info) const
{
    const qlonglong index = info.value(QStringLiteral("INDEX"), -1).toLongLong();
    return index >= 0 && index < qlonglong(m_items.size()) ? int(index) : -1;
}

void CDlgSlideShowPlay::setItemButtonsEnabled(bool enabled)
{
    otlPlay->setEnabled(enabled);
    otlMail->setEnabled(enabled);
    otlDelete->setEnabled(enabled);
}

// Gives -1 both when nothing is selected and when there is no list, so callers need a single test.
int CDlgSlideShowPlay::selectedIndex() const
{
    return m_ctrl ? m_ctrl->getNextSelectedItem(-1) : -1;
}

// Loads the chosen drawer: empties the list, adds the folder's shows, selects the first and
// displays its details, then remembers the drawer for the next time the window opens.
void CDlgSlideShowPlay::onSelchangeLstCategoryList()
{
    const int selected = m_CategoryList->selectedItemIndex();
    // The last entry is not treated as a drawer: in a list of four, index 3 is ignored and the
    // shows on display stay.
    if (selected < 0 || selected == m_CategoryList->count() - 1)
        return;
    gc::ICategoryHost& host = gc::CategoryServices::host();
    m_CategoryList->set_nThumbMode(kSlideShowListMode);
    m_ptrCatInfoGrp = host.settings().getCategoryGrp(CAppInfo::kSlideShows);
    m_ptrCatInfo = m_ptrCatInfoGrp
        ? m_ptrCatInfoGrp->getCatInfoFromName(m_CategoryList->itemAtIndex(selected))
        : nullptr;
    // List rows and m_items run in parallel, row i belonging to m_items[i], so they are always
    // emptied together.
    if (m_ctrl)
        m_ctrl->clear();
    m_items.clear();
    if (m_ptrCatInfo) {
        const QString folder = m_ptrCatInfo->m_szPath;
        host.settings().setPrefrenceInfo(QStringLiteral("NewCatSlideShowPath"), folder);
        AddAppToListCtrl(folder, QStringLiteral("app"));
        // Entries in m_items also prove that m_ctrl exists, because AddAppToListCtrl adds nothing
        // without a list.
        if (!m_items.empty()) {
            m_ctrl->selectItem(0, 0, true);
            szExePath = m_items.front().itemPath;
        }
        m_ptrCatInfoGrp->setLastSelIdx(selected);
        m_ptrCatInfoGrp->setLastSelFile(folder);
        if (!m_items.empty())
            PopulateInformation();
    }
    setItemButtonsEnabled(selectedIndex() >= 0);
    if (m_ptrCatInfoGrp) {
        m_ptrCatInfoGrp->setLastSelIdx(selected);
        if (m_ptrCatInfo)
            m_ptrCatInfoGrp->setLastSelFile(m_ptrCatInfo->m_szPath);
    }
    // initializeDialog reads this index back to reopen the same drawer.
    host.settings().setPrefrenceInfo(QStringLiteral("Last SlideShow Drawer"), selected);
}

// Adds each show of the folder to the list and to m_items in the same order, which lets the other
// methods use one index for both.
void CDlgSlideShowPlay::AddAppToListCtrl(const QString& folder, const QString& filter)
{
    // The list's own "pss" filter takes both kinds; the bundle extension is fixed.
    (void)filter;
    if (!m_ctrl)
        return;
    for (SlideShowItem& item : listSlideShows(folder)) {
        const int index = m_ctrl->addFromDir(item.itemPath, -1, false, false, 0);
        // A show the list refuses must be left out of m_items as well, or every later row would
        // point at the wrong show.
        if (index < 0)
            continue;
        // The list's cache knows neither thumbnail file: the show's own picture replaces the
        // placeholder.
        const QImage picture = itemPicture(item);
        // Fits the picture into 100 by 100 while keeping its proportions: 400 by 300 becomes 100
        // by 75.
        if (!picture.isNull())
            m_ctrl->replaceImgList(
                index, picture.scaled(100, 100, Qt::KeepAspectRatio, Qt::SmoothTransformation),
                false);
        m_ctrl->setToolTip(index, item.slideShowPath);
        // Moved last, because the picture and the tool tip still read the item. The list returned
        // by listSlideShows lives until the loop ends.
        m_items.push_back(std::move(item));
    }
}

void CDlgSlideShowPlay::onClick(int index)
{
    // An index of -1 leaves the current path alone, and the details of that show are simply
    // displayed again.
    if (index >= 0 && std::size_t(index) < m_items.size())
        szExePath = m_items[std::size_t(index)].itemPath;
    PopulateInformation();
}

void CDlgSlideShowPlay::onSelectnChange(bool selected)
{
    setItemButtonsEnabled(selected);
}

// Goes from the path to the item, its archive and then its record. Each step runs only if the one
// before succeeded, so a failure anywhere gives one message and leaves the labels as they were.
void CDlgSlideShowPlay::PopulateInformation()
{
    if (szExePath.isEmpty())
        return;
    const auto item = itemForPath(szExePath);
    const auto archive = item ? readItemArchive(*item) : std::nullopt;
    const auto record = archive ? readInfoRecord(*archive) : std::nullopt;
    if (!record) {
        readingError();
        return;
    }
    projectName = record->name;
    albumSize = record->pageSize;
    // A count missing from the record becomes 0 in the member, but its label stays blank, so an
    // unknown number is not displayed as zero.
    nNoOfPages = int(record->noOfPages.value_or(0));
    nNoOfPhotos = int(record->noOfPhotos.value_or(0));
    nNoOfUnqPhotos = int(record->noOfUnqPhotos.value_or(0));
    const auto shown = [](const std::optional<std::int64_t>& n) {
        return n ? QString::number(*n) : QString();
    };
    txtAlbumName->setText(projectName);
    txtAlbumSize->setText(albumSize);
    txtAlbumNoOfPages->setText(shown(record->noOfPages));
    txtAlbumNoOfPhotos->setText(shown(record->noOfPhotos));
    txtAlbumNoOfUniqPhotos->setText(shown(record->noOfUnqPhotos));
    // item can be used without a test, since a record exists only if the item was found.
    txtSlideShowPath->setText(item->slideShowPath);
    txtSlideShowSize->setText(megabytesText(slideShowBytes(*item)));
}

// Takes the show from the list's selection and not from szExePath, and asks the user to select one
// if there is none.
void CDlgSlideShowPlay::onDlgSSPlayBtnPlay()
{
    const int index = selectedIndex();
    if (index < 0 || std::size_t(index) >= m_items.size()) {
        Alert::error(QStringLiteral("IDS_SELECT_EXE_MSG")).run();
        return;
    }
    const SlideShowItem& item = m_items[std::size_t(index)];
    if (item.kind == SlideShowItem::Kind::Movie) {
        // Only a player that ran and returned false brings up the message; an unset callback does
        // nothing.
        if (m_players.movie && !m_players.movie(item.slideShowPath))
            Alert::error(QStringLiteral("IDS_SS_NO_PLAYER")).run();
        return;
    }
    if (m_players.bundle)
        m_players.bundle(item.slideShowPath);
}

// Deletes the show on disk first and touches the list only if that worked, so a show that could
// not be removed stays visible.
void CDlgSlideShowPlay::onDlgSSPlayBtnDelete()
{
    const int index = selectedIndex();
    if (m_items.empty() || index < 0 || std::size_t(index) >= m_items.size())
        return;
    // A copy, so the details do not depend on m_items while the question is open.
    const SlideShowItem item = m_items[std::size_t(index)];
    if (Alert::question(QStringLiteral("IDS_TITLE_SLIDESHOW"), QStringLiteral("IDS_SS_DELETE_MSG"),
                        {QFileInfo(item.slideShowPath).fileName()})
            .run()
        != Alert::DefaultReturn)
        return;
    const QFileInfo show(item.slideShowPath);
    // isDir and isFile follow links, so a link whose target is gone would fail both. Testing for a
    // link first lets such an entry be deleted too. Otherwise a bundle has to be a folder and a
    // movie a file.
    const bool present = show.isSymLink()
        || (item.kind == SlideShowItem::Kind::Bundle ? show.isDir() : show.isFile());
    if (!present || !removeSlideShow(item))
        return;
    // The same index leaves both m_items and the list, which keeps the remaining rows matched.
    m_items.erase(m_items.begin() + index);
    m_ctrl->deleteItem(index);
    // With the path empty, PopulateInformation returns quietly instead of reporting that the
    // deleted show cannot be read.
    szExePath.clear();
    setItemButtonsEnabled(selectedIndex() >= 0);
}

// Puts the library back into the mode remembered from before, then closes. A stored 3 gives mode
// 8; values without a case, such as 5, give the photos. With nothing stored the mode is left
// alone.
void CDlgSlideShowPlay::onDlgSSPlayBtnCancel()
{
    gc::ICategoryHost& host = gc::CategoryServices::host();
    const QVariant last = host.settings().getPrefrenceInfo(QStringLiteral("Last Library"));
    if (last.isValid()) {
        switch (last.toInt()) {
        case 1: host.setThumbOpenMode(CAppInfo::kPhotos); break;
        case 2: host.setThumbOpenMode(4); break;
        case 3: host.setThumbOpenMode(8); break;
        case 4: host.setThumbOpenMode(7); break;
        case 6: host.setThumbOpenMode(2); break;
        default: host.setThumbOpenMode(CAppInfo::kPhotos); break;
        }
    }
    // The base class is named on purpose: this dialog's own reject() calls this method, so a plain
    // call would recurse without end.
    QDialog::reject();
}

// Qt also comes here for the Escape key and the window's close button, so those restore the
// library mode just as Close does.
void CDlgSlideShowPlay::reject()
{
    onDlgSSPlayBtnCancel();
}

} // namespace slideshow
