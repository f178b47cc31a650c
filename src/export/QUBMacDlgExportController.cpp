// The export dialog's set-up, settings, the start and stop of the export run, and its progress
// and end callbacks.
#include "export/QUBMacDlgExportController.h"

#include "export/ExportDialogHost.h"
#include "export/NullExportParts.h"
#include "export/order/ExportUnits.h"
#include "export/order/IOrderingWizard.h"
#include "export/order/OrderFolders.h"
#include "export/order/OrderFormChecks.h"
#include "export/order/OrderOptionMatrix.h"

#include "QUBArchiving/CAlbumManager.h"
#include "pageview/document/QUBDocument.h"
#include "panels/widgets/QUB_Mac_OpenPanel.h"
#include "panels/widgets/QUB_Mac_TextFieldFormatter.h"
#include "platform/Alert.h"
#include "platform/Places.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

using platform::Strings;

// Returns the chosen folder, or an empty string when the user cancels or nothing is selected.
// Callers take the empty string as "leave everything as it is".
QString chooseFolderWithPanel(const QString& start)
{
    QUB_Mac_OpenPanel* panel = QUB_Mac_OpenPanel::sharedOpenPanel();
    panel->setFileMode(QFileDialog::Directory);
    panel->setOption(QFileDialog::ShowDirsOnly, true);
    panel->setWindowTitle(QStringLiteral("Select Export Path"));
    panel->setDirectory(start);
    const bool confirmed = panel->exec() == QDialog::Accepted;
    // The panel object is shared across the program, so the title set for this question is
    // replaced before anyone else shows it.
    panel->setWindowTitle(QStringLiteral("Open"));
    const QStringList chosen = panel->selectedFiles();
    return confirmed && !chosen.isEmpty() ? chosen.first() : QString();
}

// Proposes the given name with the suffix added, so "Summer" appears as "Summer.iso", and the
// default suffix completes a name typed without one. Cancelling gives an empty string.
QString chooseIsoWithPanel(const QString& folder, const QString& name)
{
    QUB_Mac_SavePanel* panel = QUB_Mac_SavePanel::sharedSavePanel();
    panel->setDefaultSuffix(QStringLiteral("iso"));
    panel->setNameFilter(QStringLiteral("*.iso"));
    panel->setDirectory(folder);
    panel->selectFile(name + QStringLiteral(".iso"));
    if (panel->exec() != QDialog::Accepted || panel->selectedFiles().isEmpty())
        return {};
    return panel->selectedFiles().first();
}

} // namespace

QUBMacDlgExportController::QUBMacDlgExportController(IExportDialogHost& host,
                                                     std::shared_ptr<disc::DiscRecorder> recorder,
                                                     std::shared_ptr<IOrderingWizard> wizard,
                                                     QWidget* parent)
    : QDialog(parent)
    , m_host(host)
    , m_recorder(std::move(recorder))
    , m_wizard(std::move(wizard))
    , m_choosers{chooseFolderWithPanel, chooseIsoWithPanel}
    , m_clock([] { return QDateTime::currentDateTime(); })
{
    // A null recorder or wizard is replaced by a default object, so the other methods can call
    // m_wizard without testing it.
    if (!m_recorder)
        m_recorder = std::make_shared<disc::DiscRecorder>();
    if (!m_wizard)
        m_wizard = std::make_shared<NullOrderingWizard>();
    setObjectName(QStringLiteral("QUBMacDlgExport"));
    buildWindow();
    // ExportProgress is given the pointers of the bars, labels and buttons, and the connections
    // below need them too, so both must come after buildWindow has made the controls.
    m_progress = ExportProgress({m_pPageProgressBar, m_pPageProgressText, m_pTotalProgressBar,
                                 m_pTotalProgressText, m_pStartExportButton, m_pStopExportButton});
    connect(m_pStartExportButton, &QPushButton::clicked, this,
            &QUBMacDlgExportController::onStartButtonClick);
    connect(m_pStopExportButton, &QPushButton::clicked, this,
            &QUBMacDlgExportController::onStartStopExportButtonClick);
    connect(m_pNextButton, &QPushButton::clicked, this,
            &QUBMacDlgExportController::onNextButtonClick);
    connect(m_pIncrQtyBtn, &QPushButton::clicked, this,
            &QUBMacDlgExportController::onIncrementQtyBtnClicked);
    connect(m_pDecrQtyBtn, &QPushButton::clicked, this,
            &QUBMacDlgExportController::onDecrementQtyBtnClicked);
    connect(m_pBackButton, &QPushButton::clicked, this,
            &QUBMacDlgExportController::onBackButtonClick);
    connect(m_pCancelButton, &QPushButton::clicked, this,
            &QUBMacDlgExportController::onCancelButtonClick);
    connect(m_pViewerButton, &QPushButton::clicked, this,
            &QUBMacDlgExportController::onViewerButtonClick);
    connect(m_pOkButton, &QPushButton::clicked, this, &QUBMacDlgExportController::closeWindow);
    connect(m_pViewerPathButton, &QPushButton::clicked, this,
            &QUBMacDlgExportController::onSetPathButtonClick);
    connect(m_pLocalBackupCheckButton, &QCheckBox::toggled, this,
            &QUBMacDlgExportController::onCheckButtonClick);
    connect(m_pExportFileTypeButton, &QComboBox::activated, this,
            &QUBMacDlgExportController::onExportFileTypeButtonClick);
    connect(m_pDeviceNamePopUpButton, &QComboBox::activated, this,
            &QUBMacDlgExportController::onBurnDeviceClk);
    for (QLineEdit* field : {m_pFirstNameTextField, m_pLastNameTextField, m_pEmailIDTextField,
                             m_pStreetTextField, m_pZipTextField, m_pCityTextField})
        connect(field, &QLineEdit::textChanged, this, [this, field] { markField(field); });
}

