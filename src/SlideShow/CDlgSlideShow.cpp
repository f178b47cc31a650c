// The slide-show maker's window, its settings and its run.
#include "SlideShow/CDlgSlideShow.h"

#include "SlideShow/SlideShowHost.h"
#include "SlideShow/SlideShowPlayer.h"
#include "SlideShow/SlideShowThumbList.h"

#include "QUBArchiving/CAlbumManager.h"
#include "platform/Alert.h"
#include "platform/Places.h"
#include "platform/Strings.h"
#include "settings/CCategoryInfoGrp.h"
#include "thumbctrl/QUBThumbListCtrl.h"
#include "thumbctrl/ThumbCellLayout.h"
#include "thumbctrl/ThumbListInfo.h"

#include <QAudioOutput>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMediaPlayer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using platform::Alert;
using platform::AlertStyle;
using platform::Strings;

namespace slideshow {

namespace {

// The client firm's web address, the default of "ClientUrl".
const char* const kDefaultClientUrl = "https://www.jorv.example/";
const char* const kPreferences = "Preferences";

// The leading slash lets it be appended straight to a folder path. prepareTemporaryFolder() and
// frameFolder() share it, so the folder made is the one later looked for.
QString folderFrameName()
{
    return QStringLiteral("/SlideShow_Temp");
}

} // namespace

// Only builds the widgets. The page list, the stored paths and the client address come with
// awakeFromNib().
CDlgSlideShow::CDlgSlideShow(ISlideShowHost& host, QWidget* parent)
    : QDialog(parent)
    , m_host(host)
{
    setObjectName(QStringLiteral("QUBMacDlgSlideShow"));
    QDialog::setWindowTitle(Strings::localized(QStringLiteral("IDS_TITLE_SLIDESHOW")));
    buildWindow();
}

CDlgSlideShow::~CDlgSlideShow()
{
    stopPreview();
    m_host.forgetDialog(this);
}

QWidget* CDlgSlideShow::buildOutputBox()
{
    auto* box = new QWidget(this);
    auto* form = new QFormLayout(box);
    m_references = new QLineEdit(box);
    m_references->setObjectName(QStringLiteral("m_references"));
    form->addRow(Strings::localized(QStringLiteral("Slide show name:")), m_references);
    auto* folderRow = new QHBoxLayout;
    m_saveIn = new QLineEdit(box);
    m_saveIn->setObjectName(QStringLiteral("m_saveIn"));
    m_BrowsePath = new QPushButton(Strings::localized(QStringLiteral("Browse...")), box);
    folderRow->addWidget(m_saveIn, 1);
    folderRow->addWidget(m_BrowsePath);
    form->addRow(Strings::localized(QStringLiteral("Save in:")), folderRow);
    auto* modeRow = new QHBoxLayout;
    ssModeMov = new QRadioButton(Strings::localized(QStringLiteral("Movie (.mov)")), box);
    ssModeApp = new QRadioButton(
        Strings::localized(QStringLiteral("Self-running slide show (.app)")), box);
    // The group keeps the modes complementary. getssMovieState() reads the movie button and
    // validateData() the bundle button, so both checked or both unchecked would make them disagree
    // on the extension.
    auto* modes = new QButtonGroup(box);
    modes->addButton(ssModeMov);
    modes->addButton(ssModeApp);
    ssModeMov->setChecked(true);
    modeRow->addWidget(ssModeMov);
    modeRow->addWidget(ssModeApp);
    modeRow->addStretch();
    form->addRow(Strings::localized(QStringLiteral("Make:")), modeRow);
    connect(m_BrowsePath, &QPushButton::clicked, this, [this] { btnMainExePathClk(); });
    // A folder typed by hand is the target too, so the frames and the show go to one folder.
    connect(m_saveIn, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_szExePath = text; });
    return box;
}

