// The album settings dialog's set-up: its widgets, the open album's settings, the compatible album
// types with their page counts, cover styles and measurements, Cancel and closing.
#include "albumsetup/DlgAlbumPageSettingsController.h"

#include "albumsetup/AlbumSettingsHost.h"
#include "albumsetup/ConfigText.h"
#include "albumsetup/NewAlbumChoices.h"

#include "QUBArchiving/CAlbumManager.h"
#include "effects/services/StringUnitHelpers.h"
#include "platform/Strings.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Lets the user choose another album type for the open album and shows what that type measures.
// runModal copies the album's settings into members, offers the types with the same representation
// and start side, and then blocks until the dialog closes. A chosen type refills the page counts,
// cover styles and measurements, and the spine width is worked out again from the selected page
// count. The type's unit, resolution and spine list are kept in members for that step, so they
// have to be set before onChangePageNo runs. Host flags mark the time during which page info is
// being modified.
constexpr int kMillimetreUnit = 2;

QString recordValue(const ConfigRecord& record, const char* key)
{
    return record.value(QLatin1String(key));
}

QString localized(const char* key)
{
    return platform::Strings::localized(key);
}

// A read-only text field named after its outlet, with its label in the grid's next row.
QLineEdit* addField(QGridLayout* grid, const char* labelKey, const char* name, int column = 0)
{
    auto* field = new QLineEdit;
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    field->setMinimumWidth(90);
    // An empty grid still counts one row.
    const int rows = grid->count() == 0 ? 0 : grid->rowCount();
    const int at = column == 0 ? rows : rows - 1;
    grid->addWidget(new QLabel(localized(labelKey)), at, column * 2);
    grid->addWidget(field, at, column * 2 + 1);
    return field;
}

QGroupBox* titledBox(const char* titleKey, const char* name)
{
    auto* box = new QGroupBox(localized(titleKey));
    box->setObjectName(QString::fromLatin1(name));
    // The title in the system font of 13 points; a style sheet's font stays with the box, so
    // what it holds keeps the dialog's font.
    box->setStyleSheet(QStringLiteral("QGroupBox { font-family: \"Lucida Grande\"; "
                                      "font-size: 13pt; }"));
    return box;
}

} // namespace

// The configuration, creation and host are kept as references, so all three must outlive the
// dialog.
DlgAlbumPageSettingsController::DlgAlbumPageSettingsController(
    const CConfigAlbumData& config, albumsetup::NewAlbumCreation& creation,
    albumsetup::IAlbumSettingsHost& host, QWidget* parent)
    : QDialog(parent)
    , m_config(config)
    , m_creation(creation)
    , m_host(host)
{
    setObjectName(QStringLiteral("QUBChangeAlbumProprties"));
    setWindowTitle(localized("IDS_ALBUM_SETTINGS_TITLE"));
    setModal(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor::fromRgbF(0.74f, 0.74f, 0.74f, 1.0f));
    setPalette(colours);
    setAutoFillBackground(true);
    buildWidgets();
}

DlgAlbumPageSettingsController::~DlgAlbumPageSettingsController() = default;

