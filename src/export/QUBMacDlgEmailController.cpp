/*
 * Lets the user choose pages, recipients, resolution and file type for an e-mail export and hands
 * the dialog to the run. The constructor builds the controls; awakeFromNib must follow to load the
 * stored settings and fill the page list. The handlers keep m_nDPI and m_nFilters in step with the
 * controls, and exportPages checks and stores these values, locks the controls and starts the run.
 * fields() gives the current state as one record. m_nDPI is the value that counts: the preset
 * buttons, text field and stepper merely show it.
 */
#include "export/QUBMacDlgEmailController.h"

#include "export/EmailRunHost.h"
#include "export/ExportDialogHost.h"

#include "QUBArchiving/CAlbumManager.h"
#include "panels/widgets/QUB_Mac_TextFieldFormatter.h"
#include "platform/Strings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using platform::Strings;

namespace {

// The file types in pop-up order: title key, picture type, extension.
struct FileType {
    const char* title;
    const char* type;
    const char* extension;
};
// The position in this table is what m_nFilters holds and what is stored as "MailExportFileType",
// so reordering the entries changes the meaning of stored preferences. The upper bound 6 in
// exportPages is the last index here and must follow the table's size.
constexpr std::array<FileType, 7> kFileTypes{{{"*.JPG", "image/jpeg", "jpg"},
                                              {"*.BMP", "image/bmp", "bmp"},
                                              {"*.GIF", "image/gif", "gif"},
                                              {"*.TIF", "image/tiff", "tif"},
                                              {"*.TGA", "image/targa", "tga"},
                                              {"*.PNG", "image/png", "png"},
                                              {"*.DVF", "image/dvf", "dvf"}}};

// These limits serve both the stepper's range and checkResolution; the lower one is also the
// resolution used when none is stored.
constexpr int kMinimumDPI = 50;
constexpr int kMaximumDPI = 600;

} // namespace

QUBMacDlgEmailController::QUBMacDlgEmailController(IExportDialogHost& host, IEmailRunHost& run,
                                                   QWidget* parent)
    : QDialog(parent)
    , m_host(host)
    , m_run(run)
    , m_clock([] { return QDateTime::currentDateTime(); })
{
    setObjectName(QStringLiteral("QUBDlgEMail"));
    buildWindow();
    // The record copies the control pointers, so it can be made only after buildWindow has created
    // them. They are matched to ExportProgress::Controls by position.
    m_progress = ExportProgress({m_pPageProgressBar, m_pPageProgressText, m_pTotalProgressBar,
                                 m_pTotalProgressText, m_pStartExportButton, m_pStopExportButton});
}

QUBMacDlgEmailController::~QUBMacDlgEmailController()
{
    // The host is told first, while the dialog's members still exist. The folders then go with all
    // they contain; if the designer ends without reaching this point,
    // MailAttachments::removeDatedFoldersLeftBehind clears them.
    m_host.forgetDialog(this);
    for (const QString& folder : m_datedFolders)
        QDir(folder).removeRecursively();
}

// The four line edits report textChanged, which also fires when code sets the text, so strTo,
// strCc, strBcc and strSubject follow either way. The notes have no such copy made here.
QWidget* QUBMacDlgEmailController::buildRecipients()
{
    auto* box = new QWidget(this);
    auto* form = new QFormLayout(box);
    otlTo = new QLineEdit(box);
    otlCc = new QLineEdit(box);
    otlBcc = new QLineEdit(box);
    otlSubject = new QLineEdit(box);
    otlNotes = new QPlainTextEdit(box);
    form->addRow(Strings::localized(QStringLiteral("To:")), otlTo);
    form->addRow(Strings::localized(QStringLiteral("Cc:")), otlCc);
    form->addRow(Strings::localized(QStringLiteral("Bcc:")), otlBcc);
    form->addRow(Strings::localized(QStringLiteral("Subject:")), otlSubject);
    form->addRow(otlNotes);
    // controlTextDidChange: the kept texts follow the fields.
    connect(otlTo, &QLineEdit::textChanged, this, [this](const QString& t) { strTo = t; });
    connect(otlCc, &QLineEdit::textChanged, this, [this](const QString& t) { strCc = t; });
    connect(otlBcc, &QLineEdit::textChanged, this, [this](const QString& t) { strBcc = t; });
    connect(otlSubject, &QLineEdit::textChanged, this,
            [this](const QString& t) { strSubject = t; });
    return box;
}

