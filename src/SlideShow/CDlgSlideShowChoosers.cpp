// The slide-show maker's file choosers: target folder, sound, first and last page, with their
// type pop-up, filter, check boxes and the sound preview.
#include "SlideShow/CDlgSlideShow.h"

#include "SlideShow/MediaBackend.h"
#include "SlideShow/SlideShowHost.h"

#include "panels/widgets/QUB_Mac_OpenPanel.h"
#include "platform/Alert.h"
#include "platform/Strings.h"

#include <QAudioOutput>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMediaPlayer>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QUrl>

#include <array>

using platform::Alert;
using platform::Strings;

namespace slideshow {

namespace {

// Row order is a contract: shouldShowFilename and allowedFileTypes both switch on the row number,
// so moving an entry means changing both. The texts of rows 0 and 1 are also compared literally
// there, so they can't be reworded or translated on their own.
constexpr std::array<const char*, 7> kPictureTypes{
    "JPEG (*.jpg)",  "CompuServe GIF (*.gif)", "Bitmap (*.bmp)",     "PNG (*.png)",
    "Targa (*.tga)", "TIFF (*.tif)",           "All Supported Files"};
// These fill the same pop-up as the picture types and so reuse rows 0 and 1. That is why the row
// number alone does not tell mp3 from JPEG, and the title is tested as well.
constexpr std::array<const char*, 2> kAudioTypes{"mp3", "mid"};

bool isAudioTitle(const QString& title)
{
    return title == QLatin1String("mp3") || title == QLatin1String("mid");
}

// The chooser's filter (panel:shouldShowFilename:) over the panel's own file model.
class ChooserFilter final : public QSortFilterProxyModel {
public:
    // The callback gets a file path and whether it is a folder. It is called for as long as the
    // proxy filters rows, so whatever it captures must outlive the filter; runChooser makes the
    // panel the parent to bound that life.
    explicit ChooserFilter(std::function<bool(const QString&, bool)> accept, QObject* parent)
        : QSortFilterProxyModel(parent)
        , m_accept(std::move(accept))
    {
    }
    // invalidateFilter is protected in Qt, hence this public way in. The proxy cannot see that the
    // pop-up changed, so somebody has to ask for the rows to be tested again.
    void refilter() { invalidateFilter(); }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Without a file model underneath there is no path to judge, so the row is let through.
        if (!files)
            return true;
        const QModelIndex index = files->index(row, 0, parent);
        return m_accept(files->filePath(index), files->isDir(index));
    }

private:
    std::function<bool(const QString&, bool)> m_accept;
};

} // namespace

// Gathers what differs between the three choosers, so that the shared methods can be written once.
// The path, index and flag entries are addresses of the dialog's members: writing through them
// changes the dialog even though the struct itself is a temporary copy. The braces fill the struct
// by position, so the order must match its declaration.
CDlgSlideShow::ChooserParts CDlgSlideShow::parts(Chooser chooser)
{
    const QString app = m_host.getApplicationPath();
    switch (chooser) {
    case Chooser::Audio:
        return {m_chkAudio,
                m_audio,
                m_audioPath,
                &m_szAudioPath,
                &m_iAudioIndex,
                &m_bAudioAppPath,
                QStringLiteral("AudioPathForSlideShow"),
                QStringLiteral("AudioFilterForSlideShow"),
                app + QStringLiteral("/Audio")};
    case Chooser::FirstPage:
        return {m_chkCoverPg,
                m_firstPage,
                m_coverPgPath,
                &m_szFirstpagePath,
                &m_iCoverIndex,
                &m_bCoverAppPath,
                QStringLiteral("FirstPagePathForSlideShow"),
                QStringLiteral("FirstPageFilterForSlideShow"),
                app + QStringLiteral("/Intro Page")};
    // Leaves the switch for the return below, so the function ends in a return for whatever value
    // arrives.
    case Chooser::LastPage: break;
    }
    return {m_chkThankuPg,
            m_lastPage,
            m_thankuPgPath,
            &m_szLastPagePath,
            &m_iThksIndex,
            &m_bThksAppPath,
            QStringLiteral("LastPagePathForSlideShow"),
            QStringLiteral("LastPageFilterForSlideShow"),
            app + QStringLiteral("/ThankYou_page")};
}

