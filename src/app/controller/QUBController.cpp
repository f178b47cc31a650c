// The controller's life: start-up (init, initInstance, the two launch steps), the quit path and
// the services it installs for the lower libraries.
#include "app/controller/QUBController.h"

#include "app/AppLog.h"
#include "app/NullParts.h"
#include "app/controller/ControllerAlbumSettingsHost.h"
#include "app/controller/ControllerNewAlbumHost.h"
#include "app/controller/ControllerOpenAlbumHost.h"
#include "app/controller/ControllerPanelHost.h"
#include "app/windows/CDesignerMenu.h"
#include "app/windows/DesignerAlbumDialogs.h"
#include "app/windows/DesignerFilePanels.h"
#include "app/windows/PageWindows.h"
#include "app/windows/QUBDummyWindowController.h"
#include "app/windows/QUBEffectsBoxController.h"
#include "app/windows/QUBMacImageInfoPanel.h"
#include "app/windows/QUBMacInfoPanelController.h"
#include "app/windows/QUBMacPageInfoPanel.h"
#include "app/windows/QUBMacPreferencesController.h"
#include "app/windows/QUBMacProjectInfoPanel.h"
#include "app/windows/QUBToolbarController.h"
#include "settings/CCategoryScanner.h"
#include "settings/ProjectsFolderMove.h"

#include "QUBArchiving/QUBUnarchiver.h"
#include "UndoManager/DesignerUndo.h"
#include "UndoManager/UndoPageServices.h"
#include "UndoManager/core/CUndoManager.h"
#include "effects/PageServices.h"
#include "effects/PanelServices.h"
#include "export/MailAttachments.h"
#include "pageview/DocumentServices.h"
#include "pageview/PageViewServices.h"
#include "pageview/document/QUBDocument.h"
#include "pageview/document/QUBDocumentFactory.h"
#include "pageview/view/QUBDrawWindowController.h"
#include "platform/Alert.h"
#include "platform/DistributedNotificationCenter.h"
#include "platform/Document.h"
#include "platform/Fs.h"
#include "platform/MessageChannel.h"
#include "platform/PictureInUseQuestion.h"
#include "platform/Places.h"
#include "platform/ProgramFacts.h"
#include "platform/ProgramStart.h"
#include "platform/Strings.h"
#include "platform/WindowFrame.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QUBController* g_controller = nullptr;

const QString kDesignerBundle = platform::ProgramFacts::name(platform::ProgramNames::kDesigner);

// The document controller of the lower libraries, answered from the page windows.
class PageWindowsDocumentController : public IDocumentController, public IUndoDocumentRoute {
public:
    explicit PageWindowsDocumentController(QUBController& controller)
        : m_controller(controller)
    {
    }
    IPageDocument* currentDocument() override
    {
        return m_controller.parts().pageWindows->currentDocument();
    }
    IUndoPageDocument* currentUndoDocument() override
    {
        return QUBDocument::fromPage(currentDocument());
    }

private:
    QUBController& m_controller;
};

} // namespace

QUBController::QUBController()
    : QUBController(Options{})
{
}

QUBController::QUBController(Options options)
    : m_options(std::move(options))
{
    g_controller = this;
    m_parts.pageWindows = std::make_unique<PageWindows>();
    m_panelHost = std::make_shared<ControllerPanelHost>(*this);
    QUBMacInfoPanelController::sharedHost().install(m_panelHost);
}

