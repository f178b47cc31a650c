// Turning and mirroring the selected picture files, then refreshing thumbnails and preview.
#include "viewer/QUBMac_Vr_WinCtrller.h"

#include "viewer/FileOperations.h"
#include "viewer/PictureInfo.h"

#include "PictureLib/picture/CPicture.h"
#include "PictureLib/picture/PictureTypes.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include <QFile>
#include <QFileInfo>

namespace viewer {

void QUBMac_Vr_WinCtrller::rotateSelectedFiles(int angle)
{
    turnSelectedFiles(turnOfAngle(angle), true);
}

void QUBMac_Vr_WinCtrller::onFlipVertical()
{
    turnSelectedFiles(Turn::FlipVertical, false);
}

void QUBMac_Vr_WinCtrller::onFlipHorizontal()
{
    turnSelectedFiles(Turn::FlipHorizontal, false);
}

void QUBMac_Vr_WinCtrller::turnSelectedFiles(Turn turn, bool rotation)
{
    if (!m_ThumbCtrl)
        return;
    std::vector<std::pair<int, QString>> items;
    for (int i = m_ThumbCtrl->getNextSelectedItem(-1); i >= 0;
         i = m_ThumbCtrl->getNextSelectedItem(i)) {
        QString path;
        m_ThumbCtrl->getItemText(i, &path);
        items.emplace_back(i, path);
    }
    QStringList failed;
    QString otherFolder;
    for (const auto& [index, path] : items) {
        const TurnResult result = turnPictureFile(path, turn);
        if (result == TurnResult::NotWritable)
            continue;
        if (result == TurnResult::Unreadable) {
            if (rotation)
                break;
            continue;
        }
        if (result == TurnResult::WriteFailed) {
            failed.append(path);
            continue;
        }
        if (index == m_nCurrentItem) {
            // The toolkit-decoded previews (JPEG, TIFF) hold no picture: they are read again.
            if (rotation || !m_pImage) {
                m_szFileName.clear();
                displayPreviewImage(index);
            } else {
                m_pImage.reset();
                const QByteArray native = QFile::encodeName(path);
                const int code = getImageType(QFileInfo(path).suffix());
                if (code == int(PICTURE_FORMAT_JRV))
                    m_pImage = std::make_unique<CPicture>(native.constData(), kJrvPassword, 1,
                                                          false, true);
                else
                    m_pImage = std::make_unique<CPicture>(native.constData(), code, false, true);
                m_szFileName = path;
                setImage(createBitmapImageRepFromPicture(*m_pImage));
            }
        }
        m_ThumbCtrl->refreshItem(std::uint32_t(index), 0);
        const QString folder = QFileInfo(path).absolutePath();
        if (folder.compare(m_shownFolder, Qt::CaseInsensitive) != 0)
            otherFolder = folder;
    }
    if (!otherFolder.isEmpty())
        loadFolder(otherFolder);
    if (!failed.isEmpty())
        reportFiles("IDS_VR_TURN_FAILED", failed);
}

} // namespace viewer