// Builds the widgets once, from the constructor, and leaves them without the album's data;
// initializeDialog fills them on each run. Widgets are created without a parent and get one when
// their layout is installed on the dialog or on a group box.
void DlgAlbumPageSettingsController::buildWidgets()
{
    auto* top = new QVBoxLayout(this);

    auto* project = new QGridLayout;
    otlTxtProjPath = addField(project, "IDS_ALBUM_SETTINGS_PATH", "otlTxtProjPath");
    otlBtnBrows = new QPushButton(localized("IDS_ALBUM_SETTINGS_BROWSE"));
    otlBtnBrows->setObjectName(QStringLiteral("otlBtnBrows"));
    otlBtnBrows->setEnabled(false);
    // Sits in row 0 beside the path field, past the two columns that addField used. The name field
    // added next opens row 1.
    project->addWidget(otlBtnBrows, 0, 2);
    otlTxtProjName = addField(project, "IDS_ALBUM_SETTINGS_NAME", "otlTxtProjName");
    top->addLayout(project);

    otlBoxCoverType = titledBox("IDS_ALBUM_SETTINGS_TYPE_BOX", "otlBoxCoverType");
    auto* type = new QGridLayout(otlBoxCoverType);
    otlPopUpBtnAlbumType = new QComboBox;
    otlPopUpBtnAlbumType->setObjectName(QStringLiteral("otlPopUpBtnAlbumType"));
    otlPopUpBtnAlbumType->setMinimumWidth(260);
    type->addWidget(new QLabel(localized("IDS_ALBUM_SETTINGS_TYPE")), 0, 0);
    type->addWidget(otlPopUpBtnAlbumType, 0, 1, 1, 3);
    otlPopNoOfPages = new QComboBox;
    otlPopNoOfPages->setObjectName(QStringLiteral("otlPopNoOfPages"));
    type->addWidget(new QLabel(localized("IDS_DLGNEW_PAGES")), 1, 0);
    type->addWidget(otlPopNoOfPages, 1, 1);
    otlPopCoverStyle = new QComboBox;
    otlPopCoverStyle->setObjectName(QStringLiteral("otlPopCoverStyle"));
    type->addWidget(new QLabel(localized("IDS_DLGNEW_COVERSTYLE")), 1, 2);
    type->addWidget(otlPopCoverStyle, 1, 3);
    // Rows 0 and 1 are placed by hand above, so addField finds two rows and puts the version in
    // row 2.
    otlTxtJORVVersion = addField(type, "IDS_DRAWER_VERSION", "otlTxtJORVVersion");
    top->addWidget(otlBoxCoverType);

    otlBoxPageSetting = titledBox("IDS_ALBUM_SETTINGS_PAGE_BOX", "otlBoxPageSetting");
    auto* page = new QGridLayout(otlBoxPageSetting);
    otlTxtAlbumRep = addField(page, "IDS_DRAWER_REPRESENTATION", "otlTxtAlbumRep");
    otlTxtStartPage = addField(page, "IDS_DRAWER_START_PAGE", "otlTxtStartPage", 1);
    otlTxtWidth = addField(page, "IDS_DRAWER_WIDTH", "otlTxtWidth");
    otlTxtHeight = addField(page, "IDS_DRAWER_HEIGHT", "otlTxtHeight", 1);
    otlTxtDPI = addField(page, "IDS_DRAWER_DPI", "otlTxtDPI");
    otlTxtUnit = addField(page, "IDS_DRAWER_UNIT", "otlTxtUnit", 1);
    otlTxtBindWidth = addField(page, "IDS_DRAWER_BIND_WIDTH", "otlTxtBindWidth");
    otlTxtCenterMargin = addField(page, "IDS_DRAWER_CENTER_MARGIN", "otlTxtCenterMargin", 1);
    otlTxtLtRtMargin = addField(page, "IDS_DRAWER_LR_MARGIN", "otlTxtLtRtMargin");
    otlTxtTpBtMargin = addField(page, "IDS_DRAWER_TB_MARGIN", "otlTxtTpBtMargin", 1);
    top->addWidget(otlBoxPageSetting);

    otlBoxCoverPageSetting = titledBox("IDS_ALBUM_SETTINGS_COVER_BOX", "otlBoxCoverPageSetting");
    auto* cover = new QGridLayout(otlBoxCoverPageSetting);
    otlTxtCoverPageWidth = addField(cover, "IDS_DRAWER_COVER_WIDTH", "otlTxtCoverPageWidth");
    otlTxtCoverPageHeight = addField(cover, "IDS_DRAWER_COVER_HEIGHT", "otlTxtCoverPageHeight", 1);
    otlTxtCoverPageLtRtMargin = addField(cover, "IDS_DRAWER_COVER_LR_MARGIN",
                                         "otlTxtCoverPageLtRtMargin");
    otlTxtCoverPageTpBtMargin = addField(cover, "IDS_DRAWER_COVER_TB_MARGIN",
                                         "otlTxtCoverPageTpBtMargin", 1);
    otlTxtCoverPageSpineWidth = addField(cover, "IDS_ALBUM_SETTINGS_SPINE_MM",
                                         "otlTxtCoverPageSpineWidth");
    top->addWidget(otlBoxCoverPageSetting);

    auto* buttons = new QHBoxLayout;
    otlLoadProgress = new QProgressBar;
    otlLoadProgress->setObjectName(QStringLiteral("otlLoadProgress"));
    // An equal minimum and maximum of 0 makes Qt show a busy indicator instead of a percentage.
    // The bar stays hidden until something shows it.
    otlLoadProgress->setRange(0, 0);
    otlLoadProgress->setTextVisible(false);
    otlLoadProgress->hide();
    buttons->addWidget(otlLoadProgress, 1);
    buttons->addStretch();
    m_btnCancel = new QPushButton(localized("Cancel"));
    m_btnCancel->setObjectName(QStringLiteral("m_btnCancel"));
    m_btnOK = new QPushButton(localized("OK"));
    m_btnOK->setObjectName(QStringLiteral("m_btnOK"));
    m_btnOK->setDefault(true);
    buttons->addWidget(m_btnCancel);
    buttons->addWidget(m_btnOK);
    top->addLayout(buttons);

    // The activated signal comes from the user's choice only, not from setCurrentIndex. Code that
    // selects an entry itself therefore has to call the handler too, as initializeDialog does.
    connect(otlPopUpBtnAlbumType, &QComboBox::activated, this,
            [this] { onAlbumTypeComboChanged(); });
    connect(otlPopNoOfPages, &QComboBox::activated, this, [this] { onChangePageNo(); });
    connect(m_btnOK, &QPushButton::clicked, this, [this] { onBtnOKClicked(); });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { onBtnCancelClicked(); });
}

