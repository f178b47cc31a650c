// The export dialog's disc step: the drive and speed lists, the checks of drive and medium, the
// disc image, the burn with its capacity check, and the hand-over to the final step.
#include "export/QUBMacDlgExportController.h"

#include "export/ExportDialogHost.h"
#include "export/order/IOrderingWizard.h"
#include "export/order/LocalPages.h"
#include "export/order/OrderFolders.h"
#include "export/order/OrderText.h"

#include "platform/Alert.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>

namespace {

using platform::Strings;

} // namespace

// Turns the finished export into a burnt disc or a disc image. An attempt fills the order folder
// from m_szFilePath, then makes an image of it at m_szISOPath or burns it to the chosen drive; a
// disc with too little room turns the burn into an image. Success ends in ShowOrderingView, while
// a failure is logged and shown so that the user can try again. The drive list's index steers the
// path: entry 0 is the image and entry n is m_drives[n - 1], so the list and m_drives must be
// filled together.
void QUBMacDlgExportController::startCDDVDWriting()
{
    showDiscStep();
    // An empty reply: the wizard has reported the lost connection; the step stays as it is.
    if (m_wizard->sendOrderFinish().isEmpty())
        return;
    fillDriveList();
}

// False means only that no image path was chosen. True says that an attempt was made, not that it
// succeeded: failures are reported further down, by failDiscStep or burnDidFinish.
bool QUBMacDlgExportController::writeOrderDisc()
{
    setButtonEnabled(Button::Next, false);
    setButtonEnabled(Button::Back, false);
    setButtonEnabled(Button::Cancel, true);
    setExportFolder(m_order.exportFolder);
    if (!discImageSelected()) {
        writeFilesToDisk();
        return true;
    }
    if (!chooseISOPath())
        return false;
    createISOFile();
    return true;
}

void QUBMacDlgExportController::setDiscPathControlsShown(bool shown)
{
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_pViewerPathTextField, m_pViewerPathTextFieldLable,
                                         m_pViewerPathButton, m_pLocalBackupCheckButton})
        control->setVisible(shown);
}

// Returns an empty text when the order folder is ready and otherwise the localized reason, which
// the callers put into their alert. Options other than 1 and 2 fill nothing and also return an
// empty text.
QString QUBMacDlgExportController::fillOrderFolder()
{
    if (m_iOrderOptionType != 1 && m_iOrderOptionType != 2)
        return {};
    // The lab reads the order text: a file it names that the export did not write would make a
    // disc that cannot be printed.
    const QStringList missing = OrderText::missingFiles(m_szFilePath);
    if (!missing.isEmpty())
        return Strings::format(Strings::localized(QStringLiteral("IDS_ORDER_FILES_MISSING")),
                               {missing.join(QStringLiteral(", "))});
    QString failure;
    bool filled = false;
    if (m_iOrderOptionType == 1) {
        filled = OrderFolders::fillOrderFolder(m_szFilePath, {}, &failure);
    } else {
        // The order number names the disc's folder: without one the order has no place on it.
        const QString number = m_wizard->orderNumber();
        // The name test comes first, so nothing is copied under an unusable number. In that case
        // failure is still empty and gets its text below.
        filled = OrderFolders::isPlainName(number)
            && OrderFolders::fillOrderFolder(m_szFilePath, number, &failure);
        if (!OrderFolders::isPlainName(number))
            failure = QStringLiteral("The order number “%1” cannot name a folder.").arg(number);
    }
    return filled ? QString()
                  : Strings::localizedFormat(QStringLiteral("IDS_ORDER_FOLDER_FAILED"), {failure});
}

void QUBMacDlgExportController::fillDriveList()
{
    m_pDeviceNamePopUpButton->clear();
    m_pSpeedPopUpButton->clear();
    m_pSpeedPopUpButton->setEnabled(false);
    m_pNextButton->setEnabled(true);
    m_pDeviceNamePopUpButton->addItem(Strings::localized(QStringLiteral("Build ISO")));
    // m_drives takes the same drives in the same order as the list, and a drive that cannot write
    // is left out of both. With a read-only drive followed by a writer, the writer is entry 1 and
    // m_drives[0].
    m_drives.clear();
    for (const disc::Drive& drive : m_recorder->drives()) {
        if (!m_recorder->capabilities(drive).canWrite)
            continue;
        m_drives.push_back(drive);
        m_pDeviceNamePopUpButton->addItem(drive.displayName);
    }
    m_pDeviceNamePopUpButton->setCurrentIndex(0);
}

bool QUBMacDlgExportController::discImageSelected() const
{
    // QComboBox reports -1 while it has no entries, and that counts as the image too.
    return m_pDeviceNamePopUpButton->currentIndex() <= 0;
}

std::optional<disc::Drive> QUBMacDlgExportController::chosenDrive() const
{
    const int entry = m_pDeviceNamePopUpButton->currentIndex();
    // With two drives, entries 1 and 2 give m_drives[0] and m_drives[1]; entry 0, the image, and
    // anything past the end give no drive.
    if (entry < 1 || entry > int(m_drives.size()))
        return std::nullopt;
    return m_drives[std::size_t(entry - 1)];
}