QWidget* CDlgSlideShow::buildFilesBox()
{
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    // The member pointers are passed by reference, so the helper creates each row's widgets
    // directly into the outlets. The path field is read-only: its path is to come from the
    // chooser.
    const auto row = [&](int r, const char* label, QCheckBox*& check, QLineEdit*& field,
                         QPushButton*& choose) {
        check = new QCheckBox(Strings::localized(label), box);
        field = new QLineEdit(box);
        field->setReadOnly(true);
        choose = new QPushButton(Strings::localized(QStringLiteral("Choose...")), box);
        grid->addWidget(check, r, 0);
        grid->addWidget(field, r, 1);
        grid->addWidget(choose, r, 2);
    };
    row(0, "Background music", m_chkAudio, m_audio, m_audioPath);
    row(1, "First page", m_chkCoverPg, m_firstPage, m_coverPgPath);
    row(2, "Last page", m_chkThankuPg, m_lastPage, m_thankuPgPath);
    m_chkClientURL = new QCheckBox(Strings::localized(QStringLiteral("Web address")), box);
    m_chkClientURL->setChecked(true);
    m_ClientURL = new QLineEdit(box);
    grid->addWidget(m_chkClientURL, 3, 0);
    grid->addWidget(m_ClientURL, 3, 1, 1, 2);
    m_blWaterMark = new QCheckBox(Strings::localized(QStringLiteral("Watermark")), box);
    grid->addWidget(m_blWaterMark, 4, 0, 1, 3);
    grid->setColumnStretch(1, 1);

    // These use clicked, which setChecked() from code does not emit, so the resets in
    // awakeFromNib() and btnStartStopClk() do not run the handlers.
    connect(m_chkAudio, &QCheckBox::clicked, this, [this] { onChkAudio(); });
    connect(m_chkCoverPg, &QCheckBox::clicked, this, [this] { onChkCoverPG(); });
    connect(m_chkThankuPg, &QCheckBox::clicked, this, [this] { onChkThankuPG(); });
    connect(m_audioPath, &QPushButton::clicked, this, [this] { btnAudioPathClk(); });
    connect(m_coverPgPath, &QPushButton::clicked, this, [this] { btnFirstPagePathClk(); });
    connect(m_thankuPgPath, &QPushButton::clicked, this, [this] { btnLastPagePathClk(); });
    connect(m_chkClientURL, &QCheckBox::clicked, this, [this] { onChkClientURL(); });
    connect(m_ClientURL, &QLineEdit::textEdited, this, [this] { clientURLEntered(); });
    connect(m_blWaterMark, &QCheckBox::clicked, this, [this] { chkWaterMarkClk(); });
    return box;
}

QWidget* CDlgSlideShow::buildProgressBox()
{
    auto* box = new QWidget(this);
    auto* rows = new QVBoxLayout(box);
    m_prsMainBarText = new QLabel(box);
    m_prsMainBar = new QProgressBar(box);
    m_prsMainBar->setRange(0, 100);
    rows->addWidget(m_prsMainBarText);
    rows->addWidget(m_prsMainBar);
    auto* buttons = new QHBoxLayout;
    m_GenSS = new QPushButton(Strings::localized(QStringLiteral("StartExport")), box);
    m_GenSS->setToolTip(Strings::localized(QStringLiteral("IDS_SLIDE_START")));
    m_btnCancel = new QPushButton(Strings::localized(QStringLiteral("Close")), box);
    buttons->addStretch();
    buttons->addWidget(m_GenSS);
    buttons->addWidget(m_btnCancel);
    rows->addLayout(buttons);
    // One button both starts and stops; btnStartStopClk() decides by the state of the run.
    connect(m_GenSS, &QPushButton::clicked, this, [this] { btnStartStopClk(); });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { onCancel(); });
    return box;
}