// The destructor still calls the host, so the host must outlive the dialog.
QUBMacDlgExportController::~QUBMacDlgExportController()
{
    stopTimer();
    m_host.forgetDialog(this);
}

// Both order files must be found in the backup place. One missing file is enough to fail, and the
// same alert covers either case.
bool QUBMacDlgExportController::checkForInstallationFiles()
{
    using platform::Place;
    using platform::Places;
    if (!Places::find(Place::Backup, QStringLiteral("OrderingDetails.xml")).isEmpty()
        && !Places::find(Place::Backup, QStringLiteral("PriceList.xml")).isEmpty())
        return true;
    alert(QStringLiteral("OOP_INSTALLATION_FILES_MISSING"));
    return false;
}

void QUBMacDlgExportController::alert(const QString& key, std::vector<Strings::Arg> arguments)
{
    platform::Alert::error(key, std::move(arguments)).run();
}

void QUBMacDlgExportController::awakeFromNib()
{
    // The order context is filled before attach, because the wizard is given m_order there and
    // works on the album, project and folder in it.
    fillOrderContext();
    m_wizard->attach(*this, *this, m_order);
    // The grey of the window would hide the toolkit's grey of disabled texts.
    setStyleSheet(QStringLiteral("QDialog#QUBMacDlgExport { background: rgb(189, 189, 189); }"
                                 "QWidget:disabled { color: rgb(105, 105, 105); }"));
    setWindowTitle(Strings::localized(QStringLiteral("OOS_ORDER_TRANSFER_WINDOW_TITLE")));
    readSettings();
    m_pStopExportButton->hide();
    m_pViewerButton->setEnabled(false);
    m_host.saveCurrentPage();
    fillPageList();
    showStep(m_pPageVerificationView);
    CAlbumManager* album = m_host.album();
    // A style with semicolons shows only its second part: "A;Linen;7" gives "Linen". A style
    // without one is shown whole, and a missing album gives an empty text.
    const QString style = album ? album->getCoverPageStyle() : QString();
    m_pCoverstyleTextField->setText(
        style.contains(QLatin1Char(';')) ? style.section(QLatin1Char(';'), 1, 1) : style);
    // For an album type "Classic" with 24 pages the text reads "Classic( 24 Pages )" in English.
    // The type is joined on after the placeholders are filled, so a percent sign in it cannot be
    // taken for one.
    if (album)
        m_pAlbumTypeTextField->setText(album->albumType()
                                       + QStringLiteral("( %1 %2 )")
                                             .arg(album->noOfPages())
                                             .arg(Strings::localized(QStringLiteral("Pages"))));
    readLangCountryCodeFile();
    auto* copies = new QUB_Mac_TextFieldFormatter(m_pNoOfCopiesTextField);
    copies->setFormat(QStringLiteral("##0"));
    copies->hasNegative(false);
    // Three characters and the maximum of 999 belong together: raising one without the other would
    // leave values that cannot be typed or are not accepted.
    copies->setMaxCharsAllowed(3);
    copies->setMinAndMaxVal(1, 999);
    copies->attachTo(m_pNoOfCopiesTextField);
    m_pNoOfCopiesTextField->setText(QStringLiteral("1"));
    // One copy to start with, which cannot be lowered.
    m_iQty = 1;
    m_pUPQtyTextField->setText(QStringLiteral("1"));
    m_pDecrQtyBtn->hide();
    // One validator, owned by the dialog, serves both the phone and the zip field, so a change of
    // its format affects the two alike.
    auto* digits = new NumberFormatter(this);
    digits->setFormat(QStringLiteral("##0"));
    for (QLineEdit* field : {m_pPhoneNoTextField, m_pZipTextField}) {
        field->setValidator(digits);
        PartialFormatter::recordEdits(field);
    }
    m_pOkButton->hide();
    m_pViewerButton->hide();
    // The order option is known now: a disc order starts from its disc step.
    withholdStart(m_pPageVerificationView);
    // Setting these texts emits textChanged where a text really changes, so markField already runs
    // for the connected address fields during set-up.
    fillAddressFromProfile();
    m_pExportCompletedTickMark->hide();
    m_pLocalBackupCheckButton->setChecked(false);
    // Unticking a box that is already unticked emits no toggled signal, so onCheckButtonClick may
    // not have run. The path controls are therefore disabled here directly.
    m_pViewerPathButton->setEnabled(false);
    m_pViewerPathTextField->setEnabled(false);
    setFinalExportViewShown(false);
    // The online order is initialised last, when the order context, the steps, the country lists
    // and the address fields are all in place.
    m_wizard->initializeOnlineOrdering();
}