// Brings one chooser in line with a path from an earlier run. A usable file ticks the box and
// fills the field; anything else switches the chooser off and puts the default folder back into
// the preference.
void CDlgSlideShow::applyStoredPath(Chooser chooser, const QString& stored)
{
    ChooserParts p = parts(chooser);
    const QFileInfo info(stored);
    // A folder is refused as well as a missing file. The default itself, for example the
    // application path plus "/Audio", therefore counts as nothing chosen when it is a folder.
    if (!stored.isEmpty() && info.exists() && !info.isDir()) {
        *p.path = stored;
        p.check->setChecked(true);
        p.choose->setEnabled(true);
        p.field->setText(stored);
        return;
    }
    p.path->clear();
    p.check->setChecked(false);
    p.choose->setEnabled(false);
    p.field->clear();
    // onCheckBox compares the stored value with this default to tell that no file of the user's
    // own is remembered.
    m_host.setPreference(p.pathKey, p.defaultPath);
}

void CDlgSlideShow::btnMainExePathClk()
{
    QUB_Mac_OpenPanel* panel = QUB_Mac_OpenPanel::sharedOpenPanel();
    // The Qt::Dialog flag keeps the panel a window of its own; as a plain child widget it would be
    // drawn inside this dialog.
    panel->setParent(this, Qt::Dialog);
    panel->setFileMode(QFileDialog::Directory);
    panel->setOption(QFileDialog::ShowDirsOnly, true);
    panel->setOption(QFileDialog::ReadOnly, false);
    panel->setDirectory(m_szExePath);
    ssOpenPanel = panel;
    // Cancelling, or a selection that is not a folder, leaves the earlier target folder in force.
    if (panel->exec() == QDialog::Accepted && !panel->selectedFiles().isEmpty()
        && QFileInfo(panel->selectedFiles().first()).isDir())
        m_szExePath = panel->selectedFiles().first();
    ssOpenPanel = nullptr;
    // The panel is shared, so the folders-only option must not stay behind for whoever opens it
    // next.
    panel->setOption(QFileDialog::ShowDirsOnly, false);
    // Detaches the shared panel again. Qt deletes children with their parent, so a panel left
    // attached would be destroyed together with this dialog.
    panel->setParent(nullptr);
    m_saveIn->setText(m_szExePath);
}

// Runs one file panel to its end and returns the picked file, or an empty string when the user
// cancels or the selection is not a file. The callers decide what an empty result means. The
// pop-up, the preview button and their container exist only during this call, which is why the
// other methods test those members for null.
QString CDlgSlideShow::runChooser(const QString& title, const QString& start, bool folders,
                                  bool audio)
{
    (void)folders;
    const auto panel = QUB_Mac_OpenPanel::openPanel();
    panel->setParent(this, Qt::Dialog);
    panel->setWindowTitle(title);
    panel->setFileMode(QFileDialog::ExistingFile);
    // Rows may be filtered before the pop-up exists; shouldShowFilename accepts everything while
    // types is null. The panel owns the filter, so both go together.
    auto* filter = new ChooserFilter(
        [this](const QString& path, bool isFolder) { return shouldShowFilename(path, isFolder); },
        panel.get());
    panel->setProxyModel(filter);
    accView = new QWidget(panel.get());
    auto* row = new QHBoxLayout(accView);
    types = new QComboBox(accView);
    playStopAudio = new QPushButton(Strings::localized(QStringLiteral("Play")), accView);
    // The checked state doubles as the play state: btnAudioPlayStopClk reads it to decide between
    // starting and stopping.
    playStopAudio->setCheckable(true);
    row->addWidget(types, 1);
    row->addWidget(playStopAudio);
    if (audio) {
        for (const char* type : kAudioTypes)
            types->addItem(QString::fromLatin1(type));
        // The index comes from a preference, while the audio pop-up has just rows 0 and 1. A
        // stored 5, for example, falls back to 0, the mp3 row.
        if (m_iAudioIndex > 1)
            m_iAudioIndex = 0;
        types->setCurrentIndex(m_iAudioIndex);
    } else {
        for (const char* type : kPictureTypes)
            types->addItem(QString::fromLatin1(type));
        types->setCurrentIndex(0);
        playStopAudio->hide();
    }
    // rowCount() is one past the last used row: with four rows in the grid the new one goes to
    // index 4, below the rest, and spans the full width.
    if (auto* grid = qobject_cast<QGridLayout*>(panel->layout()))
        grid->addWidget(accView, grid->rowCount(), 0, 1, grid->columnCount());
    // Connected after the rows are added and the start row is set, so filling the pop-up does not
    // fire it. The name filter is renewed first, then the proxy tests its rows against the new
    // title.
    connect(types, &QComboBox::currentIndexChanged, this, [this, filter] {
        fileTypeChanges();
        filter->refilter();
    });
    connect(playStopAudio, &QPushButton::clicked, this, [this] { btnAudioPlayStopClk(); });
    fileTypeChanges();
    const QFileInfo startInfo(start);
    // The start may be a folder or a file. "/Music/a.mp3" opens "/Music" and the next step
    // preselects the file; a folder is opened as it is.
    panel->setDirectory(startInfo.isDir() ? start : startInfo.path());
    if (!startInfo.isDir() && startInfo.exists())
        panel->selectFile(start);
    // From here until the panel closes, fileTypeChanges and the preview button can reach the panel
    // through this member.
    ssOpenPanel = panel.get();
    QString chosen;
    if (panel->exec() == QDialog::Accepted && !panel->selectedFiles().isEmpty()) {
        const QFileInfo picked(panel->selectedFiles().first());
        if (picked.isFile())
            chosen = picked.filePath();
    }
    ssOpenPanel = nullptr;
    // Must come before the pointers are cleared, because it still unchecks the play button.
    // Without it the sound would go on after the panel closes, since the player belongs to the
    // dialog and not to the panel.
    stopPreview();
    // These widgets are children of the panel and die with it when this function returns. Clearing
    // the pointers first keeps later calls from touching deleted widgets.
    accView = nullptr;
    types = nullptr;
    playStopAudio = nullptr;
    return chosen;
}