QUBController::~QUBController()
{
    // A running export is stopped and waited for; it may need the GUI thread to answer first.
    cancelExport();
    waitForExport();
    if (m_notifications)
        m_notifications->removeObserver(this);
    m_parts.toolbar->removeObservers();
    releaseCursors();
    // The information panel hides while the pages it reports on are still there: its handlers
    // ask for the current page.
    if (m_ptrAlbumData && m_ptrAlbumData->oDlgSizePhoto())
        m_ptrAlbumData->oDlgSizePhoto()->orderOut();
    // Page documents go before the album and the services they ask, and their windows before
    // the backdrop they stay above.
    m_parts.pageWindows.reset();
    m_menu.reset();
    // The floating panels go before the backdrop they float above.
    m_parts.unpublish();
    m_parts.toolbar = std::make_shared<NullToolbar>();
    m_parts.gallery = std::make_shared<NullGalleryPanel>();
    m_parts.templates = std::make_shared<NullTemplatePanel>();
    m_parts.storyboard = std::make_shared<NullStoryboardPanel>();
    m_parts.windows = std::make_unique<NullWindowArrangement>();
    m_preferences.reset();
    m_effectsBox.reset();
    m_toolbar.reset();
    m_dualBackdrop.reset();
    m_backdrop.reset();
    uninstallServices();
    if (QUBMacInfoPanelController::sharedHost().get() == m_panelHost)
        QUBMacInfoPanelController::sharedHost().reset();
    if (g_controller == this)
        g_controller = nullptr;
}

QUBController* QUBController::shared()
{
    return g_controller;
}

void QUBController::installServices()
{
    // The controller outlives every caller of these services; the aliasing pointers own nothing.
    // One object answers as the application controller, the page document's host, the page
    // view's designer controller and the photo commands' host.
    AppServices::install(std::shared_ptr<IAppController>(std::shared_ptr<void>(), this));
    DocumentServices::installHost(std::shared_ptr<IDocumentHost>(std::shared_ptr<void>(), this));
    PageViewServices::installDesigner(
        std::shared_ptr<IDesignerController>(std::shared_ptr<void>(), this));
    PageViewServices::installPhotoHost(
        std::shared_ptr<IPhotoCommandHost>(std::shared_ptr<void>(), this));
    PageViewHostServices::install(std::shared_ptr<IPageViewHost>(std::shared_ptr<void>(), this));
    AlbumHostServices::install(std::shared_ptr<IAlbumHost>(std::shared_ptr<void>(), this));
    DocumentServices::installPanels(
        std::shared_ptr<IDocumentPanels>(std::shared_ptr<void>(), this));
    UndoPageServices::installFileLists(
        std::shared_ptr<IUsedFileLists>(std::shared_ptr<void>(), this));
    const auto documents = std::make_shared<PageWindowsDocumentController>(*this);
    PageServices::installDocumentController(documents);
    UndoPageServices::installDocumentRoute(documents);
    PageServices::installDocumentFactory(std::make_shared<QUBDocumentFactory>());
    if (m_options.withWindows)
        QUBDrawWindowController::installAsPageWindow();
    m_parts.publish();
    installPanelDialogs();
}

void QUBController::uninstallServices()
{
    uninstallPanelDialogs();
    m_parts.unpublish();
    if (m_options.withWindows)
        QUBDocument::installWindowControllerMaker(nullptr);
    if (AppServices::controller().get() == static_cast<IAppController*>(this))
        AppServices::install(nullptr);
    if (DocumentServices::host().get() == static_cast<IDocumentHost*>(this))
        DocumentServices::installHost(nullptr);
    if (PageViewServices::designer() == static_cast<IDesignerController*>(this))
        PageViewServices::installDesigner(nullptr);
    if (&PageViewServices::photoHost() == static_cast<IPhotoCommandHost*>(this))
        PageViewServices::installPhotoHost(nullptr);
    if (PageViewHostServices::host().get() == static_cast<IPageViewHost*>(this))
        PageViewHostServices::install(nullptr);
    if (AlbumHostServices::host().get() == static_cast<IAlbumHost*>(this))
        AlbumHostServices::install(nullptr);
    if (DocumentServices::panels().get() == static_cast<IDocumentPanels*>(this))
        DocumentServices::installPanels(nullptr);
    if (UndoPageServices::fileLists() == static_cast<IUsedFileLists*>(this))
        UndoPageServices::installFileLists(nullptr);
    PageServices::installDocumentController(nullptr);
    UndoPageServices::installDocumentRoute(nullptr);
    PageServices::installDocumentFactory(nullptr);
}