// Without an album the project and album type are empty and the pointer is null, so users of
// m_order must allow for that. The export folder is derived from the project name and has to
// follow it.
void QUBMacDlgExportController::fillOrderContext()
{
    CAlbumManager* album = m_host.album();
    m_order.album = album;
    m_order.project = album ? album->getProjectName() : QString();
    m_order.exportFolder = OrderFolders::defaultProjectExportFolder(m_order.project);
    m_order.albumType = album ? album->albumType() : QString();
    m_order.language = m_host
                           .getProfileString(kPreferences, QStringLiteral("JorvActiveLanguage"),
                                             QStringLiteral("9"))
                           .toInt();
}

void QUBMacDlgExportController::readSettings()
{
    // Only a stored 2, which is also the default, closes the dialog after the export; a stored 1
    // does not. The save setting below differs: there any value except 0 means yes.
    m_blClose = m_host.getProfileInt(kPreferences, QStringLiteral("CloseAfterExport"), 2) == 2;
    m_blSave = m_host.getProfileInt(kPreferences, QStringLiteral("SaveBeforeExport"), 1) != 0;
    m_blCenterLine = false;
    // The export root is the per-user twin of "Export" beside the programs.
    m_szFilePath = OrderFolders::exportRoot();
    // The order's page files are JRV whatever type was chosen before (exportPages): the file type
    // shows what is written and offers nothing else. The stored choice is kept as it was.
    m_pExportFileTypeButton->clear();
    m_pExportFileTypeButton->addItem(Strings::localized(QStringLiteral("*.JRV")));
    m_pExportFileTypeButton->setEnabled(false);
    const QVariant stored = m_host.preference(QStringLiteral("ExportFileType"));
    // A missing or negative stored index becomes 0. The value is still kept although the box
    // offers a single type, because exportPages writes it back.
    m_nFilters = stored.isValid() && stored.toInt() >= 0 ? stored.toInt() : 0;
    const QVariant dpi = m_host.preference(QStringLiteral("DPI"));
    if (dpi.isValid()) {
        m_nDPI = dpi.toInt();
    } else {
        // The default resolution is also stored at once, so whoever reads the preference next
        // finds the same 300 that the dialog uses.
        m_nDPI = 300;
        m_host.setPreference(QStringLiteral("DPI"), 300);
    }
    m_nFoldSize = m_host.getProfileInt(kPreferences, QStringLiteral("FoldMarkSize"), 5);
}

