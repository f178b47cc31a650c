// The export dialog's steps: Next, Back and Cancel, the checks of the order forms, and the disc
// order without server (address, export folder, start and "order.txt").
#include "export/QUBMacDlgExportController.h"

#include "export/ExportDialogHost.h"
#include "export/order/ExportUnits.h"
#include "export/order/IOrderingWizard.h"
#include "export/order/OrderFolders.h"
#include "export/order/OrderFormChecks.h"

#include "QUBArchiving/CAlbumManager.h"
#include "effects/services/StringUnitHelpers.h"
#include "platform/Alert.h"
#include "platform/PreferencesStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using platform::Strings;

// Moves the export dialog between its steps and starts the exports behind them. Next and Back
// record their direction in m_blNextBtnClicked; option 1 then goes through onCDOffline, which
// tells the current step from the visible view, while the other options go to the wizard, after a
// new export if page files are missing. For option 1 the address form fills m_avi and the
// preferences, startOfflineExport settles the folder and image path before it exports, and
// orderText gathers the stored values for the order file. Cancel first deals with a waiting
// request, a running export or an upload.
exportnaming::AlbumLayout albumLayoutOf(const CAlbumManager* album)
{
    // Without an album the layout is value-initialized, so the page helpers below need no null
    // check of their own.
    if (!album)
        return {};
    // The values are matched by position: page count, panoramic, first page on the right, cover.
    return {album->noOfPages(), album->isPanaromic(), album->isFirstPagePosInRight(),
            album->hasCoverPage()};
}

} // namespace

void QUBMacDlgExportController::onNextButtonClick()
{
    // Must be set before onCDOffline runs, which reads the direction from it.
    m_blNextBtnClicked = true;
    if (m_iOrderOptionType == 1)
        onCDOffline();
    else if (m_pPageVerificationView->isVisible() && m_iOrderOptionType >= 2)
        startOnlineOrder();
    else if (m_iOrderOptionType != 0)
        m_wizard->orderingProcess();
}

// Hands over to the wizard at once when the pages are already exported, and otherwise starts an
// export first and returns without calling the wizard.
void QUBMacDlgExportController::startOnlineOrder()
{
    CAlbumManager* album = m_host.album();
    // One missing page file is enough to force the export, even if the album itself did not ask
    // for it.
    if (album && !doesExportFolderPresent())
        album->setReExportFlag(true);
    if (!album || !album->getReExportFlag()) {
        m_wizard->orderingProcess();
        return;
    }
    // The export folder is the project's own "_export" folder; without a project name it would
    // be the export root itself.
    if (!useExportFolder(m_order.project.isEmpty() ? QString() : m_order.exportFolder))
        return;
    // Locked only after the folder was accepted, so a refusal above leaves the step usable.
    setOrderOptionsEnabled(false);
    m_pNextButton->setEnabled(false);
    m_pBackButton->setEnabled(false);
    m_blCOSExport = true;
    m_pFinalExportView1->show();
    m_pCOSExportPathTextField->setText(m_szFilePath);
    // The same call stops an export that is running, as onCancelButtonClick uses it; here it is
    // meant to start one.
    onStartStopExportButtonClick();
}

void QUBMacDlgExportController::onBackButtonClick()
{
    m_blNextBtnClicked = false;
    if (m_iOrderOptionType == 1)
        onCDOffline();
    else
        m_wizard->orderingProcess();
}

// A disc order covers the whole album, so any earlier choice of single pages is overridden. The
// mode is set along with the entries so that the two agree.
void QUBMacDlgExportController::selectAllPages()
{
    for (exportlib::ExportListEntry& entry : m_pageList)
        entry.selected = true;
    m_selectionMode = 1;
}

