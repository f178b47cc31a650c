// The viewer's file commands: delete (after asking the designer), rename, find, selection, copy,
// cut and paste, and new folders.
#include "viewer/QUBMac_Vr_WinCtrller.h"

#include "viewer/FileOperations.h"
#include "viewer/FilePanel.h"

#include "platform/Alert.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

namespace viewer {
namespace {

using platform::Alert;
using platform::AlertStyle;

// Shows a critical alert with a single button and returns once it has been answered. The title is
// sometimes a string key and sometimes plain text, and the args fill the message found under the
// key.
void alertOk(const char* title, const char* key, std::vector<platform::Strings::Arg> args,
             const char* button)
{
    Alert::message(AlertStyle::Critical, QString::fromLatin1(title), QString::fromLatin1(key),
                   std::move(args))
        .withButtons(QString::fromLatin1(button))
        .run();
}

} // namespace

// The slot is a reference to the caller's member, so the panel built on the first call is stored
// there and every later call returns the same one. Names and prompts given on later calls have no
// effect. Because the panel outlives a command, callers must connect its signals only once.
FilePanel* QUBMac_Vr_WinCtrller::panel(FilePanel*& slot, const char* name, const char* promptKey,
                                       const char* checkKey)
{
    if (!slot)
        slot = new FilePanel(QString::fromLatin1(name), QString::fromLatin1(promptKey),
                             QString::fromLatin1(checkKey), this);
    return slot;
}

// Runs the panel modally: exec returns only when the panel has closed, so its OK and cancel
// handlers run inside this call and the caller can read what they left in the members. The
// standard edit actions apply while the panel is open, and the custom ones are restored
// afterwards.
void QUBMac_Vr_WinCtrller::runPanel(FilePanel* filePanel)
{
    filePanel->place();
    setStandardAction();
    filePanel->exec();
    setCustomAction();
}

void QUBMac_Vr_WinCtrller::reportFiles(const char* key, const QStringList& paths)
{
    alertOk("IDS_VIEWER", key, {paths.join(QLatin1Char('\n'))}, "OK");
}

void QUBMac_Vr_WinCtrller::onFileDelete()
{
    // One delete at a time: a second one waits until the designer has answered the first.
    if (!m_ThumbCtrl || m_ThumbCtrl->getSelectedItemCount() == 0 || m_askingDesigner)
        return;
    // Any answer other than the default button leaves the files alone.
    if (Alert::question(QStringLiteral("Jorv Viewer"), QStringLiteral("MSG_DELETE"),
                        {m_ThumbCtrl->getSelectedItemCount()})
            .run()
        != Alert::DefaultReturn)
        return;
    // Taken before the designer is asked, because the selection and the folder shown can change
    // while its answer is awaited. The lambda below holds its own copy, as it may run after this
    // method has returned.
    const PendingDelete pending{getSelectedFiles(), m_ThumbCtrl->getNextSelectedItem(-1),
                                m_shownFolder};
    askDesignerThen(pending.paths, [this, pending](const std::vector<DesignerAnswer>& answers) {
        deleteAnswered(pending, answers);
    });
}

// When the designer is not running, then is called before this method returns; otherwise it is
// called later from the event loop. Callers must therefore work in both orders and pass everything
// they need by value.
void QUBMac_Vr_WinCtrller::askDesignerThen(
    const QStringList& paths, std::function<void(const std::vector<DesignerAnswer>&)> then)
{
    const QString folder = m_messageFolder;
    if (!isApplicationRunning(QString::fromLatin1(kDesignerIdentifier), folder)) {
        // One answer per path, so that the receiver can pair answers and paths by index in this
        // case too.
        then(std::vector<DesignerAnswer>(std::size_t(paths.size()), DesignerAnswer::NotRunning));
        return;
    }
    // The whole selection in one question, answered away from the GUI thread: the window keeps
    // answering while a designer that does not answer is waited for.
    m_askingDesigner = true;
    // The worker uses only its captured copies; the window is just the target of the queued call.
    // The members are read and written on the GUI thread alone, which is why the flag needs no
    // lock.
    m_designerQuestion.start([this, paths, folder, then = std::move(then)] {
        std::vector<DesignerAnswer> answers = askDesigner(paths, folder);
        QMetaObject::invokeMethod(
            this,
            [this, then, answers = std::move(answers)] {
                // Cleared before the answers are handled, so the flag covers the question only and
                // not the alerts that handling may show.
                m_askingDesigner = false;
                then(answers);
            },
            Qt::QueuedConnection);
    });
}

// Handles each path by its own answer: a picture in use is reported at once, an unanswered one is
// collected for a single message, and the rest are deleted, including when the designer is not
// running. A folder that stays empty means nothing was removed, and the list is then left as it
// is.
void QUBMac_Vr_WinCtrller::deleteAnswered(const PendingDelete& pending,
                                          const std::vector<DesignerAnswer>& answers)
{
    QStringList unanswered;
    QString folder;
    for (qsizetype i = 0; i < pending.paths.size(); ++i) {
        const QString& path = pending.paths[i];
        const DesignerAnswer answer = answers[std::size_t(i)];
        if (answer == DesignerAnswer::InUse) {
            alertOk("IDS_VIEWER", "IDS_FILE_INUSE", {}, "OK");
            continue;
        }
        // The designer runs but did not say: the picture may be on a page of its album.
        if (answer == DesignerAnswer::NoAnswer) {
            unanswered.append(path);
            continue;
        }
        // The file's own permission is checked first because on Unix-like systems removing a file
        // depends on its folder's permission, so a read-only file could otherwise be deleted.
        if (isWritableByUser(path) && QFile::remove(path))
            folder = QFileInfo(path).absolutePath();
        else
            alertOk("Jorv Viewer", "MSG_ERRDELETE", {path}, "Ok");
    }
    if (!unanswered.isEmpty())
        reportFiles("IDS_VR_DESIGNER_SILENT", unanswered);
    // A user who went to another folder while the designer was asked stays there.
    if (folder.isEmpty() || m_shownFolder != pending.shownFolder)
        return;
    m_ThumbCtrl->clear();
    m_ThumbCtrl->setFolder(m_shownFolder, false, 0);
    countFolderTotal(m_shownFolder);
    resetSelectionBookkeeping();
    // Selects the picture before the first deleted one: with firstSelected 4 the index is 3, while
    // 0 gives -1, which is raised to 0.
    const int index = std::max(pending.firstSelected - 1, 0);
    if (m_ThumbCtrl->getTotalCount() > 0) {
        m_ThumbCtrl->selectItem(index, -1, true);
        displayPreviewImage(index);
    }
    // With nothing selected, as after the folder's last picture is deleted, the information,
    // preview and totals still describe the old picture and have to be emptied here.
    if (m_ThumbCtrl->getSelectedItemCount() == 0) {
        setImagePropertes(QString(), tagPictureHeader{});
        showPicture(QImage());
        m_nCurrentItem = -1;
        setCumulativeProp(0, 0);
        PagesNo();
    }
}

// Renames the selected files one after another, running the panel once for each. The handlers get
// the current file through members (folder, old name, extension) and report back through bRenamed
// and m_szNewFileName. Entries of paths are replaced as files are renamed, so at the end the list
// holds the names to select again.
void QUBMac_Vr_WinCtrller::onFileRename()
{
    if (!m_ThumbCtrl || m_ThumbCtrl->getSelectedItemCount() == 0)
        return;
    FilePanel* rename = panel(pnlRenameFile, "pnlRenameFile", "IDS_VR_RENAME_PROMPT",
                              "IDS_VR_ORIGINAL_NAME");
    // The panel is kept between commands; connecting again on each use would make one press of OK
    // run onRenameOk several times.
    if (!rename->property("wired").toBool()) {
        rename->setProperty("wired", true);
        connect(rename, &FilePanel::okPressed, this, &QUBMac_Vr_WinCtrller::onRenameOk);
        connect(rename, &QDialog::rejected, this, [this] {
            // Cancel or the panel losing the focus.
            if (pnlRenameFile->result() == QDialog::Rejected)
                onRenameCancel();
        });
        // textEdited is sent only for the user's typing, so the setText calls here and in
        // onGetOrgName do not reach controlTextDidChange.
        connect(rename->field(), &QLineEdit::textEdited, this,
                &QUBMac_Vr_WinCtrller::controlTextDidChange);
        connect(rename->checkBox(), &QCheckBox::clicked, this, &QUBMac_Vr_WinCtrller::onGetOrgName);
    }
    QStringList paths = getSelectedFiles();
    iTotalSel = int(paths.size());
    iRenamed = 0;
    bool anyRenamed = false;
    for (QString& path : paths) {
        bRenamed = false;
        const QFileInfo info(path);
        // These must be set before the panel runs, since its handlers read them. Only the last
        // suffix is held back from editing: "a.b.jpg" gives the name "a.b" and the extension
        // "jpg".
        m_szCurFolder = info.absolutePath();
        m_szOldFileName = info.completeBaseName();
        m_szExt = info.suffix();
        m_szNewFileName = m_szOldFileName;
        rename->field()->setText(m_szOldFileName);
        rename->checkBox()->setChecked(false);
        runPanel(rename);
        if (bRenamed) {
            path = renamedPath(m_szNewFileName);
            anyRenamed = true;
        }
    }
    // Every name given shows in the list at once (also when a first name was refused or a later
    // file of the selection was left as it was), and the selection stays on the same pictures.
    if (anyRenamed)
        showAgainSelecting(paths);
}

// Uses the folder and extension of the file being renamed, so it is valid only after onFileRename
// has set them: "/p", "b" and "jpg" give "/p/b.jpg". The three values go into one arg call, so a
// "%3" typed in the name is not replaced in turn.
QString QUBMac_Vr_WinCtrller::renamedPath(const QString& name) const
{
    // A file without an extension keeps having none (no trailing dot).
    return m_szExt.isEmpty() ? m_szCurFolder + QLatin1Char('/') + name
                             : QStringLiteral("%1/%2.%3").arg(m_szCurFolder, name, m_szExt);
}

// Typing a name that differs from the old one unticks the box; otherwise onRenameOk would take the
// old name and ignore the field.
void QUBMac_Vr_WinCtrller::controlTextDidChange()
{
    QCheckBox* original = pnlRenameFile->checkBox();
    if (original->isChecked() && pnlRenameFile->field()->text() != m_szOldFileName)
        original->setChecked(false);
}

void QUBMac_Vr_WinCtrller::onGetOrgName()
{
    if (pnlRenameFile->checkBox()->isChecked()) {
        m_szNewFileName = m_szOldFileName;
        pnlRenameFile->field()->setText(m_szOldFileName);
    }
}

// An empty, refused or already taken name returns without accept, so the user can correct it in
// the same panel. The other paths accept.
void QUBMac_Vr_WinCtrller::onRenameOk()
{
    m_szNewFileName = pnlRenameFile->checkBox()->isChecked() ? m_szOldFileName
                                                             : pnlRenameFile->field()->text();
    ++iRenamed;
    if (m_szNewFileName.isEmpty())
        return;
    if (hasRefusedCharacter(m_szNewFileName) || m_szNewFileName.contains(QChar(0))) {
        Alert::message(AlertStyle::Critical, QStringLiteral("Jorv Viewer"),
                       QStringLiteral("IDS_VR_ALPHABET_MESSAGE"),
                       {platform::Strings::localized(QStringLiteral("ALPHABET_VAL")),
                        QString::fromLatin1(kRefusedCharacters)})
            .withButtons(QStringLiteral("Ok"))
            .run();
        return;
    }
    const QString newPath = renamedPath(m_szNewFileName);
    const QFileInfo target(newPath);
    // exists follows links and is false for a link whose target is gone, hence the separate
    // isSymLink test. With the name unchanged, the target found is the file itself, so the panel
    // closes with bRenamed still false.
    if (target.exists() || target.isSymLink()) {
        if (m_szNewFileName != m_szOldFileName) {
            alertOk("Jorv Viewer", "RENAME_ERR", {}, "Ok");
            return;
        }
        pnlRenameFile->accept();
        return;
    }
    // bRenamed is set only after the file has really been renamed; QFile::rename does not
    // overwrite an existing file.
    if (m_szNewFileName != m_szOldFileName && QFile::rename(renamedPath(m_szOldFileName), newPath))
        bRenamed = true;
    pnlRenameFile->accept();
}

void QUBMac_Vr_WinCtrller::onRenameCancel()
{
    ++iRenamed;
}

void QUBMac_Vr_WinCtrller::onFindFile()
{
    FilePanel* find = panel(pnlFindFile, "pnlFindFile", "IDS_VR_FIND_PROMPT", "");
    if (!find->property("wired").toBool()) {
        find->setProperty("wired", true);
        connect(find, &FilePanel::okPressed, this, &QUBMac_Vr_WinCtrller::onFindOk);
    }
    find->field()->clear();
    runPanel(find);
}

// Narrows the list to the pictures whose names match. Candidates come from the pictures listed
// now, so a second search works within the result of the first. Blank text just closes the panel,
// and without a match the list keeps its pictures.
void QUBMac_Vr_WinCtrller::onFindOk()
{
    const QString text = pnlFindFile->field()->text();
    if (m_ThumbCtrl && !text.trimmed().isEmpty()) {
        m_ThumbCtrl->deSelectAll();
        // Stars on both sides let the text match anywhere in the name: "cat" becomes "*cat*".
        // Spaces typed around the text are kept and count.
        const QString pattern = QLatin1Char('*') + text + QLatin1Char('*');
        const QString& folder = m_shownFolder;
        QStringList collected;
        const QFileInfoList entries = QDir(folder).entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& entry : entries) {
            if (entry.isDir() || !matchesWildcard(entry.fileName(), pattern))
                continue;
            // The folder also holds files the list does not show, so an entry counts only when a
            // listed picture has its name. The outer loop sets the order of the result, which is
            // by name.
            for (int i = 0; i < m_ThumbCtrl->getTotalCount(); ++i) {
                QString path;
                m_ThumbCtrl->getItemText(i, &path);
                if (QFileInfo(path).fileName() == entry.fileName())
                    collected.append(path);
            }
        }
        if (!collected.isEmpty()) {
            // The list may be cleared only now, since the collected paths were read from it.
            m_ThumbCtrl->clear();
            for (const QString& path : collected)
                m_ThumbCtrl->addFromDir(path, -1, true, false, 0);
            onFirst();
        }
        onFirst();
    }
    pnlFindFile->accept();
}