// Every page starts selected. The progress callback unselects pages as they are finished, and
// exportPages refuses to start once none is left. Without an album the list is empty and
// nListCount is 0.
void QUBMacDlgExportController::fillPageList()
{
    m_pageList.clear();
    if (CAlbumManager* album = m_host.album())
        for (int i = 0; i < album->getNoOfAlbumPages(); ++i)
            m_pageList.push_back({album->getPagePath(i, m_host.pageExtension()), true});
    nListCount = int(m_pageList.size());
}

void QUBMacDlgExportController::fillAddressFromProfile()
{
    // The entry names do not match the fields one to one: the second address line is stored under
    // Address1A, the zip under Address2 and the city under Address3. Code that writes these
    // entries has to use the same pairs. An entry not stored empties its field.
    const std::pair<QLineEdit*, const char*> fields[] = {
        {m_pSalutationTextField, "Customer's Salutation"},
        {m_pFirstNameTextField, "Customer's First Name"},
        {m_pLastNameTextField, "Customer's Last Name"},
        {m_pCompanyNameTextField, "Customer's Company Name"},
        {m_pPhoneNoTextField, "Customer's Phone NO"},
        {m_pEmailIDTextField, "Customer's Email ID"},
        {m_pStreetTextField, "Customer's Address1"},
        {m_pAddressLine2TextField, "Customer's Address1A"},
        {m_pZipTextField, "Customer's Address2"},
        {m_pCityTextField, "Customer's Address3"}};
    for (const auto& [field, entry] : fields)
        field->setText(m_host.getProfileString(kPreferences, QString::fromLatin1(entry), {}));
}

// Fills the country and language lists, the key account keys, the address prefix and the order
// options from one file. If the file cannot be read, the order option becomes 0 and the lists and
// option buttons are not made.
void QUBMacDlgExportController::readLangCountryCodeFile()
{
    const std::optional<LangCountryCodes::Contents> contents = LangCountryCodes::read(
        m_host.getApplicationPath() + QStringLiteral("/LangCountryCodes.txt"));
    if (!contents) {
        m_iOrderOptionType = 0;
        return;
    }
    m_lcc = *contents;
    m_pLanguagePopUpButton->clear();
    m_pLanguagePopUpButton->addItems(m_lcc.languages);
    m_pLandPopUpButton->clear();
    for (const LangCountryCodes::Country& country : m_lcc.countries)
        m_pLandPopUpButton->addItem(country.name);
    const QString stored = m_host.getProfileString(kPreferences, QStringLiteral("Customer's Land"),
                                                   {});
    // The stored country is looked up by its text, since its place in the list can change with the
    // file. If it is not found, the list keeps its current entry.
    if (const int at = m_pLandPopUpButton->findText(stored); at >= 0)
        m_pLandPopUpButton->setCurrentIndex(at);
    const QString language = m_host.getProfileString(kPreferences,
                                                     QStringLiteral("Customer's Language"), {});
    if (const int at = m_pLanguagePopUpButton->findText(language); at >= 0)
        m_pLanguagePopUpButton->setCurrentIndex(at);
    m_pLCCISOCountryDictArray = m_lcc.countries;
    // The keys are taken over only when the file carries the key account marker, and the prefix
    // below only when it is not empty. Otherwise the members keep the values they had.
    if (m_lcc.keyAccountMarker) {
        m_pMasterKey = m_lcc.masterKey;
        m_pSubKey = m_lcc.subKey;
    }
    if (!m_lcc.urlPrefix.isEmpty())
        m_strUrlPrefix = m_lcc.urlPrefix;
    createOrderOptionButtons(m_lcc.orderOptions);
}