// Forward, the steps run from page to address to disc to status, and the ordering view closes the
// window. The branches must stay one else-if chain: showStep changes which view is visible, so
// separate tests would run through several steps on one click. Next does nothing on the status
// view, and Back does nothing on the ordering view.
void QUBMacDlgExportController::onCDOffline()
{
    if (m_blNextBtnClicked) {
        m_pCancelButton->show();
        selectAllPages();
        if (m_pPageVerificationView->isVisible()) {
            if (!ValidateTextField())
                return;
            // Takes over the number as it stands in the field, since orderText writes m_iQty and
            // not the field.
            m_iQty = m_pNoOfCopiesTextField->text().toInt();
            setWindowTitle(Strings::localized(QStringLiteral("OOS_ADDRESS_INFO_WINDOW_TITLE")));
            showStep(m_pAddrVerificationView);
        } else if (m_pAddrVerificationView->isVisible()) {
            if (ValidateTextField())
                offlineUserAddressVerification();
        } else if (m_pCdDvdView->isVisible()) {
            // Checks its own conditions and may leave the disc step in place.
            startOfflineExport();
        } else if (m_pOrderingView->isVisible()) {
            closeWindow();
        }
        return;
    }
    selectAllPages();
    if (m_pPageVerificationView->isVisible()) {
        // There is no step before the first one, so Back ends the dialog.
        closeWindow();
    } else if (m_pAddrVerificationView->isVisible()) {
        setWindowTitle(Strings::localized(QStringLiteral("OOS_ORDER_TRANSFER_WINDOW_TITLE")));
        showStep(m_pPageVerificationView);
        selectAllPages();
        m_pCancelButton->hide();
    } else if (m_pCdDvdView->isVisible()) {
        setWindowTitle(Strings::localized(QStringLiteral("OOS_ADDRESS_INFO_WINDOW_TITLE")));
        // The drive check or a started export may have turned Next off, and the address step needs
        // it.
        m_pNextButton->setEnabled(true);
        showStep(m_pAddrVerificationView);
    } else if (m_pStatusView->isVisible()) {
        const bool localCopy = m_pLocalBackupCheckButton->isChecked();
        m_pViewerPathButton->setEnabled(localCopy);
        stopTimer();
        // The call would start an export if none were running, hence the test.
        if (m_host.exportOn())
            onStartStopExportButtonClick();
        showDiscStep();
        m_pBackButton->setEnabled(true);
        m_pCancelButton->setEnabled(true);
    }
}

void QUBMacDlgExportController::showDiscStep()
{
    setWindowTitle(Strings::localized(QStringLiteral("OOS_CD_DVD_WINDOW_TITLE")));
    showStep(m_pCdDvdView);
}

// The cases are tried in order and the first match decides. An online order's export has to be
// tested before the general export case, which would close the window instead of keeping the step.
void QUBMacDlgExportController::onCancelButtonClick()
{
    // Cancel while a request waits ends the wait (the step stops without an alert) and the
    // window; no further request can be sent while the aborted one unwinds.
    if (m_wizard->abortRequest()) {
        closeWindow();
        return;
    }
    if (m_host.exportOn() && m_pFinalExportView1->isVisible()) {
        // The export of an online order's first step: it stops, the step stays.
        m_blCOSExport = false;
        alert(QStringLiteral("IDS_DLGEXPORT_MSG4"));
        m_pFinalExportView1->hide();
        onStartStopExportButtonClick();
        return;
    }
    if (m_host.exportOn()) {
        m_pBackButton->setEnabled(false);
        m_pCancelButton->setEnabled(false);
        stopTimer();
        // The export is stopped before the window closes, with Back and Cancel already disabled so
        // that neither can be clicked again meanwhile.
        onStartStopExportButtonClick();
        closeWindow();
        return;
    }
    if (m_wizard->uploading()) {
        // The wizard asks whether to stop; what it answers decides whether the window closes.
        if (m_wizard->cancelUpload())
            closeWindow();
        return;
    }
    const int session = m_wizard->endSessionFlag();
    // Only the values 1 and 2 make the wizard send the abort; with any other value the window just
    // closes.
    if (session == 1 || session == 2) {
        m_wizard->updateCommunicationProgress(100, QStringLiteral("EndSession Request"));
        m_wizard->sendEndSession(QStringLiteral("abort"));
    }
    closeWindow();
}

void QUBMacDlgExportController::onViewerButtonClick()
{
    // Written before the launch so that the viewer can find the folder when it starts.
    writeExportPathInPrefrence();
    m_host.launchViewer();
}

// Passes on seven fields of the address form. Company, phone, the second address line and the
// country are not among them.
bool QUBMacDlgExportController::IsEmpty() const
{
    return OrderFormChecks::isEmpty({m_pSalutationTextField->text(), m_pFirstNameTextField->text(),
                                     m_pLastNameTextField->text(), m_pEmailIDTextField->text(),
                                     m_pStreetTextField->text(), m_pZipTextField->text(),
                                     m_pCityTextField->text()});
}

bool QUBMacDlgExportController::validateEMailID(const QString& address)
{
    return OrderFormChecks::validateEMailID(address);
}

