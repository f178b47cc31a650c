// QUBMacColorPicker: the texture page, its category list and thumbnail list.
#include "panels/dialogs/QUBMacColorPicker.h"

#include "thumbctrl/QUBThumbListCtrl.h"
#include "thumbctrl/ThumbListInfo.h"

#include "platform/NotificationCenter.h"
#include "platform/Strings.h"

namespace {

const QString kAllFormatTypes = QStringLiteral("jpg bmp tif tiff dvf png");

} // namespace

void QUBMacColorPicker::createThumbListCtrl()
{
    if (m_ListCtrl)
        return;
    thumbctrl::_tThumbinfo info;
    info.nWidth = 100;
    info.nHeight = 100;
    info.dwStyle = thumbctrl::kStyleRadio | thumbctrl::kStyleToolTips | thumbctrl::kStyleBackColor;
    info.dwColor = platform::Color(0.745f, 0.745f, 0.745f, 1.0f);
    info.ImgBackClr = platform::Color::fromWhite(0.333f);
    info.TextClr = platform::Color::white();
    info.ItemSelClr = platform::Color(0.22f, 0.46f, 0.84f, 1.0f);
    info.bAppIcon = 0xFFFFFFFFu;
    info.strIcon = QStringLiteral("QB_logo_Icon.icns");
    info.bmpid = 0xFFFFFFFFu;
    info.nCtrlType = 0;
    auto list = std::make_unique<thumbctrl::QUBThumbListCtrl>(TextureThumbNailView);
    if (!list->createThumbsCtrl(TextureThumbNailView, info, QStringLiteral("_thumbs"), 0))
        return;
    list->setBorderColor(platform::Color::fromWhite(0.5f), 1);
    m_ListCtrl = list.release(); // owned by the view it laid itself into
    observeThumbnails();
    m_blInitDialog = 1;
}

void QUBMacColorPicker::observeThumbnails()
{
    const QObject* matrix = m_ListCtrl->getThumbnailMatrix();
    if (!matrix)
        return;
    auto& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(
        this, QString::fromLatin1(thumbctrl::kThumbClickedNotification),
        [this](const QObject*, const QVariantMap& info) { OnThumbClicked(info); }, matrix);
    center.addObserver(
        this, QString::fromLatin1(thumbctrl::kThumbDoubleClickedNotification),
        [this](const QObject*, const QVariantMap& info) { OnThumbDblClicked(info); }, matrix);
}

void QUBMacColorPicker::stopTextureScan()
{
    // Stopping waits until the scan's worker has written its own view of the folder's cache
    // back, so nothing rewrites the index file while it is still being scanned.
    if (m_ListCtrl)
        m_ListCtrl->clear();
}

void QUBMacColorPicker::OnSelchangeLstcategory()
{
    const int selected = m_categories->selectedItemIndex();
    if (selected < 0)
        return;
    m_categories->set_nThumbMode(7);
    IFillDialogHost& host = FillDialogServices::host();
    const std::optional<TextureCategory> category = host.textureCategory(
        m_categories->selectedItemText());
    szPathName = category ? category->path : QString();
    host.rememberTextureCategory(selected, szPathName);
    nsMutArr_ListItem.clear();
    QString types;
    const QString filter = category ? category->filter : QString();
    if (filter == platform::Strings::localized(QStringLiteral("AllFormat")))
        types = kAllFormatTypes;
    else if (!filter.isEmpty())
        types = filter.mid(2);
    PopulateThumbnails(szPathName, types, m_categories->count());
}

void QUBMacColorPicker::PopulateThumbnails(const QString& folder, const QString& types,
                                           int categories)
{
    nListCount = 0;
    if (!m_ListCtrl)
        return;
    m_ListCtrl->clear();
    m_ListCtrl->setExtensions(types, false);
    if (categories == 0 || folder.isEmpty())
        return;
    // The scan lists the folder at once and brings the thumbnails in on its worker.
    nListCount = m_ListCtrl->setFolder(folder, false, 0);
}

void QUBMacColorPicker::OnThumbClicked(const QVariantMap& info)
{
    // No item comes as -1 or, from the matrix, as its unsigned form 0xFFFFFFFF.
    const qint64 index = info.value(QStringLiteral("INDEX"), -1).toLongLong();
    if (index < 0 || index == qint64(thumbctrl::kNoItemIndex))
        return;
    m_dlgPickerData.m_BrushType = kBrushTexture;
    m_dlgPickerData.m_bToCenter = 0;
    m_dlgPickerData.m_nStretch = 0;
    m_dlgPickerData.m_fileName = info.value(QStringLiteral("PATH")).toString();
    m_szFileName = m_dlgPickerData.m_fileName;
}

void QUBMacColorPicker::OnThumbDblClicked(const QVariantMap&)
{
    applyButtonclick();
}