void CDlgSlideShow::buildWindow()
{
    auto* columns = new QHBoxLayout(this);
    thumbView = new QWidget(this);
    thumbView->setObjectName(QStringLiteral("thumbView"));
    thumbView->setMinimumWidth(150);
    columns->addWidget(thumbView);
    m_ListCtrl = makeThumbList(thumbView,
                               thumbctrl::kStylePageNumbers | thumbctrl::kStyleNoCaption
                                   | thumbctrl::kStyleBackColor,
                               QStringLiteral("xpg"));
    auto* right = new QVBoxLayout;
    right->addWidget(buildOutputBox());
    right->addWidget(buildFilesBox());
    right->addStretch();
    right->addWidget(buildProgressBox());
    columns->addLayout(right, 1);
    resize(760, 440);
}

// Fills the built window from the album, the profile and the preferences. The project name goes in
// first because setInitialValues() may replace it with the name of an earlier slide show.
void CDlgSlideShow::awakeFromNib()
{
    setStyleSheet(QStringLiteral("QDialog#QUBMacDlgSlideShow { background: rgb(189, 189, 189); }"
                                 "QWidget:disabled { color: rgb(105, 105, 105); }"));
    if (CAlbumManager* album = m_host.album())
        m_references->setText(album->getProjectName());
    nUpper = m_prsMainBar->maximum();
    nLower = m_prsMainBar->minimum();
    // The box and the host's flag are cleared together so that they start out agreeing.
    m_blWaterMark->setChecked(false);
    m_host.setWaterMark(false);
    // Done before fillPageList(), which reads the pages through their file paths, so the current
    // page is saved by then.
    m_host.saveCurrentPage();
    fillPageList();
    setInitialValues();
    m_ClientURL->setReadOnly(false);
    szClientURL = m_host.getProfileString(QString::fromLatin1(kPreferences),
                                          QStringLiteral("ClientUrl"),
                                          QString::fromLatin1(kDefaultClientUrl));
    m_ClientURL->setText(szClientURL);
    m_prsMainBar->hide();
    m_prsMainBarText->hide();
}

void CDlgSlideShow::fillPageList()
{
    if (!m_ListCtrl)
        return;
    m_ListCtrl->clear();
    if (CAlbumManager* album = m_host.album()) {
        // A panoramic album is counted in spreads. 20 pages with the first on the right make 20 /
        // 2 + 1 = 11, and a cover makes it 12.
        int total = album->noOfPages();
        if (album->isPanaromic())
            total = total / 2 + (album->isFirstPagePosInRight() ? 1 : 0);
        if (album->hasCoverPage())
            ++total;
        m_ListCtrl->setAlbDict({
            {QLatin1String(thumbctrl::kIsPanoramic), album->isPanaromic()},
            {QLatin1String(thumbctrl::kHasCoverPage), album->hasCoverPage()},
            {QLatin1String(thumbctrl::kTotalPages), total},
            {QLatin1String(thumbctrl::kIsTemplate), false},
            {QLatin1String(thumbctrl::kFirstPagePosition), album->isFirstPagePosInRight()},
        });
        m_ListCtrl->setExportWindow(true);
        for (int i = 0; i < album->getNoOfAlbumPages(); ++i)
            m_ListCtrl->addFromDir(album->getPagePath(i, m_host.pageExtension()), -1, false, false,
                                   0);
    }
    // The count is taken from the list after filling. All pages start selected, so the whole album
    // is exported unless the user deselects some.
    nListCount = m_ListCtrl->getTotalCount();
    m_ListCtrl->selectAllCells();
}