bool QUBController::init()
{
    m_strDescription.clear();
    QSize screen;
    if (m_options.screenSize) {
        screen = *m_options.screenSize;
    } else if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        screen = primary->geometry().size();
    }
    if (!screenIsLargeEnough(screen)) {
        platform::Alert::message(platform::AlertStyle::Warning, QStringLiteral("Error"),
                                 QStringLiteral("IDS_RESTRIC_800x600"))
            .run();
        return false;
    }

    m_AppInfo = std::make_unique<CAppInfo>();
    m_ptrAlbumData = std::make_unique<CAlbumManager>();
    // The profile is reached through the installed controller while the settings are read.
    installServices();
    m_AppInfo->readAppSettings();

    m_blInstanceReady = initInstance();
    if (!m_blInstanceReady)
        return false;

    m_blShowTracker = true;
    m_blShowToolTipTrim = true;
    m_blShowQltyIndctr = true;
    m_export.m_Control = 2;
    m_AppInfo->blGridShow = 1;

    registerNotifications();
    m_blShouldClosealbum = true;
    m_blExportCancel = false;
    m_iOSVersion = versionDetect();
    if (m_options.withWindows) {
        auto newAlbumHost = std::make_unique<ControllerNewAlbumHost>(*this);
        albumsetup::AlbumPageDialogHost newAlbumDialogHost = newAlbumHost->dialogHost();
        auto dialogs = std::make_unique<DesignerAlbumDialogs>(app::AlbumDialogsHost{
            [this] { return backdropWindow(); }, m_profile,
            [this](std::unique_ptr<CAlbumManager> album) {
                setAlbumData(std::move(album));
                m_parts.storyboard->showAlbumPages();
            },
            [this](const QString& favourite) { onUpdateFavourites(favourite, false); },
            [this](int index) { openPage(index); }, std::move(newAlbumHost),
            std::move(newAlbumDialogHost), std::make_unique<ControllerAlbumSettingsHost>(*this),
            std::make_unique<ControllerOpenAlbumHost>(*this)});
        dialogs->setPageOperations(pageOperations());
        installImportTemplateDialog(*dialogs);
        if (m_options.slideShowLibrary)
            dialogs->setSlideShowLibrary(
                [this, run = m_options.slideShowLibrary] { run(backdropWindow()); });
        m_parts.dialogs = std::move(dialogs);
        m_informationParts.openPanel = std::make_shared<DesignerMissingFilePanel>();
        m_informationParts.savePanel = std::make_shared<DesignerAlbumSavePanel>();
        m_informationParts.makeImageInfoPanel = [this]() -> std::unique_ptr<IImageInfoPanel> {
            return std::make_unique<QUBMacImageInfoPanel>(backdropWindow());
        };
        m_informationParts.makeProjectInfoPanel = [this]() -> std::unique_ptr<IProjectInfoPanel> {
            return std::make_unique<QUBMacProjectInfoPanel>(backdropWindow());
        };
        m_informationParts.makePageInfoPanel = [this]() -> std::unique_ptr<IPageInfoPanel> {
            return std::make_unique<QUBMacPageInfoPanel>(backdropWindow());
        };
        m_menu = std::make_unique<CDesignerMenu>(
            menuItems(),
            app::MenuCallbacks{
                [this](const QString& selector) { performMenuAction(selector); },
                [this](const QString& selector) { return validateMenuItem(selector); }});
        m_backdrop = std::make_unique<QUBDummyWindowController>(backdropHost(), m_menu->menuBar());
        makePanels();
    }
    createCursors();
    return true;
}