void CDlgSlideShow::btnAudioPathClk()
{
    m_iAudioIndex = 0;
    m_bAudioAppPath = m_chkAudio->isChecked();
    m_iAudioIndex = m_host.preference(QStringLiteral("AudioFilterForSlideShow")).toInt();
    l_ptrIntVal = m_iAudioIndex;
    const QString stored = m_host.preference(QStringLiteral("AudioPathForSlideShow")).toString();
    // With nothing stored, the chooser starts in the application's own audio folder. That is
    // merely a starting place; the field is not filled from it.
    m_szAudioPath = stored.isEmpty() ? m_host.getApplicationPath() + QStringLiteral("/Audio")
                                     : stored;
    const QString chosen = runChooser(Strings::localized(QStringLiteral("Background music")),
                                      m_szAudioPath, false, true);
    if (!chosen.isEmpty()) {
        m_szAudioPath = chosen;
        m_audio->setText(chosen);
        return;
    }
    // Cancelling switches the sound off. m_szAudioPath keeps the starting path, which does no harm
    // because the movie and bundle writers look at the box before they use the path.
    m_chkAudio->setChecked(false);
    m_audioPath->setEnabled(false);
    m_audio->clear();
}

void CDlgSlideShow::btnFirstPagePathClk()
{
    runPictureChooser(Chooser::FirstPage);
}

void CDlgSlideShow::btnLastPagePathClk()
{
    runPictureChooser(Chooser::LastPage);
}

// Shared by the first and last page. The box's state on entry is saved in the flag, since it
// decides below how a cancelled chooser is tidied up.
void CDlgSlideShow::runPictureChooser(Chooser chooser)
{
    ChooserParts p = parts(chooser);
    *p.index = 0;
    *p.appFlag = p.check->isChecked();
    *p.index = m_host.preference(p.filterKey).toInt();
    if (chooser == Chooser::FirstPage)
        l_ptrIntVal = *p.index;
    // A stored path wins. Without one, the first page starts from its default folder, while the
    // last page keeps whatever path the dialog already holds.
    const QString stored = m_host.preference(p.pathKey).toString();
    if (!stored.isEmpty())
        *p.path = stored;
    else if (chooser == Chooser::FirstPage)
        *p.path = p.defaultPath;
    const QString chosen = runChooser(p.check->text(), *p.path, false, false);
    if (!chosen.isEmpty()) {
        *p.path = chosen;
        p.field->setText(chosen);
        return;
    }
    // The user cancelled. If the box was ticked on entry, the field is emptied and the choose
    // button disabled. If it was not, the field shows the current path again, unless that is the
    // bare application folder, which counts as no choice and is cleared.
    if (*p.appFlag) {
        p.field->clear();
        p.check->setChecked(false);
        p.choose->setEnabled(false);
    } else if (*p.path == m_host.getApplicationPath()) {
        p.field->clear();
        p.path->clear();
    } else {
        p.field->setText(*p.path);
    }
    if (p.path->isEmpty())
        p.choose->setEnabled(false);
    // Every cancelled run ends with the box off, so bundleArchive leaves this page out even if a
    // path is still remembered.
    p.check->setChecked(false);
}

