// What the designer exchanges with its sibling programs: the launch commands, the report tool's
// preferences, the handlers of the notifications, the quit of the programs at work for it and
// the answer to the question whether a picture is in use.
#include "app/controller/QUBController.h"

#include "app/AppLog.h"

#include "UndoManager/StepFiles.h"
#include "pageobjects/CPaintObj.h"
#include "pageview/PageViewServices.h"
#include "pageview/view/QUBDrawWindowController.h"
#include "platform/Alert.h"
#include "platform/EditorFileList.h"
#include "platform/EnhancementTempFile.h"
#include "platform/Fs.h"
#include "platform/HandOverFiles.h"
#include "platform/MessageChannel.h"
#include "platform/PictureInUseQuestion.h"
#include "platform/Places.h"
#include "platform/PreferencesStore.h"
#include "platform/ProgramFacts.h"
#include "platform/ProgramLauncher.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

#include <utility>

namespace {

// A path from a hand-over file is applied only when it names an existing regular file.
bool isUsablePath(const QString& path)
{
    return !path.isEmpty() && platform::Fs::isRegularFile(path);
}

// The file's path with its links resolved; the path as given for a file that is not there.
QString resolvedPath(const QString& path)
{
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return resolved.isEmpty() ? path : resolved;
}

} // namespace

QString QUBController::handOverFolder()
{
    return platform::HandOverFiles::folder();
}

void QUBController::launchProgram(const QString& bundleName, const QString& failureKey)
{
    if (!platform::ProgramLauncher::launchApplication(bundleName))
        platform::Alert::message(platform::AlertStyle::Warning, QStringLiteral("Error"), failureKey)
            .run();
}

void QUBController::onSystemReportBtnClk()
{
    writeReporterPreferences();
    launchProgram(platform::ProgramFacts::name(platform::ProgramNames::kReporter),
                  QStringLiteral("Could not generate system report"));
}

void QUBController::launchXOLViewer()
{
    m_bViwerIsRunning = true;
    launchProgram(platform::ProgramFacts::name(platform::ProgramNames::kViewer),
                  QStringLiteral("Could not launch Jorv Viewer"));
}

void QUBController::launchXOLEditor()
{
    if (IDesignerView* view = currentView())
        view->onOpenWithXOLEditor();
}

void QUBController::launchXOLEnhancement()
{
    if (IDesignerView* view = currentView())
        view->onLassoMode();
}

bool QUBController::letEnhancementEnd()
{
    IProgramRegistry* programs = PageViewServices::programRegistry();
    const QString tool = platform::ProgramFacts::name(platform::ProgramNames::kEnhancement);
    if (programs && !programs->isRunning(tool)) {
        // It ended without a word (it was killed): what it saved is its answer.
        onEnhancementTermination();
        return true;
    }
    // Set before the tool is asked: its end can be taken while its answer is awaited, and that
    // end is what lets the quit go on.
    m_bQuitAfterEnhancement = true;
    const auto answer = programs ? programs->terminate(tool) : IProgramRegistry::QuitAnswer::Silent;
    if (answer == IProgramRegistry::QuitAnswer::Ends)
        return false;
    // Its user kept it (Cancel): the quit is taken back, and the tool's later end is no quit.
    m_bQuitAfterEnhancement = false;
    if (answer == IProgramRegistry::QuitAnswer::Silent)
        platform::Alert::message(platform::AlertStyle::Warning, QStringLiteral("Error"),
                                 QStringLiteral("IDS_QUIT_ENHANCEMENT_UNANSWERED"))
            .run();
    return false;
}

bool QUBController::letEditorEnd()
{
    IProgramRegistry* programs = PageViewServices::programRegistry();
    const QString editor = platform::ProgramFacts::name(platform::ProgramNames::kEditor);
    if (!programs || !anyPageView(&IDesignerView::awaitsEditor) || !programs->isRunning(editor))
        return true;
    switch (programs->terminate(editor)) {
    case IProgramRegistry::QuitAnswer::Ends:
        // A correction saved in answer to the editor's question reaches its page before the
        // album's own question.
        applyEditorFileList();
        return true;
    case IProgramRegistry::QuitAnswer::Stays: return false;
    case IProgramRegistry::QuitAnswer::Silent: break;
    }
    platform::Alert::message(platform::AlertStyle::Warning, QStringLiteral("Error"),
                             QStringLiteral("IDS_QUIT_EDITOR_UNANSWERED"))
        .run();
    return false;
}

bool QUBController::enhancementRunning() const
{
    return anyPageView(&IDesignerView::awaitsEnhancement);
}

