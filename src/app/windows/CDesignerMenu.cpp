// The menu layout of the designer and the wiring of its items to the owner's callbacks.
#include "app/windows/CDesignerMenu.h"

#include "platform/Strings.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

CDesignerMenu::CDesignerMenu(MenuCallbacks callbacks)
    : m_callbacks(std::move(callbacks))
    , m_menuBar(new QMenuBar)
{
    addMenu("File",
            {
                {"New Album…", "newDocument:", "Ctrl+N", false},
                {"Open Album…", "onOpenAlbumMenuClick:", "Ctrl+O", false},
                {"Close Album", "closeAlbum:", "Ctrl+W", false},
                {"Save", "onFileSave:", "Ctrl+S", false},
                {"Save As…", "onFileSaveAs:", "Ctrl+Shift+S", false},
                {"Album Properties…", "onChangeAlbumProperties:", "", false},
                {"Import Template…", "onImportTemplate:", "", false},
                {"Export…", "onExportClick:", "Ctrl+E", false},
                {"Quit", "onQuitQUB:", "Ctrl+Q", false},
            });
    m_editMenu = addMenu("Edit",
                         {
                             {"Undo", "undoClicked:", "Ctrl+Z", false},
                             {"Redo", "redoClicked:", "Ctrl+Shift+Z", false},
                             {"Cut", "onCutClick:", "Ctrl+X", false},
                             {"Copy", "onCopyClick:", "Ctrl+C", false},
                             {"Paste", "onPasteClick:", "Ctrl+V", false},
                             {"Delete", "onDeleteObjectClick:", "", false},
                             {"Select All", "onSelectAllClick:", "Ctrl+A", false},
                         });
    addMenu("View",
            {
                {"Rulers", "onToggleRuler:", "Ctrl+R", true},
                {"Ruler Zero at Centre", "onScaleZeroAtCenter:", "", true},
                // "Inches", "Cms" and "MM" are the rulers' short unit captions; the items name the
                // units.
                {"IDS_MENU_INCHES", "onScaleRulerInInches:", "", true},
                {"IDS_MENU_CENTIMETRES", "onScaleRulerInCms:", "", true},
                {"IDS_MENU_MILLIMETRES", "onScaleRulerInMM:", "", true},
                {"Snap to Guides", "onSnapToGrid:", "", true},
                {"Safe Area", "onShowSafeArea:", "", true},
                {"Centre Lines", "onShowGridLine:", "", true},
                {"Guides from Rulers", "onGridOnOff:", "", true},
                {"Guides", "onGridShow:", "", true},
                {"Hide Selection Handles", "onShowTracker:", "", true},
                {"Cursor Position", "onShowCurCursorPos:", "", true},
                {"Trim Tool Tips", "onShowToolTipOnTrim:", "", true},
                {"Photo Quality Marks", "onShowQltyIndctr:", "", true},
                {"Zoom In", "onZoomIn:", "Ctrl++", false},
                {"Zoom Out", "onZoomOut:", "Ctrl+-", false},
                {"Actual Size", "onZoomActual:", "Ctrl+0", false},
                {"Fit to Screen", "onZoomFitToScreen:", "", false},
                {"Full Screen", "onFullScreen:", "", false},
            });
    addMenu("Object",
            {
                {"Rectangle", "onRectangle:", "", true},
                {"Rounded Rectangle", "onRoundRectangle:", "", true},
                {"Ellipse", "onEllipse:", "", true},
                {"Line", "onLine:", "", true},
                {"Text", "onTextMenuClick:", "", false},
                {"Multi-line Text", "onMultiLnTextMenuClick:", "", false},
                {"Add to Page", "onAddObjClk:", "", false},
                {"Photo as Background", "setPhoAsBG:", "", false},
                {"Crop", "onCropMenuClk:", "", true},
                {"Effects", "onEffectsMenuClk:", "", true},
                {"Colour Balance", "onShowColorBalance:", "", true},
                {"Lock", "lockObject:", "Ctrl+L", true},
                {"Reset Rotation", "onObjectResetRotation:", "", false},
                {"Align Left", "onObjectLeftAlign:", "", false},
                {"Align Top", "onObjectTopAlign:", "", false},
                {"Align Right", "onObjectRightAlign:", "", false},
                {"Align Bottom", "onObjectBottomAlign:", "", false},
                {"Align Centres", "onAlignObCenter:", "", false},
                {"Align Vertical Centres", "onAlignVerCen:", "", false},
                {"Align Horizontal Centres", "onAlignHorCen:", "", false},
                {"Image Information", "onClkImageInformation:", "Ctrl+I", false},
            });
    addMenu("Page",
            {
                {"Previous Page", "viewPreviousPage:", "PgUp", false},
                {"Next Page", "viewNextPage:", "PgDown", false},
                {"Append Page", "appendPage:", "", false},
                {"Replace Page", "replacePage:", "", false},
                {"Add Template to Favourites", "addTemplateToFavourite:", "", false},
                {"Import Pages…", "importPages:", "", false},
                {"Fill Background…", "fillBackground:", "", false},
                {"Flip Template", "flipTemplates:", "", false},
                {"Dual Page", "onDualPageClk:", "", false},
                {"Prepare Slides…", "onPrepareSlides:", "", false},
            });
    addMenu("Gallery",
            {
                {"Photos", "onPhotosClk:", "", true},
                {"Clip Arts", "onClipArtsClk:", "", true},
                {"Borders", "onBorderClk:", "", true},
                {"Masks", "onMaskClk:", "", true},
                {"Textures", "onBGTextureClk:", "", true},
                {"Gallery", "showHideGallery:", "", true},
                {"Templates", "showHideTemplate:", "", true},
                {"Storyboard", "showHideStoryboard:", "", true},
                {"Object Information", "onViewInfoWindowONOFF:", "", true},
                {"Enlarged Gallery", "onMinMaxGallery:", "", true},
                {"Enlarged Templates", "onMinMaxTempGallery:", "", true},
            });
    addMenu("Tools",
            {
                {"Open in Editor", "launchXOLEditor:", "", false},
                {"Enhance Photo", "launchXOLEnhancement:", "", false},
                {"Viewer", "launchXOLViewer:", "", false},
                {"Upload", "launchXOLFTP:", "", false},
                {"Contact Sheet", "launchXOLContactsheet:", "", false},
                {"Converter", "launchXOLConverter:", "", false},
                {"Mailer", "launchXOLMailer:", "", false},
                {"System Report", "onSystemReportBtnClk:", "", false},
                {"Slide Show Library", "onSSPlay:", "", false},
                {"Preferences…", "showPrefsDlg:", "", false},
            });
    addMenu("Help",
            {
                {"Jorv Designer Help", "onShowHelp:", "F1", false},
                {"About Jorv Designer", "showAboutDlg:", "", false},
            });
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

CDesignerMenu::~CDesignerMenu()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    // The menu bar belongs to the window that shows it; a bar never handed over goes here.
    if (m_menuBar && !m_menuBar->parent())
        delete m_menuBar.data();
}