// Decides for the proxy whether a row of the panel is visible, using the pop-up's current row and
// title. It must agree with allowedFileTypes, which sets the panel's name filter for the same
// rows.
bool CDlgSlideShow::shouldShowFilename(const QString& path, bool isFolder)
{
    // Folders stay visible under each type, or the user could not walk into them.
    if (isFolder)
        return true;
    if (!types)
        return true;
    const int index = types->currentIndex();
    const QString title = types->currentText();
    const QString extension = QFileInfo(path).suffix();
    QString wanted;
    // Rows 0 and 1 exist in both pop-ups, so the title picks the extension: row 1 titled "mid"
    // wants "mid", and titled "CompuServe GIF (*.gif)" wants "gif". A title that fits neither
    // leaves wanted empty and hides the files.
    switch (index) {
    case 0:
        wanted = title == QLatin1String("JPEG (*.jpg)") ? QStringLiteral("jpg")
            : title == QLatin1String("mp3")             ? QStringLiteral("mp3")
                                                        : QString();
        break;
    case 1:
        wanted = title == QLatin1String("CompuServe GIF (*.gif)") ? QStringLiteral("gif")
            : title == QLatin1String("mid")                       ? QStringLiteral("mid")
                                                                  : QString();
        break;
    case 2: wanted = QStringLiteral("bmp"); break;
    case 3: wanted = QStringLiteral("png"); break;
    case 4: wanted = QStringLiteral("tga"); break;
    case 5: wanted = QStringLiteral("tif"); break;
    case 6: return true;
    // Reached when the pop-up has no current row, for which Qt reports -1.
    default: wanted = QStringLiteral("bmp"); break;
    }
    // The comparison is exact, letter case included: under the JPEG row "a.jpg" is shown, "a.JPG"
    // and "a.jpeg" are not. The empty test matters because a file without an extension would
    // otherwise match an empty wanted.
    const bool shown = !wanted.isEmpty() && extension == wanted;
    if (shown && isAudioTitle(title))
        m_iAudioIndex = 1;
    return shown;
}

// Maps a pop-up row to the extensions for the panel's name filter. An empty list means that title
// and row do not belong together, and fileTypeChanges then leaves the filter alone.
QStringList CDlgSlideShow::allowedFileTypes(int index, const QString& title)
{
    switch (index) {
    case 0:
        return title == QLatin1String("mp3")         ? QStringList{QStringLiteral("mp3")}
            : title == QLatin1String("JPEG (*.jpg)") ? QStringList{QStringLiteral("jpg")}
                                                     : QStringList();
    case 1:
        return title == QLatin1String("mid")                   ? QStringList{QStringLiteral("mid")}
            : title == QLatin1String("CompuServe GIF (*.gif)") ? QStringList{QStringLiteral("gif")}
                                                               : QStringList();
    case 2: return {QStringLiteral("bmp")};
    case 3: return {QStringLiteral("png")};
    case 4: return {QStringLiteral("tga")};
    case 5: return {QStringLiteral("tif")};
    // shouldShowFilename lets every file through for this row, so the name filter built from this
    // list is what narrows the view.
    case 6:
        return {QStringLiteral("dvf"),  QStringLiteral("bmp"), QStringLiteral("jpg"),
                QStringLiteral("jpeg"), QStringLiteral("tif"), QStringLiteral("tga"),
                QStringLiteral("gif"),  QStringLiteral("png"), QStringLiteral("quc")};
    default: return {QStringLiteral("bmp")};
    }
}