QWidget* QUBMacDlgEmailController::buildSettings()
{
    auto* box = new QWidget(this);
    auto* rows = new QVBoxLayout(box);
    auto* buttons = new QHBoxLayout;
    // One index ties the three together: button i stands for kResolutions[i] and is kept in
    // m_pDPIButtons[i]. The lambda takes i by value because the loop is over when the click comes.
    for (std::size_t i = 0; i < kResolutions.size(); ++i) {
        auto* button = new QPushButton(QString::number(kResolutions[i]), box);
        button->setCheckable(true);
        connect(button, &QPushButton::clicked, this, [this, i] { onDPIButtonClick(int(i)); });
        buttons->addWidget(button);
        m_pDPIButtons[i] = button;
    }
    rows->addLayout(buttons);
    auto* custom = new QHBoxLayout;
    m_pCustomDPIButton = new QCheckBox(Strings::localized(QStringLiteral("Custom DPI")), box);
    m_pCustomDPITextField = new QLineEdit(box);
    m_pCustomDPIStepper = new QSpinBox(box);
    // The range is set before valueChanged is connected. It moves the stepper from its initial 0
    // to 50, which would otherwise run onCustomDPIStepperClick and overwrite m_nDPI.
    m_pCustomDPIStepper->setRange(kMinimumDPI, kMaximumDPI);
    custom->addWidget(m_pCustomDPIButton);
    custom->addWidget(m_pCustomDPITextField);
    custom->addWidget(m_pCustomDPIStepper);
    rows->addLayout(custom);
    connect(m_pCustomDPIButton, &QCheckBox::clicked, this, [this] { onCustomDPIButtonClick(); });
    connect(m_pCustomDPIStepper, &QSpinBox::valueChanged, this,
            [this] { onCustomDPIStepperClick(); });
    // textEdited reports typing but not setText, so showDPI and the stepper's handler can write
    // the field without coming back here.
    connect(m_pCustomDPITextField, &QLineEdit::textEdited, this,
            [this] { onCustomDPITextFieldClick(); });
    m_pExportFileTypeButton = new QComboBox(box);
    // activated fires on the user's choice and not on setCurrentIndex, which is why readSettings
    // sets m_nFilters itself. The list stays empty until then.
    connect(m_pExportFileTypeButton, &QComboBox::activated, this,
            [this](int index) { onExportFileTypeButtonClick(index); });
    m_pWaterMarkButton = new QCheckBox(Strings::localized(QStringLiteral("Watermark")), box);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(m_pExportFileTypeButton);
    typeRow->addWidget(m_pWaterMarkButton);
    rows->addLayout(typeRow);
    return box;
}

QWidget* QUBMacDlgEmailController::buildProgress()
{
    auto* box = new QWidget(this);
    auto* rows = new QVBoxLayout(box);
    m_pPageProgressText = new QLabel(box);
    m_pPageProgressBar = new QProgressBar(box);
    m_pTotalProgressText = new QLabel(box);
    m_pTotalProgressBar = new QProgressBar(box);
    for (QWidget* w : std::initializer_list<QWidget*>{m_pPageProgressText, m_pPageProgressBar,
                                                      m_pTotalProgressText, m_pTotalProgressBar})
        rows->addWidget(w);
    auto* buttons = new QHBoxLayout;
    m_pStartExportButton = new QPushButton(Strings::localized(QStringLiteral("Send")), box);
    m_pStopExportButton = new QPushButton(Strings::localized(QStringLiteral("Stop")), box);
    m_pCancelButton = new QPushButton(Strings::localized(QStringLiteral("Close")), box);
    buttons->addStretch();
    for (QPushButton* b : {m_pStartExportButton, m_pStopExportButton, m_pCancelButton})
        buttons->addWidget(b);
    rows->addLayout(buttons);
    connect(m_pStartExportButton, &QPushButton::clicked, this, [this] { doSendMail(); });
    connect(m_pStopExportButton, &QPushButton::clicked, this, [this] { onStartStop(); });
    connect(m_pCancelButton, &QPushButton::clicked, this, [this] { doCloseWindow(); });
    return box;
}