QMenu* CDesignerMenu::addMenu(const char* title, std::initializer_list<Item> items)
{
    QMenu* menu = m_menuBar->addMenu(platform::Strings::localized(QString::fromUtf8(title)));
    for (const Item& item : items) {
        auto* action = menu->addAction(platform::Strings::localized(QString::fromUtf8(item.title)));
        const QString selector = QString::fromLatin1(item.selector);
        action->setObjectName(selector);
        action->setCheckable(item.checkable);
        if (*item.shortcut) {
            action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
            // The menu bar lives in the backdrop; its shortcuts also serve the page windows.
            action->setShortcutContext(Qt::ApplicationShortcut);
        }
        connect(action, &QAction::triggered, this, [this, selector, action] {
            m_callbacks.perform(selector);
            updateState(*action);
        });
        m_actions.emplace_back(action);
    }
    connect(menu, &QMenu::aboutToShow, this, &CDesignerMenu::updateStates);
    return menu;
}

QAction* CDesignerMenu::action(const QString& selector) const
{
    for (const auto& action : m_actions) {
        if (action && action->objectName() == selector)
            return action;
    }
    return nullptr;
}

void CDesignerMenu::updateState(QAction& action)
{
    const MenuState state = m_callbacks.validate(action.objectName());
    action.setEnabled(state.enabled);
    if (action.isCheckable())
        action.setChecked(state.checked.value_or(false));
}

void CDesignerMenu::updateStates()
{
    for (const auto& action : m_actions) {
        if (action)
            updateState(*action);
    }
}

bool CDesignerMenu::eventFilter(QObject* watched, QEvent* event)
{
    // Qt asks ShortcutOverride before it looks up a shortcut: the states are fresh when it fires.
    if (event->type() == QEvent::ShortcutOverride)
        updateStates();
    return QObject::eventFilter(watched, event);
}