void QUBMac_Vr_WinCtrller::onSelectAll()
{
    if (m_ThumbCtrl)
        m_ThumbCtrl->selectAllCells();
}

void QUBMac_Vr_WinCtrller::onSelectNone()
{
    if (m_ThumbCtrl && m_ThumbCtrl->getTotalCount() > 0)
        m_ThumbCtrl->deSelectAll();
}

void QUBMac_Vr_WinCtrller::onInverseSelection()
{
    if (m_ThumbCtrl)
        m_ThumbCtrl->inverseSelection();
}

// Only the paths are remembered; the files are not touched until they are pasted. An empty
// selection keeps the earlier cut or copy.
void QUBMac_Vr_WinCtrller::copyItem(bool cut)
{
    const QStringList selected = getSelectedFiles();
    if (selected.isEmpty())
        return;
    m_LstFiles = selected;
    m_bCutFiles = cut;
    setCustomAction();
}

// Pastes into the folder shown. Files that fail do not stop the others and are reported at the
// end. A cut can be pasted once, as its list is emptied afterwards, while a copy can be pasted
// repeatedly.
void QUBMac_Vr_WinCtrller::onPasteFile()
{
    if (m_LstFiles.isEmpty() || !m_ThumbCtrl)
        return;
    const QString destination = m_shownFolder;
    // Folders are compared exactly here: two names that differ in case are two folders.
    if (m_bCutFiles && QFileInfo(m_LstFiles.constFirst()).absolutePath() == destination)
        return;
    QStringList targets;
    QStringList failed;
    for (const QString& source : m_LstFiles) {
        // The name is worked out just before each paste, when the files pasted earlier in this
        // loop are already in the destination.
        const QString name = pasteTargetName(destination, QFileInfo(source).fileName());
        const QString target = QDir(destination).filePath(name);
        // A cut out of a folder this user may not change is a copy.
        const bool move = m_bCutFiles && isWritableByUser(QFileInfo(source).absolutePath());
        if (pasteFile(source, target, move))
            targets.append(target);
        else
            failed.append(source);
    }
    if (m_bCutFiles)
        m_LstFiles.clear();
    m_bCutFiles = false;
    // The pasted pictures are shown selected.
    showAgainSelecting(targets);
    setCustomAction();
    if (!failed.isEmpty())
        reportFiles("IDS_VR_PASTE_FAILED", failed);
}

