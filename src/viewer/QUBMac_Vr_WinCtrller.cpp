// The viewer's main window: layout, folder tree, list notifications, navigation, zoom, sorting.
#include "viewer/QUBMac_Vr_WinCtrller.h"

#include "viewer/FilePanel.h"
#include "viewer/FileSystemItem.h"
#include "viewer/PictureInfo.h"
#include "viewer/PreviewView.h"
#include "viewer/QUBMac_Vr_DataSource.h"

#include "PictureLib/picture/CPicture.h"
#include "panels/widgets/QUB_Mac_OpenPanel.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "platform/Fs.h"
#include "platform/Keys.h"
#include "platform/NotificationCenter.h"
#include "platform/Places.h"
#include "platform/ProgramLauncher.h"
#include "platform/QuitQuestion.h"
#include "platform/Strings.h"
#include "platform/WindowStacking.h"
#include "thumbctrl/QUBMacThumbnailMatrix.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <array>

namespace viewer {
namespace {

// Builds the viewer's window and keeps the tree, the path field, the thumbnail list and the
// preview on one folder. The constructor makes the widgets, awakeFromNib then makes the list and
// loads the first folder, and deferPreview ends the start-up state. A folder from the tree, the
// path field, Browse or another program ends in loadFolder, which sets m_shownFolder and refills
// the list. The list answers through notifications, whose handlers keep the count and size of the
// selection and decide when a picture is previewed. closeEvent asks the quit question and stores
// what must outlive the window.
QString tr_(const char* key)
{
    return platform::Strings::localized(key);
}

QColor deviceGrey(float white)
{
    return QColor::fromRgbF(white, white, white);
}

// Our own toolbar face: the shipped icon (when there is one) over the localized label.
QPixmap buttonFace(const QString& icon, const QString& label, bool pressed)
{
    QPixmap face(64, 48);
    face.fill(Qt::transparent);
    QPainter painter(&face);
    painter.setRenderHint(QPainter::Antialiasing);
    if (pressed) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 40));
        painter.drawRoundedRect(QRectF(1, 1, 62, 46), 6, 6);
    }
    const QString file = platform::Places::find(platform::Place::Resources, icon + ".png");
    const QImage image(file);
    // The icon is centred, (64 - 24) / 2 = 20 from the left, and ends above the label, which
    // starts at 28. When no icon is found the image is null and the face carries the label alone.
    if (!image.isNull())
        painter.drawImage(QRect(20, 3, 24, 24),
                          image.scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 28, 64, 18), Qt::AlignCenter, label);
    return face;
}

// Compares whole names with regard to case and gives null when no child matches. An item that is
// not a folder reports -1 children, so the loop does not run for it.
FileSystemItem* childNamed(FileSystemItem* item, const QString& name)
{
    for (int i = 0; i < item->numberOfChildren(); ++i) {
        if (item->childAtIndex(i)->relativePath() == name)
            return item->childAtIndex(i);
    }
    return nullptr;
}

// A key that is absent reads as 0, not as -1. For INDEX that means the first picture, so a sender
// has to give a negative number to say that no picture is meant.
int intOf(const QVariantMap& info, const char* key)
{
    return int(info.value(QString::fromLatin1(key)).toLongLong());
}

} // namespace

// Makes the widgets and their connections but neither the thumbnail list nor the first folder;
// those come with awakeFromNib. Until then m_ThumbCtrl has no list behind it, which is why the
// commands test it first. buildMenus and arrangeWindow come after the layout because arrangeWindow
// colours the tree made there.
QUBMac_Vr_WinCtrller::QUBMac_Vr_WinCtrller(QUBMac_Vr_AppDelegate& delegate, QWidget* parent)
    : QMainWindow(parent)
    , m_delegate(delegate)
{
    setObjectName(QStringLiteral("QUBMac_Vr_MainWindow"));
    setWindowTitle(tr_("IDS_VIEWER"));
    // The viewer's dialogs and panels share the screen with the other programs by their rule.
    platform::WindowStacking::install();
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    bxToolbar = new QWidget(central);
    bxToolbar->setObjectName(QStringLiteral("bxToolbar"));
    buildToolbar(bxToolbar);
    column->addWidget(bxToolbar);
    txtFilePath = new QLineEdit(central);
    txtFilePath->setObjectName(QStringLiteral("txtFilePath"));
    column->addWidget(txtFilePath);
    // The delegate gets the field before a folder is set, so that the first setFullPath has a
    // field to write to.
    m_delegate.setFilePathField(txtFilePath);
    // A folder typed into the path field opens as one chosen with Browse; anything else puts the
    // folder shown back.
    connect(txtFilePath, &QLineEdit::returnPressed, this, [this] {
        // The text is brought to the form m_shownFolder has: "/a/b/../c/" becomes "/a/c". Empty
        // text stays empty, is not an absolute path and so ends in the branch that puts the shown
        // folder back.
        const QString typed = QDir::cleanPath(txtFilePath->text().trimmed());
        if (QDir::isAbsolutePath(typed) && QFileInfo(typed).isDir())
            showChosenFolder(typed);
        else
            txtFilePath->setText(m_shownFolder);
    });

    spVwMainSplit = new QSplitter(Qt::Horizontal, central);
    spVwSubSplit1 = new QSplitter(Qt::Vertical, spVwMainSplit);
    olVwDirStruct = new QTreeView(spVwSubSplit1);
    olVwDirStruct->setObjectName(QStringLiteral("olVwDirStruct"));
    olVwDirStruct->setHeaderHidden(true);
    // Deep folders keep their whole names: the column grows and the tree scrolls sideways.
    olVwDirStruct->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    olVwDirStruct->header()->setStretchLastSection(false);
    olVwDirStruct->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_dataSource = new QUBMac_Vr_DataSource(this);
    // setModel gives the view a new selection model. The connection to selectionModel() further
    // down must therefore come after this line, or it would listen to a model the tree no longer
    // uses.
    olVwDirStruct->setModel(m_dataSource);
    spVwSubSplit1Upper = olVwDirStruct;
    spVwSubSplit1Middle = buildInformationPane();
    spVwSubSplit1->addWidget(spVwSubSplit1Middle);
    spVwSubSplit2 = new QSplitter(Qt::Vertical, spVwMainSplit);
    vwThumbCtrlView = new QWidget(spVwSubSplit2);
    vwThumbCtrlView->setObjectName(QStringLiteral("vwThumbCtrlView"));
    otlContView = new QScrollArea(spVwSubSplit2);
    otlContView->setObjectName(QStringLiteral("otlContView"));
    otlContView->setAlignment(Qt::AlignCenter);
    otlContView->setWidgetResizable(false);
    imgVwPreview = new PreviewView;
    // The preview is made without a parent; setWidget makes the scroll area its owner.
    otlContView->setWidget(imgVwPreview);
    spVwSubSplit1Lower = otlContView;
    // The numbers work as proportions: the splitter shares out the width it really has as 300 to
    // 1140.
    spVwMainSplit->setSizes({300, 1140});
    spVwSubSplit1->setSizes({480, 320});
    spVwSubSplit2->setSizes({300, 500});
    column->addWidget(spVwMainSplit, 1);
    setCentralWidget(central);
    buildMenus();
    arrangeWindow();

    // A row the user selects is the folder shown; the tree following the folder shown (a selection
    // the window makes, or one cleared) loads nothing.
    connect(olVwDirStruct->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // After the selection is cleared there is no current row and itemOf gives null, so the
        // folder shown stays. The current row is also tested for being selected, because a row can
        // be current without being selected.
        const QModelIndex current = olVwDirStruct->currentIndex();
        FileSystemItem* item = QUBMac_Vr_DataSource::itemOf(current);
        if (m_followingShownFolder || !item
            || !olVwDirStruct->selectionModel()->isSelected(current))
            return;
        // The path goes to the delegate first, because outlineViewSelectionDidChange reads the
        // folder to load back from there.
        m_delegate.setFullPath(item->fullPath());
        outlineViewSelectionDidChange();
    });
    connect(olVwDirStruct, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        // After start-up a row the user expands reads its folder again.
        if (m_starting || m_followingShownFolder)
            return;
        FileSystemItem* item = QUBMac_Vr_DataSource::itemOf(index);
        const QString path = item->fullPath();
        // The reading is queued and runs from the event loop, so that rows are not removed or
        // inserted while the view is still busy with the expansion that sent this signal.
        QMetaObject::invokeMethod(
            this,
            [this, item, path] {
                // The row is looked up again: a reading in between may have dropped it.
                if (m_dataSource->indexOfItem(item).isValid() && item->fullPath() == path)
                    m_dataSource->reloadItem(item);
            },
            Qt::QueuedConnection);
    });
}