void QUBController::registerNotifications()
{
    m_notifications = new platform::DistributedNotificationCenter(this);
    const QString object = QStringLiteral("myObj");
    const auto hold = platform::DistributedNotificationCenter::SuspensionBehavior::Hold;
    m_notifications->addObserver(
        this, QStringLiteral("EnhancementTermination"), object,
        [this] { onEnhancementTermination(); }, hold);
    m_notifications->addObserver(
        this, QStringLiteral("SwitchToQUBFromEditor"), object,
        [this] { onSwitchToQUBFromEditor(); }, hold);
    m_notifications->addObserver(
        this, QStringLiteral("SwitchToQUBFromViewer"), object,
        [this] { onSwitchToQUBFromViewer(); }, hold);
    m_notifications->addObserver(
        this, QStringLiteral("FileUpdatedInEditor"), object, [this] { onFileUpdatedInEditor(); },
        hold);
    m_notifications->addObserver(
        this, QStringLiteral("PicturesChangedInViewer"), object,
        [this] { onPicturesChangedInViewer(); }, hold);
    if (!m_options.listen)
        return;
    const auto facts = platform::ProgramFacts::forBundle(kDesignerBundle);
    m_server = new platform::MessageServer(facts->bundleIdentifier, m_options.runtimeFolder, this);
    m_server->setQuestionHandler(platform::PictureInUseQuestion::kEventClass,
                                 platform::PictureInUseQuestion::kEventId,
                                 [this](const QByteArray& data) { return replyForEvent(data); });
    // A second start of the designer asks this one to come forward and to open the album it was
    // handed (the desktop's double click on an album while the designer runs). What is no album
    // is refused before anything is asked, and so is an album handed while an export or an order
    // of the open album is under way: it would change the album that work is about.
    platform::ProgramStart::answerQuestions(
        *m_server,
        {[this] { comeForward(); },
         {},
         [this](const QString& path) { applicationOpenFile(path); },
         [](const QString& path) { return QUBUnarchiver::isAlbumFile(path); },
         // An export, e-mail, slide-show or order run under way: its worker runs, or the menus
         // are held for it.
         [this] { return m_export.bExportIsOn || m_export.m_blExportOn; }});
    m_notifications->attach(*m_server);
    if (!m_server->listen())
        qCWarning(lcApp) << "The designer does not receive messages of its sibling programs";
}

void QUBController::comeForward()
{
    QWidget* window = platform::WindowFrame::mainWindow();
    if (!window)
        window = QApplication::activeWindow();
    if (window) {
        platform::WindowFrame::makeKeyAndOrderFront(window);
        window->activateWindow();
    }
    platform::WindowFrame::restackLevels();
}

void QUBController::emptyTempFolder(const QString& configFolder)
{
    const QString temp = configFolder + QStringLiteral("/Temp");
    struct stat info {};
    const QByteArray native = QFile::encodeName(temp);
    if (::lstat(native.constData(), &info) != 0)
        return;
    // Only a real folder of ours is emptied: never a link, never someone else's folder.
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) {
        qCWarning(lcApp) << "Not emptying" << temp << ": not a folder of this user";
        return;
    }
    std::error_code error;
    std::filesystem::remove_all(native.toStdString(), error);
    // The copies are gone, so their records go too: a stale record must never name another
    // photo's new copy of the same number.
    m_profile.removeEntriesExcept(QStringLiteral("WorkingBitmapFileName"),
                                  {QStringLiteral("LastWorkingBitmapNo")});
    if (!error)
        platform::Fs::makePrivateFolder(temp);
}

bool QUBController::initInstance()
{
    // The placeholder pictures lie beside the programs as the build and the installation lay them
    // there: nothing is copied into the folder of the programs, which is read-only at run time.
    DesignerUndo::install();
    CCategoryScanner scanner(*m_AppInfo, m_profile);
    // The shipped content folders first, then the user's additions to them. The user's projects
    // folder is made first, so that it is listed from the first start on.
    scanner.updateAllCategoriesForPath(getApplicationPath());
    (void)platform::Places::path(platform::Place::Projects);
    scanner.updateAllCategoriesForPath(platform::Places::userFolder());
    const QString config = configurationFolder();
    if (!config.isEmpty())
        emptyTempFolder(config);
    // Pictures of mails a designer left when it ended without closing its e-mail dialog.
    MailAttachments::removeDatedFoldersLeftBehind();
    // What a Save As left when the designer was ended in the middle of it.
    removeUnfinishedSaveAs();
    writeProfileInt(QStringLiteral("WorkingBitmapFileName"), QStringLiteral("LastWorkingBitmapNo"),
                    0);
    scanner.updatePresets(1);
    return true;
}