// Shows one step and hides all others; a null step hides them all. The dialog's own steps must be
// the first kOwnStepCount entries of m_steps, as the search for an own step covers just that
// range, so further steps have to be added behind them.
void QUBMacDlgExportController::showStep(QWidget* step)
{
    // The others are hidden first: two steps shown at once, even for a moment, would grow the
    // window to hold both.
    for (QWidget* view : m_steps)
        if (view != step)
            view->hide();
    if (step)
        step->show();
    // The export's start and stop belong to the dialog's own steps: the online order's steps
    // have nothing to start. Hidden, the start button keeps its room (see buildWindow).
    const bool ownStep = std::find(m_steps.begin(), m_steps.begin() + kOwnStepCount, step)
        != m_steps.begin() + kOwnStepCount;
    if (!ownStep) {
        m_pStartExportButton->hide();
        m_pStopExportButton->hide();
    } else if (m_pOkButton->isHidden()) {
        // This branch is skipped once the OK button is shown, so going to a step after
        // showFinalButtons cannot bring Start and Stop back. Withholding comes after setStopShown,
        // because it has the last word on the Start button.
        m_progress.setStopShown(m_host.exportOn());
        if (!m_host.exportOn())
            withholdStart(step);
    }
    // The wizard is told last, when the step and the buttons already have their new state.
    m_wizard->stepShown(step);
}

// This only ever hides the Start button and never shows it again. Callers first let m_progress set
// the buttons and then call this. A null step changes nothing.
void QUBMacDlgExportController::withholdStart(const QWidget* step)
{
    // A disc order's pages are written for its disc, into a folder of their own: before the
    // disc step knows the address and where the order goes, there is nothing to start.
    if (m_iOrderOptionType == 1 && step
        && (step == m_pPageVerificationView || step == m_pAddrVerificationView))
        m_pStartExportButton->hide();
}

QWidget* QUBMacDlgExportController::shownStep() const
{
    // isHidden asks for the step's own flag. isVisible would also be false for the current step
    // while the dialog itself is not on screen.
    for (QWidget* step : m_steps)
        if (!step->isHidden())
            return step;
    return nullptr;
}

void QUBMacDlgExportController::addStep(QWidget* step)
{
    // The step is hidden before it enters the layout, so it cannot appear beside the step being
    // shown.
    step->hide();
    // The steps come first in the window's layout, above the stretch and the buttons.
    static_cast<QBoxLayout*>(layout())->insertWidget(int(m_steps.size()), step);
    // The entry is added after the insertion because the old size is the layout index: with five
    // steps present, the sixth goes to index 5.
    m_steps.push_back(step);
}

// The area goes directly to the right of the viewer button. A second area would take the same
// place and push the first one further along.
void QUBMacDlgExportController::addStatusArea(QWidget* area)
{
    m_buttonRow->insertWidget(m_buttonRow->indexOf(m_pViewerButton) + 1, area);
}

void QUBMacDlgExportController::redraw()
{
    repaint();
}

void QUBMacDlgExportController::setFinalExportViewShown(bool shown)
{
    m_pFinalExportView1->setVisible(shown);
}

QString QUBMacDlgExportController::getProfileString(const QString& section, const QString& entry,
                                                    const QString& defaultString) const
{
    return m_host.getProfileString(section, entry, defaultString);
}

void QUBMacDlgExportController::writeProfileString(const QString& section, const QString& entry,
                                                   const QString& value)
{
    m_host.writeProfileString(section, entry, value);
}

void QUBMacDlgExportController::setButtonEnabled(Button button, bool enabled)
{
    switch (button) {
    case Button::Next: m_pNextButton->setEnabled(enabled); break;
    case Button::Back: m_pBackButton->setEnabled(enabled); break;
    case Button::Cancel: m_pCancelButton->setEnabled(enabled); break;
    }
}

bool QUBMacDlgExportController::buttonEnabled(Button button) const
{
    switch (button) {
    case Button::Next: return m_pNextButton->isEnabled();
    case Button::Back: return m_pBackButton->isEnabled();
    case Button::Cancel: return m_pCancelButton->isEnabled();
    }
    return false;
}

void QUBMacDlgExportController::setCancelShown(bool shown)
{
    m_pCancelButton->setVisible(shown);
}

// Puts the dialog into its final state, where OK is the way out. The visible OK button is also the
// sign by which showStep leaves Start and Stop hidden.
void QUBMacDlgExportController::showFinalButtons(bool viewer)
{
    // The export is over: its start and stop go with the navigation.
    for (QPushButton* b :
         {m_pNextButton, m_pBackButton, m_pCancelButton, m_pStartExportButton, m_pStopExportButton})
        b->hide();
    m_pOkButton->show();
    m_pOkButton->setEnabled(true);
    m_pOkButton->setDefault(true);
    m_pViewerButton->setVisible(viewer);
    m_pViewerButton->setEnabled(viewer);
}