// Blocks in exec() until the dialog is closed. The page info flag is raised before the widgets are
// filled and lowered after the dialog has gone, so the host sees it for the whole run.
int DlgAlbumPageSettingsController::runModal()
{
    m_host.setModifyPageInfo(true);
    // Both flags are reset here because the same dialog object can be run again after an earlier
    // run left m_blStopModal true.
    m_blStopModal = false;
    m_blResponse = false;
    initializeDialog();
    if (!m_blStopModal) {
        show();
        raise();
        activateWindow();
        exec();
    }
    // However the window went (Escape included), nothing is being rebuilt any more.
    m_blStopModal = true;
    // Repeats what Cancel already does, so that the host flags end up lowered by whichever way
    // exec() returned.
    m_host.setChangePagePropertiesIsRunning(false);
    m_host.setModifyPageInfo(false);
    return m_blResponse ? 1 : 0;
}

// The order matters. The album's settings are read first because the type list is filtered by
// them; the type is selected before its page counts and styles are filled; and the album's own
// count and style can be selected only after that.
void DlgAlbumPageSettingsController::initializeDialog()
{
    readLastProjectSettings();
    otlTxtProjPath->setText(m_strProjectPath);
    otlTxtProjName->setText(m_strProjectName);
    fillAlbumTypeComboBox();
    // When the album's type is not among the offered ones, the combo keeps its first entry, which
    // Qt selects as soon as an empty combo receives an item.
    const int type = otlPopUpBtnAlbumType->findText(m_strAlbumType);
    if (type >= 0)
        otlPopUpBtnAlbumType->setCurrentIndex(type);
    onAlbumTypeComboChanged();
    const int pages = otlPopNoOfPages->findText(m_szCurrNoOfPages);
    if (pages >= 0)
        otlPopNoOfPages->setCurrentIndex(pages);
    // The album's style text is split at semicolons and its second part is the name to look for:
    // in a;b;c that is b. Text without a semicolon gives an empty name.
    const int style = otlPopCoverStyle->findText(
        m_szCurrCoverStyle.section(QLatin1Char(';'), 1, 1));
    if (style >= 0)
        otlPopCoverStyle->setCurrentIndex(style);
    // Needed a second time, because the page count may have been moved since
    // onAlbumTypeComboChanged worked out the spine width.
    onChangePageNo();
}

// Copies the open album's values into members so that the rest of the dialog need not ask the
// album again. Without an open album it returns at once, and the members keep what they held
// before.
void DlgAlbumPageSettingsController::readLastProjectSettings()
{
    const CAlbumManager* album = m_host.album();
    if (!album)
        return;
    // Cleared first, so entries of an earlier run do not survive when the album has no stored data
    // or fewer keys.
    DictConfigData.clear();
    if (const std::optional<QVariantMap> stored = album->configurationAlbumData()) {
        for (auto it = stored->begin(); it != stored->end(); ++it)
            DictConfigData.insert(it.key(), it.value().toString());
    }
    m_strCoverPageType = album->getCoverPageType();
    m_strAlbumType = album->albumType();
    m_strProjectPath = album->get_LBM_ParentPath();
    m_strProjectName = album->getProjectName();
    m_szCurrAlbmDescr = album->getDescription();
    // Kept as text because the page count combo is searched by text: 40 pages are looked up as the
    // entry 40.
    m_szCurrNoOfPages = QString::number(album->noOfPages());
    m_szCurrCoverStyle = album->getCoverPageStyle();
    m_strJORVVersion = album->jorvVersionNo();
    m_fBindWidth = album->bindWidth();
    m_blIsFirstPagePosRight = album->isFirstPagePosInRight();
    m_blIsPanaromic = album->isPanaromic();
    m_blHasCover = album->hasCoverPage();
    m_fAlbumWidth = float(album->getAlbumWidth());
    m_fAlbumHeight = float(album->getAlbumHeight());
    m_iAlbumDPI = album->getDPI();
    m_iAlbumUnit = album->getAlbumUnit();
    m_iLtRtMargin = album->getAlbumLeftMargin();
    m_iTpBtMargin = album->getAlbumTopMargin();
    m_iCenterMargin = album->centerMargin();
    m_fCoverPageWidth = album->coverPageWidth();
    m_fCoverPageHeight = album->coverPageHeight();
    m_iCoverPageLtRtMargin = album->coverPageLeftMargin();
    m_iCoverPageTpBtMargin = album->coverPageTopMargin();
}