void QUBController::applicationWillFinishLaunching()
{
    const auto facts = platform::ProgramFacts::forBundle(kDesignerBundle);
    if (facts && !facts->multipleInstancesProhibited) {
        QCoreApplication::exit(0);
        return;
    }
    // The panels installed by now are those the page view shares.
    m_parts.publish();
    m_parts.windows->reArrangeWindows();
    m_parts.gallery->createThumbListCtrls();
    m_parts.storyboard->createLists();
    m_parts.storyboard->clearPages();
    m_parts.templates->createThumbListCtrls();
    m_parts.toolbar->show();
    m_parts.templates->show();
    m_parts.storyboard->show();
    m_parts.gallery->show();
    m_parts.toolbar->placeEffectsBoxUnderStoryboard();
    writeReporterPreferences();
}

void QUBController::applicationDidFinishLaunching()
{
    const int language = platform::Strings::localized(QStringLiteral("ACTIVE_LANGUAGE")).toInt();
    writeProfileInt(QStringLiteral("Preferences"), QStringLiteral("JorvActiveLanguage"), language);
    m_parts.dialogs->loadConfigData();
    showBackdrop();
    m_parts.gallery->windowDidLoad1();
    m_parts.toolbar->addObservers();
    ProjectsFolderMove(m_profile).offer(platform::Places::shippedPath(platform::Place::Projects),
                                        platform::Places::path(platform::Place::Projects));
    // The editor's Back to Designer starts a designer that is not running and tells it before it
    // listens: the answer waiting is taken once the event loop runs, and the user learns where
    // the corrected photos lie (no page of this designer handed them over).
    QMetaObject::invokeMethod(
        this, [this] { tellCorrectionsOutsideTheAlbum(applyEditorFileList()); },
        Qt::QueuedConnection);
}

bool QUBController::applicationOpenFile(const QString& path)
{
    // A file that cannot be read, or is no album, is said so before the open album is left for it.
    if (!platform::Fs::isRegularFile(path) || !QFileInfo(path).isReadable()
        || !QUBUnarchiver::isAlbumFile(path)) {
        platform::Alert::error(QStringLiteral("IDS_ERR_OPENALBUM")).run();
        return false;
    }
    if (!leaveAlbumForAnother())
        return false;
    return m_parts.dialogs->openAlbum(path);
}

void QUBController::applicationDidChangeScreenParameters()
{
    m_parts.windows->reArrangeWindows();
}

void QUBController::showBackdrop()
{
    if (m_backdrop)
        m_backdrop->showWindow();
}

bool QUBController::applicationShouldTerminate()
{
    if (enhancementRunning() && !letEnhancementEnd())
        return false;
    if (!letEditorEnd())
        return false;
    if (!m_blInstanceReady)
        return true;
    closeAlbum();
    return m_blShouldClosealbum;
}

void QUBController::applicationWillTerminate()
{
    if (m_AppInfo)
        m_AppInfo->writeAppSettings();
    for (IPageDocument* document : m_parts.pageWindows->documents())
        document->updateChangeCount(platform::ChangeCleared);
    m_parts.gallery->writeIndexFiles();
    m_parts.templates->writeIndexFiles();
}

bool QUBController::terminate()
{
    if (m_bTerminating)
        return true;
    if (!applicationShouldTerminate())
        return false;
    m_bTerminating = true;
    applicationWillTerminate();
    QCoreApplication::quit();
    return true;
}

QString QUBController::configurationFolder()
{
    return AppServices::getConfigurationFolder();
}

// ---- IAppController ----

int QUBController::getProfileInt(const QString& section, const QString& entry, int defaultVal)
{
    return m_profile.getProfileInt(section, entry, defaultVal);
}

QString QUBController::getProfileString(const QString& section, const QString& entry,
                                        const QString& defaultString)
{
    return m_profile.getProfileString(section, entry, defaultString);
}

bool QUBController::writeProfileInt(const QString& section, const QString& entry, int value)
{
    return m_profile.writeProfileInt(section, entry, value);
}

bool QUBController::writeProfileString(const QString& section, const QString& entry,
                                       const QString& string)
{
    return m_profile.writeProfileString(section, entry, string);
}

QString QUBController::getApplicationPath()
{
    return platform::Fs::programsFolder();
}

QString QUBController::getPageExt() const
{
    return platform::Strings::localized(m_blIsTemplateMode ? QStringLiteral("IDS_TEMPLATEFILE_EXT")
                                                           : QStringLiteral("IDS_PAGEFILE_EXT"));
}
