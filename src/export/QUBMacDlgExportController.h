// The export dialog: the modal window through which a finished album is handed on as an order.
// Its local side holds the export settings, starts the controller's export run and shows its
// progress, and leads a disc order without server through the page, address and disc steps to
// the export folder with "order.txt", the disc image or the burned disc. The online ordering
// wizard (IOrderingWizard) hosts its own steps in the same window, which it reaches as its frame
// (IOrderingDialog) and local side (IOrderExportSide); both work on the dialog's OrderContext.
#pragma once

#include "export/DiscRecorder.h"
#include "export/ExportProgress.h"
#include "export/NullExportParts.h"
#include "export/order/IOrderExportSide.h"
#include "export/order/IOrderingDialog.h"
#include "export/order/LangCountryCodes.h"
#include "export/order/OrderContext.h"
#include "export/order/OrderText.h"
#include "platform/Strings.h"

#include <QDialog>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class IExportDialogHost;
class IOrderingWizard;
class OrderOptionMatrix;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTextBrowser;
class QTimer;

class QUBMacDlgExportController : public QDialog,
                                  public NullExportDialog,
                                  public IOrderingDialog,
                                  public IOrderExportSide {
    Q_OBJECT
public:
    // The folder and file questions the dialog asks; tests answer them. Each answers an empty
    // text when the user cancels.
    struct Choosers {
        // A folder, starting in the given one (title "Select Export Path").
        std::function<QString(const QString& start)> folder;
        // The disc image file, starting in the folder with the file name.
        std::function<QString(const QString& folder, const QString& name)> isoFile;
    };

    // init: the window and the field defaults. The host must outlive the dialog.
    QUBMacDlgExportController(IExportDialogHost& host, std::shared_ptr<disc::DiscRecorder> recorder,
                              std::shared_ptr<IOrderingWizard> wizard = nullptr,
                              QWidget* parent = nullptr);
    ~QUBMacDlgExportController() override;

    void setChoosers(Choosers choosers) { m_choosers = std::move(choosers); }
    // The order text's clock (the local time of writing).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // Both ordering files are in "Backup"; otherwise "OOP_INSTALLATION_FILES_MISSING" and NO.
    bool checkForInstallationFiles();
    // awakeFromNib: the set-up of the steps, settings and page list.
    void awakeFromNib();

    // Settings and folder.
    void onSetPathButtonClick();
    void onExportFileTypeButtonClick(int index);
    void onCheckButtonClick();
    void createExportFolder();

    // Export.
    // The start button: on the disc step and the first step of an online order the step's Next,
    // elsewhere onStartStopExportButtonClick.
    void onStartButtonClick();
    void onStartStopExportButtonClick();
    void exportPages();

    // Steps.
    void onNextButtonClick();
    void onBackButtonClick();
    void onCancelButtonClick();
    void onViewerButtonClick();
    void stopTimer();

    // Order options and quantity of the first step.
    // Builds the options matrix from the file's option codes ("CC", "CM", "FC", "FM", "NONE") and
    // chooses the default option.
    void createOrderOptionButtons(const QStringList& codes);
    // The option of the selected cell, then the first step's layout and the price.
    void onOrderOptionBtnClicked();
    // Places and shows the first step's price and quantity controls for the chosen option.
    void reArrangeOrderTransferView();
    void onIncrementQtyBtnClicked();
    void onDecrementQtyBtnClicked();

    // Order form checks.
    bool ValidateTextField();
    bool IsEmpty() const;
    static bool validateEMailID(const QString& address);

    // Export folder, units and order text.
    int getActualNoOfPages() const;
    QString getPageName(int index) const;
    bool doesExportFolderPresent() const override;
    void showLocalCopyFolder() override;
    void offlineUserAddressVerification();
    void startOfflineExport();
    void WriteInToOrderTxtFile();
    void writeExportPathInPrefrence();
    // The order text as it would be written now.
    OrderText::Order orderText() const;

    // Disc.
    // The disc step of a disc order with online order, after it has been paid.
    void startCDDVDWriting() override;
    void setDiscPathControlsShown(bool shown) override;
    void fillDriveList();
    void onBurnDeviceClk(int entry);
    void CanWriteToDisk();
    // Answers through lastToolStatus() the disc tool's exit status.
    void createISOFile() override;
    int lastToolStatus() const { return m_lastToolStatus; }
    void writeFilesToDisk() override;
    bool writeOrderDisc() override;
    bool checkForExportSize();
    void ShowOrderingView();
    // The confirmation of the disc order without server: the local order-link page, the export
    // folder removed when no local copy was asked for, OK to close.
    void showCDOFFLineOrderWebView();

    // IOrderingDialog: the wizard's frame (the members it shares with IExportDialog are below).
    void addStep(QWidget* step) override;
    void showStep(QWidget* step) override;
    QWidget* firstStep() const override { return m_pPageVerificationView; }
    QWidget* discStep() const override { return m_pCdDvdView; }
    void addStatusArea(QWidget* area) override;
    void redraw() override;
    bool nextButtonClicked() const override { return m_blNextBtnClicked; }
    void setButtonEnabled(Button button, bool enabled) override;
    bool buttonEnabled(Button button) const override;
    void setCancelShown(bool shown) override;
    void showFinalButtons(bool viewer) override;

    // IOrderExportSide: the local side the wizard reaches (the members declared with the export
    // folder and the disc above).
    QLineEdit* updatedPriceCopiesField() const override { return m_pUPQtyTextField; }
    void setOrderTransferPrices(const OrderTransferPrices& prices) override;
    QString getProfileString(const QString& section, const QString& entry,
                             const QString& defaultString) const override;
    void writeProfileString(const QString& section, const QString& entry,
                            const QString& value) override;

    // The order the dialog hands to the wizard, with the first step's choice.
    const OrderContext& orderContext() const { return m_order; }
    OrderContext& orderContext() { return m_order; }
    int inputSource() const { return m_iInputSource; }
    int deliveryType() const { return m_iDeliveryType; }
    int paymentMethodID() const { return m_iPaymentMethodID; }
    void setPaymentMethodID(int id) { m_iPaymentMethodID = id; }
    bool formBasedPayment() const { return m_blformBasedPayment; }
    void setFormBasedPayment(bool formBased) { m_blformBasedPayment = formBased; }
    bool updatePriceList() const { return m_blUpdatePriceList; }
    void setUpdatePriceList(bool update) { m_blUpdatePriceList = update; }
    int quantity() const { return m_iQty; }
    void setMaxQuantity(int maximum) { m_iMaxQty = maximum; }
    // What "LangCountryCodes.txt" configures.
    QString urlPrefix() const { return m_strUrlPrefix; }
    QString masterKey() const { return m_pMasterKey; }
    QString subKey() const { return m_pSubKey; }
    const std::vector<LangCountryCodes::Country>& lccCountries() const
    {
        return m_pLCCISOCountryDictArray;
    }
    // The page export of an online order's first step: the options and quantity buttons off
    // while it runs, its progress shown inside the step.
    void setOrderOptionsEnabled(bool enabled);
    void setFinalExportViewShown(bool shown);
    // m_szFilePath: the folder of the exported pages or of the local copy, shown in the
    // viewer-path field.
    QString exportFolder() const { return m_szFilePath; }
    void setExportFolder(const QString& folder);
    QString chooseISOFile(const QString& folder, const QString& name);

    // IExportDialog: the export run's part (the e-mail and slide-show parts do nothing here).
    QObject* dialogObject() override { return this; }
    exportlib::ExportDialogFields fields() const override;
    void setProgressMaximum(int maximum) override;
    void setStopShown(bool shown) override;
    void onUpdateExport(int wParam, int lParam) override;
    using NullExportDialog::onUpdateProgressBar;
    void onUpdateProgressBar(int wParam, int lParam) override;
    void onUpdateProgressBar(const ExportProgressInfo& info) override;
    void onUpdateProgressStatus(int wParam, int lParam) override;
    QString getExportingPageName(int index, QUBDocument* document) override;
    int orderOptionType() const override { return m_iOrderOptionType; }
    void showExportCompleted() override;
    void setNavigationEnabled(bool enabled) override;
    bool discImageSelected() const override;
    void showLoginViewAfterExportCompleted() override;
    void closeWindow() override;
    void setWindowTitle(const QString& title) override { QDialog::setWindowTitle(title); }
    // The e-mail run's close, which does nothing here, not the window's.
    using NullExportDialog::close;

    // The dialog's state, read by tests and the wizard. The order's fields live in m_order,
    // which the wizard works on; the names below are its fields.
    OrderContext m_order;
    bool m_blClose = false;
    bool m_blSave = false;
    bool m_blCenterLine = false;
    bool m_blSplit = false;
    int m_nDPI = 50;
    int m_nFoldSize = 5;
    int m_nFilters = 0;
    bool m_blShouldExport = false;
    QString m_szFileType;
    QString m_szFilePath;
    QString szExt = QStringLiteral("jrv");
    bool m_blContinueExport = true;
    int nListCount = 0;
    OrderText::Address m_avi;
    int& m_iOrderOptionType = m_order.option;
    int& m_iInputSource = m_order.inputSource;
    int& m_iDeliveryType = m_order.deliveryType;
    int& m_iPaymentMethodID = m_order.paymentMethodID;
    bool& m_blformBasedPayment = m_order.formBasedPayment;
    bool& m_blUpdatePriceList = m_order.updatePriceList;
    int& m_iQty = m_order.quantity;
    int& m_iMaxQty = m_order.maxQuantity;
    bool m_blNextBtnClicked = false;
    bool m_blCOSExport = false;
    // The page list's selection mode (the thumbnail matrix's setSelectionMode:); the offline
    // steps set it to 1.
    int m_selectionMode = 0;
    QString m_strOfflineCoupon;
    QString m_szISOPath;
    bool bIsBurnSuccess = false;
    // The hidden page list of the export: one entry per album page, ticked off as pages are done.
    std::vector<exportlib::ExportListEntry> m_pageList;
    LangCountryCodes::Contents m_lcc;
    std::vector<LangCountryCodes::Country> m_pLCCISOCountryDictArray;
    QString m_pMasterKey;
    QString& m_pSubKey = m_order.subKey;
    QString& m_strUrlPrefix = m_order.urlPrefix;

    // The controls (outlets).
    QWidget* m_pPageVerificationView = nullptr;
    QLineEdit* m_pNoOfCopiesTextField = nullptr;
    QLabel* m_pAlbumTypeTextField = nullptr;
    QLabel* m_pCoverstyleTextField = nullptr;
    QWidget* m_pFinalExportView1 = nullptr;
    QLineEdit* m_pCOSExportPathTextField = nullptr;
    OrderOptionMatrix* m_pRdoBtnOrderOption = nullptr;
    QWidget* m_pOrdrTransferOptionView = nullptr;
    QLabel* m_pOrdrOption4CDLable = nullptr;
    QLabel* m_pOrdrOption4InternateLable = nullptr;
    QPushButton* m_pIncrQtyBtn = nullptr;
    QPushButton* m_pDecrQtyBtn = nullptr;
    QLineEdit* m_pUPQtyTextField = nullptr;
    QLabel* m_pOrdrTransferPriceLable = nullptr;
    QLabel* m_pOrdrTransferTotalLable = nullptr;
    QLabel* m_pOrdrTransferProductLable = nullptr;
    QLabel* m_pOrdrTransferChangeQtyLable = nullptr;
    QLineEdit* m_pOrdrTransferPriceTextField = nullptr;
    QLineEdit* m_pOrdrTransferTotalTextField = nullptr;
    QLineEdit* m_pOrdrTransferDiscountTextField = nullptr;
    QLineEdit* m_pOrdrTransferProcessingTextField = nullptr;
    QLineEdit* m_pOrdrTransferTotalPriceTextField = nullptr;
    QLabel* m_pOrdrTransferOption1TextField = nullptr;
    QLabel* m_pOrdrTransferLblDiscount = nullptr;
    QLabel* m_pOrdrTransferLblProcessing = nullptr;
    QLabel* m_pOrdrTransferLblTotalPrice = nullptr;
    QWidget* m_pAddrVerificationView = nullptr;
    QLineEdit* m_pSalutationTextField = nullptr;
    QLineEdit* m_pFirstNameTextField = nullptr;
    QLineEdit* m_pLastNameTextField = nullptr;
    QLineEdit* m_pCompanyNameTextField = nullptr;
    QLineEdit* m_pPhoneNoTextField = nullptr;
    QLineEdit* m_pEmailIDTextField = nullptr;
    QLineEdit* m_pStreetTextField = nullptr;
    QLineEdit* m_pAddressLine2TextField = nullptr;
    QLineEdit* m_pZipTextField = nullptr;
    QLineEdit* m_pCityTextField = nullptr;
    QComboBox* m_pLandPopUpButton = nullptr;
    QComboBox* m_pLanguagePopUpButton = nullptr;
    QWidget* m_pCdDvdView = nullptr;
    QComboBox* m_pDeviceNamePopUpButton = nullptr;
    QComboBox* m_pSpeedPopUpButton = nullptr;
    QCheckBox* m_pLocalBackupCheckButton = nullptr;
    QLineEdit* m_pViewerPathTextField = nullptr;
    QLabel* m_pViewerPathTextFieldLable = nullptr;
    QPushButton* m_pViewerPathButton = nullptr;
    QLineEdit* m_pOfflineCouponTextField = nullptr;
    QWidget* m_pStatusView = nullptr;
    QProgressBar* m_pPageProgressBar = nullptr;
    QLabel* m_pPageProgressText = nullptr;
    QProgressBar* m_pTotalProgressBar = nullptr;
    QLabel* m_pTotalProgressText = nullptr;
    QLabel* m_pExportProgressArrow = nullptr;
    QLabel* m_pISOProgressArrow = nullptr;
    QLabel* m_pExportCompletedTickMark = nullptr;
    QWidget* m_pOrderingView = nullptr;
    QLabel* m_pOrderingText = nullptr;
    // The order-link page of the disc order without server (a local page of our own).
    QTextBrowser* m_pOrderWebView = nullptr;
    QComboBox* m_pExportFileTypeButton = nullptr;
    QPushButton* m_pStartExportButton = nullptr;
    QPushButton* m_pStopExportButton = nullptr;
    QPushButton* m_pCancelButton = nullptr;
    QPushButton* m_pViewerButton = nullptr;
    QPushButton* m_pNextButton = nullptr;
    QPushButton* m_pBackButton = nullptr;
    QPushButton* m_pOkButton = nullptr;
    QTimer* m_pTimer = nullptr;
    // The window's close button (disabled while a run goes on).
    bool m_closeButtonEnabled = true;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    // Every way the window ends first ends the wait of an order-server request.
    void done(int result) override;

private:
    void buildWindow();
    QWidget* buildPageStep();
    // The option cell's option is offered: the disc order without server always, the online
    // ones when the wizard offers them.
    bool isOffered(int tag) const;
    // A new options matrix, every cell empty, in place of the one in the options view.
    void installOptionMatrix();
    // The quantity buttons' end: the number in both copies fields and m_iQty, then the price.
    void setQuantity(int quantity);
    QWidget* buildAddressStep();
    QWidget* buildDiscStep();
    QWidget* buildStatusStep();
    QWidget* buildOrderingStep();
    void readSettings();
    void fillPageList();
    void fillAddressFromProfile();
    void readLangCountryCodeFile();
    void onCDOffline();
    // Next on the first step of an online option: the page export when the export folder lacks
    // pages or the album is marked for re-export, else the wizard's step.
    void startOnlineOrder();
    // selectAllCells and setSelectionMode: 1 of the page list.
    void selectAllPages();
    void showDiscStep();
    // Hides Start on a disc order's steps before the disc step.
    void withholdStart(const QWidget* step);
    // The step shown (not hidden), or null.
    QWidget* shownStep() const;
    void startBlinking(int milliseconds, QLabel* arrow);
    void alert(const QString& key, std::vector<platform::Strings::Arg> arguments = {});
    void markField(QLineEdit* field);
    bool isCountryPresentInOrderingDetails() const;
    // The order's album facts, taken once the window loads.
    void fillOrderContext();
    // The folder of the local copy: the project's "_export" folder beside the profile's
    // "LocalCopyExportPath", or in the export root while that is the folder of the programs.
    QString localCopyFolder() const;
    // The disc image's file, asked in the profile's "ISODirPath" (the export root by default)
    // under the project's name, becomes m_szISOPath and its folder "ISODirPath"; false, with
    // both as they were, when the user cancels.
    bool chooseISOPath();
    QString chooseFolder(const QString& start);
    // Makes folder the export folder, ready for a run (OrderFolders::prepareExportFolder: the
    // files of an earlier export go, the user's stay); remembers it as the dialog's own. False,
    // after an alert naming it, when no folder can be had there.
    bool useExportFolder(const QString& folder);
    // The local copy folder field: the folder the copy goes to while the box is ticked, nothing
    // while it is not.
    void showLocalCopyField();
    // The alert of a failed order folder, image or burn, also written to the export log.
    void reportDiscFailure(const QString& key, std::vector<platform::Strings::Arg> arguments);
    // The failure reported, the disc step shown again for another try.
    void failDiscStep(const QString& key, std::vector<platform::Strings::Arg> arguments);
    // loadWebviewWithHTMLFile:strHTMLFile: with m_pOrderWebView: the page of that name in the
    // folder of the programs, or the alert that names the missing file.
    void loadOrderLinkPage(const QString& fileName);
    void burnDidFinish(const disc::ToolResult& result);
    // Fills the order folder as the order option asks; the reason when that failed (an order text
    // naming a file the export did not write, or a copy that failed), else an empty text.
    QString fillOrderFolder();
    std::optional<disc::Drive> chosenDrive() const;

    // The profile section of every entry the dialog reads and writes.
    static constexpr const char* kPreferences = "Preferences";

    IExportDialogHost& m_host;
    std::shared_ptr<disc::DiscRecorder> m_recorder;
    std::shared_ptr<IOrderingWizard> m_wizard;
    Choosers m_choosers;
    ExportProgress m_progress;
    std::function<QDateTime()> m_clock;
    std::vector<disc::Drive> m_drives;
    disc::Medium m_medium;
    // The project export folder this dialog made ready for its run; the only folder whose export
    // files a stopped run removes.
    QString m_ownExportFolder;
    // Where a local copy goes ("<chosen folder>/<project>_export"), shown while the box is ticked.
    QString m_localCopyFolder;
    bool m_closing = false;
    int m_lastToolStatus = 0;
    QHBoxLayout* m_buttonRow = nullptr;
    // The step views of the window, the dialog's own first, then the wizard's.
    std::vector<QWidget*> m_steps;
    static constexpr std::ptrdiff_t kOwnStepCount = 5;
};