// Offers only types that agree with the open album in both representation and start side. An album
// that is panoramic and starts on the left takes records with AlbumRepresentation 0 and StartPage
// 0. A start on the right needs exactly 1, so a StartPage of 2 would match neither side.
void DlgAlbumPageSettingsController::fillAlbumTypeComboBox()
{
    otlPopUpBtnAlbumType->clear();
    for (const ConfigRecord& record : m_config.albumArray()) {
        const bool panoramic = albumsetup::configInt(recordValue(record, "AlbumRepresentation"))
            == 0;
        const int start = albumsetup::configInt(recordValue(record, "StartPage"));
        if (panoramic == m_blIsPanaromic && start == (m_blIsFirstPagePosRight ? 1 : 0))
            otlPopUpBtnAlbumType->addItem(recordValue(record, "Album-Description"));
    }
}

// Finds the record by its description, since the combo holds no index into the configuration. The
// search runs over all records, not just the offered ones, and the first with that description is
// used. If none matches, just the version field may change.
void DlgAlbumPageSettingsController::onAlbumTypeComboChanged()
{
    const QString title = otlPopUpBtnAlbumType->currentText();
    for (const ConfigRecord& record : m_config.albumArray()) {
        if (recordValue(record, "Album-Description") != title)
            continue;
        FillNoOfPagesCombo(recordValue(record, "NoOfPage"));
        fillCoverStyleCombo(recordValue(record, "CoverStyle"));
        // Unit and resolution are stored before onChangePageNo is called below, because it
        // converts the spine width with them; old values would give a wrong length.
        m_iChosenUnit = albumsetup::configInt(recordValue(record, "Units"));
        m_iChosenDPI = albumsetup::configInt(recordValue(record, "DPI"));
        displayPageSettings(
            recordValue(record, "BindWidth"),
            getAlbumRep(albumsetup::configInt(recordValue(record, "AlbumRepresentation")) == 0),
            getFirstPagePos(albumsetup::configInt(recordValue(record, "StartPage")) != 0),
            recordValue(record, "PageWidth"), recordValue(record, "PageHeight"), m_iChosenDPI,
            displayUnits(m_iChosenUnit), recordValue(record, "PageSafeAreaLeftRight"),
            recordValue(record, "PageSafeAreaTopBottom"),
            recordValue(record, "PageSafeAreaCenter"));
        // Set after the page counts are filled and before the call below, which picks one entry of
        // this list by the selected count's position.
        m_szSpineWidth = recordValue(record, "SpineWidth");
        onChangePageNo();
        displayCoverPageSettings(recordValue(record, "CoverPageWidth"),
                                 recordValue(record, "CoverPAgeHeight"),
                                 recordValue(record, "CoverPageSafeAreaLeftRight"),
                                 recordValue(record, "CoverPageSafeAreaTopBottom"));
        break;
    }
    // An empty version leaves the text already in the field.
    if (!m_config.jorvVerNo().isEmpty())
        otlTxtJORVVersion->setText(m_config.jorvVerNo());
}

void DlgAlbumPageSettingsController::FillNoOfPagesCombo(const QString& noOfPage)
{
    otlPopNoOfPages->clear();
    otlPopNoOfPages->addItems(albumsetup::NewAlbumChoices::pageCounts(noOfPage));
    // Carries the open album's page count over to the new type if that type offers it. Otherwise
    // the first count stays selected: with 40 pages and a list of 20 and 30, that is 20.
    const int current = otlPopNoOfPages->findText(m_szCurrNoOfPages);
    if (current >= 0)
        otlPopNoOfPages->setCurrentIndex(current);
}

// Selects nothing itself, so the first style is current after each change of type;
// initializeDialog then looks for the album's own style.
void DlgAlbumPageSettingsController::fillCoverStyleCombo(const QString& coverStyle)
{
    otlPopCoverStyle->clear();
    for (const albumsetup::CoverStyleChoice& style :
         albumsetup::NewAlbumChoices::coverStyles(coverStyle))
        otlPopCoverStyle->addItem(style.name);
}