// Entry 0 undoes what CanWriteToDisk set for a drive. A negative entry changes nothing.
void QUBMacDlgExportController::onBurnDeviceClk(int entry)
{
    if (entry >= 1) {
        CanWriteToDisk();
        return;
    }
    if (entry == 0) {
        m_pSpeedPopUpButton->clear();
        m_pSpeedPopUpButton->setEnabled(false);
        m_pNextButton->setEnabled(true);
    }
}

void QUBMacDlgExportController::CanWriteToDisk()
{
    // Next stays off until the medium has passed every test; a refusal turns it on again by going
    // back to entry 0.
    m_pNextButton->setEnabled(false);
    const std::optional<disc::Drive> drive = chosenDrive();
    if (!drive)
        return;
    // Falls back to the image entry. The handler is called directly so that the speed list and
    // Next are reset whether or not the index change triggers it. Eject is asked for only where a
    // medium is known to be in the drive.
    auto refuse = [this, &drive](const QString& key, bool eject,
                                 std::vector<Strings::Arg> arguments = {}) {
        if (eject)
            m_recorder->eject(*drive);
        alert(key, std::move(arguments));
        m_pDeviceNamePopUpButton->setCurrentIndex(0);
        onBurnDeviceClk(0);
    };
    const disc::DriveCapabilities caps = m_recorder->capabilities(*drive);
    if (!caps.canWrite)
        return refuse(QStringLiteral("Device_Cant_Write"), false, {drive->displayName});
    // Kept in the member because writeFilesToDisk later looks up the chosen speed in its
    // burnSpeeds.
    m_medium = m_recorder->medium(*drive);
    if (!m_medium.present)
        return refuse(QStringLiteral("Disk_is_absent"), false);
    if (!m_medium.blank)
        return refuse(QStringLiteral("Disk_not_empty"), true);
    // Only the DVD and CD classes are compared with the drive; a medium of another class passes
    // both tests.
    if (m_medium.mediumClass == QLatin1String(disc::kMediaClassDVD) && !caps.canWriteDVD)
        return refuse(QStringLiteral("Cant_Write_DVD"), true);
    if (m_medium.mediumClass == QLatin1String(disc::kMediaClassCD) && !caps.canWriteCD)
        return refuse(QStringLiteral("Cant_Write_CD"), true);
    m_pNextButton->setEnabled(true);
    m_pSpeedPopUpButton->setEnabled(true);
    m_pSpeedPopUpButton->clear();
    // This entry shifts the speeds by one, and writeFilesToDisk subtracts it again. The entries of
    // speedEntries must therefore keep the order of burnSpeeds.
    m_pSpeedPopUpButton->addItem(Strings::localized(QStringLiteral("Maximum Possible")));
    m_pSpeedPopUpButton->addItems(disc::speedEntries(m_medium));
}

void QUBMacDlgExportController::reportDiscFailure(const QString& key,
                                                  std::vector<Strings::Arg> arguments)
{
    // The log of the run tells what became of the order, not only of its pages.
    m_host.logExportFailure(Strings::format(Strings::localized(key), arguments));
    // The move may empty arguments, so the log text has to be formatted before it.
    alert(key, std::move(arguments));
}

// Common way back after a failed fill or image: the blinking ends, the failure is reported, and
// the disc step returns with its three buttons enabled.
void QUBMacDlgExportController::failDiscStep(const QString& key,
                                             std::vector<Strings::Arg> arguments)
{
    stopTimer();
    m_pISOProgressArrow->hide();
    reportDiscFailure(key, std::move(arguments));
    showDiscStep();
    m_pViewerPathButton->setEnabled(m_pLocalBackupCheckButton->isChecked());
    for (QPushButton* b : {m_pNextButton, m_pBackButton, m_pCancelButton})
        b->setEnabled(true);
}

void QUBMacDlgExportController::createISOFile()
{
    stopTimer();
    m_pISOProgressArrow->show();
    startBlinking(400, m_pISOProgressArrow);
    const QString unfilled = fillOrderFolder();
    // Starts out as a failure carrying the fill's reason. If the folder could not be filled, the
    // image tool is not run and the code below reports that reason like an error of the tool.
    disc::ToolResult result{1, unfilled};
    if (unfilled.isEmpty())
        result = m_recorder->makeImage(OrderFolders::orderFolder(), m_szISOPath);
    // Removed after success and failure alike, since the next attempt fills the folder anew.
    OrderFolders::removeOrderFolder();
    m_lastToolStatus = result.exitStatus;
    if (!result.ok()) {
        // The export folder stays, and so does the disc step, for another try.
        failDiscStep(QStringLiteral("IDS_DISC_TOOL_FAILED"), {m_szISOPath, result.message});
        return;
    }
    m_pISOProgressArrow->hide();
    ShowOrderingView();
}