void QUBMacDlgExportController::setOrderOptionsEnabled(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_pIncrQtyBtn, m_pDecrQtyBtn})
        w->setEnabled(enabled);
    // A cell comes back only if its option is offered, so enabling everything after a run does not
    // open options that were never available.
    for (QAbstractButton* cell : m_pRdoBtnOrderOption->buttons())
        cell->setEnabled(enabled && isOffered(m_pRdoBtnOrderOption->tag(cell)));
}

// Only records and shows the path; the folder is neither made nor emptied. m_ownExportFolder is
// left alone too, so a stopped run removes nothing from a different folder set here.
void QUBMacDlgExportController::setExportFolder(const QString& folder)
{
    m_szFilePath = folder;
    m_pViewerPathTextField->setText(m_szFilePath);
}

// The chosen folder is the parent: createExportFolder replaces m_szFilePath with the project's
// folder for it. The local copy path must be taken after that call, or the field would show the
// parent. Cancelling the panel changes nothing.
void QUBMacDlgExportController::onSetPathButtonClick()
{
    const QString chosen = chooseFolder(m_szFilePath);
    if (chosen.isEmpty())
        return;
    m_szFilePath = chosen;
    createExportFolder();
    m_localCopyFolder = m_szFilePath;
    showLocalCopyField();
}

QString QUBMacDlgExportController::chooseFolder(const QString& start)
{
    return m_choosers.folder ? m_choosers.folder(start) : QString();
}

void QUBMacDlgExportController::onExportFileTypeButtonClick(int index)
{
    m_nFilters = index;
}

void QUBMacDlgExportController::onCheckButtonClick()
{
    const bool on = m_pLocalBackupCheckButton->isChecked();
    m_pViewerPathTextField->setEnabled(on);
    m_pViewerPathButton->setEnabled(on);
    showLocalCopyField();
}

// m_localCopyFolder survives the unticking, so ticking the box again brings the same folder back
// into the field.
void QUBMacDlgExportController::showLocalCopyField()
{
    // Unticked, no copy is made: the field names no folder.
    m_pViewerPathTextField->setText(m_pLocalBackupCheckButton->isChecked() ? m_localCopyFolder
                                                                           : QString());
}

// Prepares the folder for a run and records it as the dialog's own, which is the condition for
// onUpdateExport to remove pages after a stop. On failure both paths stay as they were and the
// user is told.
bool QUBMacDlgExportController::useExportFolder(const QString& folder)
{
    if (folder.isEmpty() || !OrderFolders::prepareExportFolder(folder)) {
        alert(QStringLiteral("IDS_INVALIDPATH"), {folder});
        return false;
    }
    m_szFilePath = folder;
    m_ownExportFolder = folder;
    return true;
}

// m_szFilePath is both the input and the result. mkpath also makes missing parents and accepts a
// folder that already exists.
void QUBMacDlgExportController::createExportFolder()
{
    // The folder is only made here: what an earlier export left in it goes when a run starts.
    m_szFilePath = OrderFolders::projectExportFolder(m_szFilePath, m_order.project);
    QDir().mkpath(m_szFilePath);
}

void QUBMacDlgExportController::onStartButtonClick()
{
    // Where a step leads into the export, Start is that step's Next: on the disc step a disc
    // order's export begins with its folder and, for a disc image, the image's file name; on the
    // first step of an online order the pages go into the project's export folder, where the
    // order looks for them, and the order goes on to the login.
    const bool onlineFirstStep = m_pPageVerificationView->isVisible() && m_iOrderOptionType >= 2;
    // With order option 3 on the page step this goes through Next, while option 0 on the same step
    // falls through and starts directly. If Next is disabled, the click does nothing. During a run
    // the click reaches the call below, which cancels.
    if ((m_pCdDvdView->isVisible() || onlineFirstStep) && !m_host.exportOn()) {
        if (m_pNextButton->isEnabled())
            onNextButtonClick();
        return;
    }
    onStartStopExportButtonClick();
}

