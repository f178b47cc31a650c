// Turning and mirroring the selected picture files, then refreshing thumbnails and preview. A
// picture the designer's album uses is turned only after the user was told what its page shows.
#include "viewer/QUBMac_Vr_WinCtrller.h"

#include "viewer/FileOperations.h"
#include "viewer/PictureInfo.h"

#include "PictureLib/picture/CPicture.h"
#include "PictureLib/picture/PictureTypes.h"
#include "platform/Alert.h"
#include "platform/MessageChannel.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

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
    // One command at a time: another waits until the designer has answered the first.
    if (!m_ThumbCtrl || m_askingDesigner)
        return;
    PendingTurn pending{{}, m_shownFolder, turn, rotation};
    QStringList paths;
    for (int i = m_ThumbCtrl->getNextSelectedItem(-1); i >= 0;
         i = m_ThumbCtrl->getNextSelectedItem(i)) {
        QString path;
        m_ThumbCtrl->getItemText(i, &path);
        pending.items.emplace_back(i, path);
        paths.append(path);
    }
    if (pending.items.empty())
        return;
    askDesignerThen(paths, [this, pending](const std::vector<DesignerAnswer>& answers) {
        turnAnswered(pending, answers);
    });
}

void QUBMac_Vr_WinCtrller::turnAnswered(PendingTurn pending,
                                        const std::vector<DesignerAnswer>& answers)
{
    QStringList used;
    QStringList unanswered;
    std::vector<std::pair<int, QString>> turning;
    for (std::size_t i = 0; i < pending.items.size(); ++i) {
        const auto& [index, path] = pending.items[i];
        const DesignerAnswer answer = i < answers.size() ? answers[i] : DesignerAnswer::NoAnswer;
        // The designer runs but did not say: the picture may be on a page of its album.
        if (answer == DesignerAnswer::NoAnswer) {
            unanswered.append(path);
            continue;
        }
        if (answer == DesignerAnswer::InUse)
            used.append(path);
        // A user who went to another folder meanwhile keeps its list as it is.
        turning.emplace_back(m_shownFolder == pending.shownFolder ? index : -1, path);
    }
    if (!used.isEmpty()) {
        const bool asked
            = platform::Alert::question(
                  QStringLiteral("IDS_VIEWER"),
                  QString::fromLatin1(pending.rotation ? "IDS_VR_TURN_USED" : "IDS_VR_FLIP_USED"),
                  {used.join(QLatin1Char('\n'))})
                  .withButtons(QString::fromLatin1(pending.rotation ? "IDS_VR_TURN_BUTTON"
                                                                    : "IDS_VR_FLIP_BUTTON"),
                               QStringLiteral("Cancel"))
                  .run()
            == platform::Alert::DefaultReturn;
        // Cancel: nothing of the command is done.
        if (!asked)
            return;
    }
    pending.items = std::move(turning);
    const QStringList written = turnItems(pending);
    // The designer shows the changed pictures on its pages at once.
    if (std::any_of(used.begin(), used.end(),
                    [&written](const QString& path) { return written.contains(path); }))
        platform::MessageClient::postNotification(QStringLiteral("PicturesChangedInViewer"),
                                                  QStringLiteral("myObj"), m_messageFolder);
    if (!unanswered.isEmpty())
        reportFiles("IDS_VR_DESIGNER_SILENT", unanswered);
}

QStringList QUBMac_Vr_WinCtrller::turnItems(const PendingTurn& pending)
{
    QStringList written;
    QStringList failed;
    QString otherFolder;
    for (const auto& [index, path] : pending.items) {
        const TurnResult result = turnPictureFile(path, pending.turn);
        if (result == TurnResult::NotWritable)
            continue;
        if (result == TurnResult::Unreadable) {
            if (pending.rotation)
                break;
            continue;
        }
        if (result == TurnResult::WriteFailed) {
            failed.append(path);
            continue;
        }
        written.append(path);
        if (index < 0)
            continue;
        if (index == m_nCurrentItem) {
            // The toolkit-decoded previews (JPEG, TIFF) hold no picture: they are read again.
            if (pending.rotation || !m_pImage) {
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
    return written;
}

} // namespace viewer