bool QUBMacDlgExportController::isCountryPresentInOrderingDetails() const
{
    const QString title = m_pLandPopUpButton->currentText();
    for (const LangCountryCodes::Country& country : m_pLCCISOCountryDictArray)
        if (country.name == title)
            return !country.isoCode.isEmpty()
                && m_wizard->isCountryPresentInOrderingDetails(country.isoCode);
    return false;
}

// An empty fault means that the form passes; otherwise the fault is shown and the caller must stay
// on its step. On a step other than page and address there is nothing to check, so the result is
// true.
bool QUBMacDlgExportController::ValidateTextField()
{
    QString fault;
    if (m_pPageVerificationView->isVisible()) {
        fault = OrderFormChecks::pageFault(m_pNoOfCopiesTextField->text());
    } else if (m_pAddrVerificationView->isVisible()) {
        const QString title = m_pLandPopUpButton->currentText();
        QString isoCode;
        for (const LangCountryCodes::Country& country : m_pLCCISOCountryDictArray)
            if (country.name == title && isoCode.isEmpty())
                isoCode = country.isoCode;
        // The two wizard checks are handed over as callables, so addressFault can run them when it
        // needs them. The second one carries its own copy of the ISO code and gets the zip text as
        // its argument.
        const OrderFormChecks::ZipCheck zip{[this] { return isCountryPresentInOrderingDetails(); },
                                            [this, isoCode](const QString& text) {
                                                return m_wizard->validateOfflineZip(text, isoCode);
                                            }};
        fault = OrderFormChecks::addressFault(
            {m_pSalutationTextField->text(), m_pFirstNameTextField->text(),
             m_pLastNameTextField->text(), m_pEmailIDTextField->text(), m_pStreetTextField->text(),
             m_pZipTextField->text(), m_pCityTextField->text()},
            zip);
    }
    if (fault.isEmpty())
        return true;
    alert(fault);
    return false;
}

// Yellow marks an empty field and white a filled one. The colour is fixed at the time of the call,
// so it must be called again after the text changes.
void QUBMacDlgExportController::markField(QLineEdit* field)
{
    field->setStyleSheet(field->text().isEmpty()
                             ? QStringLiteral("QLineEdit { background: rgb(251, 249, 97); }")
                             : QStringLiteral("QLineEdit { background: white; }"));
}

int QUBMacDlgExportController::getActualNoOfPages() const
{
    return ExportUnits::getActualNoOfPages(albumLayoutOf(m_host.album()));
}

QString QUBMacDlgExportController::getPageName(int index) const
{
    // The index counts from 0 and the file names from 1: index 0 asks for number 1.
    return ExportUnits::unitFileName(Strings::localized(QStringLiteral("Page")), index + 1);
}

// Looks for the files of all units, not just for the folder. The prefix must be the one
// getPageName uses, or finished pages would not be found and startOnlineOrder would export them
// again.
bool QUBMacDlgExportController::doesExportFolderPresent() const
{
    return ExportUnits::allUnitFilesPresent(
        m_order.exportFolder, Strings::localized(QStringLiteral("Page")), getActualNoOfPages());
}

QString QUBMacDlgExportController::localCopyFolder() const
{
    // The application path serves as the mark for "nothing stored": it is the default of the
    // lookup, and getting it back selects the order's own export folder.
    const QString programs = m_host.getApplicationPath();
    const QString local = m_host.getProfileString(kPreferences,
                                                  QStringLiteral("LocalCopyExportPath"), programs);
    // The stored path names an earlier copy folder, so only its parent is reused:
    // "/Volumes/Data/Trip_export" gives "/Volumes/Data", and the current project's folder is named
    // under that.
    return local == programs
        ? m_order.exportFolder
        : OrderFolders::projectExportFolder(QFileInfo(local).path(), m_order.project);
}

// Sets the export target m_szFilePath as well, whereas offlineUserAddressVerification only names
// the local copy folder.
void QUBMacDlgExportController::showLocalCopyFolder()
{
    m_szFilePath = localCopyFolder();
    m_localCopyFolder = m_szFilePath;
    showLocalCopyField();
}