// One handler both starts and stops. If the folder is missing, the user is told and may choose
// another, but the run does not start by itself afterwards: Start has to be pressed again.
void QUBMacDlgExportController::onStartStopExportButtonClick()
{
    if (m_host.exportOn()) {
        m_host.cancelExport();
        return;
    }
    if (QDir(m_szFilePath).exists()) {
        m_closeButtonEnabled = false;
        m_pViewerButton->setEnabled(false);
        exportPages();
        return;
    }
    alert(QStringLiteral("IDS_INVALIDPATH"), {m_szFilePath});
    onSetPathButtonClick();
}

void QUBMacDlgExportController::exportPages()
{
    // With no page selected nothing is started and no setting is written. That is also the state
    // after every page has been finished.
    if (std::none_of(m_pageList.begin(), m_pageList.end(),
                     [](const exportlib::ExportListEntry& e) { return e.selected; }))
        return;
    // The resolution is stored twice, as the preference "DPI" and as the profile entry
    // "ExportDPI". readSettings takes it back from the first.
    m_host.setPreference(QStringLiteral("DPI"), m_nDPI);
    m_host.setPreference(QStringLiteral("ExportFileType"), m_nFilters);
    m_host.writeProfileInt(kPreferences, QStringLiteral("ExportDPI"), m_nDPI);
    m_host.writeProfileInt(kPreferences, QStringLiteral("FoldMarkSize"), m_nFoldSize);
    if (m_pLocalBackupCheckButton->isChecked())
        m_host.writeProfileString(kPreferences, QStringLiteral("LocalCopyExportPath"),
                                  m_szFilePath);
    m_host.writeProfileString(kPreferences, QStringLiteral("ExportPath"), m_szFilePath);
    writeExportPathInPrefrence();
    // The run gets its settings through fields(), so the flag, file type and extension are set
    // before the host is asked to export. The type is fixed here and does not depend on
    // m_nFilters.
    m_blShouldExport = true;
    m_szFileType = QStringLiteral("image/jrv");
    szExt = QStringLiteral("jrv");
    m_host.exportPages(this);
    // The lab reads the pages with their order text: a disc order's folder gets it whenever the
    // pages are written into it, while the run fills the folder.
    if (m_iOrderOptionType == 1 && m_host.exportOn())
        WriteInToOrderTxtFile();
}

// Gives the run a copy of the state at the time of the call. Pages unselected later by the
// progress callback do not change a copy already taken.
exportlib::ExportDialogFields QUBMacDlgExportController::fields() const
{
    exportlib::ExportDialogFields f;
    f.m_blClose = m_blClose;
    f.m_blSave = m_blSave;
    f.m_blCenterLine = m_blCenterLine;
    f.m_blSplit = m_blSplit;
    f.m_nDPI = m_nDPI;
    f.m_nFoldSize = m_nFoldSize;
    f.m_nFilters = m_nFilters;
    f.m_blShouldExport = m_blShouldExport;
    f.m_szFileType = m_szFileType;
    f.filePath = m_szFilePath;
    f.szExt = szExt;
    f.m_blContinueExport = m_blContinueExport;
    f.nListCount = nListCount;
    f.pageList = m_pageList;
    return f;
}

void QUBMacDlgExportController::setProgressMaximum(int maximum)
{
    m_progress.setPageMaximum(maximum);
}

void QUBMacDlgExportController::setStopShown(bool shown)
{
    m_progress.setStopShown(shown);
}

void QUBMacDlgExportController::onUpdateProgressBar(const ExportProgressInfo& info)
{
    m_progress.beginPage(info.nSteps, info.strStatus);
    m_progress.showPercent();
}

// With lParam 3 the entry wParam is unselected and the page count advances: wParam 2 means the
// third page. An index outside the list still advances the count. With lParam 1 the bar within the
// page starts again and the count advances, but the selection stays.
void QUBMacDlgExportController::onUpdateProgressBar(int wParam, int lParam)
{
    if (lParam == 3) {
        if (wParam >= 0 && wParam < int(m_pageList.size()))
            m_pageList[std::size_t(wParam)].selected = false;
        m_progress.advancePage();
    } else if (lParam == 1) {
        m_progress.resetWithinPage();
        m_progress.showPercent();
        m_progress.advancePage();
    }
}

void QUBMacDlgExportController::onUpdateProgressStatus(int wParam, int lParam)
{
    (void)wParam;
    if (lParam == 0)
        m_progress.stepWithinPage();
}