// A non-empty slide-show name in the project marks an earlier show, whose folder and name are then
// taken over. Otherwise the folder comes from the preference, and from the platform's slide-show
// place when that is empty.
void CDlgSlideShow::setInitialValues()
{
    CAlbumManager* album = m_host.album();
    if (!album)
        return;
    const SLIDESHOW_INFO& record = album->slideShowInfo();
    if (!record.m_szSlideShowName.isEmpty()) {
        m_szExePath = record.m_szSlideShowPath;
        m_references->setText(record.m_szSlideShowName);
    } else {
        m_szExePath = m_host.preference(QStringLiteral("ExePathForSlideShow")).toString();
        if (m_szExePath.isEmpty())
            m_szExePath = platform::Places::path(platform::Place::SlideShow);
    }
    if (!m_szExePath.isEmpty())
        m_saveIn->setText(m_szExePath);
    // The sound and the two pictures come from the preferences in either case, not from the
    // project's record.
    for (Chooser chooser : {Chooser::Audio, Chooser::FirstPage, Chooser::LastPage})
        applyStoredPath(chooser, m_host.preference(parts(chooser).pathKey).toString());
}

void CDlgSlideShow::alert(const QString& textKey)
{
    Alert::error(textKey).run();
}

bool CDlgSlideShow::checkForValidPath(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

// Checks the folder, the name and an existing output, in that order, and tells the user about each
// refusal. It also sets szAlbumName, from which getSSPath() builds the output path, so it must run
// before the output is written.
bool CDlgSlideShow::validateData()
{
    if (!QFileInfo(m_szExePath).isDir()) {
        Alert::error(QStringLiteral("IDS_INVALIDPATH"), {m_szExePath}).run();
        // The folder chooser opens at once, but the answer is still false: the user has to press
        // Start again after choosing.
        btnMainExePathClk();
        return false;
    }
    szAlbumName = m_references->text().trimmed();
    if (szAlbumName.isEmpty()) {
        alert(QStringLiteral("1153: Enter Album Name"));
        return false;
    }
    // The name becomes one entry of the target folder, nothing else.
    if (szAlbumName == QLatin1String(".") || szAlbumName == QLatin1String("..")
        || szAlbumName.contains(QLatin1Char('/')) || szAlbumName.contains(QChar(0))) {
        alert(QStringLiteral("IDS_SS_INVALID_NAME"));
        return false;
    }
    const QString fileName = szAlbumName
        + (ssModeApp->isChecked() ? QStringLiteral(".app") : QStringLiteral(".mov"));
    const QFileInfo output(m_szExePath + QLatin1Char('/') + fileName);
    // A link whose target is gone does not count as existing, so links are tested separately;
    // otherwise one would pass here as a free name.
    if (!output.exists() && !output.isSymLink())
        return true;
    if (Alert::question(QStringLiteral("IDS_TITLE_SLIDESHOW"), QStringLiteral("IDS_MSG_1083"),
                        {fileName, m_szExePath})
            .run()
        != Alert::DefaultReturn)
        return false;
    // The user's consent alone is not enough: a link or an entry that cannot be written is still
    // refused. Nothing is deleted here.
    if (output.isWritable() && !output.isSymLink())
        return true;
    Alert::message(AlertStyle::Critical, QStringLiteral("File Already Exists"),
                   QStringLiteral("IDS_SS_MSG_1159"), {szAlbumName, szAlbumName})
        .withButtons(QStringLiteral("Ok"))
        .run();
    return false;
}

// Switches the inputs off for a run and on again after it. m_GenSS is left out on purpose, since
// it is the Stop button during the run.
void CDlgSlideShow::setControls(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_references, m_saveIn, m_audio, m_firstPage, m_lastPage, m_ClientURL, m_audioPath,
             m_coverPgPath, m_thankuPgPath, m_BrowsePath, thumbView, m_chkAudio, m_chkCoverPg,
             m_chkThankuPg, m_chkClientURL, m_btnCancel, m_blWaterMark, ssModeApp, ssModeMov})
        w->setEnabled(enabled);
    if (enabled) {
        // A choose button stays off while its box is off.
        m_audioPath->setEnabled(m_chkAudio->isChecked());
        m_coverPgPath->setEnabled(m_chkCoverPg->isChecked());
        m_thankuPgPath->setEnabled(m_chkThankuPg->isChecked());
    }
    // The bar is hidden for both values of the argument, so btnStartStopClk() must show it after
    // this call, not before.
    m_prsMainBar->hide();
    m_prsMainBarText->hide();
    m_prsMainBarText->clear();
    m_prsMainBar->setMinimum(0);
}