// Stores the address and opens the disc step. It checks nothing itself, so ValidateTextField has
// to pass first, as onCDOffline sees to.
void QUBMacDlgExportController::offlineUserAddressVerification()
{
    setWindowTitle(Strings::localized(QStringLiteral("OOS_CD_DVD_WINDOW_TITLE")));
    // Filled by position, so this order must follow the fields of the address type.
    m_avi = {m_pSalutationTextField->text(),    m_pFirstNameTextField->text(),
             m_pLastNameTextField->text(),      m_pCompanyNameTextField->text(),
             m_pPhoneNoTextField->text(),       m_pEmailIDTextField->text(),
             m_pStreetTextField->text(),        m_pAddressLine2TextField->text(),
             m_pZipTextField->text(),           m_pCityTextField->text(),
             m_pLandPopUpButton->currentText(), m_pLanguagePopUpButton->currentText()};
    // The pointers lead into m_avi, which must be filled before. The keys do not match the fields
    // by name: "Customer's Address2" holds the zip and "Customer's Address3" the city. Renaming a
    // key would cut off the values already stored.
    const std::pair<const char*, const QString*> entries[] = {
        {"Customer's Salutation", &m_avi.strSalutation},
        {"Customer's First Name", &m_avi.strFirstName},
        {"Customer's Last Name", &m_avi.strLastName},
        {"Customer's Company Name", &m_avi.strCompanyName},
        {"Customer's Phone NO", &m_avi.strPhoneNo},
        {"Customer's Email ID", &m_avi.strEmailId},
        {"Customer's Address1", &m_avi.strStreet},
        {"Customer's Address1A", &m_avi.strCityPart},
        {"Customer's Address2", &m_avi.strZip},
        {"Customer's Address3", &m_avi.strCity}};
    // Empty values are written too, so a cleared field also clears its stored entry. Country and
    // language below differ: an empty one leaves the stored entry alone.
    for (const auto& [entry, value] : entries)
        m_host.writeProfileString(kPreferences, QString::fromLatin1(entry), *value);
    if (!m_avi.strLand.isEmpty())
        m_host.writeProfileString(kPreferences, QStringLiteral("Customer's Land"), m_avi.strLand);
    if (!m_avi.strLanguage.isEmpty())
        m_host.writeProfileString(kPreferences, QStringLiteral("Customer's Language"),
                                  m_avi.strLanguage);
    // orderText reads both codes back from the preferences and not from m_avi, so they have to be
    // stored here. A code that is not found is not written.
    const LangCountryCodes::Codes codes = LangCountryCodes::codesFor(m_lcc.lines, m_avi.strLanguage,
                                                                     m_avi.strLand);
    if (codes.languageCode)
        m_host.writeProfileString(kPreferences, QStringLiteral("Language Code"),
                                  *codes.languageCode);
    if (codes.landCode)
        m_host.writeProfileString(kPreferences, QStringLiteral("Land Code"), *codes.landCode);
    showStep(m_pCdDvdView);
    // Sets the choice back to the disc image each time the step is reached from the address form.
    fillDriveList();
    // Nothing is made yet: the folder is only named, and only while a copy is asked for.
    m_localCopyFolder = localCopyFolder();
    showLocalCopyField();
    // An empty field keeps a coupon that was taken over earlier.
    if (!m_pOfflineCouponTextField->text().isEmpty())
        m_strOfflineCoupon = m_pOfflineCouponTextField->text();
}

// Everything the user can decline, the folder and the image path, is settled before Next is
// disabled and the status view appears. An early return therefore leaves the disc step in place.
void QUBMacDlgExportController::startOfflineExport()
{
    setWindowTitle(Strings::localized(QStringLiteral("OOS_CD_DVD_WINDOW_TITLE")));
    if (!m_pOfflineCouponTextField->text().isEmpty())
        m_strOfflineCoupon = m_pOfflineCouponTextField->text();
    QString folder = m_order.exportFolder;
    if (m_pLocalBackupCheckButton->isChecked()) {
        QString base = QFileInfo(m_localCopyFolder).path();
        // The folder for the copy may have gone since it was stored, such as one on a removed
        // volume, so another is asked for. Cancelling keeps the old base, and useExportFolder then
        // decides.
        if (!QFileInfo(base).isDir()) {
            const QString chosen = chooseFolder(m_host.getApplicationPath());
            if (!chosen.isEmpty())
                base = chosen;
        }
        folder = OrderFolders::projectExportFolder(base, m_order.project);
        m_localCopyFolder = folder;
        showLocalCopyField();
    }
    if (!useExportFolder(folder))
        return;
    // Asked before the export so that it does not have to wait for an answer at its end. For a
    // drive the question is skipped.
    if (discImageSelected() && !chooseISOPath())
        return;
    m_pNextButton->setEnabled(false);
    // The visible status view is what lets Back stop the export and what makes burnDidFinish
    // return to the disc step after a failed burn.
    showStep(m_pStatusView);
    m_pExportProgressArrow->show();
    m_pExportCompletedTickMark->hide();
    startBlinking(300, m_pExportProgressArrow);
    onStartStopExportButtonClick();
}