// Turns the pop-up's choice into the panel's name filter. Both the pop-up and the running panel
// are needed, so outside a chooser it does nothing.
void CDlgSlideShow::fileTypeChanges()
{
    if (!types || !ssOpenPanel)
        return;
    const QString title = types->currentText();
    const QStringList allowed = allowedFileTypes(types->currentIndex(), title);
    if (isAudioTitle(title))
        m_iAudioIndex = 1;
    if (allowed.isEmpty())
        return;
    // Qt reads the patterns from the closing parentheses, separated by spaces: the row "mid"
    // becomes "mid (*.mid)".
    QStringList patterns;
    for (const QString& extension : allowed)
        patterns << QStringLiteral("*.") + extension;
    ssOpenPanel->setNameFilter(title + QStringLiteral(" (") + patterns.join(QLatin1Char(' '))
                               + QLatin1Char(')'));
}

// May be called whether or not a sound is playing, and with or without an open chooser.
void CDlgSlideShow::stopPreview()
{
    if (soundFile)
        soundFile->stop();
    // Deleting the player also deletes the audio output, which is its child. The plain pointer is
    // therefore only cleared, never deleted itself.
    soundFile.reset();
    m_audioOutput = nullptr;
    // setChecked does not emit clicked, so this cannot call btnAudioPlayStopClk again.
    if (playStopAudio)
        playStopAudio->setChecked(false);
}

void CDlgSlideShow::btnAudioPlayStopClk()
{
    if (!playStopAudio)
        return;
    // Qt flips a checkable button before it emits clicked, so this is already the new state:
    // unchecked means the user asked to stop.
    if (!playStopAudio->isChecked()) {
        stopPreview();
        return;
    }
    const QStringList selected = ssOpenPanel ? ssOpenPanel->selectedFiles() : QStringList();
    // With no selection, or a folder selected, there is nothing to play, and the button must drop
    // back to its idle state.
    if (selected.isEmpty() || !QFileInfo(selected.first()).isFile()) {
        playStopAudio->setChecked(false);
        return;
    }
    // Removes a player left from an earlier preview. This also unchecks the button, which is why
    // it is checked again before playing.
    stopPreview();
    if (!canPlaySound()) {
        playStopAudio->setChecked(false);
        Alert::message(platform::AlertStyle::Informational, QStringLiteral("IDS_TITLE_SLIDESHOW"),
                       QStringLiteral("IDS_SS_NO_SOUND_OUTPUT"))
            .run();
        return;
    }
    playStopAudio->setChecked(true);
    soundFile = std::make_unique<QMediaPlayer>();
    // The player is the parent, so stopPreview has one object to release.
    m_audioOutput = new QAudioOutput(soundFile.get());
    // Qt 6 plays no sound from a player that has no audio output set.
    soundFile->setAudioOutput(m_audioOutput);
    // Building the address from a local path keeps characters such as "#" as part of the file
    // name.
    soundFile->setSource(QUrl::fromLocalFile(selected.first()));
    soundFile->play();
}

// Follows a box being switched. Ticking brings back the path from the preferences; unticking
// empties the field and the dialog's path but leaves the preference, so ticking again restores it.
void CDlgSlideShow::onCheckBox(Chooser chooser)
{
    ChooserParts p = parts(chooser);
    if (p.check->isChecked()) {
        *p.appFlag = false;
        p.choose->setEnabled(true);
        const QString stored = m_host.preference(p.pathKey).toString();
        // The default stands for no file of the user's own, so the field stays blank instead of
        // showing the application's folder.
        if (stored == p.defaultPath) {
            p.field->clear();
        } else {
            p.field->setText(stored);
            *p.path = stored;
        }
        return;
    }
    *p.appFlag = true;
    p.choose->setEnabled(false);
    p.field->clear();
    // clear() leaves a null string, which getPageThumbnailImage relies on to see that no first
    // page is set.
    p.path->clear();
}

void CDlgSlideShow::onChkAudio()
{
    onCheckBox(Chooser::Audio);
}

void CDlgSlideShow::onChkCoverPG()
{
    onCheckBox(Chooser::FirstPage);
}

void CDlgSlideShow::onChkThankuPG()
{
    onCheckBox(Chooser::LastPage);
}

// Only editing is switched; the text already in the field stays.
void CDlgSlideShow::onChkClientURL()
{
    m_ClientURL->setReadOnly(!m_chkClientURL->isChecked());
}

void CDlgSlideShow::chkWaterMarkClk()
{
    m_host.setWaterMark(m_blWaterMark->isChecked());
}

// bundleArchive prefers this copy and reads the field itself only while the copy is null.
void CDlgSlideShow::clientURLEntered()
{
    szClientURL = m_ClientURL->text();
}

} // namespace slideshow