// The registered handlers hold a pointer to this window. closeEvent removes them as well, but a
// window destroyed without having been closed would leave them behind.
QUBMac_Vr_WinCtrller::~QUBMac_Vr_WinCtrller()
{
    unregisterForNotifications();
}

// Both sides must reach the limit: 1024 by 768 passes, 1366 by 700 does not. The full screen is
// measured, with the space that panels or a task bar take, and without a screen the answer is no.
bool QUBMac_Vr_WinCtrller::checkScreenResolution()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    const QRect frame = screen->geometry();
    return frame.width() >= 1024 && frame.height() >= 768;
}

// One table row makes one button. To add a button, add a row: the object name is what findChild
// looks for, the key gives both label and tooltip, and the order of the rows is the order on the
// toolbar.
void QUBMac_Vr_WinCtrller::buildToolbar(QWidget* box)
{
    struct Button {
        const char* name;
        const char* key;
        const char* icon;
        void (QUBMac_Vr_WinCtrller::*action)();
        // Names the window's member that receives the button; null when the window needs no later
        // access to it.
        QUBuBitmapButton* QUBMac_Vr_WinCtrller::*outlet;
    };
    const Button buttons[] = {
        {"otlBrowse", "IDS_VR_BROWSE", "TB_Open", &QUBMac_Vr_WinCtrller::onBrowser, nullptr},
        {"otlFirst", "First", "GL_First", &QUBMac_Vr_WinCtrller::onFirst, nullptr},
        {"otlPrevious", "Previous", "GL_Previous", &QUBMac_Vr_WinCtrller::onPrevious, nullptr},
        {"otlNext", "Next", "GL_Next", &QUBMac_Vr_WinCtrller::onNext, nullptr},
        {"otlLast", "Last", "GL_Last", &QUBMac_Vr_WinCtrller::onLast, nullptr},
        {"otlZoomIn", "Zoom In", "TB_ZoomIn", &QUBMac_Vr_WinCtrller::onZoomIn, nullptr},
        {"otlZoomOut", "Zoom Out", "TB_ZoomOut", &QUBMac_Vr_WinCtrller::onZoomOut, nullptr},
        {"otlActualSize", "Actual Size", "TB_ActualSize", &QUBMac_Vr_WinCtrller::onActualSize,
         nullptr},
        {"otlFitToScreen", "Fit to Screen", "TB_FitToScreen", &QUBMac_Vr_WinCtrller::onFitToScreen,
         nullptr},
        {"otlFullScreen", "IDS_VR_FULL_SCREEN", "TB_FullScreen",
         &QUBMac_Vr_WinCtrller::onFullScreen, &QUBMac_Vr_WinCtrller::otlFullScreen},
        {"otlEditor", "IDS_VR_EDITOR", "GL_Edit", &QUBMac_Vr_WinCtrller::onXOLEditor,
         &QUBMac_Vr_WinCtrller::otlEditor},
        {"otlMailer", "IDS_VR_MAILER", "TB_Email", &QUBMac_Vr_WinCtrller::onXOLMailer, nullptr},
        {"otlFTP", "IDS_VR_FTP", "TB_Export", &QUBMac_Vr_WinCtrller::onXOLFTP, nullptr},
        {"otlContactsheet", "IDS_VR_CONTACTSHEET", "TB_DualPage",
         &QUBMac_Vr_WinCtrller::onXOLContactsheet, nullptr},
        {"otlConverter", "IDS_VR_CONVERTER", "TB_SaveAs", &QUBMac_Vr_WinCtrller::onXOLConverter,
         &QUBMac_Vr_WinCtrller::otlConverter},
        {"otlPrint", "IDS_VR_PRINT", "TB_Print", &QUBMac_Vr_WinCtrller::onPrint,
         &QUBMac_Vr_WinCtrller::otlPrint},
        {"otlDesigner", "IDS_VR_DESIGNER", "TB_Templates", &QUBMac_Vr_WinCtrller::onQUBGold,
         nullptr},
        {"otlHelp", "Help", "TB_Help", &QUBMac_Vr_WinCtrller::onShowHelp, nullptr},
    };
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    for (const Button& facts : buttons) {
        auto* button = new QUBuBitmapButton(box);
        const QString label = tr_(facts.key);
        button->setObjectName(QString::fromLatin1(facts.name));
        const QString icon = QString::fromLatin1(facts.icon);
        button->setImages(buttonFace(icon, label, false), buttonFace(icon, label, true));
        button->setButtonType(QUBuBitmapButton::PushButton);
        button->setToolTip(tr_(facts.key));
        if (facts.action)
            connect(button, &QAbstractButton::clicked, this, facts.action);
        if (facts.outlet)
            this->*facts.outlet = button;
        row->addWidget(button);
    }
    // Help is there only when its document is shipped.
    if (auto* help = box->findChild<QUBuBitmapButton*>(QStringLiteral("otlHelp")))
        help->setEnabled(platform::Fs::isRegularFile(helpDocument()));
    row->addStretch(1);
    otlCounttxt = new QLabel(box);
    otlCounttxt->setObjectName(QStringLiteral("otlCounttxt"));
    row->addWidget(otlCounttxt);
}