QString QUBMacDlgExportController::chooseISOFile(const QString& folder, const QString& name)
{
    // Without an installed chooser the result is empty, which chooseISOPath treats like a
    // cancelled dialog.
    return m_choosers.isoFile ? m_choosers.isoFile(folder, name) : QString();
}

// Only a chosen path changes m_szISOPath and the remembered folder; after a cancel both keep their
// values. Choosing "/Volumes/Data/Trip.iso" stores "/Volumes/Data" as the next starting folder.
bool QUBMacDlgExportController::chooseISOPath()
{
    const QString folder = m_host.getProfileString(kPreferences, QStringLiteral("ISODirPath"),
                                                   OrderFolders::exportRoot());
    const QString chosen = chooseISOFile(folder, m_order.project);
    if (chosen.isEmpty())
        return false;
    m_szISOPath = chosen;
    m_host.writeProfileString(kPreferences, QStringLiteral("ISODirPath"), QFileInfo(chosen).path());
    return true;
}

// Collects the order from the members, the preferences and the album without changing any of them.
// The quantity, coupon and address must already have been taken over from the forms.
OrderText::Order QUBMacDlgExportController::orderText() const
{
    OrderText::Order order;
    order.clientVersion = Strings::localized(QStringLiteral("CLIENT_VERSION"));
    order.pageNamePrefix = Strings::localized(QStringLiteral("IDS_PAGE"));
    // The same string names the page files in getPageName, so the two have to stay alike for the
    // order to name existing files.
    order.spreadPrefix = Strings::localized(QStringLiteral("Page"));
    order.languageCode = m_host.getProfileString(kPreferences, QStringLiteral("Language Code"), {});
    order.landCode = m_host.getProfileString(kPreferences, QStringLiteral("Land Code"), {});
    order.masterKey = m_pMasterKey;
    order.subKey = m_pSubKey;
    order.coupon = m_strOfflineCoupon;
    order.quantity = m_iQty;
    order.written = m_clock();
    order.address = m_avi;
    // Without an album its part of the order keeps the default values.
    if (CAlbumManager* album = m_host.album()) {
        const float dpi = float(album->getDPI());
        // Every length below goes through this one conversion with the album's own resolution, so
        // page, cover and binding sizes share a unit.
        auto mm = [dpi](float pixels) { return double(convert_Units(0, 2, pixels, dpi, 0)); };
        OrderText::Album& a = order.album;
        a.albumCode = album->getAlbumCode();
        a.albumType = album->albumType();
        a.coverPageStyle = album->getCoverPageStyle();
        a.pageCount = album->noOfPages();
        a.panoramic = album->isPanaromic();
        a.cover = album->hasCoverPage();
        a.firstPageRight = album->isFirstPagePosInRight();
        // The album's own page size: the page settings follow the page shown.
        const platform::Size page = album->orderPageSize();
        a.pageWidth = mm(float(page.width));
        a.pageHeight = mm(float(page.height));
        a.coverWidth = mm(album->coverPageWidth());
        a.coverHeight = mm(album->coverPageHeight());
        a.bindWidth = mm(album->bindWidth());
    }
    return order;
}

void QUBMacDlgExportController::WriteInToOrderTxtFile()
{
    // Goes into the folder that fillOrderFolder later examines for missing files, so it has to be
    // written before the disc is made.
    OrderText::write(m_szFilePath, orderText());
}

void QUBMacDlgExportController::writeExportPathInPrefrence()
{
    platform::PreferencesStore& store = platform::PreferencesStore::shared();
    const QString domain = QStringLiteral("com.Jorv");
    const QString key = QStringLiteral("XOL Viewer");
    QJsonObject viewer;
    // The stored object is read first so that the viewer's other entries survive; a missing value
    // or one that is no object is replaced by a new object.
    if (const std::optional<QJsonValue> stored = store.copyValue(domain, key);
        stored && stored->isObject())
        viewer = stored->toObject();
    // Made absolute because a relative path would depend on the working directory of whoever reads
    // it.
    viewer.insert(QStringLiteral("LastSelectedPath"), QDir(m_szFilePath).absolutePath());
    store.setValue(domain, key, viewer);
}