void QUBMacDlgExportController::onUpdateExport(int wParam, int lParam)
{
    (void)wParam, (void)lParam;
    m_progress.end();
    // This follows m_progress.end(), which resets the buttons, so that a disc order standing on an
    // early step does not get its Start button back.
    withholdStart(shownStep());
    // A stopped run takes its pages with it, only from the folder this dialog made ready for it
    // (where every page file is the run's own); the folder goes only when nothing else is in it.
    if (m_host.abortFlag() && !m_ownExportFolder.isEmpty() && m_szFilePath == m_ownExportFolder)
        OrderFolders::removeExportFolder(m_szFilePath);
    for (QWidget* w : std::initializer_list<QWidget*>{m_pNextButton, m_pBackButton})
        w->setEnabled(true);
    // This goes through the method rather than enabling each cell, so options that are not offered
    // stay disabled after the run.
    setOrderOptionsEnabled(true);
    m_closeButtonEnabled = true;
}

// The index counts from zero, the label from one: index 0 asks for unit 1. A null document is
// allowed and counts as no template, while a missing album gives a fixed text instead of a label.
QString QUBMacDlgExportController::getExportingPageName(int index, QUBDocument* document)
{
    CAlbumManager* album = m_host.album();
    if (!album)
        return QStringLiteral("NO Valid Doc");
    const exportnaming::AlbumLayout layout{album->noOfPages(), album->isPanaromic(),
                                           album->isFirstPagePosInRight(), album->hasCoverPage()};
    const bool isTemplate = document && document->templateFlag();
    return ExportUnits::unitLabel(layout, index + 1, document != nullptr, isTemplate,
                                  Strings::localized(QStringLiteral("Cover")));
}

void QUBMacDlgExportController::showExportCompleted()
{
    m_pExportCompletedTickMark->show();
    m_pExportProgressArrow->hide();
}

// Unlike the end of a run, which enables only Next and Back, this switches Cancel along with them.
void QUBMacDlgExportController::setNavigationEnabled(bool enabled)
{
    for (QPushButton* b : {m_pNextButton, m_pBackButton, m_pCancelButton})
        b->setEnabled(enabled);
}

void QUBMacDlgExportController::showLoginViewAfterExportCompleted()
{
    setOrderOptionsEnabled(true);
    setFinalExportViewShown(false);
    m_wizard->showLoginView();
}

void QUBMacDlgExportController::closeWindow()
{
    // Set before done(), so that a reject() arriving while the dialog closes is let through even
    // if a run is still on.
    m_closing = true;
    done(QDialog::Rejected);
}

// During a run the close request is turned into a cancel and the window stays, so the user has to
// close again once the run has ended. Otherwise QDialog's handler goes on through reject() and
// done().
void QUBMacDlgExportController::closeEvent(QCloseEvent* event)
{
    if (m_host.exportOn()) {
        m_host.cancelExport();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Accepting, rejecting and closeWindow all end here, which makes it the one place to abort a
// request the wizard still has open. That happens before the dialog is hidden.
void QUBMacDlgExportController::done(int result)
{
    m_wizard->abortRequest();
    QDialog::done(result);
}

void QUBMacDlgExportController::reject()
{
    // Escape and the close button end the dialog only while no run goes on.
    if (m_host.exportOn() && !m_closing) {
        m_host.cancelExport();
        return;
    }
    QDialog::reject();
}

void QUBMacDlgExportController::startBlinking(int milliseconds, QLabel* arrow)
{
    // A second call replaces the running timer, so two timers never toggle the arrow against each
    // other.
    stopTimer();
    m_pTimer = new QTimer(this);
    // The arrow is the connection's context object, so the timer stops calling the lambda once the
    // arrow is destroyed. At 500 milliseconds one full cycle of off and on takes a second.
    connect(m_pTimer, &QTimer::timeout, arrow, [arrow] { arrow->setVisible(!arrow->isVisible()); });
    m_pTimer->start(milliseconds);
}

// The arrow keeps whichever state the last tick gave it, so a caller that needs it shown or hidden
// must set that itself. Calling this without a timer does nothing.
void QUBMacDlgExportController::stopTimer()
{
    if (!m_pTimer)
        return;
    m_pTimer->stop();
    // deleteLater keeps the timer object valid until control returns to the event loop, even if
    // the stop comes from its own timeout.
    m_pTimer->deleteLater();
    m_pTimer = nullptr;
}