void QUBMac_Vr_WinCtrller::buildMenus()
{
    QMenu* file = menuBar()->addMenu(tr_("IDS_VR_MENU_FILE"));
    file->addAction(tr_("IDS_VR_BROWSE"), this, &QUBMac_Vr_WinCtrller::onBrowser);
    file->addAction(tr_("IDS_VR_OPEN_IN_EDITOR"), QKeySequence::Open, this,
                    &QUBMac_Vr_WinCtrller::onFileOpen);
    file->addAction(tr_("IDS_VR_NEW_FOLDER"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N), this,
                    &QUBMac_Vr_WinCtrller::onNewFolder);
    file->addAction(tr_("IDS_VR_RENAME"), QKeySequence(Qt::Key_F2), this,
                    &QUBMac_Vr_WinCtrller::onFileRename);
    file->addAction(tr_("IDS_VR_DELETE"), QKeySequence::Delete, this,
                    &QUBMac_Vr_WinCtrller::onFileDelete);
    file->addSeparator();
    file->addAction(tr_("IDS_VR_PAGE_SETUP"), this, &QUBMac_Vr_WinCtrller::onPageSetUp);
    file->addAction(tr_("IDS_VR_PRINT"), QKeySequence::Print, this, &QUBMac_Vr_WinCtrller::onPrint);
    file->addSeparator();
    // Quitting goes through close(), so that closeEvent asks its question here just as it does for
    // the window's own close button.
    file->addAction(tr_("IDS_VR_QUIT"), QKeySequence::Quit, this, [this] { close(); });

    QMenu* edit = menuBar()->addMenu(tr_("IDS_VR_MENU_EDIT"));
    // These three are made without a target, because what they do changes while the program runs;
    // serve below picks the target when they are triggered.
    mnItmCut = edit->addAction(tr_("IDS_VR_CUT"));
    mnItmCopy = edit->addAction(tr_("IDS_VR_COPY"));
    mnItmPaste = edit->addAction(tr_("IDS_VR_PASTE"));
    mnItmCut->setShortcut(QKeySequence::Cut);
    mnItmCopy->setShortcut(QKeySequence::Copy);
    mnItmPaste->setShortcut(QKeySequence::Paste);
    // The three serve a panel's text field while it runs and the file commands otherwise.
    const auto serve = [this](int which, void (QUBMac_Vr_WinCtrller::*files)()) {
        // m_editServesText is read at the moment of the command, not when the menu is built. In
        // text mode 0 cuts, 1 copies and the remaining number pastes; if the focus is not in a
        // line edit then, nothing happens, and the file command does not run in its place.
        return [this, which, files] {
            auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            if (!m_editServesText)
                (this->*files)();
            else if (field && which == 0)
                field->cut();
            else if (field && which == 1)
                field->copy();
            else if (field)
                field->paste();
        };
    };
    connect(mnItmCut, &QAction::triggered, this, serve(0, &QUBMac_Vr_WinCtrller::onCutFile));
    connect(mnItmCopy, &QAction::triggered, this, serve(1, &QUBMac_Vr_WinCtrller::onCopyFile));
    connect(mnItmPaste, &QAction::triggered, this, serve(2, &QUBMac_Vr_WinCtrller::onPasteFile));
    // Must follow the creation of the three actions, which it uses without a test. With no files
    // copied or cut yet, Paste starts disabled.
    setCustomAction();
    edit->addSeparator();
    edit->addAction(tr_("IDS_VR_FIND"), QKeySequence::Find, this,
                    &QUBMac_Vr_WinCtrller::onFindFile);
    edit->addAction(tr_("IDS_VR_SELECT_ALL"), QKeySequence::SelectAll, this,
                    &QUBMac_Vr_WinCtrller::onSelectAll);
    edit->addAction(tr_("IDS_VR_SELECT_NONE"), this, &QUBMac_Vr_WinCtrller::onSelectNone);
    edit->addAction(tr_("IDS_VR_INVERSE_SELECTION"), this,
                    &QUBMac_Vr_WinCtrller::onInverseSelection);
    QMenu* image = menuBar()->addMenu(tr_("IDS_VR_MENU_IMAGE"));
    image->addAction(tr_("IDS_VR_ROTATE_LEFT"), this, &QUBMac_Vr_WinCtrller::onRotateLeft);
    image->addAction(tr_("IDS_VR_ROTATE_RIGHT"), this, &QUBMac_Vr_WinCtrller::onRotateRight);
    image->addAction(tr_("IDS_VR_ROTATE_180"), this, &QUBMac_Vr_WinCtrller::onRotate180);
    image->addAction(tr_("IDS_VR_FLIP_VERTICAL"), this, &QUBMac_Vr_WinCtrller::onFlipVertical);
    image->addAction(tr_("IDS_VR_FLIP_HORIZONTAL"), this, &QUBMac_Vr_WinCtrller::onFlipHorizontal);

    QMenu* view = menuBar()->addMenu(tr_("IDS_VR_MENU_VIEW"));
    view->addAction(tr_("Zoom In"), QKeySequence::ZoomIn, this, &QUBMac_Vr_WinCtrller::onZoomIn);
    view->addAction(tr_("Zoom Out"), QKeySequence::ZoomOut, this, &QUBMac_Vr_WinCtrller::onZoomOut);
    view->addAction(tr_("Actual Size"), this, &QUBMac_Vr_WinCtrller::onActualSize);
    view->addAction(tr_("Fit to Screen"), this, &QUBMac_Vr_WinCtrller::onFitToScreen);
    view->addSeparator();
    view->addAction(tr_("IDS_VR_RECREATE_THUMBNAIL"), this,
                    &QUBMac_Vr_WinCtrller::onReCreateThumbnail);
    QMenu* sortBy = view->addMenu(tr_("IDS_VR_SORT_BY"));
    // The window owns this menu; awakeFromNib hands it to the thumbnail list. It has to exist
    // before the loop below, which puts the sort entries into both menus.
    mnContext = new QMenu(this);
    QMenu* contextSort = mnContext->addMenu(tr_("IDS_VR_SORT_BY"));
    // One row makes two actions for one sort order, one in the View menu and one in the context
    // menu. They are separate objects, so onSort has to set the check marks on both.
    const struct {
        const char* key;
        void (QUBMac_Vr_WinCtrller::*action)();
        QAction* QUBMac_Vr_WinCtrller::*main;
        QAction* QUBMac_Vr_WinCtrller::*context;
    } sorts[] = {
        {"IDS_VR_SORT_NAME", &QUBMac_Vr_WinCtrller::onSortFileName,
         &QUBMac_Vr_WinCtrller::mnItmMName, &QUBMac_Vr_WinCtrller::mnItmCName},
        {"IDS_VR_SORT_TYPE", &QUBMac_Vr_WinCtrller::onSortFileType,
         &QUBMac_Vr_WinCtrller::mnItmMType, &QUBMac_Vr_WinCtrller::mnItmCType},
        {"IDS_VR_SORT_DATE", &QUBMac_Vr_WinCtrller::onSortFileDate,
         &QUBMac_Vr_WinCtrller::mnItmMDate, &QUBMac_Vr_WinCtrller::mnItmCDate},
        {"IDS_VR_SORT_SIZE", &QUBMac_Vr_WinCtrller::onSortFileSize,
         &QUBMac_Vr_WinCtrller::mnItmMSize, &QUBMac_Vr_WinCtrller::mnItmCSize},
    };
    for (const auto& sort : sorts) {
        this->*sort.main = sortBy->addAction(tr_(sort.key), this, sort.action);
        this->*sort.context = contextSort->addAction(tr_(sort.key), this, sort.action);
        (this->*sort.main)->setCheckable(true);
        (this->*sort.context)->setCheckable(true);
    }
    mnContext->addAction(tr_("IDS_VR_OPEN_IN_EDITOR"), this, &QUBMac_Vr_WinCtrller::onFileOpen);
    mnContext->addAction(tr_("IDS_VR_RECREATE_THUMBNAIL"), this,
                         &QUBMac_Vr_WinCtrller::onReCreateThumbnail);
    mnContext->addAction(tr_("IDS_VR_RENAME"), this, &QUBMac_Vr_WinCtrller::onFileRename);
    mnContext->addAction(tr_("IDS_VR_DELETE"), this, &QUBMac_Vr_WinCtrller::onFileDelete);
    mnContext->addAction(tr_("IDS_VR_ROTATE_LEFT"), this, &QUBMac_Vr_WinCtrller::onRotateLeft);
    mnContext->addAction(tr_("IDS_VR_ROTATE_RIGHT"), this, &QUBMac_Vr_WinCtrller::onRotateRight);

    QMenu* go = menuBar()->addMenu(tr_("IDS_VR_MENU_GO"));
    go->addAction(tr_("First"), this, &QUBMac_Vr_WinCtrller::onFirst);
    go->addAction(tr_("Previous"), this, &QUBMac_Vr_WinCtrller::onPrevious);
    go->addAction(tr_("Next"), this, &QUBMac_Vr_WinCtrller::onNext);
    go->addAction(tr_("Last"), this, &QUBMac_Vr_WinCtrller::onLast);

    QMenu* tools = menuBar()->addMenu(tr_("IDS_VR_MENU_TOOLS"));
    tools->addAction(tr_("IDS_VR_EDITOR"), this, &QUBMac_Vr_WinCtrller::onXOLEditor);
    tools->addAction(tr_("IDS_VR_MAILER"), this, &QUBMac_Vr_WinCtrller::onXOLMailer);
    tools->addAction(tr_("IDS_VR_FTP"), this, &QUBMac_Vr_WinCtrller::onXOLFTP);
    tools->addAction(tr_("IDS_VR_CONTACTSHEET"), this, &QUBMac_Vr_WinCtrller::onXOLContactsheet);
    tools->addAction(tr_("IDS_VR_CONVERTER"), this, &QUBMac_Vr_WinCtrller::onXOLConverter);
    tools->addAction(tr_("IDS_VR_DESIGNER"), this, &QUBMac_Vr_WinCtrller::onQUBGold);

    QMenu* help = menuBar()->addMenu(tr_("Help"));
    help->addAction(tr_("IDS_VR_ABOUT_TITLE"), this, [this] { m_delegate.onAbout(this); })
        ->setObjectName(QStringLiteral("onAbout:"));
    QAction* manual = help->addAction(tr_("Help"), this, &QUBMac_Vr_WinCtrller::onShowHelp);
    manual->setObjectName(QStringLiteral("onShowHelp:"));
    // The same test as for the toolbar's help button, so that menu and toolbar agree.
    manual->setEnabled(platform::Fs::isRegularFile(helpDocument()));
}

