// DlgNewCategoryController: the run, the folder chooser and the checks of OK.
#include "gallery/categories/DlgNewCategoryController.h"

#include "gallery/categories/CategoryHost.h"

#include "settings/CAppInfo.h"
#include "settings/CCategoryInfoGrp.h"

#include "panels/widgets/QUB_Mac_OpenPanel.h"

#include "platform/Alert.h"
#include "platform/Strings.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>

namespace gc = gallerycategories;

namespace {

// Ignores case, so "Holiday" and "holiday" count as the same text when editCategory compares
// names, folders and filters.
bool sameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

void showError(const QString& key)
{
    platform::Alert::error(key).run();
}

// Changes the entry itself instead of replacing it, which keeps its place in the group and leaves
// pointers to it valid.
void overwrite(CCategoryInfo& info, const QString& name, const QString& path, const QString& filter)
{
    info.m_szName = name;
    info.m_szPath = path;
    info.m_szFilter = filter;
}

} // namespace

// The guarded pointer turns null when the dialog is destroyed, and the next call then makes a new
// one. Callers should fetch the instance for each use instead of keeping it.
DlgNewCategoryController* DlgNewCategoryController::sharedInstance()
{
    static QPointer<DlgNewCategoryController> dialog;
    if (!dialog) {
        dialog = new DlgNewCategoryController;
        if (QCoreApplication* application = QCoreApplication::instance())
            QObject::connect(application, &QCoreApplication::aboutToQuit, dialog.data(),
                             &QObject::deleteLater);
    }
    return dialog.data();
}

DlgNewCategoryController::~DlgNewCategoryController() = default;

// Only stores the texts; they reach the controls when runModal calls initializeDialog. The name
// also serves editCategory as the key of the entry to change.
void DlgNewCategoryController::setCategoryInfo(const QString& name, const QString& path,
                                               const QString& filter)
{
    m_szCategoryName = name;
    m_szPathName = path;
    m_szFilter = filter;
}

// Callers have to expect null: the folder chooser then starts at the home folder, and addCategory
// and editCategory report success without changing anything.
CCategoryInfoGrp* DlgNewCategoryController::getCategoryInfoGrpForThumbMode(int kind) const
{
    if (!gc::isContentKind(kind))
        return nullptr;
    return gc::CategoryServices::host().settings().getCategoryGrp(kind);
}

bool DlgNewCategoryController::runModal()
{
    // Both flags still hold the outcome of the previous run of this shared dialog and must be
    // reset before the window can be closed again.
    m_blResponse = false;
    m_blStopModal = false;
    setWindowModality(Qt::ApplicationModal);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    activateWindow();
    // For a new category this opens the folder chooser, so events are already handled here and the
    // dialog may be closed before the loop below exists.
    initializeDialog();
    // If done() has already run, nothing would be left to quit the loop, and starting it would
    // block for good.
    if (!m_blStopModal) {
        QEventLoop loop;
        m_loop = &loop;
        loop.exec(QEventLoop::DialogExec);
        // The loop lives on the stack; the pointer is cleared so that a later done() does not
        // reach a destroyed object.
        m_loop = nullptr;
    }
    return m_blResponse;
}

void DlgNewCategoryController::done(int result)
{
    QDialog::done(result);
    // Set even without a running loop, since that is how runModal learns of a close during
    // initializeDialog. The answer is not touched here, so a close without OK keeps the NO set at
    // the start of the run.
    m_blStopModal = true;
    if (m_loop)
        m_loop->quit();
}

void DlgNewCategoryController::initializeDialog()
{
    m_CatNameTextField->setFocus();
    // Both texts are needed; if either is empty, the fields keep what they showed before.
    if (!m_szCategoryName.isEmpty() && !m_szPathName.isEmpty()) {
        m_CatNameTextField->setText(m_szCategoryName);
        m_CatPathTextField->setText(m_szPathName);
    }
    // Comes before the chooser, which blocks, so the file types are already listed while it is
    // open.
    fillFilters();
    if (!blEditFlag)
        onClickSetPathButton();
}

void DlgNewCategoryController::fillFilters()
{
    m_FilesTypeComboBox->clear();
    int preselected = 0;
    switch (m_iThumbMode) {
    case 1: m_FilesTypeComboBox->addItem(QStringLiteral("*.mtl")); break;
    // Kind 10 gets no entries and no selection, so the filter text is empty and checkFields asks
    // for a file type on OK.
    case 10: preselected = -1; break;
    case CAppInfo::kProjects: m_FilesTypeComboBox->addItem(QStringLiteral("*.xlb")); break;
    case CAppInfo::kSlideShows: m_FilesTypeComboBox->addItem(QStringLiteral("*.app")); break;
    default:
        m_FilesTypeComboBox->addItems({QStringLiteral("*.JPG"), QStringLiteral("*.BMP"),
                                       QStringLiteral("*.TIF"), QStringLiteral("*.TGA"),
                                       QStringLiteral("*.PNG"), QStringLiteral("*.DVF"),
                                       platform::Strings::localized(QStringLiteral("AllFormat"))});
        // Index 6 is the seventh entry, the localized "AllFormat".
        preselected = 6;
        break;
    }
    // The stored filter must match exactly, case included: among the picture types "*.PNG" is
    // found at index 4, while "*.png" is not found and the preselected entry is used.
    const int stored = m_szFilter.isEmpty()
        ? -1
        : m_FilesTypeComboBox->findText(m_szFilter, Qt::MatchExactly | Qt::MatchCaseSensitive);
    m_FilesTypeComboBox->setCurrentIndex(stored != -1 ? stored : preselected);
}