// Removes all asterisks wherever they stand, so *30* becomes 30; other text comes back unchanged.
QString DlgAlbumPageSettingsController::callToStarProcess(const QString& text)
{
    QString plain = text;
    plain.remove(QLatin1Char('*'));
    return plain;
}

QString DlgAlbumPageSettingsController::displayUnits(int units)
{
    return albumsetup::NewAlbumChoices::displayUnits(units);
}

QString DlgAlbumPageSettingsController::getFirstPagePos(bool right)
{
    return localized(right ? "Right" : "Left");
}

// The words are lookup keys for the translation as well as text, so their spelling has to stay in
// step with the string table.
QString DlgAlbumPageSettingsController::getAlbumRep(bool panoramic)
{
    return localized(panoramic ? "Panaromic" : "Single Page Duplex");
}

// Shows the record's texts as they are written, without converting units. The resolution alone
// arrives as a number and is turned back into text.
void DlgAlbumPageSettingsController::displayPageSettings(
    const QString& szBindWidth, const QString& szAlbumRep, const QString& szStartPage,
    const QString& szPageWidth, const QString& szPageHeight, int iDPI, const QString& szUnit,
    const QString& szLeftRightMargin, const QString& szTopBottomMargin,
    const QString& szCenterMargin)
{
    otlTxtBindWidth->setText(szBindWidth);
    otlTxtAlbumRep->setText(szAlbumRep);
    otlTxtStartPage->setText(szStartPage);
    otlTxtWidth->setText(szPageWidth);
    otlTxtHeight->setText(szPageHeight);
    otlTxtDPI->setText(QString::number(iDPI));
    otlTxtUnit->setText(szUnit);
    otlTxtLtRtMargin->setText(szLeftRightMargin);
    otlTxtTpBtMargin->setText(szTopBottomMargin);
    otlTxtCenterMargin->setText(szCenterMargin);
}

// Leaves out the spine width, which depends on the page count as well as the type and is written
// by onChangePageNo.
void DlgAlbumPageSettingsController::displayCoverPageSettings(const QString& szWidth,
                                                              const QString& szHeight,
                                                              const QString& szLeftRightMargin,
                                                              const QString& szTopBottomMargin)
{
    otlTxtCoverPageWidth->setText(szWidth);
    otlTxtCoverPageHeight->setText(szHeight);
    otlTxtCoverPageLtRtMargin->setText(szLeftRightMargin);
    otlTxtCoverPageTpBtMargin->setText(szTopBottomMargin);
}

// Depends on three members that onAlbumTypeComboChanged sets, namely the spine list, unit and
// resolution, and on the current position in the page count combo.
void DlgAlbumPageSettingsController::onChangePageNo()
{
    // The spine entry is written in the chosen type's unit at its resolution, as the album
    // stores it; shown in millimetres from that same value.
    const QString spine = albumsetup::NewAlbumChoices::spineWidthAt(
        m_szSpineWidth, otlPopNoOfPages->currentIndex());
    m_fCoverPageSpineWidth = convert_Units(m_iChosenUnit, kMillimetreUnit,
                                           albumsetup::configFloat(spine), float(m_iChosenDPI), 0);
    // Only the display is rounded to one decimal: 12.34 is shown as 12.3, while the member keeps
    // the converted value for coverPageSpineWidth.
    otlTxtCoverPageSpineWidth->setText(QString::asprintf("%1.1f", double(m_fCoverPageSpineWidth)));
}

// Lowers both host flags before the window closes, then leaves the rest to finish.
void DlgAlbumPageSettingsController::onBtnCancelClicked()
{
    m_host.setModifyPageInfo(false);
    m_host.setChangePagePropertiesIsRunning(false);
    finish();
}

// The response is set to false and the stop flag raised before close(), because close() runs
// closeEvent at once.
void DlgAlbumPageSettingsController::finish()
{
    m_blResponse = false;
    m_blStopModal = true;
    close();
}

// Leaves the page info flag alone; runModal lowers it once exec() has returned.
void DlgAlbumPageSettingsController::windowWillClose()
{
    m_blStopModal = true;
    m_host.setChangePagePropertiesIsRunning(false);
}

// Our own state is settled first, then the base class handles the event and rejects the visible
// dialog, which ends exec().
void DlgAlbumPageSettingsController::closeEvent(QCloseEvent* event)
{
    windowWillClose();
    QDialog::closeEvent(event);
}
