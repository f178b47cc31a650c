#include "pageview/view/QUBDrawWindowController.h"

#include "pageview/PageViewServices.h"
#include "pageview/view/QUBDrawView.h"
#include "pageview/view/QUBRuler.h"

#include "QUBArchiving/CAlbumManager.h"

#include "platform/ScrollView.h"
#include "platform/Strings.h"
#include "platform/WindowFrame.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

std::vector<QUBDrawWindowController*>& controllers()
{
    static std::vector<QUBDrawWindowController*> list;
    return list;
}

// The page window made key last (its page current, its view activated) until it resigns: the
// window system's own activation of it afterwards changes nothing.
QUBDrawWindowController* g_keyWindow = nullptr;

// The reserved accessory thickness the vertical ruler gets in ruler mode 2.
constexpr int kAccessoryThickness = 10;
constexpr int kMillimetreRulerMode = 2;

} // namespace

QUBDrawWindowController::QUBDrawWindowController(QUBDocument* document,
                                                 pageview::PageOpening opening, QObject* parent)
    : QObject(parent)
    , m_document(document)
    , m_opening(std::move(opening))
{
    controllers().push_back(this);
}

QUBDrawWindowController::~QUBDrawWindowController()
{
    auto& list = controllers();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    windowDidResignKey();
    if (m_window)
        m_window->removeEventFilter(this);
}

void QUBDrawWindowController::installAsPageWindow()
{
    QUBDocument::installWindowControllerMaker(
        [](QUBDocument& document, const pageview::PageOpening& opening) {
            return std::make_unique<QUBDrawWindowController>(&document, opening);
        });
}

const std::vector<QUBDrawWindowController*>& QUBDrawWindowController::allControllers()
{
    return controllers();
}

QUBDrawWindowController* QUBDrawWindowController::keyWindow()
{
    return g_keyWindow;
}

QUBDrawWindowController* QUBDrawWindowController::of(const QUBDocument* document)
{
    const IDrawWindowController* window = document ? document->getWindowController() : nullptr;
    if (window == nullptr)
        return nullptr;
    for (QUBDrawWindowController* controller : controllers()) {
        if (static_cast<const IDrawWindowController*>(controller) == window)
            return controller;
    }
    return nullptr;
}

QUBDrawView* QUBDrawWindowController::drawView()
{
    return m_pDrawView;
}

QWidget* QUBDrawWindowController::window()
{
    if (!m_window)
        loadWindow();
    return m_window.get();
}

void QUBDrawWindowController::showWindow()
{
    // In front of the other page windows, behind the floating panels; shown before the others
    // go, so that the window system hands the keyboard to this one.
    QWidget* shown = window();
    shown->show();
    hideOtherPageWindows();
    makeKeyAndOrderFront();
    // A page window made key is main at once and the windows are arranged around it: a window
    // system that activates it later, or not at all, would otherwise leave a new page where it
    // was made (its content under the panels, its title bar over the menu bar) while a page
    // shown again lies in the area the panels leave.
    if (platform::WindowFrame::becomeMain(shown))
        windowDidBecomeMain();
}

void QUBDrawWindowController::makeKeyAndOrderFront()
{
    if (!m_window || !m_window->isVisible())
        return;
    platform::WindowFrame::makeKeyAndOrderFront(m_window.get());
    if (g_keyWindow != this)
        windowDidBecomeKey();
}

void QUBDrawWindowController::hideOtherPageWindows()
{
    const IDesignerToolbar* toolbar = PageViewServices::toolbar();
    if (toolbar != nullptr && toolbar->viewModeSelected())
        return;
    for (QUBDrawWindowController* other : controllers()) {
        if (other != this && other->m_window && other->m_window->isVisible())
            platform::WindowFrame::orderOut(other->m_window.get());
    }
}

void QUBDrawWindowController::loadWindow()
{
    // The page window of the interface "QUBDocument": a scroll view around the page view, and
    // the page view's two context menus.
    const IDesignerController* designer = PageViewServices::designer();
    QWidget* backdrop = designer != nullptr ? designer->backdropWindow() : nullptr;
    // Transient for the backdrop: the page windows stay above it. Without a title bar of the
    // window system: the arrangement lays the page's frame in the area the panels leave, where a
    // title bar would lie under the panel above it and show over that panel whenever the window
    // system raised the page (a new page window comes on top of every other until it is put back
    // behind the panels).
    m_window = std::make_unique<QWidget>(backdrop, Qt::Window | Qt::FramelessWindowHint);
    m_window->setObjectName(QStringLiteral("QUBDocument"));
    m_window->resize(900, 700);
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    otlScrollView = new platform::ScrollView(m_window.get());
    layout->addWidget(otlScrollView);
    m_pDrawView = new QUBDrawView;
    otlScrollView->setDocumentView(m_pDrawView);
    buildContextMenus();
    awakeFromNib();
    m_pDrawView->awakeFromNib();
    m_window->installEventFilter(this);
    windowDidLoad();
}

