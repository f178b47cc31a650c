#include "gallery/QUBGallery.h"

#include "gallery/GalleryKinds.h"

#include "panels/dialogs/FillDialogServices.h"
#include "thumbctrl/QUBThumbListCtrl.h"
#include "thumbctrl/ThumbListInfo.h"

#include "platform/NotificationCenter.h"
#include "platform/Strings.h"

#include <QHBoxLayout>

#include <algorithm>

namespace {

const QString kAllFormatTypes = QStringLiteral("jpg bmp tif tiff dvf png jrv tga");
// The big window's "*.*" list has always lacked TGA.
const QString kBigWindowAllFormatTypes = QStringLiteral("jpg bmp tif tiff dvf png jrv");

// The file types of a category filter: "*.*" and "AllFormat" every type, any other filter
// without its first two characters ("*.TIF" gives "TIF").
QString typesOfFilter(const QString& filter, bool bigWindow)
{
    if (filter == QLatin1String("*.*")
        || filter == platform::Strings::localized(QStringLiteral("AllFormat"))
        || filter == QLatin1String("AllFormat"))
        return bigWindow ? kBigWindowAllFormatTypes : kAllFormatTypes;
    return filter.mid(2);
}

} // namespace

QUBGallery::QUBGallery(std::shared_ptr<IGalleryHost> host, QWidget* parent, Window window)
    : QWidget(parent)
    , m_host(std::move(host))
    , m_window(window)
    , m_files(*this, window, &QUBGallery::isUsedFile)
{
    setObjectName(isBigWindow() ? QStringLiteral("m_BigGallery") : QStringLiteral("m_dlgGallery"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    m_CategoryList = FillDialogServices::makeCategoryList();
    if (QWidget* list = m_CategoryList->widget()) {
        list->setParent(this);
        list->setObjectName(QStringLiteral("categoryList"));
        list->setFixedWidth(150);
        row->addWidget(list);
    }
    m_thumbnailBox = new QWidget(this);
    m_thumbnailBox->setObjectName(QStringLiteral("thumbnailBox"));
    row->addWidget(m_thumbnailBox, 1);

    thumbctrl::_tThumbinfo info;
    info.nWidth = 72;
    info.nHeight = 72;
    // Thumbnails are dragged out onto the page ("Cover" drags).
    info.dwStyle = thumbctrl::kStyleToolTips | thumbctrl::kStyleBackColor
        | thumbctrl::kStyleShortCaption | thumbctrl::kStyleCoverDrop;
    info.dwColor = platform::Color(0.74f, 0.74f, 0.74f, 1.0f);
    info.ImgBackClr = platform::Color::fromWhite(0.333f);
    info.TextClr = platform::Color::black();
    info.ItemSelClr = platform::Color(0.22f, 0.46f, 0.84f, 1.0f);
    auto list = std::make_unique<thumbctrl::QUBThumbListCtrl>(m_thumbnailBox);
    if (list->createThumbsCtrl(m_thumbnailBox, info, QStringLiteral("_thumbs"), 0))
        m_ctrl = list.release(); // owned by the box it laid itself into
    createContextMenu();
    registerForNotifications();
    m_CategoryList->onSelectionChange([this] { onSelchangeLstcategory(); });
    // The keyboard on "New": the gallery view empties its thumbnails; the big window shows the
    // previous folder again, as for a category it cannot find.
    m_CategoryList->onSelectionNone([this] {
        if (isBigWindow())
            onSelchangeLstcategory();
        else
            clear();
    });
}

QUBGallery::~QUBGallery()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // The scan stops before the list goes.
    if (m_ctrl)
        m_ctrl->clear();
}

int QUBGallery::group() const
{
    return gallery::groupOfKind(m_kind);
}

void QUBGallery::set_nThumbMode(int kind)
{
    m_kind = kind;
    m_CategoryList->set_nThumbMode(kind);
}

QWidget* QUBGallery::categoryList() const
{
    return m_CategoryList->widget();
}

void QUBGallery::populateDrawerFromSerialize()
{
    FillDialogServices::host().setThumbOpenMode(group());
    m_CategoryList->populateDrawerFromSerialize();
}

void QUBGallery::setSelectedByIndex(int index)
{
    m_CategoryList->setSelectedByIndex(index);
}

int QUBGallery::selectedItemIndex() const
{
    return m_CategoryList->selectedItemIndex();
}

QString QUBGallery::selectedItemText() const
{
    return m_CategoryList->selectedItemText();
}

std::optional<gallery::Category> QUBGallery::selectedCategory() const
{
    const QString name = selectedItemText();
    for (const gallery::Category& category : m_host->categories(group())) {
        if (!name.isEmpty() && category.name.compare(name, Qt::CaseInsensitive) == 0)
            return category;
    }
    return std::nullopt;
}

void QUBGallery::onSelchangeLstcategory()
{
    const int index = selectedItemIndex();
    if (index < 0)
        return;
    // A name the group lacks ("New") leaves the folder as it was.
    const std::optional<gallery::Category> category = selectedCategory();
    if (category) {
        m_host->rememberCategory(group(), index, category->path);
        szPathName = category->path;
    }
    if (m_ctrl)
        m_ctrl->setContextMenu(group() == gallery::group::kPhotos ? m_photoContextMenu
                                                                  : m_contextMenu);
    nsMutArr_ListItem.clear();
    setPanelButtonEnabled(addOutlet(), false);
    const QString types = category ? typesOfFilter(category->filter, isBigWindow()) : QString();
    if (!m_ctrl)
        return;
    // The category shown refreshed (each arrangement of the windows asks for it: a page becoming
    // the main one, a panel switched): listed anew, its thumbnails stay meanwhile.
    const QString before = m_ctrl->extensions();
    // An empty or too short type (no category of that name) gives the list's default extensions.
    m_ctrl->setExtensions(types, false);
    const bool refresh = m_ctrl->getTotalCount() > 0 && m_ctrl->folder() == szPathName
        && m_ctrl->extensions() == before;
    if (!refresh)
        m_ctrl->clear();
    const bool listed = !m_host->categories(group()).empty() && !szPathName.isEmpty()
        && m_ctrl->setFolder(szPathName, false, 0) >= 0;
    if (!listed)
        m_ctrl->clear();
    markUsedFiles();
}

void QUBGallery::clear()
{
    if (m_ctrl)
        m_ctrl->clear();
    nsMutArr_ListItem.clear();
}

void QUBGallery::syncChosen() const
{
    // Under a kind set by another window (the fill dialog's textures) the list stays empty.
    if (!m_ctrl || !isOwnKind(contentKind())) {
        nsMutArr_ListItem.clear();
        return;
    }
    std::erase_if(nsMutArr_ListItem, [this](int index) {
        return index >= m_ctrl->getTotalCount() || !m_ctrl->isItemSelected(index);
    });
    for (int index = 0; index < m_ctrl->getTotalCount(); ++index) {
        if (m_ctrl->isItemSelected(index)
            && std::find(nsMutArr_ListItem.begin(), nsMutArr_ListItem.end(), index)
                == nsMutArr_ListItem.end())
            nsMutArr_ListItem.push_back(index);
    }
}

std::vector<int> QUBGallery::chosenItems() const
{
    syncChosen();
    return nsMutArr_ListItem;
}

int QUBGallery::getSelectedItemCount() const
{
    return m_ctrl ? m_ctrl->getSelectedItemCount() : 0;
}

QString QUBGallery::itemPath(int index) const
{
    QString path;
    if (m_ctrl && index >= 0 && index < m_ctrl->getTotalCount())
        m_ctrl->getItemText(index, &path);
    return path;
}

QStringList QUBGallery::itemPaths() const
{
    QStringList paths;
    for (int index = 0; m_ctrl && index < m_ctrl->getTotalCount(); ++index)
        paths << itemPath(index);
    return paths;
}

void QUBGallery::selectItem(int index)
{
    if (m_ctrl && index >= 0 && index < m_ctrl->getTotalCount())
        m_ctrl->selectItem(index, -1, true);
    syncChosen();
}

void QUBGallery::deSelectItem(int index)
{
    if (m_ctrl && index >= 0 && index < m_ctrl->getTotalCount())
        m_ctrl->deSelectItem(index, -1);
    syncChosen();
}

void QUBGallery::enableControls(bool enabled)
{
    if (QWidget* list = m_CategoryList->widget())
        list->setEnabled(enabled);
    if (m_ctrl)
        m_ctrl->setViewEnabled(enabled);
}

void QUBGallery::setDropWindow(QWidget* view)
{
    if (m_ctrl)
        m_ctrl->setDropWindow(view);
}

void QUBGallery::setItemBorder(int index, int red, int green, int blue, int width)
{
    if (m_ctrl)
        m_ctrl->setBorderColor(index, platform::Color(red / 255.0f, green / 255.0f, blue / 255.0f),
                               std::uint32_t(width));
}

void QUBGallery::refreshItem(int index)
{
    if (m_ctrl)
        m_ctrl->refreshItem(std::uint32_t(index), std::uint32_t(index));
}

void QUBGallery::setFolder(const QString& folder)
{
    clear();
    if (m_ctrl)
        m_ctrl->setFolder(folder, false, 0);
}