bool QUBController::anyPageView(bool (IDesignerView::*says)() const) const
{
    for (IPageDocument* document : m_parts.pageWindows->documents()) {
        const IDesignerView* view = m_parts.pageWindows->viewOf(document);
        if (view && (view->*says)())
            return true;
    }
    return false;
}

void QUBController::writeReporterPreferences()
{
    const QString domain = QStringLiteral("com.dorvain");
    const QString folder = getApplicationPath();
    platform::PreferencesStore& store = platform::PreferencesStore::shared();
    const QJsonObject directory{{QStringLiteral("Filter"), QStringLiteral("My_Filter")},
                                {QStringLiteral("Info"), QStringLiteral("Application Path")},
                                {QStringLiteral("No_Recursive"), QStringLiteral(" ")},
                                {QStringLiteral("Path"), folder}};
    const QJsonObject generic{
        {QStringLiteral("OverWrite"), true},
        {QStringLiteral("Report_File_Name"), platform::Places::path(platform::Place::SystemReport)},
        {QStringLiteral("Report_Title"), QStringLiteral("XOL Soft : Qubalo Mac Ver 1.0")}};
    const QJsonObject preferences{{QStringLiteral("ApplicationID"), QStringLiteral("com.Jorv")},
                                  {QStringLiteral("KeyID"), QStringLiteral("JORVMAC")},
                                  {QStringLiteral("Location"), QStringLiteral("CURRENT_HOST")}};
    const QJsonArray system{
        QJsonObject{{QStringLiteral("_name"), QStringLiteral("SW")}, {QStringLiteral("Flags"), 0}},
        QJsonObject{{QStringLiteral("_name"), QStringLiteral("HW")}, {QStringLiteral("Flags"), 0}}};
    store.setValue(domain, QStringLiteral("DirectoryInfo"), QJsonArray{directory});
    store.setValue(domain, QStringLiteral("GenericInfo"), generic);
    store.setValue(domain, QStringLiteral("PreferencesInfo"), QJsonArray{preferences});
    store.setValue(domain, QStringLiteral("SystemInfo"), system);
}

std::vector<IDesignerView::PhotoReplacement> QUBController::applyEditorFileList()
{
    // The editor writes UTF-8; a list that is not valid UTF-8 names no photo of ours.
    const auto pairs = platform::EditorFileList::take(handOverFolder());
    if (!pairs)
        return {};
    std::vector<IDesignerView::PhotoReplacement> usable;
    for (const auto& pair : *pairs) {
        if (isUsablePath(pair.second))
            usable.push_back(pair);
    }
    if (usable.empty())
        return {};
    // The views that handed photos over replace them, whatever is selected now. Each
    // replacement is a page edit whose undo action books the files in the album's list of used
    // files (and takes the booking back on Undo).
    for (IPageDocument* document : m_parts.pageWindows->documents()) {
        IDesignerView* view = m_parts.pageWindows->viewOf(document);
        if (view && !view->replaceHandedOverPhotos(usable).empty())
            view->setAcceptsMouseMovedEvents(true);
    }
    return usable;
}

void QUBController::tellCorrectionsOutsideTheAlbum(
    const std::vector<IDesignerView::PhotoReplacement>& answered)
{
    QStringList outside;
    for (const auto& [original, saved] : answered) {
        if (original != saved && !outside.contains(saved)
            && !(m_ptrAlbumData && m_ptrAlbumData->isFileUsedInAlbum(saved)))
            outside.append(saved);
    }
    if (outside.isEmpty())
        return;
    platform::Alert::message(
        platform::AlertStyle::Informational, QStringLiteral("IDS_TITLE_EDITOR_PHOTOS"),
        QStringLiteral("IDS_EDITOR_PHOTOS_NOT_IN_ALBUM"), {outside.join(QLatin1Char('\n'))})
        .run();
}

void QUBController::refreshGalleryAfterEditor()
{
    refreshRedIndicatorsCtrl();
    IGalleryPanel& gallery = *m_parts.gallery;
    if (gallery.exists() && gallery.bigGalleryExists()) {
        const bool big = m_panels.m_bIsBigGalleryVisible;
        for (int index : gallery.listItems(big))
            gallery.refreshItem(big, index);
    }
    gallery.btnPhotoClk();
}

void QUBController::onSwitchToQUBFromEditor()
{
    const std::vector<IDesignerView::PhotoReplacement> answered = applyEditorFileList();
    refreshGalleryAfterEditor();
    // Back to Designer with corrections no page of an open album took (the album was closed, or
    // this designer was started by the editor): the user learns where they are.
    tellCorrectionsOutsideTheAlbum(answered);
}

void QUBController::onFileUpdatedInEditor()
{
    applyEditorFileList();
    refreshGalleryAfterEditor();
}