// Makes an empty frame folder for the run. An existing one is emptied only after the user agrees;
// a refusal returns false and leaves it as it was.
bool CDlgSlideShow::prepareTemporaryFolder()
{
    const QString folder = m_szExePath + folderFrameName();
    const QFileInfo info(folder);
    // Only a real folder is emptied: a link or a file of that name stays untouched.
    if (info.isSymLink() || (info.exists() && !info.isDir())) {
        Alert::error(QStringLiteral("IDS_SS_TEMP_FOLDER"), {folder}).run();
        return false;
    }
    if (info.isDir()) {
        if (Alert::question(QStringLiteral("IDS_TITLE_SLIDESHOW"),
                            QStringLiteral("IDS_SS_TEMP_FOLDER_IN_USE"), {folder})
                .run()
            != Alert::DefaultReturn)
            return false;
        QDir(folder).removeRecursively();
    }
    // The flag is what later allows finalProcess() to delete the folder, so it is set just when
    // the folder was really made.
    m_madeTemporary = QDir().mkpath(folder);
    if (!m_madeTemporary)
        Alert::error(QStringLiteral("IDS_SS_TEMP_FOLDER"), {folder}).run();
    return m_madeTemporary;
}

// Serves as both Start and Stop, and closing the window during a run comes here too. The input is
// stored first in each case; then a running write or export is stopped, and only an idle dialog
// goes on to start a run.
void CDlgSlideShow::btnStartStopClk()
{
    szClientURL = m_ClientURL->text();
    nTotalPages = selectedPageCount();
    m_host.setPreference(QStringLiteral("ExePathForSlideShow"), m_szExePath);
    for (Chooser chooser : {Chooser::Audio, Chooser::FirstPage, Chooser::LastPage}) {
        ChooserParts p = parts(chooser);
        if (!p.check->isChecked())
            continue;
        // A box that is on without a chosen file is switched off, so the run does not count on a
        // file that is not there.
        if (p.path->isEmpty()) {
            p.check->setChecked(false);
            continue;
        }
        m_host.setPreference(p.pathKey, *p.path);
        m_host.setPreference(p.filterKey, *p.index);
    }
    m_host.writeProfileString(QString::fromLatin1(kPreferences), QStringLiteral("ClientUrl"),
                              m_ClientURL->text());
    // While the output is being written, Stop just raises the atomic flag, which can be set while
    // the worker runs. It returns before the resets below, which would clear the flag again.
    if (m_writing) {
        m_cancelWriting = true;
        return;
    }
    // While pages are still being exported, the host is the one to cancel.
    if (m_host.exportOn()) {
        m_host.cancelExport();
        return;
    }
    // Reset here because a stopped run leaves m_blStop set, and onUpdateExportLPARAM() would then
    // end the next run without output.
    m_blStop = false;
    m_cancelWriting = false;
    m_nDPI = 72;
    m_host.writeProfileInt(QString::fromLatin1(kPreferences), QStringLiteral("ExportDPI"), 72);
    m_szFilePath = m_saveIn->text();
    m_blShouldExport = true;
    m_szFileType = QStringLiteral("jpeg");
    szExt = QStringLiteral("jpg");
    // This is the number of all album pages, while nTotalPages holds the selected ones and drives
    // the progress bar.
    if (CAlbumManager* album = m_host.album())
        nListCount = album->getNoOfAlbumPages();
    if (nTotalPages == 0) {
        Alert::message(AlertStyle::Critical, QStringLiteral("IDS_MSG_1256"), QString()).run();
        return;
    }
    if (!validateData())
        return;
    // Comes after validateData(), so no folder is made or emptied for a run that is refused
    // anyway.
    if (!prepareTemporaryFolder())
        return;
    // From here on the dialog is in its running state, which finalProcess() undoes. The earlier
    // returns leave the controls as they were.
    setControls(false);
    m_GenSS->setText(Strings::localized(QStringLiteral("StopExport")));
    m_GenSS->setToolTip(Strings::localized(QStringLiteral("IDS_SLIDE_STOP")));
    m_progress = 0;
    m_prsMainBar->setRange(0, 100);
    m_prsMainBar->setValue(0);
    m_prsMainBar->show();
    m_prsMainBarText->show();
    // Hands the run to the host. Its end arrives through onUpdateExportLPARAM(), which then writes
    // the output or cleans up.
    m_host.exportPages(this);
}