void QUBDrawWindowController::buildContextMenus()
{
    const auto title = [](const char* key) { return platform::Strings::localized(key); };
    auto* cropMenu = new QMenu(m_window.get());
    QMenu* select = cropMenu->addMenu(title("Select"));
    const std::pair<const char*, const char*> selectItems[] = {
        {"Photo", "onSelectPhotoInCrop:"},
        {"Crop Frame", "onSelectCropInCrop:"},
    };
    for (const auto& [text, name] : selectItems) {
        QAction* item = select->addAction(title(text));
        item->setObjectName(QString::fromLatin1(name));
        item->setCheckable(true);
    }
    const std::pair<const char*, const char*> cropItems[] = {
        {"Reset Rotation", "onCropResetRotation:"},
        {"Leave Crop", "onExitCrop:"},
    };
    for (const auto& [text, name] : cropItems)
        cropMenu->addAction(title(text))->setObjectName(QString::fromLatin1(name));
    auto* objectMenu = new QMenu(m_window.get());
    // Paste from this menu puts the objects where the menu was opened.
    const std::pair<const char*, const char*> objectItems[] = {
        {"Cut", "cut:"},
        {"Copy", "copy:"},
        {"Paste", "onRightClickPaste:"},
        {"Delete", "onEditDelete:"},
        {"Swap Photos", "onEditSwapPhotos:"},
        {"Information", "onShowInformation:"},
    };
    for (const auto& [text, name] : objectItems)
        objectMenu->addAction(title(text))->setObjectName(QString::fromLatin1(name));
    // Each item is validated against the view as the menu opens.
    for (QMenu* menu : {cropMenu, objectMenu, select}) {
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            if (!m_pDrawView)
                return;
            for (QAction* item : menu->actions())
                if (!item->menu())
                    m_pDrawView->validateMenuItem(*item);
        });
        for (QAction* item : menu->actions()) {
            if (item->menu())
                continue;
            connect(item, &QAction::triggered, this, [this, item] {
                if (m_pDrawView)
                    m_pDrawView->performAction(item->objectName());
            });
        }
    }
    m_pDrawView->setContextMenus(cropMenu, objectMenu);
}

void QUBDrawWindowController::awakeFromNib()
{
    m_window->setAutoFillBackground(true);
    QPalette black = m_window->palette();
    black.setColor(QPalette::Window, Qt::black);
    m_window->setPalette(black);
    QPalette grey = otlScrollView->palette();
    grey.setColor(QPalette::Window, Qt::darkGray);
    grey.setColor(QPalette::Base, Qt::darkGray);
    otlScrollView->setPalette(grey);
}

void QUBDrawWindowController::windowDidLoad()
{
    QUBDrawView* view = m_pDrawView;
    view->setQUBWindowController(this);
    if (view->getActionTarget() == nullptr)
        view->setActionTarget(m_document);
    view->setFocus();

    IDesignerController* designer = PageViewServices::designer();
    const bool importing = designer != nullptr && designer->importPages();
    const bool opening = designer == nullptr || !m_opening.isNew || importing;
    if (m_document != nullptr) {
        if (opening)
            m_document->onOpenDocument(designer != nullptr ? m_opening.path
                                                           : m_document->fileName());
        else
            m_document->onNewDocument();
        if (importing && designer->importWithoutPhotos()) {
            designer->setTemplateMode(true);
            m_document->replaceWithHVPhoto();
            designer->setTemplateMode(false);
        }
    }
    // Opening reads and never writes: only a new page is saved once under the project's folder
    // (a page that could not be read opens empty and stays edited until the user saves). A page
    // name that is not a plain file name gives no path, and nothing is written.
    if (!opening) {
        const CAlbumManager* album = QUBDocument::album();
        const CActiveAlbumPage* page = album != nullptr
            ? album->getActiveAlbumPage(designer->currentAlbIdx())
            : nullptr;
        if (page != nullptr && page->m_ptrDoc() != nullptr && !designer->isTemplateMode()) {
            const QString path = page->pageFilePath();
            if (!path.isEmpty())
                page->m_ptrDoc()->onSaveDocument(path);
        }
    }
    view->onInitialUpdate();
    initializeRulers();
    synchronizeWindowTitleWithDocumentName();
}

void QUBDrawWindowController::windowDidResize()
{
    if (!m_pDrawView)
        return;
    if (m_bFirstResize) {
        m_pDrawView->doZoomFitToScreen();
        m_bFirstResize = false;
    } else {
        m_pDrawView->updateFrame();
    }
}

