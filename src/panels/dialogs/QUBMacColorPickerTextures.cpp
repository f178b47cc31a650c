// QUBMacColorPicker: the texture page, its category list and thumbnail list.
#include "panels/dialogs/QUBMacColorPicker.h"

#include "thumbctrl/QUBThumbListCtrl.h"
#include "thumbctrl/ThumbListInfo.h"

#include "platform/Strings.h"

#include <QDir>
#include <QMouseEvent>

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
    if (QWidget* matrix = m_ListCtrl->getThumbnailMatrix())
        matrix->installEventFilter(this);
    m_blInitDialog = 1;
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
    m_ListCtrl->clearAll();
    m_ListCtrl->setExtensions(types, false);
    if (categories == 0 || folder.isEmpty())
        return;
    // The folder's pictures in name order, from the cache where it has them.
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Readable,
                                                           QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files)
        if (m_ListCtrl->isAllowed(file.filePath())
            && m_ListCtrl->addFromDir(file.filePath(), -1, false, false, 0) >= 0)
            ++nListCount;
}

void QUBMacColorPicker::OnThumbClicked(const QVariantMap& info)
{
    const int index = info.value(QStringLiteral("INDEX"), -1).toInt();
    if (index == -1)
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

bool QUBMacColorPicker::texturePointerEvent(QEvent* event)
{
    const bool press = event->type() == QEvent::MouseButtonPress;
    if (!press && event->type() != QEvent::MouseButtonDblClick)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    int row = 0;
    int column = 0;
    thumbctrl::QUBMacThumbnailMatrix* matrix = m_ListCtrl->getThumbnailMatrix();
    if (!matrix->getRowColumnForPoint(mouse->position().toPoint(), &row, &column))
        return false;
    const int index = matrix->getIndexForRow(row, column);
    const auto& items = m_ListCtrl->m_Cache().items;
    if (index < 0 || index >= int(items.size()))
        return false;
    const QVariantMap info{{QStringLiteral("INDEX"), index},
                           {QStringLiteral("PATH"), items[std::size_t(index)]->strPath}};
    if (press) {
        matrix->deselectAllCells();
        matrix->selectCell(row, column);
        OnThumbClicked(info);
    } else {
        OnThumbDblClicked(info);
    }
    return true;
}
