// The e-mail dialog: sends album pages through the desktop's mail program. The user types the
// recipients, subject and body, picks resolution, picture type and watermark and selects the
// pages; the export run writes one picture per page into a dated folder, and the completion
// divides the pictures into mails below the size limit and hands each to the mail program.
#pragma once

#include "export/ExportProgress.h"
#include "export/NullExportParts.h"

#include <QDateTime>
#include <QDialog>

#include <array>
#include <functional>
#include <vector>

class IEmailRunHost;
class IExportDialogHost;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

class QUBMacDlgEmailController : public QDialog, public NullExportDialog {
    Q_OBJECT
public:
    // init: the window and the field defaults. Both hosts must outlive the dialog.
    QUBMacDlgEmailController(IExportDialogHost& host, IEmailRunHost& run,
                             QWidget* parent = nullptr);
    // Removes the dated folders this dialog made and lets go of the run.
    ~QUBMacDlgEmailController() override;

    // The clock that names the dated folder (the local time).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    // awakeFromNib: settings, resolution, file types and the page list.
    void awakeFromNib();

    // Resolution.
    void setDPIBtnState(QPushButton* button);
    void onDPIButtonClick(int index);
    void onCustomDPIButtonClick();
    void onCustomDPIStepperClick();
    void onCustomDPITextFieldClick();
    void onExportFileTypeButtonClick(int index);

    // Recipients and sending.
    static bool validateEMailID(const QString& address);
    static bool validateMultipleIDs(const QString& list);
    bool eMailValidation();
    void doSendMail();
    void onStartStop();
    void exportPages();
    void setControls(bool enabled);
    void doCloseWindow();

    // Completion of the run.
    bool saveFilesAsTemporary();
    void splitFiles(const QStringList& attachments);
    // One mail program call per group; false (reported) at the first that fails.
    bool sendMailAction(const std::vector<QStringList>& groups);
    bool removeTemporaryDirectory();
    void reInitializeUI();

    // IExportDialog: the e-mail run's part (the export and slide-show parts do nothing here).
    QObject* dialogObject() override { return this; }
    exportlib::ExportDialogFields fields() const override;
    void setProgressMaximum(int maximum) override;
    void setStopShown(bool shown) override;
    void onUpdateExport(int wParam, int lParam) override;
    using NullExportDialog::onUpdateProgressBar;
    void onUpdateProgressBar(int wParam, int lParam) override;
    void onUpdateProgressBar(const ExportProgressInfo& info) override;
    void onUpdateProgressStatus(int wParam, int lParam) override;
    void onThreadCompleteEMail(int wParam, int lParam) override;
    void close() override { QDialog::close(); }
    void setWindowTitle(const QString& title) override { QDialog::setWindowTitle(title); }

    // The resolutions of the six buttons.
    static constexpr std::array<int, 6> kResolutions{50, 72, 100, 150, 250, 300};

    // The dialog's state, read by the export run and by tests.
    bool m_blClose = false;
    bool m_blSave = false;
    bool m_blCenterLine = false;
    int m_nDPI = 50;
    int m_nFoldSize = 5;
    int m_nFilters = 0;
    bool m_blShouldExport = false;
    QString m_szFileType;
    QString szExt;
    QString m_szFilePath;
    bool m_blContinueExport = true;
    int nListCount = 0;
    QString strTo;
    QString strCc;
    QString strBcc;
    QString strSubject;
    int iRestrictedSize = 5;
    QStringList maTempFileArray;
    std::vector<QStringList> maMainFileArray;
    QString strDirPath;

    // The controls (outlets).
    QListWidget* m_ctrl = nullptr;
    QLineEdit* otlTo = nullptr;
    QLineEdit* otlCc = nullptr;
    QLineEdit* otlBcc = nullptr;
    QLineEdit* otlSubject = nullptr;
    QPlainTextEdit* otlNotes = nullptr;
    std::array<QPushButton*, 6> m_pDPIButtons{};
    QCheckBox* m_pCustomDPIButton = nullptr;
    QLineEdit* m_pCustomDPITextField = nullptr;
    QSpinBox* m_pCustomDPIStepper = nullptr;
    QComboBox* m_pExportFileTypeButton = nullptr;
    QCheckBox* m_pWaterMarkButton = nullptr;
    QProgressBar* m_pPageProgressBar = nullptr;
    QLabel* m_pPageProgressText = nullptr;
    QProgressBar* m_pTotalProgressBar = nullptr;
    QLabel* m_pTotalProgressText = nullptr;
    QPushButton* m_pStartExportButton = nullptr;
    QPushButton* m_pStopExportButton = nullptr;
    QPushButton* m_pCancelButton = nullptr;
    // The window's close button (disabled while a run goes on).
    bool m_closeButtonEnabled = true;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void buildWindow();
    QWidget* buildRecipients();
    QWidget* buildSettings();
    QWidget* buildProgress();
    void readSettings();
    void fillPageList();
    void showDPI();
    // A resolution outside 50 to 600 is clamped and reported; answers whether it was inside.
    bool checkResolution();
    bool makeDatedFolder();
    // Abandons the mail: the attachments forgotten, the dated folder removed, the inputs kept.
    void abandonMail();
    static void alert(const QString& key);

    static constexpr const char* kPreferences = "Preferences";

    IExportDialogHost& m_host;
    IEmailRunHost& m_run;
    ExportProgress m_progress;
    std::function<QDateTime()> m_clock;
    // Every dated folder this dialog made. One of a mail handed to the mail program stays until
    // the dialog goes (the program reads the attachments after it returns); all go with it.
    QStringList m_datedFolders;
};