void DlgNewCategoryController::onClickSetPathButton()
{
    QString start = QDir::homePath();
    if (const CCategoryInfoGrp* group = getCategoryInfoGrpForThumbMode(m_iThumbMode)) {
        // The chooser starts in the folder of the group's last selected category, or in the home
        // folder if there is no such entry.
        if (const CCategoryInfo* last = group->getCatInfoFromIdx(group->getLastSelIdx()))
            start = last->m_szPath;
    }
    // The panel is shared, so the directory mode and its option are set on each use and do not
    // depend on what an earlier user left.
    QUB_Mac_OpenPanel* panel = QUB_Mac_OpenPanel::sharedOpenPanel();
    panel->setFileMode(QFileDialog::Directory);
    panel->setOption(QFileDialog::ShowDirsOnly, true);
    panel->setDirectory(start);
    if (panel->exec() != QDialog::Accepted || panel->selectedFiles().isEmpty())
        return;
    // Cleaning drops a trailing slash, which would make the file name empty: "/pictures/trees/"
    // becomes "/pictures/trees" and the proposed name "trees". Cancelling the panel above leaves
    // both fields unchanged.
    const QString folder = QDir::cleanPath(panel->selectedFiles().first());
    m_CatPathTextField->setText(folder);
    m_CatNameTextField->setText(QFileInfo(folder).fileName());
}

void DlgNewCategoryController::onClickOKButton()
{
    const QString name = m_CatNameTextField->text();
    const QString path = m_CatPathTextField->text();
    const QString filter = m_FilesTypeComboBox->currentText();
    if (!checkFields(name, path, filter))
        return;
    CCategoryInfoGrp* group = getCategoryInfoGrpForThumbMode(m_iThumbMode);
    const bool applied = blEditFlag ? editCategory(group, name, path, filter)
                                    : addCategory(group, name, path, filter);
    // A refused name has already been reported; returning here keeps the dialog open with the
    // user's input.
    if (!applied)
        return;
    // Must be set before the window closes, because closing ends the loop and runModal returns
    // this value.
    m_blResponse = true;
    close();
}

void DlgNewCategoryController::onClickCancelButton()
{
    m_blResponse = false;
    close();
}

// Checks in a fixed order and stops at the first empty field, so one alert appears per click. Only
// the name field gets the focus back, as the path field cannot take it.
bool DlgNewCategoryController::checkFields(const QString& name, const QString& path,
                                           const QString& filter)
{
    if (name.isEmpty()) {
        showError(QStringLiteral("Enter category name first..."));
        m_CatNameTextField->setFocus();
        return false;
    }
    if (path.isEmpty()) {
        showError(QStringLiteral("Select proper path..."));
        return false;
    }
    if (filter.isEmpty()) {
        showError(QStringLiteral("Please select Files type..."));
        return false;
    }
    return true;
}

void DlgNewCategoryController::nameTaken()
{
    showError(QStringLiteral("Category name already exists"));
    m_CatNameTextField->setFocus();
}

bool DlgNewCategoryController::addCategory(CCategoryInfoGrp* group, const QString& name,
                                           const QString& path, const QString& filter)
{
    if (!group)
        return true;
    // Tested before the insertion, so a refusal leaves the group unchanged.
    if (group->isDuplicateCatInfo(CCategoryInfo(name, path, filter), true, false)) {
        nameTaken();
        return false;
    }
    // A folder that is gone is not taken by the group; the dialog still answers YES.
    group->insertCatInfo(name, path, filter, false, false);
    return true;
}

bool DlgNewCategoryController::editCategory(CCategoryInfoGrp* group, const QString& name,
                                            const QString& path, const QString& filter)
{
    if (!group)
        return true;
    // An unchanged name has to skip the check for taken names, which would find the edited
    // category itself. The entry is then written only if folder or filter differ.
    if (sameText(name, m_szCategoryName)) {
        CCategoryInfo* info = group->getCatInfoFromName(name);
        if (info && !(sameText(info->m_szPath, path) && sameText(info->m_szFilter, filter)))
            overwrite(*info, name, path, filter);
        return true;
    }
    if (group->getCatInfoFromName(name)) {
        nameTaken();
        return false;
    }
    // A lookup by name yields a single entry, so slide shows walk the whole list instead. With two
    // entries named "Trip", both get the new name, folder and filter.
    if (m_iThumbMode == CAppInfo::kSlideShows) {
        // A slide show's categories may share a name: each of them is renamed.
        for (const auto& info : group->m_CategoryInfoList) {
            if (sameText(info->m_szName, m_szCategoryName))
                overwrite(*info, name, path, filter);
        }
    } else if (CCategoryInfo* info = group->getCatInfoFromName(m_szCategoryName)) {
        // If the old name is no longer in the group, nothing is changed and the dialog still
        // closes with YES.
        overwrite(*info, name, path, filter);
    }
    return true;
}