void QUBDrawWindowController::windowDidBecomeKey()
{
    const IDesignerController* designer = PageViewServices::designer();
    if (designer != nullptr && designer->changePagePropertiesIsRunning())
        return;
    g_keyWindow = this;
    if (m_document != nullptr)
        platform::DocumentController::sharedDocumentController().setCurrentDocument(m_document);
    IProgramRegistry* programs = PageViewServices::programRegistry();
    const QString enhancement = QStringLiteral("Jorv Enhancement");
    // The tool is at work while the designer waits for its answer: once the answer is taken, the
    // tool that is still ending (it answers before it ends) keeps no page inactive.
    if (designer != nullptr && designer->enhancementRunning() && programs != nullptr
        && programs->isRunning(enhancement)) {
        // The last selected photo goes to the enhancement program; the view stays inactive.
        if (m_pDrawView && !m_pDrawView->selection().empty()) {
            const undo::PaintObjPtr& last = m_pDrawView->selection().back();
            if (last && last->isPhoto())
                programs->openFile(enhancement, last->getPhotoFileName());
        }
        return;
    }
    if (m_pDrawView) {
        m_pDrawView->setActive(true);
        m_pDrawView->onActivateView(true);
    }
}

void QUBDrawWindowController::windowDidResignKey()
{
    if (g_keyWindow == this)
        g_keyWindow = nullptr;
}

void QUBDrawWindowController::windowDidBecomeMain()
{
    if (IDesignerController* designer = PageViewServices::designer())
        designer->reArrangeWindows();
}

void QUBDrawWindowController::initializeRulers()
{
    if (!otlScrollView)
        return;
    const IDesignerController* designer = PageViewServices::designer();
    const IAppInfo* info = designer != nullptr ? designer->appInfo() : nullptr;
    const CLastRulerInfo ruler = info != nullptr ? info->lastRulerInfo() : CLastRulerInfo();
    otlScrollView->setRulers(new QUBRuler(QUBRuler::Horizontal), new QUBRuler(QUBRuler::Vertical));
    const int vertical = QUBRuler::kRuleThickness
        + (ruler.nMode == kMillimetreRulerMode ? kAccessoryThickness : 0);
    otlScrollView->setRulerThickness(QUBRuler::kRuleThickness, vertical);
    otlScrollView->setRulersVisible(true);
}

QString QUBDrawWindowController::windowTitleForDocumentDisplayName(const QString&) const
{
    const CAlbumManager* album = QUBDocument::album();
    if (album == nullptr)
        return m_document != nullptr ? m_document->fileTitle() : QString();
    const int index = album->getIndex(m_document);
    return QStringLiteral("%1 : %2 -- %3")
        .arg(album->getProjectName(), album->getPageNameForDisplay(index), album->albumType());
}

void QUBDrawWindowController::synchronizeWindowTitleWithDocumentName()
{
    if (m_window)
        m_window->setWindowTitle(windowTitleForDocumentDisplayName({}));
}

void QUBDrawWindowController::windowShouldClose()
{
    IDesignerController* designer = PageViewServices::designer();
    if (designer != nullptr && m_document != nullptr)
        designer->pageWindowShouldClose(*m_document);
}

void QUBDrawWindowController::close()
{
    windowDidResignKey();
    if (m_window) {
        m_window->removeEventFilter(this);
        m_window->hide();
        m_window.reset();
    }
}

bool QUBDrawWindowController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window.get()) {
        switch (event->type()) {
        case QEvent::Resize:
            // The scroll view lays out first; the view fits into the new clip view after it.
            QMetaObject::invokeMethod(
                this, [this] { windowDidResize(); }, Qt::QueuedConnection);
            break;
        case QEvent::WindowActivate:
            // The window system's activation may come late, for a page window hidden since
            // another page was shown: only a page window on the screen takes it.
            if (!m_window->isVisible())
                break;
            if (g_keyWindow != this)
                windowDidBecomeKey();
            // A click on the toolbar or a panel hands the activation back to the page window
            // that stayed main: only a change of the main window rearranges the windows.
            if (platform::WindowFrame::becomeMain(m_window.get()))
                windowDidBecomeMain();
            break;
        case QEvent::Hide:
            platform::WindowFrame::resignMain(m_window.get());
            windowDidResignKey();
            break;
        case QEvent::WindowDeactivate: windowDidResignKey(); break;
        case QEvent::Close:
            if (PageViewServices::designer() != nullptr) {
                // The designer decides once the close event is over: closing the page destroys
                // this controller and its window.
                event->ignore();
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [self = QPointer<QUBDrawWindowController>(this)] {
                        if (self)
                            self->windowShouldClose();
                    },
                    Qt::QueuedConnection);
                return true;
            }
            break;
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}