// Without a list the answer is 0, which btnStartStopClk() treats like an empty selection and
// refuses.
int CDlgSlideShow::selectedPageCount() const
{
    return m_ListCtrl ? m_ListCtrl->getSelectedItemCount() : 0;
}

// Gives the export run a copy of the dialog's settings as they are now, so later changes to the
// dialog do not reach it.
exportlib::ExportDialogFields CDlgSlideShow::fields() const
{
    exportlib::ExportDialogFields f;
    f.m_nDPI = m_nDPI;
    f.m_blShouldExport = m_blShouldExport;
    f.m_szFileType = m_szFileType;
    f.filePath = m_szFilePath;
    f.szExt = szExt;
    f.m_blContinueExport = true;
    f.nListCount = nListCount;
    // Unselected pages are passed too, each with its selection flag, so positions in pageList
    // match those in the page list.
    for (int i = 0; m_ListCtrl && i < m_ListCtrl->getTotalCount(); ++i) {
        QString path;
        m_ListCtrl->getItemText(i, &path);
        f.pageList.push_back({path, m_ListCtrl->isItemSelected(i)});
    }
    return f;
}

void CDlgSlideShow::setGenerateEnabled(bool enabled)
{
    m_GenSS->setEnabled(enabled);
}

void CDlgSlideShow::onUpdateProgressBar(int exported, const QString& status)
{
    (void)exported;
    m_prsMainBarText->setText(status);
    // Repaints at once instead of waiting for the event loop, so the text shows even while the run
    // keeps the GUI thread busy.
    m_prsMainBarText->repaint();
    // Each call adds one page's share. With 300 pages that is a third of a percent, which an
    // integer would round to 0 and never move. The test avoids dividing by zero.
    if (nTotalPages > 0)
        m_progress += 100.0 / nTotalPages;
    // Capped at 100 because more calls than selected pages would push the sum past the end of the
    // bar.
    m_prsMainBar->setValue(int(std::min(m_progress, 100.0)));
}

// The end of the page export. The pair 1 and 1 means stopped, and then only the clean-up runs;
// otherwise the chosen mode decides which output is written from the frames.
void CDlgSlideShow::onUpdateExportLPARAM(int wParam, int lParam)
{
    if (wParam == 1 && lParam == 1)
        m_blStop = true;
    if (m_blStop) {
        finalProcess();
        return;
    }
    if (getssMovieState() == 1)
        createSlideShowMovie();
    else
        writeSlideShowBundle();
}

int CDlgSlideShow::getssMovieState() const
{
    return ssModeMov->isChecked() ? 1 : 0;
}

// Uses the trimmed name that validateData() stored, not the field's text. The extensions must stay
// the same as there, or the check for an existing output would look at another file.
QString CDlgSlideShow::getSSPath() const
{
    return m_szExePath + QLatin1Char('/') + szAlbumName
        + (getssMovieState() == 1 ? QStringLiteral(".mov") : QStringLiteral(".app"));
}

void CDlgSlideShow::playBundle(const QString& path)
{
    SlideShowPlayer::play(path);
}

// Built from the folder text that btnStartStopClk() copied when the run started.
QString CDlgSlideShow::frameFolder() const
{
    return m_szFilePath + folderFrameName();
}