void QUBController::onSwitchToQUBFromViewer()
{
    IGalleryPanel& gallery = *m_parts.gallery;
    if (!gallery.exists() || !gallery.bigGalleryExists())
        return;
    const bool big = m_panels.m_bIsBigGalleryVisible;
    const QString name = gallery.selectedCategory(big);
    CCategoryInfoGrp* group = m_AppInfo->getCategoryGrp(nThumbOpenMode);
    const CCategoryInfo* category = group ? group->getCatInfoFromName(name) : nullptr;
    if (!category)
        return;
    gallery.setFolder(big, category->m_szPath);
    refreshRedIndicatorsCtrl();
}

void QUBController::onPicturesChangedInViewer()
{
    for (IPageDocument* document : m_parts.pageWindows->documents()) {
        IDesignerView* view = m_parts.pageWindows->viewOf(document);
        for (CPaintObj* object : m_parts.pageWindows->objectsOf(document)) {
            if (!object->isPhoto())
                continue;
            object->m_bValueChanged = true;
            if (view)
                view->invalObj(object);
        }
    }
}

void QUBController::onEnhancementTermination()
{
    // Both programs write the path in UTF-8; anything else names no photo.
    QString saved = platform::EnhancementTempFile::read(handOverFolder()).value_or(QString());
    if (!isUsablePath(saved))
        saved.clear();
    // The view that handed the photo over replaces it, whatever is selected now; every view
    // stops waiting.
    for (IPageDocument* document : m_parts.pageWindows->documents()) {
        IDesignerView* view = m_parts.pageWindows->viewOf(document);
        const auto answered = view ? view->replaceEnhancedPhoto(saved) : std::nullopt;
        if (!answered)
            continue;
        // The page edit's undo action booked the files (as for the editor's answer).
        const auto& [oldPath, newPath] = *answered;
        replacePhotosWithLassoPhoto(oldPath, newPath);
        onUpdateFavourites(newPath, true);
        view->setAcceptsMouseMovedEvents(true);
    }
    IGalleryPanel& gallery = *m_parts.gallery;
    if (gallery.exists() && gallery.bigGalleryExists()) {
        const bool big = m_panels.m_bIsBigGalleryVisible;
        if (CCategoryInfoGrp* group = m_AppInfo->getCategoryGrp(nThumbOpenMode)) {
            const CCategoryInfo* category = group->getCatInfoFromName(
                gallery.selectedCategory(big));
            gallery.setFolder(big, category ? category->m_szPath : QString());
        }
    }
    refreshRedIndicatorsCtrl();
    // A page window made key while the designer waited for the tool was left inactive: with the
    // answer taken it is the active page, as on becoming key.
    if (!enhancementRunning()) {
        if (QUBDrawWindowController* key = QUBDrawWindowController::keyWindow())
            key->windowDidBecomeKey();
    }
    // The quit that asked the tool to end goes on (the album's own questions come now).
    if (std::exchange(m_bQuitAfterEnhancement, false) && !enhancementRunning())
        QMetaObject::invokeMethod(
            this, [this] { terminate(); }, Qt::QueuedConnection);
}

void QUBController::replacePhotosWithLassoPhoto(const QString&, const QString&)
{
    if (!m_ptrAlbumData)
        return;
    for (int i = 0; i < m_ptrAlbumData->getNoOfAlbumPages(); ++i) {
        IPageDocument* document = m_ptrAlbumData->getDocPtr(i);
        if (!document)
            break;
        for (CPaintObj* object : m_parts.pageWindows->objectsOf(document)) {
            if (object->isPhoto())
                object->m_bValueChanged = true;
        }
    }
}

QByteArray QUBController::replyForEvent(const QByteArray& directObject)
{
    // A file the album no longer names may still come back with Undo or Redo: those of every
    // open page's steps count, compared as the album's list compares (upper-cased).
    QSet<QString> keptBySteps;
    if (m_ptrAlbumData) {
        for (IPageDocument* document : m_parts.pageWindows->documents()) {
            IDesignerView* view = m_parts.pageWindows->viewOf(document);
            for (const QString& file :
                 undo::filesKeptBySteps(view ? view->getActionTarget() : nullptr))
                keptBySteps.insert(resolvedPath(file).toUpper());
        }
    }
    std::vector<bool> inUse;
    for (const std::optional<QString>& path : platform::PictureInUseQuestion::paths(directObject)) {
        if (!path || path->isEmpty() || !m_ptrAlbumData) {
            inUse.push_back(false);
            continue;
        }
        const QString resolved = resolvedPath(*path);
        inUse.push_back(m_ptrAlbumData->isFileUsedInAlbum(resolved)
                        || keptBySteps.contains(resolved.toUpper()));
    }
    return platform::PictureInUseQuestion::answer(inUse);
}