void QUBMacDlgEmailController::buildWindow()
{
    auto* columns = new QHBoxLayout(this);
    m_ctrl = new QListWidget(this);
    // A plain click switches one page on or off and leaves the others alone; fields() passes each
    // page's selection on.
    m_ctrl->setSelectionMode(QAbstractItemView::MultiSelection);
    m_ctrl->setMinimumWidth(160);
    columns->addWidget(m_ctrl);
    auto* right = new QVBoxLayout;
    right->addWidget(buildRecipients());
    right->addWidget(buildSettings());
    right->addWidget(buildProgress());
    columns->addLayout(right, 1);
}

void QUBMacDlgEmailController::awakeFromNib()
{
    setStyleSheet(QStringLiteral("QDialog#QUBDlgEMail { background: rgb(189, 189, 189); }"
                                 "QWidget:disabled { color: rgb(105, 105, 105); }"));
    setWindowTitle(Strings::localized(QStringLiteral("IDS_TITLE_EMAIL")));
    // The settings come first: the preset lookup and showDPI below work from the m_nDPI read here.
    readSettings();
    for (QPushButton* button : m_pDPIButtons)
        button->setCheckable(true);
    m_pStopExportButton->hide();
    // A stored resolution that matches a preset presses its button; any other switches to the
    // custom field. The call of onCustomDPIButtonClick below then enables the controls that belong
    // to the choice.
    const auto it = std::find(kResolutions.begin(), kResolutions.end(), m_nDPI);
    if (it != kResolutions.end())
        setDPIBtnState(m_pDPIButtons[std::size_t(it - kResolutions.begin())]);
    else
        m_pCustomDPIButton->setChecked(true);
    showDPI();
    onCustomDPIButtonClick();
    // The list holds paths of page files, so the host is asked to save the current page before it
    // is filled.
    m_host.saveCurrentPage();
    fillPageList();
    // The field is the formatter's parent and so deletes it. The formatter's 0 to 999 is wider
    // than the permitted resolutions; values outside 50 to 600 are dealt with in checkResolution.
    auto* formatter = new QUB_Mac_TextFieldFormatter(m_pCustomDPITextField);
    formatter->setFormat(QStringLiteral("##0"));
    formatter->hasNegative(false);
    formatter->setMaxCharsAllowed(3);
    formatter->setMinAndMaxVal(0, 999);
    formatter->attachTo(m_pCustomDPITextField);
    // The watermark is on each time the dialog is set up; no stored setting is read for it.
    m_pWaterMarkButton->setChecked(true);
}

void QUBMacDlgEmailController::readSettings()
{
    const QString section = QString::fromLatin1(kPreferences);
    // Only the value 2, which is also the default, means closing; the other two flags take any
    // value but 0 as set.
    m_blClose = m_host.getProfileInt(section, QStringLiteral("CloseAfterExport"), 2) == 2;
    m_blSave = m_host.getProfileInt(section, QStringLiteral("SaveBeforeExport"), 1) != 0;
    m_blCenterLine = m_host.getProfileInt(section, QStringLiteral("FoldMark"), 0) != 0;
    m_szFilePath = m_host.getProfileString(section, QStringLiteral("ExportPath"),
                                           m_host.getApplicationPath());
    m_nFoldSize = m_host.getProfileInt(section, QStringLiteral("FoldMarkSize"), 5);
    m_pExportFileTypeButton->clear();
    for (const FileType& type : kFileTypes)
        m_pExportFileTypeButton->addItem(Strings::localized(type.title));
    const QVariant stored = m_host.preference(QStringLiteral("MailExportFileType"));
    // A missing preference converts to 0 and so selects the first type. An index outside the
    // table, such as 7, falls back to 0 too.
    const int index = stored.toInt();
    m_pExportFileTypeButton->setCurrentIndex(index >= 0 && index < int(kFileTypes.size()) ? index
                                                                                          : 0);
    m_nFilters = m_pExportFileTypeButton->currentIndex();
    const QVariant dpi = m_host.preference(QStringLiteral("MailDPI"));
    // Only a missing resolution is replaced, by 50, and written back at once. A stored one is
    // taken without a range check, which checkResolution makes up for at export.
    if (dpi.isValid()) {
        m_nDPI = dpi.toInt();
    } else {
        m_nDPI = kMinimumDPI;
        m_host.setPreference(QStringLiteral("MailDPI"), kMinimumDPI);
    }
}