QWidget* QUBMac_Vr_WinCtrller::buildInformationPane()
{
    auto* pane = new QWidget(spVwSubSplit1);
    pane->setObjectName(QStringLiteral("spVwSubSplit1Middle"));
    auto* grid = new QGridLayout(pane);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setVerticalSpacing(3);
    const struct {
        const char* key;
        QLabel* QUBMac_Vr_WinCtrller::*field;
    } rows[] = {
        {"IDS_VR_INFO_NAME", &QUBMac_Vr_WinCtrller::txtName},
        {"IDS_VR_INFO_TYPE", &QUBMac_Vr_WinCtrller::txtType},
        {"IDS_VR_INFO_SIZE", &QUBMac_Vr_WinCtrller::txtSize},
        {"IDS_VR_INFO_DPI", &QUBMac_Vr_WinCtrller::txtDPI},
        {"IDS_VR_INFO_BPP", &QUBMac_Vr_WinCtrller::txtBPP},
        {"IDS_VR_INFO_COLOR_MODE", &QUBMac_Vr_WinCtrller::otlColorMode},
        {"IDS_VR_INFO_DIMENSIONS", &QUBMac_Vr_WinCtrller::txtWxH},
        {"IDS_VR_INFO_COUNT", &QUBMac_Vr_WinCtrller::txtCount},
        {"IDS_VR_INFO_TOTAL_SIZE", &QUBMac_Vr_WinCtrller::txtTotalSize},
    };
    int line = 0;
    for (const auto& row : rows) {
        grid->addWidget(new QLabel(tr_(row.key), pane), line, 0);
        auto* field = new QLabel(pane);
        // The key serves as object name too, and fieldText finds the label by it:
        // fieldText("IDS_VR_INFO_SIZE") gives the size shown.
        field->setObjectName(QString::fromLatin1(row.key));
        field->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(field, line, 1);
        this->*row.field = field;
        ++line;
        if (row.field == &QUBMac_Vr_WinCtrller::txtWxH) {
            pBtnUnits = new QComboBox(pane);
            pBtnUnits->setObjectName(QStringLiteral("pBtnUnits"));
            pBtnUnits->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            for (const char* unit :
                 {"IDS_VR_UNIT_PIXELS", "IDS_VR_UNIT_INCHES", "IDS_VR_UNIT_CM", "IDS_VR_UNIT_MM"})
                pBtnUnits->addItem(tr_(unit));
            grid->addWidget(pBtnUnits, line++, 1, Qt::AlignLeft);
            // activated is sent when the user chooses a unit, not when the program sets the box,
            // so setting it from code does not call updateUnitComboBox.
            connect(pBtnUnits, &QComboBox::activated, this,
                    &QUBMac_Vr_WinCtrller::updateUnitComboBox);
        }
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(line, 1);
    return pane;
}

void QUBMac_Vr_WinCtrller::arrangeWindow()
{
    QPalette grey = palette();
    grey.setColor(QPalette::Window, deviceGrey(0.74f));
    setPalette(grey);
    setAutoFillBackground(true);
    QPalette tree = olVwDirStruct->palette();
    tree.setColor(QPalette::Base, deviceGrey(0.718f));
    olVwDirStruct->setPalette(tree);
    // The available area leaves out what the desktop reserves for its bars. Without a screen the
    // window keeps the size it has.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
}

// Second stage of the start, after the constructor: it reads the preference, makes the list,
// registers the handlers and loads the folder, in that order. Previews stay off until
// deferPreview, so the window can appear before a picture has to be read.
void QUBMac_Vr_WinCtrller::awakeFromNib()
{
    SetDefaultImage();
    m_delegate.getCurrentPreferences();
    QString folder = m_delegate.getFullPath();
    // Covers a preference that yields no path; loadFolder would otherwise start with an empty one.
    if (folder.isEmpty())
        folder = QUBMac_Vr_AppDelegate::defaultFolder();

    thumbctrl::_tThumbinfo info;
    info.nWidth = 100;
    info.nHeight = 100;
    info.dwStyle = 24;
    info.bAppIcon = 0xFFFFFFFFu;
    info.bmpid = 0xFFFFFFFFu;
    info.nCtrlType = 0;
    info.dwColor = platform::Color::fromWhite(0.5f);
    info.ImgBackClr = platform::Color::fromWhite(0.5f);
    info.TextClr = platform::Color::white();
    info.ItemSelClr = platform::Color::fromRGBA8(56, 117, 214);
    auto list = std::make_unique<thumbctrl::QUBThumbListCtrl>(vwThumbCtrlView);
    // If the list cannot be created, the unique_ptr deletes it and m_ThumbCtrl is not set. The
    // window then still works without a list: loadFolder and the navigation commands return early.
    if (list->createThumbsCtrl(vwThumbCtrlView, info, QStringLiteral("_thumbs"), 0)) {
        m_ThumbCtrl = list.release(); // owned by the host it laid itself into
        m_ThumbCtrl->setObjectName(QStringLiteral("m_ThumbCtrl"));
        m_ThumbCtrl->setExtensions(QString::fromLatin1(kExtensions), true);
        m_ThumbCtrl->setBorderColor(platform::Color::fromWhite(0.333f), 1);
        m_ThumbCtrl->setContextMenu(mnContext);
        // The scan may report after loadFolder has returned. The fields are filled here just for a
        // folder that proved empty while no picture is current, which loadFolder marks with -1.
        connect(m_ThumbCtrl, &thumbctrl::QUBThumbListCtrl::folderScanned, this, [this] {
            if (!m_ThumbCtrl->getTotalCount() && m_nCurrentItem < 0)
                displayMultiFileInfo();
        });
    }
    // Needs the list made above, whose matrix is the sender to listen to, and comes before
    // loadFolder so that selection changes made while loading reach onSelChanged.
    registerForNotifications();
    loadFolder(folder);
}

void QUBMac_Vr_WinCtrller::registerForNotifications()
{
    if (!m_ThumbCtrl)
        return;
    const QObject* matrix = m_ThumbCtrl->getThumbnailMatrix();
    auto& center = platform::NotificationCenter::defaultCenter();
    using Handler = void (QUBMac_Vr_WinCtrller::*)(const QVariantMap&);
    // The handlers are bound to this list's matrix as sender, so that the same notifications from
    // another thumbnail list do not reach this window. The matrix must therefore exist when they
    // are registered.
    const std::pair<const char*, Handler> observers[] = {
        {thumbctrl::kThumbClickedNotification, &QUBMac_Vr_WinCtrller::onClick},
        {thumbctrl::kThumbSelectionChangedNotification, &QUBMac_Vr_WinCtrller::onSelChanged},
        {thumbctrl::kThumbRightClickedNotification, &QUBMac_Vr_WinCtrller::onRightClicked},
        {thumbctrl::kThumbDoubleClickedNotification, &QUBMac_Vr_WinCtrller::onDoubleClicked},
        {thumbctrl::kThumbKeyDownNotification, &QUBMac_Vr_WinCtrller::onKeyDown},
    };
    for (const auto& [name, handler] : observers) {
        center.addObserver(
            this, QString::fromLatin1(name),
            [this, handler](const QObject*, const QVariantMap& info) { (this->*handler)(info); },
            matrix);
    }
}

void QUBMac_Vr_WinCtrller::unregisterForNotifications()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

// Ends the start-up state. From here on loadFolder stores the folder in the preference, and a row
// the user expands is read again. The first folder was loaded with previews off, so its first
// picture is shown now.
void QUBMac_Vr_WinCtrller::deferPreview()
{
    m_starting = false;
    bPreviewLaunched = true;
    if (m_ThumbCtrl && m_ThumbCtrl->getTotalCount() > 0)
        displayPreviewImage(0);
}

void QUBMac_Vr_WinCtrller::comeForward()
{
    // raise and activateWindow do not restore a minimized window; showNormal does, so it comes
    // first.
    showNormal();
    raise();
    activateWindow();
}

bool QUBMac_Vr_WinCtrller::quitWhenAsked()
{
    // The question belongs in front of the program that asked: the window is made the active one
    // first, so that the window system puts the question (transient for it) in front as well.
    comeForward();
    platform::QuitQuestion::comeForward(this);
    // False means that the user chose to stay: closeEvent has then ignored the event and the
    // window lives on.
    return close();
}

// Takes over a folder that another program left in the preference. Nothing stored, or a folder
// that is gone, leaves the window as it is. The folder already shown is read again with its
// selection kept; another one is opened as if chosen with Browse.
void QUBMac_Vr_WinCtrller::showHandedFolder()
{
    const std::optional<QString> handed = m_delegate.storedFullPath();
    if (!handed || !QFileInfo(*handed).isDir())
        return;
    // m_shownFolder is held in cleaned form, so the handed path must be cleaned before comparing:
    // "/a/b/" would otherwise count as a folder other than "/a/b".
    if (QDir::cleanPath(*handed) == m_shownFolder)
        showAgainSelecting(getSelectedFiles());
    else
        showChosenFolder(*handed);
}

void QUBMac_Vr_WinCtrller::expandToSelectedPath(const QStringList& components, FileSystemItem* item,
                                                int position)
{
    // Walks down one component at a time. With four components and a start at 1, it opens the rows
    // for 1, 2 and 3 and makes the row for 3 the current one. The item must match its component on
    // entry; below that childNamed has already matched it. A component without a row sets item to
    // null and ends the walk with nothing selected.
    while (item && position < components.size()) {
        if (components[position] != item->relativePath())
            return;
        const QModelIndex at = m_dataSource->indexOfItem(item);
        olVwDirStruct->expand(at);
        if (position == components.size() - 1) {
            olVwDirStruct->setCurrentIndex(at);
            olVwDirStruct->scrollTo(at);
            return;
        }
        FileSystemItem* next = childNamed(item, components[position + 1]);
        // A folder made since the row was read (by another program) is found on a second reading.
        if (!next && !m_starting) {
            m_dataSource->reloadItem(item);
            next = childNamed(item, components[position + 1]);
        }
        item = next;
        ++position;
    }
}

void QUBMac_Vr_WinCtrller::selectInTree(const QString& folder)
{
    // folder must come in cleaned form, as loadFolder passes it, because it is compared with the
    // cleaned path of the row.
    QItemSelectionModel* selection = olVwDirStruct->selectionModel();
    const auto showsFolder = [&] {
        const QModelIndex current = olVwDirStruct->currentIndex();
        const FileSystemItem* item = QUBMac_Vr_DataSource::itemOf(current);
        return item && selection->isSelected(current)
            && QDir::cleanPath(item->fullPath()) == folder;
    };
    // The row selected already (also the desktop's row of its folder) stays.
    if (showsFolder())
        return;
    // Opening and selecting rows sends the same signals as the user's clicks. While this is set
    // the handlers ignore them; without it the selection would call loadFolder again from inside
    // loadFolder. The old value comes back on leaving the method.
    const QScopedValueRollback following(m_followingShownFolder, true);
    const QStringList components = FileSystemItem::treeComponents(folder);
    // The walk starts at component 1 with the first top row, so a list with fewer than two
    // components has nothing to look for.
    if (components.size() > 1)
        expandToSelectedPath(components, FileSystemItem::rootArray().front(), 1);
    // A folder the tree does not list (a hidden one, say) leaves no row selected rather than
    // another folder's.
    if (!showsFolder())
        selection->clear();
}

void QUBMac_Vr_WinCtrller::outlineViewSelectionDidChange()
{
    loadFolder(m_delegate.getFullPath());
}

// The one way to change the folder shown. The order matters: m_shownFolder and the delegate are
// set first, the tree follows them, and then the list is emptied and filled. Calling setFolder on
// the list directly would leave the tree, the path field and the preference on the old folder.
void QUBMac_Vr_WinCtrller::loadFolder(const QString& folder)
{
    if (!m_ThumbCtrl)
        return;
    // The one folder shown: the path field's, the tree's, the list's and the file commands'.
    m_shownFolder = folder.isEmpty() ? folder : QDir::cleanPath(folder);
    m_delegate.setFullPath(m_shownFolder);
    // During start-up the folder comes from the preference itself or from the default, so it is
    // not written back yet.
    if (!m_starting)
        m_delegate.storeFullPath();
    selectInTree(m_shownFolder);
    m_ThumbCtrl->clear();
    m_ThumbCtrl->setFolder(folder, false, 0);
    countFolderTotal(folder);
    if (m_ThumbCtrl->getTotalCount() > 0) {
        // The counts must be back at zero before the first picture is selected, because
        // onSelChanged adds to them when that selection is reported.
        resetSelectionBookkeeping();
        m_ThumbCtrl->selectItem(0, -1, true);
        if (bPreviewLaunched)
            displayPreviewImage(0);
    }
    // No selection, as in an empty folder: the fields and the preview of the folder before must
    // not stay. The -1 is also what the folderScanned handler tests.
    if (m_ThumbCtrl->getSelectedItemCount() == 0) {
        setImagePropertes(QString(), tagPictureHeader{});
        SetDefaultImage();
        setCumulativeProp(0, 0);
        m_nCurrentItem = -1;
        PagesNo();
    }
}

void QUBMac_Vr_WinCtrller::resetSelectionBookkeeping()
{
    m_nSelCount = 0;
    m_nSelTotalSize = 0;
    m_nListItems.clear();
}

void QUBMac_Vr_WinCtrller::onClick(const QVariantMap& info)
{
    // A negative index is a click beside the pictures. A click can also take a picture out of the
    // selection, so the picture is previewed only if it is still selected afterwards.
    const int index = intOf(info, "INDEX");
    if (index >= 0) {
        m_ThumbCtrl->getThumbnailMatrix()->setFocus();
        if (m_ThumbCtrl->isItemSelected(index))
            displayPreviewImage(index);
    } else if (m_ThumbCtrl->getSelectedItemCount() == 0) {
        resetSelectionBookkeeping();
    }
}

// Keeps the running count and total size for one item entering (STATE not 0) or leaving (STATE 0)
// the selection. With files of 300 and 200 bytes selected the fields show 2 and 500; when the
// second one leaves, 1 and 300.
void QUBMac_Vr_WinCtrller::onSelChanged(const QVariantMap& info)
{
    const int index = intOf(info, "INDEX");
    if (index < 0)
        return;
    const int state = intOf(info, "STATE");
    QString path;
    m_ThumbCtrl->getItemText(index, &path);
    const qint64 size = QFileInfo(path).size();
    // m_nListItems remembers which items are counted, so a second report that the same item is
    // selected does not add its size again.
    const auto listed = std::find(m_nListItems.begin(), m_nListItems.end(), index);
    if (state != 0 && listed == m_nListItems.end()) {
        ++m_nSelCount;
        m_nSelTotalSize += size;
        m_nListItems.push_back(index);
    } else if (state == 0) {
        // Neither value goes below zero, whatever order the reports arrive in.
        m_nSelTotalSize = std::max<qint64>(m_nSelTotalSize - size, 0);
        m_nSelCount = std::max(m_nSelCount - 1, 0);
        if (listed != m_nListItems.end())
            m_nListItems.erase(listed);
    }
    setCumulativeProp(m_nSelCount, double(m_nSelTotalSize));
    // onKeyDown or onRightClicked asked for this preview in advance. The request is used up by the
    // next item that becomes selected; an item leaving the selection in between does not consume
    // it. Mouse clicks are previewed by onClick instead.
    if (m_bProcessPreviewImg && state != 0) {
        displayPreviewImage(index);
        m_bProcessPreviewImg = false;
    }
    // With nothing selected the picture, its name and its fields are emptied. Code that moves the
    // selection has to reckon with this when it deselects before it selects.
    if (m_nSelCount <= 0) {
        showPicture(QImage());
        setCumulativeProp(0, 0);
        m_szFileName.clear();
        setImagePropertes(QString(), tagPictureHeader{});
    }
}

void QUBMac_Vr_WinCtrller::onRightClicked(const QVariantMap& info)
{
    if (intOf(info, "INDEX") > 0)
        m_bProcessPreviewImg = true;
}

void QUBMac_Vr_WinCtrller::onKeyDown(const QVariantMap& info)
{
    using platform::Keys;
    const int key = intOf(info, "CHAR");
    const auto modifiers = unsigned(info.value(QStringLiteral("MODIFIERKEY")).toULongLong());
    const bool arrow = key == Keys::kLeftArrow || key == Keys::kRightArrow
        || key == Keys::kDownArrow || key == Keys::kUpArrow;
    const bool commandSpace = key == Keys::kSpace && (modifiers & Keys::kCommandKeyMask);
    // Assigned rather than just raised: another key puts the request back to false, so a selection
    // change it causes leaves the preview as it is.
    m_bProcessPreviewImg = arrow || commandSpace;
}

void QUBMac_Vr_WinCtrller::onFirst()
{
    if (!m_ThumbCtrl || m_ThumbCtrl->getTotalCount() == 0)
        return;
    // The old selection goes first, so that the first picture ends up as the single one selected.
    m_ThumbCtrl->deSelectAll();
    m_ThumbCtrl->selectItem(0, 0, true);
    scrollToItem(0);
    displayPreviewImage(0);
}

void QUBMac_Vr_WinCtrller::onNext()
{
    if (!m_ThumbCtrl)
        return;
    const int a = m_ThumbCtrl->getNextSelectedItem(-1);
    if (a < 0)
        return;
    // The next item is selected before the old one is dropped. The other way round the count would
    // pass through zero, and onSelChanged would empty the preview in between. Going from item 4 of
    // five pictures leads to item 0.
    m_ThumbCtrl->selectItem(a, a + 1, true);
    m_ThumbCtrl->deSelectSingleItem(a);
    // Past the end the list selects item 0 instead.
    const int next = a + 1 < m_ThumbCtrl->getTotalCount() ? a + 1 : 0;
    scrollToItem(next);
    displayPreviewImage(next);
}

void QUBMac_Vr_WinCtrller::onPrevious()
{
    if (!m_ThumbCtrl)
        return;
    const int a = m_ThumbCtrl->getNextSelectedItem(-1);
    // Covers both no selection (negative) and the first picture (0): unlike onNext, this command
    // does not wrap around.
    if (a <= 0)
        return;
    m_ThumbCtrl->selectItem(a - 1, a, true);
    m_ThumbCtrl->deSelectSingleItem(a);
    scrollToItem(a - 1);
    displayPreviewImage(a - 1);
}

void QUBMac_Vr_WinCtrller::onLast()
{
    if (!m_ThumbCtrl || m_ThumbCtrl->getTotalCount() == 0)
        return;
    // Items count from 0, so the last of 12 is 11; the test above keeps this from becoming -1 in
    // an empty list.
    const int last = m_ThumbCtrl->getTotalCount() - 1;
    m_ThumbCtrl->deSelectAll();
    m_ThumbCtrl->selectItem(last, last, true);
    scrollToItem(last);
    displayPreviewImage(last);
}

void QUBMac_Vr_WinCtrller::scrollToItem(int index)
{
    // The list selects without scrolling: the command brings the picture it went to into view.
    thumbctrl::QUBMacThumbnailMatrix* matrix = m_ThumbCtrl ? m_ThumbCtrl->getThumbnailMatrix()
                                                           : nullptr;
    if (!matrix || index < 0)
        return;
    // Turns the item number into a cell, row by row: with 3 columns item 7 is in row 2, column 1.
    // At least one column is assumed, since a matrix not laid out yet could otherwise cause a
    // division by zero.
    const int columns = std::max(matrix->numberOfColumns(), 1);
    matrix->scrollCellToVisible(index / columns, index % columns);
}

void QUBMac_Vr_WinCtrller::onZoomIn()
{
    // Zoom In makes the picture larger, as in the editor.
    m_scaleZoom = zoomLarger(m_scaleZoom);
    // The factor is kept in m_scaleZoom, so the next step starts from it, also after Actual Size
    // or Fit to Screen has set it.
    scaleFrameBy(m_scaleZoom);
}

void QUBMac_Vr_WinCtrller::onZoomOut()
{
    m_scaleZoom = zoomSmaller(m_scaleZoom);
    scaleFrameBy(m_scaleZoom);
}

void QUBMac_Vr_WinCtrller::onActualSize()
{
    m_scaleZoom = kActualSize;
    scaleFrameBy(m_scaleZoom);
}

void QUBMac_Vr_WinCtrller::onFitToScreen()
{
    if (m_nWidth <= 0 && m_imgPrw.isNull())
        return;
    // The size recorded for the picture comes first, and the preview image stands in for a side
    // that is not recorded. The viewport is measured rather than the scroll area, because scroll
    // bars and frame take room from the picture.
    const double w = m_nWidth > 0 ? m_nWidth : m_imgPrw.width();
    const double h = m_nHeight > 0 ? m_nHeight : m_imgPrw.height();
    const QSize content = otlContView->viewport()->size();
    m_scaleZoom = fitScale(w, h, content.width(), content.height());
    scaleFrameBy(m_scaleZoom);
}

void QUBMac_Vr_WinCtrller::onFullScreen()
{
    // The window itself keeps its size: the tree side and the thumbnail list are hidden or brought
    // back, and the picture is fitted again in both cases.
    const bool on = otlFullScreen && otlFullScreen->isChecked();
    spVwSubSplit1->setVisible(!on);
    vwThumbCtrlView->setVisible(!on);
    onFitToScreen();
}

void QUBMac_Vr_WinCtrller::onBrowser()
{
    QUB_Mac_OpenPanel* panel = QUB_Mac_OpenPanel::sharedOpenPanel();
    // The panel is a shared one, so its mode and options are set on each use rather than relied on
    // from the last.
    panel->setFileMode(QFileDialog::Directory);
    panel->setOption(QFileDialog::ShowDirsOnly, true);
    panel->setOption(QFileDialog::ReadOnly, false);
    // The panel opens on the folder the list shows (chosen in the tree, with Browse or typed).
    const QString shown = m_shownFolder.isEmpty() ? m_delegate.getFullPath() : m_shownFolder;
    if (QFileInfo(shown).isDir())
        panel->setDirectory(shown);
    if (panel->exec() != QDialog::Accepted || panel->selectedFiles().isEmpty())
        return;
    const QString folder = panel->selectedFiles().constFirst();
    if (!QFileInfo(folder).isDir())
        return;
    showChosenFolder(folder);
}

void QUBMac_Vr_WinCtrller::showChosenFolder(const QString& folder)
{
    const QString path = QUBMac_Vr_AppDelegate::completePath(folder);
    // Raised for this load so that a folder the user chooses shows its first picture even before
    // deferPreview, then put back. A new return between these lines would have to restore it too.
    const bool launched = bPreviewLaunched;
    bPreviewLaunched = true;
    loadFolder(path);
    bPreviewLaunched = launched;
}

QString QUBMac_Vr_WinCtrller::helpDocument()
{
    return platform::Places::path(platform::Place::ViewerHelp);
}

void QUBMac_Vr_WinCtrller::onShowHelp()
{
    const QString help = helpDocument();
    // Tested again here, because the file may have gone since the menu and the toolbar were built.
    if (platform::Fs::isRegularFile(help))
        platform::ProgramLauncher::openWithDesktop(help);
}

void QUBMac_Vr_WinCtrller::sortFiles(int key, bool ascending)
{
    if (!m_ThumbCtrl)
        return;
    SortParam param;
    param.nSortType = key;
    param.bAscending = ascending ? 1 : 0;
    // The list gets the sort order even when it is empty; just the sorting and the preview need
    // pictures.
    m_ThumbCtrl->setSortParam(param);
    if (m_ThumbCtrl->getTotalCount() > 0) {
        m_ThumbCtrl->sortItems(key, true);
        // After sorting, item 0 may be a different picture, so the preview is made anew.
        displayPreviewImage(0);
    }
}

void QUBMac_Vr_WinCtrller::onSort(int key)
{
    sortFiles(key, true);
    // The key is the position in this table: 0 name, 1 date, 2 type, 3 size. The menus list type
    // before date, so a menu position must not be used as key. Key 1 checks both date entries and
    // clears the other six.
    const std::pair<QAction*, QAction*> items[] = {{mnItmMName, mnItmCName},
                                                   {mnItmMDate, mnItmCDate},
                                                   {mnItmMType, mnItmCType},
                                                   {mnItmMSize, mnItmCSize}};
    for (int i = 0; i < 4; ++i) {
        items[i].first->setChecked(i == key);
        items[i].second->setChecked(i == key);
    }
}

QAction* QUBMac_Vr_WinCtrller::sortAction(int key, bool contextMenu) const
{
    // Must keep the order of the table in onSort, or a key would give the action of another sort
    // order. Keys outside 0 to 3 give null.
    const std::pair<QAction*, QAction*> items[] = {{mnItmMName, mnItmCName},
                                                   {mnItmMDate, mnItmCDate},
                                                   {mnItmMType, mnItmCType},
                                                   {mnItmMSize, mnItmCSize}};
    if (key < 0 || key > 3)
        return nullptr;
    return contextMenu ? items[key].second : items[key].first;
}

void QUBMac_Vr_WinCtrller::onReCreateThumbnail()
{
    if (!m_ThumbCtrl)
        return;
    for (int i = m_ThumbCtrl->getNextSelectedItem(-1); i >= 0;
         i = m_ThumbCtrl->getNextSelectedItem(i))
        m_ThumbCtrl->refreshItem(std::uint32_t(i), 0);
}

QStringList QUBMac_Vr_WinCtrller::getSelectedFiles() const
{
    QStringList paths;
    if (!m_ThumbCtrl)
        return paths;
    // The search starts before the first item with -1 and continues from the item found last. With
    // items 2 and 5 selected it gives 2, then 5, then a negative number, which ends the loop.
    for (int i = m_ThumbCtrl->getNextSelectedItem(-1); i >= 0;
         i = m_ThumbCtrl->getNextSelectedItem(i)) {
        QString path;
        m_ThumbCtrl->getItemText(i, &path);
        paths.append(path);
    }
    return paths;
}

// Switches Cut, Copy and Paste to the text field of a running panel and enables all three, whether
// or not files were copied. setCustomAction is its counterpart and has to follow when the panel is
// done, or the file commands stay out of reach.
void QUBMac_Vr_WinCtrller::setStandardAction()
{
    m_editServesText = true;
    for (QAction* action : {mnItmCut, mnItmCopy, mnItmPaste})
        action->setEnabled(true);
}

// Gives the three actions back to the files. Paste takes its state from m_LstFiles at the time of
// the call, so call this again after that list has changed.
void QUBMac_Vr_WinCtrller::setCustomAction()
{
    m_editServesText = false;
    mnItmCut->setEnabled(true);
    mnItmCopy->setEnabled(true);
    // Paste can be chosen only when files were copied or cut.
    mnItmPaste->setEnabled(!m_LstFiles.isEmpty());
}

QAction* QUBMac_Vr_WinCtrller::editAction(int which) const
{
    // The numbers are those used by serve in buildMenus: 0 cut, 1 copy, 2 paste. Other numbers
    // give null.
    const std::array<QAction*, 3> actions{mnItmCut, mnItmCopy, mnItmPaste};
    return which >= 0 && which < 3 ? actions[std::size_t(which)] : nullptr;
}

void QUBMac_Vr_WinCtrller::closeEvent(QCloseEvent* event)
{
    // Closing the window is quitting, which the user confirms.
    if (!m_delegate.applicationShouldTerminate()) {
        event->ignore();
        return;
    }
    // Done after the user has agreed, since a window that stays open still needs its handlers, and
    // before the rest of the shutdown, so that no notification is handled while the index file and
    // the preference are written.
    unregisterForNotifications();
    if (m_ThumbCtrl)
        m_ThumbCtrl->m_Cache().WriteIndexFile(QString(), QString());
    m_delegate.applicationWillTerminate();
    event->accept();
    // Queued, so that the close event is finished and close() has returned to its caller, such as
    // quitWhenAsked, before the event loop is told to end.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void QUBMac_Vr_WinCtrller::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
}

void QUBMac_Vr_WinCtrller::setPreviewCollapsed(bool collapsed)
{
    // Despite its name this pointer leads to the preview's scroll area, which lies in
    // spVwSubSplit2. isPreviewCollapsed therefore looks at the sizes of that splitter.
    spVwSubSplit1Lower->setVisible(!collapsed);
}

void QUBMac_Vr_WinCtrller::setInformationCollapsed(bool collapsed)
{
    spVwSubSplit1Middle->setVisible(!collapsed);
}

bool QUBMac_Vr_WinCtrller::isPreviewCollapsed() const
{
    // The pane can be gone in two ways: hidden by setPreviewCollapsed, or dragged to size 0 with
    // the splitter handle. isHidden asks about the pane itself, so a window that is not on screen
    // does not make it count as hidden.
    return spVwSubSplit1Lower->isHidden() || spVwSubSplit2->sizes().value(1) == 0;
}

bool QUBMac_Vr_WinCtrller::isInformationCollapsed() const
{
    // The information pane is the second widget of spVwSubSplit1, below the tree, hence position 1
    // in its sizes.
    return spVwSubSplit1Middle->isHidden() || spVwSubSplit1->sizes().value(1) == 0;
}

QString QUBMac_Vr_WinCtrller::fieldText(const char* name) const
{
    // The name is the label's object name: a row key of the information pane or "otlCounttxt". An
    // unknown name gives an empty string, just as an empty label does.
    const auto* label = findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QString();
}

} // namespace viewer