// More than a check: when the medium is gone or too small, it makes an image instead and returns
// false, so the caller must not burn after false. The order folder has to be filled before the
// call, as its size is what counts.
bool QUBMacDlgExportController::checkForExportSize()
{
    // What goes on the disc is the order folder, not whatever else lies in the export folder.
    const double size = disc::sizeOnDisk(OrderFolders::orderFolder());
    const std::optional<disc::Drive> drive = chosenDrive();
    if (!drive)
        return false;
    // Read again instead of using m_medium, because the disc may have been changed or taken out
    // since the drive was chosen.
    const disc::Medium medium = m_recorder->medium(*drive);
    // The factor is 1/2048 and turns the size into blocks: 1048576 becomes 512. The comparison is
    // strict, so exactly 512 free blocks are not enough.
    if (medium.present && double(medium.freeBlocks) > size * 0.00048828125)
        return true;
    m_szISOPath = OrderFolders::exportRoot() + QLatin1Char('/') + m_order.project
        + QStringLiteral(".iso");
    const QFileInfo iso(m_szISOPath);
    alert(medium.present ? QStringLiteral("No_enough_space")
                         : QStringLiteral("Disk_is_absent_afterExport"),
          {drive->displayName, iso.fileName(), iso.path()});
    // Fills the order folder again, removes it afterwards and moves on to the final step by
    // itself.
    createISOFile();
    return false;
}

void QUBMacDlgExportController::writeFilesToDisk()
{
    const std::optional<disc::Drive> drive = chosenDrive();
    const int speedEntry = m_pSpeedPopUpButton->currentIndex();
    // Entry 0, no entry or one beyond the list gives 0; entry 2 gives burnSpeeds[1].
    const int speed = speedEntry >= 1 && speedEntry <= int(m_medium.burnSpeeds.size())
        ? m_medium.burnSpeeds[std::size_t(speedEntry - 1)]
        : 0;
    if (const QString unfilled = fillOrderFolder(); !unfilled.isEmpty()) {
        failDiscStep(QStringLiteral("IDS_BURN_FAILED"), {unfilled});
        return;
    }
    if (!drive || !checkForExportSize())
        return;
    burnDidFinish(m_recorder->burn(*drive, OrderFolders::orderFolder(), speed));
}

void QUBMacDlgExportController::burnDidFinish(const disc::ToolResult& result)
{
    bIsBurnSuccess = result.ok();
    if (bIsBurnSuccess) {
        OrderFolders::removeOrderFolder();
        ShowOrderingView();
        return;
    }
    reportDiscFailure(
        QStringLiteral("IDS_BURN_FAILED"),
        {result.message.isEmpty() ? QStringLiteral("Burn Process Failed!!!") : result.message});
    // The order folder stays; the next attempt burns what it holds.
    if (m_pStatusView->isHidden()) {
        // The status view is not showing, so there is no step to return from and only Back is
        // released.
        m_pBackButton->setEnabled(true);
        return;
    }
    showDiscStep();
    m_pViewerPathButton->setEnabled(m_pLocalBackupCheckButton->isChecked());
    stopTimer();
    m_pBackButton->setEnabled(true);
    m_pCancelButton->setEnabled(true);
}

// Option 2 gets the wizard's confirmation, and only while the disc step is visible; option 1 gets
// the local page. Other options do nothing here.
void QUBMacDlgExportController::ShowOrderingView()
{
    if (m_iOrderOptionType == 2 && m_pCdDvdView->isVisible())
        m_wizard->showOrderConfirmation();
    if (m_iOrderOptionType == 1)
        showCDOFFLineOrderWebView();
}

void QUBMacDlgExportController::showCDOFFLineOrderWebView()
{
    setWindowTitle(Strings::localized(QStringLiteral("OOS_ORDER_CONFIRMATION_WINDOW_TITLE")));
    loadOrderLinkPage(QStringLiteral("ORDERLINK_POS.htm"));
    stopTimer();
    bool viewer = m_pLocalBackupCheckButton->isChecked();
    // Without a local copy the export's files go, and the project's own "_export" folder when
    // nothing else is in it; never a link or a folder the user chose.
    if (!viewer)
        OrderFolders::removeExportFolder(m_szFilePath);
    // A chosen drive sets the flag even without a local copy. This has to follow the removal
    // above, which must depend on the check box alone.
    if (m_pDeviceNamePopUpButton->currentIndex() != 0)
        viewer = true;
    // Where the disc image lies, when one was made.
    const bool image = discImageSelected() && !m_szISOPath.isEmpty();
    // The path alone is not enough: it may remain from an earlier attempt, so the image entry must
    // be selected as well.
    m_pOrderingText->setVisible(image);
    if (image)
        m_pOrderingText->setText(
            Strings::localizedFormat(QStringLiteral("OOS_CD_OFFLINE_IMAGE_AT"), {m_szISOPath}));
    showFinalButtons(viewer);
    showStep(m_pOrderingView);
}

void QUBMacDlgExportController::loadOrderLinkPage(const QString& fileName)
{
    const QString path = LocalPages::pagePath(fileName);
    // Without a page file the browser keeps what it shows.
    if (!path.isEmpty())
        m_pOrderWebView->setSource(QUrl::fromLocalFile(path));
}