// Without an open album the list ends up empty and nListCount is 0. Otherwise all pages start out
// selected.
void QUBMacDlgEmailController::fillPageList()
{
    m_ctrl->clear();
    if (CAlbumManager* album = m_host.album())
        for (int i = 0; i < album->getNoOfAlbumPages(); ++i) {
            // The list names the page as the storyboard and the page window do, by its place in
            // the album ("Cover", "Page002 - Page003"), not by its file (which keeps the name it
            // was made under when the page moves); the run gets the page file.
            const QString path = album->getPagePath(i, m_host.pageExtension());
            // Passing the list to the constructor appends the item and makes the list its owner.
            // The path under UserRole is what fields() reads back.
            auto* item = new QListWidgetItem(album->getPageNameForDisplay(i), m_ctrl);
            item->setData(Qt::UserRole, path);
        }
    nListCount = m_ctrl->count();
    m_ctrl->selectAll();
}

// The stepper limits what it is given while m_nDPI keeps its value: 30 shows as "30" in the field
// and 50 in the stepper. Without the blocker the stepper's signal would write that 50 back into
// m_nDPI.
void QUBMacDlgEmailController::showDPI()
{
    m_pCustomDPITextField->setText(QString::number(m_nDPI));
    const QSignalBlocker quiet(m_pCustomDPIStepper);
    m_pCustomDPIStepper->setValue(m_nDPI);
}

void QUBMacDlgEmailController::setDPIBtnState(QPushButton* button)
{
    // A button that is not a preset leaves the presets as they are; otherwise exactly one of them
    // ends up pressed.
    if (std::find(m_pDPIButtons.begin(), m_pDPIButtons.end(), button) == m_pDPIButtons.end())
        return;
    for (QPushButton* b : m_pDPIButtons)
        b->setChecked(b == button);
}

void QUBMacDlgEmailController::onDPIButtonClick(int index)
{
    m_nDPI = kResolutions[std::size_t(index)];
    // A click on a preset already pressed has just released it, so its state is set again here.
    setDPIBtnState(m_pDPIButtons[std::size_t(index)]);
    showDPI();
}

void QUBMacDlgEmailController::onCustomDPIButtonClick()
{
    const bool custom = m_pCustomDPIButton->isChecked();
    m_pCustomDPITextField->setEnabled(custom);
    m_pCustomDPIStepper->setEnabled(custom);
    for (QPushButton* b : m_pDPIButtons)
        b->setEnabled(!custom);
    // The presets are disabled but keep their pressed state while the custom resolution is in use.
    if (custom) {
        showDPI();
        return;
    }
    // Leaving custom mode does not change m_nDPI. If it equals a preset, that button is pressed;
    // if not, none is, and the custom value remains in force.
    const auto it = std::find(kResolutions.begin(), kResolutions.end(), m_nDPI);
    for (std::size_t i = 0; i < kResolutions.size(); ++i)
        m_pDPIButtons[i]->setChecked(it != kResolutions.end()
                                     && i == std::size_t(it - kResolutions.begin()));
}

void QUBMacDlgEmailController::onCustomDPIStepperClick()
{
    m_nDPI = m_pCustomDPIStepper->value();
    m_pCustomDPITextField->setText(QString::number(m_nDPI));
}

void QUBMacDlgEmailController::onCustomDPITextFieldClick()
{
    // An empty or unreadable text gives 0. Values are taken as typed, so m_nDPI can be out of
    // range until checkResolution sees it.
    m_nDPI = m_pCustomDPITextField->text().toInt();
    // With signals on, typing "1" could move the stepper to 50, and its handler would replace the
    // text with "50" before the next digit.
    const QSignalBlocker quiet(m_pCustomDPIStepper);
    m_pCustomDPIStepper->setValue(m_nDPI);
}