// Ends a run, stopped or not: removes the frames, keeps the settings and puts the window back to
// its idle state.
void CDlgSlideShow::finalProcess()
{
    // Only the real folder this dialog made for the run goes, never what a link points to.
    const QFileInfo info(frameFolder());
    if (m_madeTemporary && info.isDir() && !info.isSymLink())
        QDir(frameFolder()).removeRecursively();
    // Cleared so that another call cannot delete a folder of this name that a later run did not
    // make.
    m_madeTemporary = false;
    saveSlideShowSettings();
    m_GenSS->setEnabled(true);
    m_GenSS->setText(Strings::localized(QStringLiteral("StartExport")));
    m_GenSS->setToolTip(Strings::localized(QStringLiteral("IDS_SLIDE_START")));
    m_prsMainBarText->clear();
    m_prsMainBarText->hide();
    m_prsMainBar->hide();
    // The run titled the window with its progress.
    QDialog::setWindowTitle(Strings::localized(QStringLiteral("IDS_TITLE_SLIDESHOW")));
    // Registers the target folder rather than the single show, and does so after a stopped run as
    // well.
    insertInfo(m_szExePath);
    // Comes last and switches the inputs on again, leaving the choose buttons of unchecked boxes
    // off.
    setControls(true);
}

void CDlgSlideShow::saveSlideShowSettings()
{
    CAlbumManager* album = m_host.album();
    if (!album)
        return;
    // A reference into the album, so the assignments change the project itself and saveProject()
    // then writes them. An empty name makes setInitialValues() ignore the record, including its
    // folder, next time.
    SLIDESHOW_INFO& record = album->slideShowInfo();
    record.m_szSlideShowName = m_references->text();
    record.m_szSlideShowPath = m_szExePath;
    record.m_szAudioPath = m_szAudioPath;
    record.m_szCoverPage = m_szFirstpagePath;
    record.m_szThanksPage = m_szLastPagePath;
    album->saveProject();
}

void CDlgSlideShow::insertInfo(const QString& folder)
{
    CCategoryInfoGrp* group = m_host.slideShowCategories();
    if (!group || folder.isEmpty())
        return;
    // The entry is named after the last part of the path: /Movies/Shows becomes "Shows". The
    // filter is the bundle's extension in movie mode too.
    const CCategoryInfo info(QFileInfo(folder).fileName(), folder, QStringLiteral(".app"));
    // Each run ends here, so without this test repeated runs into one folder would try to add the
    // same entry again.
    if (!group->isDuplicateCatInfo(info, true, false))
        group->insertCatInfo(info.m_szName, info.m_szPath, info.m_szFilter, true, true);
}

// Goes through the window's close, so closeEvent() can turn it into a stop during a run.
void CDlgSlideShow::onCancel()
{
    QDialog::close();
}

void CDlgSlideShow::closeEvent(QCloseEvent* event)
{
    // windowShouldClose: during a run the close is a stop, and the window stays.
    if (m_host.exportOn() || m_writing) {
        btnStartStopClk();
        // Ignoring the event keeps the window open, because the run still needs the dialog for its
        // progress and its end.
        event->ignore();
        return;
    }
    // For a visible dialog Qt's handler calls reject(), and that is where the preview stops and
    // the settings are saved.
    QDialog::closeEvent(event);
}

// The Escape key gets here without a close event, so the test for a run is repeated; without it
// Escape would close the dialog in the middle of a run.
void CDlgSlideShow::reject()
{
    if (m_host.exportOn() || m_writing) {
        btnStartStopClk();
        return;
    }
    // windowWillClose: the settings are kept with the project.
    stopPreview();
    // Saved before the dialog is dismissed, while its fields still hold what the user entered.
    // This happens even if no run was started.
    saveSlideShowSettings();
    QDialog::reject();
}

} // namespace slideshow