void QUBMac_Vr_WinCtrller::onNewFolder()
{
    FilePanel* folder = panel(pnlNewFolder, "pnlNewFolder", "IDS_VR_NEW_FOLDER_PROMPT", "");
    if (!folder->property("wired").toBool()) {
        folder->setProperty("wired", true);
        connect(folder, &FilePanel::okPressed, this, &QUBMac_Vr_WinCtrller::onNewFolderOk);
    }
    folder->field()->clear();
    runPanel(folder);
}

// mkdir makes a single level and fails when the path exists, so loadFolder runs only for a folder
// that was really created.
void QUBMac_Vr_WinCtrller::onNewFolderOk()
{
    const QString name = pnlNewFolder->field()->text();
    const QString path = QDir(m_shownFolder).filePath(name);
    // The new folder is shown: its row, added below the row of the folder it was made in and
    // selected, its path in the field and its (empty) list.
    if (isValidNewFolderName(name) && QDir().mkdir(path))
        loadFolder(path);
    pnlNewFolder->accept();
}

// Paths are compared exactly with those the list returns. When none is found, the selection made
// by loadFolder stands.
void QUBMac_Vr_WinCtrller::showAgainSelecting(const QStringList& paths)
{
    loadFolder(m_shownFolder);
    std::vector<int> found;
    for (int i = 0; i < m_ThumbCtrl->getTotalCount(); ++i) {
        QString path;
        m_ThumbCtrl->getItemText(i, &path);
        if (paths.contains(path))
            found.push_back(i);
    }
    if (found.empty())
        return;
    // loadFolder has selected the first picture; without this it would stay selected along with
    // the ones wanted.
    m_ThumbCtrl->deSelectAll();
    resetSelectionBookkeeping();
    for (const int i : found)
        m_ThumbCtrl->selectItem(i, -1, true);
    // The indices were gathered in ascending order, so the front one is the topmost in the list,
    // whatever the order of paths.
    scrollToItem(found.front());
    displayPreviewImage(found.front());
}

// Null until the command has first been used, because the panel is created on demand; the same
// holds for the two methods below.
QDialog* QUBMac_Vr_WinCtrller::findPanel() const
{
    return pnlFindFile;
}

QDialog* QUBMac_Vr_WinCtrller::renamePanel() const
{
    return pnlRenameFile;
}

QDialog* QUBMac_Vr_WinCtrller::newFolderPanel() const
{
    return pnlNewFolder;
}

} // namespace viewer