void QUBMacDlgEmailController::onExportFileTypeButtonClick(int index)
{
    m_nFilters = index;
}

bool QUBMacDlgEmailController::checkResolution()
{
    if (m_nDPI >= kMinimumDPI && m_nDPI <= kMaximumDPI)
        return true;
    // The value is brought to the nearer limit, 30 to 50 or 700 to 600, and shown, but the answer
    // is still false: the export does not start with a resolution the user did not enter.
    alert(QStringLiteral("IDS_DLGEXPORT_MSG1"));
    m_nDPI = m_nDPI < kMinimumDPI ? kMinimumDPI : kMaximumDPI;
    showDPI();
    return false;
}

void QUBMacDlgEmailController::exportPages()
{
    // This check precedes all the writes, so a refused resolution is neither stored nor locks the
    // controls.
    if (!checkResolution())
        return;
    const QString section = QString::fromLatin1(kPreferences);
    m_host.setPreference(QStringLiteral("MailDPI"), m_nDPI);
    m_host.setPreference(QStringLiteral("MailExportFileType"), m_nFilters);
    m_host.writeProfileInt(section, QStringLiteral("FoldMark"), m_blCenterLine ? 1 : 0);
    m_host.writeProfileInt(section, QStringLiteral("ExportDPI"), m_nDPI);
    m_host.writeProfileInt(section, QStringLiteral("FoldMarkSize"), m_nFoldSize);
    m_host.writeProfileString(section, QStringLiteral("ExportPath"), m_szFilePath);
    m_blShouldExport = true;
    // The bound keeps the lookup inside the table, for instance at -1, the index of a combo box
    // without a choice. Index 5 gives "image/png" and "png".
    const FileType& type = kFileTypes[std::size_t(qBound(0, m_nFilters, 6))];
    m_szFileType = QString::fromLatin1(type.type);
    szExt = QString::fromLatin1(type.extension);
    setControls(false);
    m_closeButtonEnabled = false;
    // The run is started last, when type, extension and m_blShouldExport are set and the controls
    // are locked, so that fields() gives settled values.
    m_run.exportPages(this);
}

// Start and stop are left out because ExportProgress swaps them. Both progress texts are emptied
// whether the controls are locked or released.
void QUBMacDlgEmailController::setControls(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_ctrl, m_pCustomDPIButton, m_pCustomDPITextField, m_pCustomDPIStepper,
             m_pExportFileTypeButton, m_pCancelButton, otlTo, otlCc, otlBcc, otlSubject,
             m_pWaterMarkButton})
        w->setEnabled(enabled);
    for (QPushButton* b : m_pDPIButtons)
        b->setEnabled(enabled);
    // Read-only rather than disabled, the notes can still be scrolled and selected during a run.
    otlNotes->setReadOnly(!enabled);
    m_pPageProgressText->clear();
    m_pTotalProgressText->clear();
}

// The record is a copy, so later changes in the dialog do not reach it; a new call is needed to
// see them.
exportlib::ExportDialogFields QUBMacDlgEmailController::fields() const
{
    exportlib::ExportDialogFields f;
    f.m_blClose = m_blClose;
    f.m_blSave = m_blSave;
    f.m_blCenterLine = m_blCenterLine;
    f.m_nDPI = m_nDPI;
    f.m_nFoldSize = m_nFoldSize;
    f.m_nFilters = m_nFilters;
    f.m_blShouldExport = m_blShouldExport;
    f.m_szFileType = m_szFileType;
    // The target is strDirPath, not m_szFilePath, which holds the stored "ExportPath" setting.
    f.filePath = strDirPath;
    f.szExt = szExt;
    f.m_blContinueExport = m_blContinueExport;
    f.nListCount = nListCount;
    // Unselected pages are included with their flag false, so the entries keep the order and
    // number of the list's rows.
    for (int i = 0; i < m_ctrl->count(); ++i)
        f.pageList.push_back(
            {m_ctrl->item(i)->data(Qt::UserRole).toString(), m_ctrl->item(i)->isSelected()});
    return f;
}
