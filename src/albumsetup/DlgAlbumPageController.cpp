// The new-album dialog: set-up, the two pages, the buttons and the drawer.
#include "albumsetup/DlgAlbumPageController.h"

#include "albumsetup/DrawerPlacement.h"
#include "albumsetup/NewAlbumChoices.h"
#include "albumsetup/QUBSelectFormatButton.h"

#include "panels/widgets/QUBuBitmapButton.h"
#include "platform/Alert.h"
#include "platform/Geometry.h"
#include "platform/Places.h"
#include "platform/Strings.h"
#include "platform/WindowFrame.h"

#include <QComboBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QHideEvent>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// The dialog's grey, device RGB 0.74.
const QColor kDialogGrey = QColor::fromRgbF(0.74f, 0.74f, 0.74f, 1.0f);
// The window at its largest (the format page) and the cover-type page's height.
constexpr int kDialogWidth = 740;
constexpr int kFirstPageHeight = 600;
// Together with kSecondPageExtra this gives a window of 535 + 25 = 560, 40 less than on the format
// page, so changing pages resizes the window and moves the button row.
constexpr int kSecondPageHeight = 535;
// The window is the cover-type page plus this much.
constexpr int kSecondPageExtra = 25;
// The strip of buttons along the bottom of the window.
constexpr int kButtonRowFromBottom = 40;
// Ten less than kButtonRowFromBottom, which leaves a margin of 10 pixels under the buttons.
constexpr int kButtonHeight = 30;
// The drawer's content size and its offset from the window's leading edge.
constexpr int kDrawerWidth = 200;
// Room for the 17 rows of setupPageDrawer: 4 + 17 * 14 = 242. An eighteenth row would end at 256
// and be cut off, so raise this when adding one.
constexpr int kDrawerHeight = 250;
constexpr int kDrawerLeadingOffset = 10;
constexpr int kDrawerMilliseconds = 200;

// A labelled face for a dialog button: the off and on pictures of its strip.
QPixmap labelPicture(const QString& text, QSize size, bool on)
{
    QPixmap picture(size);
    // A new pixmap has undefined contents; clearing it also keeps the corners outside the rounded
    // frame transparent.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(90, 90, 90));
    painter.setBrush(on ? QColor(70, 110, 170) : QColor(236, 236, 236));
    // The half-pixel inset centres the one-pixel outline inside the picture. At a width of 170 the
    // frame runs from 0.5 to 169.5, so the stroke covers 0 to 170 and no side is cut.
    painter.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1.0, size.height() - 1.0), 6, 6);
    painter.setPen(on ? Qt::white : Qt::black);
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, text);
    return picture;
}

// The parent owns the button; the caller still has to place it and connect its signal. The caption
// is painted into both pictures at exactly this size, so another size or text needs new pictures.
QUBuBitmapButton* makeButton(QWidget* parent, const char* name, const QString& titleKey, QSize size,
                             std::uint16_t kind)
{
    auto* button = new QUBuBitmapButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    const QString text = platform::Strings::localized(titleKey);
    button->setImages(labelPicture(text, size, false), labelPicture(text, size, true));
    button->setButtonType(kind);
    // The caption exists only as pixels in the pictures, so assistive tools need it as text here.
    button->setAccessibleName(text);
    button->resize(size);
    return button;
}

// The drawer's frame slid in: no height, at the top edge of its open frame.
QRect folded(const QRect& open)
{
    // Used as the start of the opening slide and the end of the closing one, so only the height
    // changes while the top edge stays at the dialog.
    return QRect(open.topLeft(), QSize(open.width(), 0));
}

// Adds a caption and an empty value label at the given row and returns only the value label, for
// the caller to fill later. Rows are 14 pixels apart after a 4-pixel margin: row 16, the last one,
// starts at 4 + 16 * 14 = 228.
QLabel* makeDrawerRow(QWidget* drawer, const QString& labelKey, const char* name, int row)
{
    constexpr int kRowHeight = 14;
    auto* label = new QLabel(platform::Strings::localized(labelKey), drawer);
    label->setGeometry(4, 4 + row * kRowHeight, 104, kRowHeight);
    auto* value = new QLabel(drawer);
    value->setObjectName(QString::fromLatin1(name));
    value->setGeometry(110, 4 + row * kRowHeight, kDrawerWidth - 114, kRowHeight);
    // The size is set in pixels, not points, so that the text fits the fixed 14-pixel rows
    // whatever the screen's resolution.
    for (QLabel* text : {label, value}) {
        QFont font = text->font();
        font.setPixelSize(10);
        text->setFont(font);
    }
    return value;
}

// A chooser's document view: the buttons at their frames, given in Mac geometry (origin at the
// bottom left of the document view), converted once here.
QWidget* makeDocumentView(const albumsetup::ButtonGrid& grid, double width)
{
    // Made without a parent: the caller hands it to a scroll area's setWidget, which takes
    // ownership. Until then nothing else would delete it.
    auto* view = new QWidget;
    view->resize(int(width), int(grid.documentHeight));
    return view;
}

// Flips the vertical axis, since Qt counts from the top. In a document 300 high, a button at y 200
// with height 80 gets the Qt top edge 300 - 200 - 80 = 20. Fractions are cut off, not rounded.
QRect qtFrame(const platform::Rect& mac, double documentHeight)
{
    return QRect(int(mac.origin.x), int(documentHeight - mac.origin.y - mac.size.height),
                 int(mac.size.width), int(mac.size.height));
}

QString configPicture(const QString& folder, const QString& file)
{
    // Without this an empty name would become a lookup of the folder itself instead of an empty
    // path.
    if (file.isEmpty())
        return {};
    return platform::Places::find(platform::Place::AlbumConfiguration,
                                  folder + QLatin1Char('/') + file);
}

} // namespace

// The configuration and the creation object are kept as references, so both must outlive the
// dialog. The host callbacks are moved in and belong to it.
DlgAlbumPageController::DlgAlbumPageController(const CConfigAlbumData& config,
                                               albumsetup::NewAlbumCreation& creation,
                                               albumsetup::AlbumPageDialogHost host,
                                               QWidget* parent)
    : QDialog(parent)
    , m_config(config)
    , m_creation(creation)
    , m_host(std::move(host))
{
    setObjectName(QStringLiteral("DlgAlbumPage"));
    setModal(true);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kDialogGrey);
    setPalette(colours);
    m_strImageDir = QStringLiteral("FormatIcon");
    m_szCoverTypeImage = QStringLiteral("CoverTypeIcon");
    // The maximum is more than a limit: takeMaximumSize reads it back as the format page's size.
    // The resize below comes before the buttons exist, which works because Qt holds back the
    // resize event of a hidden widget until it is shown; placeButtonRow would otherwise use null
    // pointers.
    setMaximumSize(kDialogWidth, kFirstPageHeight);
    resize(kDialogWidth, kFirstPageHeight);
    // The order of these calls fixes the stacking of the dialog's children, as later siblings lie
    // on top; the cover-type page's buttons depend on it.
    buildFirstPage();
    buildSecondPage();
    setupPageDrawer();
    firstPage->show();
    secondPage->hide();
    m_btnPhotobook->setButtonType(QUBuBitmapButton::RadioButton);
    m_btnPhotobook->setState(1);
    m_btnPhotobookOnPepr->setButtonType(QUBuBitmapButton::RadioButton);
    m_btnPhotobookOnPepr->setState(0);
}

DlgAlbumPageController::~DlgAlbumPageController() = default;

void DlgAlbumPageController::buildFirstPage()
{
    firstPage = new QWidget(this);
    firstPage->setObjectName(QStringLiteral("firstPage"));
    // The page is 600 - 40 - 5 = 555 high and so ends 5 pixels above the button row, which starts
    // at 560.
    firstPage->setGeometry(0, 0, kDialogWidth, kFirstPageHeight - kButtonRowFromBottom - 5);
    const QSize group(170, 28);
    m_btnPhotobook = makeButton(firstPage, "m_btnPhotobook",
                                QStringLiteral("IDS_DLGNEW_PHOTOBOOKS"), group,
                                QUBuBitmapButton::RadioButton);
    m_btnPhotobook->move(20, 12);
    m_btnPhotobookOnPepr = makeButton(firstPage, "m_btnPhotobookOnPepr",
                                      QStringLiteral("IDS_DLGNEW_OTHER_FORMATS"), group,
                                      QUBuBitmapButton::RadioButton);
    m_btnPhotobookOnPepr->move(200, 12);
    connect(m_btnPhotobook, &QAbstractButton::clicked, this,
            &DlgAlbumPageController::onBtnPhotobookClicked);
    connect(m_btnPhotobookOnPepr, &QAbstractButton::clicked, this,
            &DlgAlbumPageController::onBtnPhotobookOnPeprClicked);

    formatIcons = new QScrollArea(firstPage);
    formatIcons->setObjectName(QStringLiteral("formatIcons"));
    formatIcons->setFrameShape(QFrame::NoFrame);
    // The view keeps the size worked out from the button grid. A grid taller than the viewport
    // scrolls vertically; sideways scrolling is turned off below.
    formatIcons->setWidgetResizable(false);
    formatIcons->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The chooser draws no background of its own.
    formatIcons->viewport()->setAutoFillBackground(false);
    m_txtFormatDesc = new QLabel(firstPage);
    m_txtFormatDesc->setObjectName(QStringLiteral("m_txtFormatDesc"));
    m_txtFormatDesc->setAlignment(Qt::AlignCenter);
    const int pageHeight = firstPage->height();
    // From 555 - 28 = 527 to 551 within the page, just under the chooser that initializeDialog
    // places.
    m_txtFormatDesc->setGeometry(10, pageHeight - 28, kDialogWidth - 20, 24);

    const QSize shortcut(140, kButtonHeight);
    // These four are children of the dialog, not of firstPage, so hiding the page does not hide
    // them; showFirstPage and onFormatSelected switch them separately.
    m_btnOpenAlbum = makeButton(this, "m_btnOpenAlbum", QStringLiteral("IDS_DLGNEW_OPEN_ALBUM"),
                                shortcut, QUBuBitmapButton::PushButton);
    m_btnPlaySS = makeButton(this, "m_btnPlaySS", QStringLiteral("IDS_DLGNEW_PLAY_SLIDESHOW"),
                             shortcut, QUBuBitmapButton::PushButton);
    m_btnJORVViewer = makeButton(this, "m_btnJORVViewer", QStringLiteral("IDS_DLGNEW_VIEWER"),
                                 shortcut, QUBuBitmapButton::PushButton);
    m_btnPriceLink = makeButton(this, "m_btnPriceLink", QStringLiteral("IDS_DLGNEW_INTRODUCTION"),
                                shortcut, QUBuBitmapButton::PushButton);
    connect(m_btnOpenAlbum, &QAbstractButton::clicked, this,
            &DlgAlbumPageController::onBtnOpenAlbumClicked);
    connect(m_btnPlaySS, &QAbstractButton::clicked, this,
            &DlgAlbumPageController::onBtnPlaySSClicked);
    connect(m_btnJORVViewer, &QAbstractButton::clicked, this,
            &DlgAlbumPageController::onBtnJorvViewerClicked);
    connect(m_btnPriceLink, &QAbstractButton::clicked, this,
            &DlgAlbumPageController::onBtnPriceLinkClicked);
}

void DlgAlbumPageController::buildSecondPage()
{
    secondPage = new QWidget(this);
    secondPage->setObjectName(QStringLiteral("secondPage"));
    secondPage->setGeometry(0, 0, kDialogWidth, kSecondPageHeight);
    coverType = new QGroupBox(platform::Strings::localized(QStringLiteral("IDS_DLGNEW_COVERTYPE")),
                              secondPage);
    coverType->setObjectName(QStringLiteral("coverType"));
    coverType->setGeometry(10, 6, kDialogWidth - 20, 250);
    coverTypeIcons = new QScrollArea(coverType);
    coverTypeIcons->setObjectName(QStringLiteral("coverTypeIcons"));
    coverTypeIcons->setFrameShape(QFrame::NoFrame);
    coverTypeIcons->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    coverTypeIcons->viewport()->setAutoFillBackground(false);
    coverTypeIcons->setGeometry(8, 24, coverType->width() - 16, coverType->height() - 30);

    albumType = new QGroupBox(secondPage);
    albumType->setObjectName(QStringLiteral("albumType"));
    // The group is 535 - 262 - 50 = 223 high and ends at 485, which keeps it clear of the button
    // row at 520 on this page.
    albumType->setGeometry(10, 262, kDialogWidth - 20, kSecondPageHeight - 262 - 50);
    auto* pagesLabel = new QLabel(platform::Strings::localized(QStringLiteral("IDS_DLGNEW_PAGES")),
                                  albumType);
    pagesLabel->setGeometry(16, 40, 140, 24);
    m_popNoOfPages = new QComboBox(albumType);
    m_popNoOfPages->setObjectName(QStringLiteral("m_popNoOfPages"));
    m_popNoOfPages->setGeometry(160, 38, 120, 28);
    auto* styleLabel = new QLabel(
        platform::Strings::localized(QStringLiteral("IDS_DLGNEW_COVERSTYLE")), albumType);
    styleLabel->setGeometry(16, 90, 140, 24);
    m_popCoverStyle = new QComboBox(albumType);
    m_popCoverStyle->setObjectName(QStringLiteral("m_popCoverStyle"));
    m_popCoverStyle->setGeometry(160, 88, 220, 28);
    coverStyleView = new QLabel(albumType);
    coverStyleView->setObjectName(QStringLiteral("coverStyleView"));
    coverStyleView->setFrameShape(QFrame::NoFrame);
    coverStyleView->setGeometry(albumType->width() - 190, 28, 170, 170);
    coverStyleView->setAlignment(Qt::AlignCenter);
    // QComboBox sends activated only when the user picks an entry, not when the list is filled or
    // its index set by code. Code that fills the lists must therefore bring the display up to date
    // itself, as onCoverTypeSelected does with drawCoverStyleImage.
    connect(m_popNoOfPages, &QComboBox::activated, this, [this] { onChangePageNo(); });
    connect(m_popCoverStyle, &QComboBox::activated, this, [this] { drawCoverStyleImage(); });

    const QSize button(110, kButtonHeight);
    // These buttons must be made after secondPage. In the 560-high window their row starts at 520,
    // while the page reaches down to 535, so a page stacked above them would cover their upper
    // part.
    m_btnOK = makeButton(this, "m_btnOK", QStringLiteral("OK"), button,
                         QUBuBitmapButton::PushButton);
    m_btnCancel = makeButton(this, "m_btnCancel", QStringLiteral("Cancel"), button,
                             QUBuBitmapButton::PushButton);
    m_btnBack = makeButton(this, "m_btnBack", QStringLiteral("IDS_DLGNEW_BACK"), button,
                           QUBuBitmapButton::PushButton);
    m_btnShowAll = makeButton(this, "m_btnShowAll", QStringLiteral("IDS_DLGNEW_SHOW_ALL"), button,
                              QUBuBitmapButton::ToggleButton);
    // The lambda is needed: a direct connection would pass the signal's checked flag as
    // withSender, and that is false for a button that is not checkable, so OK would do nothing.
    connect(m_btnOK, &QAbstractButton::clicked, this, [this] { onBtnOKClicked(true); });
    connect(m_btnCancel, &QAbstractButton::clicked, this,
            &DlgAlbumPageController::onBtnCancelClicked);
    connect(m_btnBack, &QAbstractButton::clicked, this, &DlgAlbumPageController::onBtnBackClicked);
    connect(m_btnShowAll, &QAbstractButton::clicked, this,
            &DlgAlbumPageController::onBtnShowAllClicked);
}

void DlgAlbumPageController::setupPageDrawer()
{
    // The drawer slides out below the dialog: a frame of its own that follows the window.
    otlPageDrawer = new QWidget(this, Qt::Tool | Qt::FramelessWindowHint);
    // As a window of its own the drawer has its geometry in screen coordinates, which is why
    // drawerFrame starts from the dialog's frameGeometry. The dialog is still its parent and
    // deletes it.
    otlPageDrawer->setObjectName(QStringLiteral("otlPageDrawer"));
    otlPageDrawer->setAutoFillBackground(true);
    QPalette colours = otlPageDrawer->palette();
    colours.setColor(QPalette::Window, kDialogGrey.lighter(108));
    otlPageDrawer->setPalette(colours);
    otlContentView = new QWidget(otlPageDrawer);
    otlContentView->setObjectName(QStringLiteral("otlContentView"));
    // The content keeps its full size while the slide changes the height of the frame around it,
    // so the rows are uncovered or covered and not squeezed.
    otlContentView->setGeometry(0, 0, kDrawerWidth, kDrawerHeight);
    int row = 0;
    // Each call takes the next row, so the order of the calls below is the order on the screen.
    const auto add = [&](const char* key, const char* name) {
        return makeDrawerRow(otlContentView, QString::fromLatin1(key), name, row++);
    };
    otlTxtAlbmRep = add("IDS_DRAWER_REPRESENTATION", "otlTxtAlbmRep");
    otlTxtStartPage = add("IDS_DRAWER_START_PAGE", "otlTxtStartPage");
    otlTxtWidth = add("IDS_DRAWER_WIDTH", "otlTxtWidth");
    otlTxtHeight = add("IDS_DRAWER_HEIGHT", "otlTxtHeight");
    otlTxtDPI = add("IDS_DRAWER_DPI", "otlTxtDPI");
    otlTxtUnit = add("IDS_DRAWER_UNIT", "otlTxtUnit");
    otlTxtBW = add("IDS_DRAWER_BIND_WIDTH", "otlTxtBW");
    otlTxtLRMargin = add("IDS_DRAWER_LR_MARGIN", "otlTxtLRMargin");
    otlTxtTBMargin = add("IDS_DRAWER_TB_MARGIN", "otlTxtTBMargin");
    otlTxtCenterMargin = add("IDS_DRAWER_CENTER_MARGIN", "otlTxtCenterMargin");
    otlTxtCPCoverType = add("IDS_DRAWER_COVER_TYPE", "otlTxtCPCoverType");
    otlTxtCPWidth = add("IDS_DRAWER_COVER_WIDTH", "otlTxtCPWidth");
    otlTxtCPHeight = add("IDS_DRAWER_COVER_HEIGHT", "otlTxtCPHeight");
    otlTxtCPSW = add("IDS_DRAWER_SPINE_WIDTH", "otlTxtCPSW");
    otlTxtCPLRMargin = add("IDS_DRAWER_COVER_LR_MARGIN", "otlTxtCPLRMargin");
    otlTxtCPTBMargin = add("IDS_DRAWER_COVER_TB_MARGIN", "otlTxtCPTBMargin");
    otlTxtVersionNo = add("IDS_DRAWER_VERSION", "otlTxtVersionNo");
    otlPageDrawer->hide();
}

// The available area leaves out space the system reserves, such as a task bar. Without a screen
// the result is an empty rectangle.
QRect DlgAlbumPageController::screenArea() const
{
    const QScreen* shown = screen();
    return shown ? shown->availableGeometry() : QRect();
}

QRect DlgAlbumPageController::drawerFrame() const
{
    // Below the window's bottom edge, offset from its leading edge, on the screen.
    return albumsetup::drawer::frameOnScreen(frameGeometry(), QSize(kDrawerWidth, kDrawerHeight),
                                             kDrawerLeadingOffset, screenArea());
}

// Only an open drawer is moved here. During a slide the animation sets the geometry, and a closed
// drawer is hidden and gets a fresh frame when it next opens.
void DlgAlbumPageController::setPageDrawerOffset()
{
    if (m_drawerState == DrawerState::Open)
        otlPageDrawer->setGeometry(drawerFrame());
}

// An open or opening drawer closes; a closed or closing one opens. Reversing a running slide stops
// it first: an animation stopped before its end does not send finished, so the closing slide's
// handler cannot hide the drawer that is being opened.
void DlgAlbumPageController::togglePageDrawer()
{
    if (m_drawerState == DrawerState::Open || m_drawerState == DrawerState::Opening) {
        closeDrawer();
        return;
    }
    // The pointer is a QPointer because each slide deletes itself when it stops; after that it
    // reads as null.
    if (m_drawerAnimation)
        m_drawerAnimation->stop();
    // Where the screen ends below the window, the window moves up to make room for the drawer.
    if (const int raise = albumsetup::drawer::raiseToFit(frameGeometry(), kDrawerHeight,
                                                         screenArea()))
        move(pos() - QPoint(0, raise));
    m_drawerState = DrawerState::Opening;
    // Taken after the window may have moved up, since the frame is derived from the window's
    // present position. The move itself does not touch the drawer, because its state is not Open
    // at that point.
    const QRect open = drawerFrame();
    otlPageDrawer->setGeometry(folded(open));
    otlPageDrawer->show();
    auto* slide = new QPropertyAnimation(otlPageDrawer, "geometry", this);
    slide->setDuration(kDrawerMilliseconds);
    slide->setStartValue(folded(open));
    slide->setEndValue(open);
    // The drawer counts as open only once the slide has run to its end; from then on it follows
    // the window.
    connect(slide, &QPropertyAnimation::finished, this,
            [this] { m_drawerState = DrawerState::Open; });
    m_drawerAnimation = slide;
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

// Does nothing when the drawer is closed or already closing, so callers need not check. A drawer
// caught halfway through opening is closed from where it stands.
void DlgAlbumPageController::closeDrawer()
{
    if (m_drawerState == DrawerState::Closed || m_drawerState == DrawerState::Closing)
        return;
    if (m_drawerAnimation)
        m_drawerAnimation->stop();
    m_drawerState = DrawerState::Closing;
    auto* slide = new QPropertyAnimation(otlPageDrawer, "geometry", this);
    slide->setDuration(kDrawerMilliseconds);
    // Starts from the present height, not the full one: an opening slide stopped at 100 of 250
    // pixels folds from 100 to 0, still in 200 milliseconds.
    slide->setStartValue(otlPageDrawer->geometry());
    slide->setEndValue(folded(otlPageDrawer->geometry()));
    // The drawer stays visible until the slide ends, otherwise the movement would not be seen.
    // windowWillClose does these two steps itself because it cuts the slide short.
    connect(slide, &QPropertyAnimation::finished, this, [this] {
        otlPageDrawer->hide();
        m_drawerState = DrawerState::Closed;
    });
    m_drawerAnimation = slide;
    slide->start(QAbstractAnimation::DeleteWhenStopped);
    // The Show All button follows the drawer.
    m_btnShowAll->setState(0);
}

void DlgAlbumPageController::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    // The drawer is a separate window, so the system does not carry it along in step with the
    // dialog's content.
    setPageDrawerOffset();
}

void DlgAlbumPageController::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    placeButtonRow();
}

// Places the buttons of both pages each time, hidden ones included; the two left-hand groups share
// the same space because only one of them is shown. It reads firstPage's state, so it has to run
// again after a page change even when the window's size stays the same.
void DlgAlbumPageController::placeButtonRow()
{
    const int y = height() - kButtonRowFromBottom;
    int x = 10;
    // With buttons 140 wide the four stand at 10, 158, 306 and 454 and end at 594, short of Cancel
    // at 620.
    for (QUBuBitmapButton* button :
         {m_btnOpenAlbum, m_btnPlaySS, m_btnJORVViewer, m_btnPriceLink}) {
        button->move(x, y);
        x += button->width() + 8;
    }
    m_btnBack->move(10, y);
    m_btnShowAll->move(10 + m_btnBack->width() + 8, y);
    // Cancel stands to the left of OK: at a width of 740 and buttons 110 wide, Cancel is at 740 -
    // 2 * 120 = 500 and OK at 740 - 110 - 10 = 620.
    m_btnCancel->move(width() - 2 * (m_btnCancel->width() + 10), y);
    m_btnOK->move(width() - m_btnOK->width() - 10, y);
    // OK is hidden on the format page, so Cancel takes its place at 620.
    if (!firstPage->isHidden())
        m_btnCancel->move(width() - m_btnCancel->width() - 10, y);
    // A new window height moves the bottom edge from which the drawer hangs.
    setPageDrawerOffset();
}

// The result comes from m_blResponse and not from exec, since OK and Cancel both end the dialog
// with close(), which gives exec the same rejected result. The flag is cleared first so that an
// earlier run's success is not reported again.
int DlgAlbumPageController::runModal()
{
    m_blResponse = false;
    initializeDialog();
    show();
    raise();
    activateWindow();
    exec();
    return m_blResponse ? 1 : 0;
}

// Goes back to the 740 by 600 of the format page, for example from the 560 height of the
// cover-type page.
void DlgAlbumPageController::takeMaximumSize()
{
    if (size() != maximumSize())
        resize(maximumSize());
}

// Brings the dialog back to its starting state for each run. The chooser must have its geometry
// before createFormatView, which works out the button grid from the chooser's size.
void DlgAlbumPageController::initializeDialog()
{
    takeMaximumSize();
    showFirstPage();
    m_blNewPage = true;
    // The page is 555 high, so the chooser gets 555 - 50 - 32 = 473 and ends at 523, 4 pixels
    // above the description.
    const QRect page = firstPage->geometry();
    // The chooser leaves room for the group buttons above it and the description below.
    formatIcons->setGeometry(10, 50, page.width() - 20, page.height() - 50 - 32);
    m_btnPhotobook->setState(1);
    m_btnPhotobookOnPepr->setState(0);
    // False stands for the photo book group, contrary to what the name suggests; createFormatView
    // passes the negated flag to formatsOfGroup.
    m_blPhotobukType = false;
    createFormatView();
}

// Both buttons are children of firstPage, so even when shown here they appear only while that page
// does.
void DlgAlbumPageController::showGroupButtons(bool shown)
{
    for (QUBuBitmapButton* button : {m_btnPhotobook, m_btnPhotobookOnPepr}) {
        button->setVisible(shown);
        button->setEnabled(true);
    }
}

void DlgAlbumPageController::showFirstPage()
{
    firstPage->show();
    secondPage->hide();
    showGroupButtons(true);
    for (QWidget* button : {m_btnOpenAlbum, m_btnPlaySS, m_btnJORVViewer, m_btnPriceLink})
        button->show();
    // Cancel is in neither list because both pages use it; placeButtonRow only moves it.
    for (QWidget* button : {m_btnOK, m_btnBack, m_btnShowAll})
        button->hide();
    setWindowTitle(platform::Strings::localized(QStringLiteral("Select a Format")));
    // Needed even after a resize: onBtnBackClicked enlarges the window while firstPage is still
    // hidden, and the row placed then has Cancel in its cover-type position.
    placeButtonRow();
}

bool DlgAlbumPageController::onFormatPage() const
{
    // isHidden tells whether the page itself was hidden, whereas isVisible would also be false
    // while the dialog is not on the screen. The answer is therefore right before the dialog is
    // shown, too.
    return !firstPage->isHidden() && secondPage->isHidden();
}

bool DlgAlbumPageController::onCoverTypePage() const
{
    return firstPage->isHidden() && !secondPage->isHidden();
}

// Takes effect at the next createFormatView. Zero or less means that the chooser's own width is
// used.
void DlgAlbumPageController::setFormatViewportWidth(int width)
{
    m_formatViewportWidth = width;
}

void DlgAlbumPageController::setTextField(const QString& text)
{
    m_txtFormatDesc->setText(text);
}

// Rebuilds the chooser for the group given by m_blPhotobukType and forgets the earlier choice. It
// does not change the page shown.
void DlgAlbumPageController::createFormatView()
{
    m_iAlbumArrayIndex = m_iFormatArrayIndex = m_iCoverTypeArrayIndex = -1;
    const albumsetup::NewAlbumChoices choices(m_config);
    const QList<int> formats = choices.formatsOfGroup(!m_blPhotobukType);
    if (formats.isEmpty())
        return;
    // This is the viewport's size as if no scroll bar were shown, so the grid does not depend on
    // whether the previous view needed one.
    const QSize visible = formatIcons->maximumViewportSize();
    const double w = m_formatViewportWidth > 0 ? m_formatViewportWidth : visible.width();
    const double h = visible.height();
    const albumsetup::ButtonGrid grid = albumsetup::formatButtonGrid(int(formats.size()), w, h);
    QWidget* view = makeDocumentView(grid, w);
    view->setObjectName(QStringLiteral("formatView"));
    for (int i = 0; i < formats.size(); ++i) {
        const int format = formats[i];
        auto* button = new QUBSelectFormatButton(view);
        button->setbFlagFormatSelected(true);
        button->initializeButton();
        // Formats have no selected picture as cover types do, so the normal one is passed again in
        // its place.
        const QString normal = configPicture(m_strImageDir, choices.formatPicture(format));
        button->initializeButtonImages(
            normal, configPicture(m_strImageDir, choices.formatMouseOverPicture(format)), normal);
        // The tag is the format's index in formatArray, not its position in the chooser: for a
        // group made of formats 3 and 7 the second button carries 7. onFormatSelected can thus use
        // it as an index directly.
        button->setTag(format);
        button->setFormatDesc(
            m_config.formatArray().at(format).value(QStringLiteral("PHOTOBOOK_DESC")));
        button->setAccessibleName(
            m_config.formatArray().at(format).value(QStringLiteral("FORMAT_NAME")));
        button->setGeometry(qtFrame(grid.frames.at(i), grid.documentHeight));
        connect(button, &QUBSelectFormatButton::textFieldRequested, this,
                &DlgAlbumPageController::setTextField);
        connect(button, &QAbstractButton::clicked, this,
                [this, button] { onFormatSelected(button); });
    }
    // The scroll area takes ownership of the new view and deletes the previous one with its
    // buttons, so button pointers from formatButtons are no longer valid after this.
    formatIcons->setWidget(view);
    formatIcons->verticalScrollBar()->setValue(0);
}

// The buttons come in the order in which they were created. The search stays on the view's direct
// children, and the list is empty as long as the chooser has no view.
QList<QUBSelectFormatButton*> DlgAlbumPageController::formatButtons() const
{
    QWidget* view = formatView();
    return view ? view->findChildren<QUBSelectFormatButton*>(Qt::FindDirectChildrenOnly)
                : QList<QUBSelectFormatButton*>();
}

QList<QUBSelectFormatButton*> DlgAlbumPageController::coverTypeButtons() const
{
    // Null before the first format is chosen and also when the chosen format has no cover types.
    QWidget* view = coverTypeView();
    return view ? view->findChildren<QUBSelectFormatButton*>(Qt::FindDirectChildrenOnly)
                : QList<QUBSelectFormatButton*>();
}

QWidget* DlgAlbumPageController::formatView() const
{
    return formatIcons->widget();
}

QWidget* DlgAlbumPageController::coverTypeView() const
{
    return coverTypeIcons->widget();
}

// Prepares the cover-type page for the chosen format and turns to it. The page count, the cover
// style and OK stay disabled until onCoverTypeSelected enables them, so OK cannot be clicked
// without a cover type.
void DlgAlbumPageController::onFormatSelected(QUBSelectFormatButton* sender)
{
    // Without this reset, choosing the same position under another format would look like a
    // repeated click to onCoverTypeSelected and be ignored.
    m_iCoverStyleTag = -1;
    resetAlbumTypeView();
    m_popNoOfPages->setEnabled(false);
    m_popCoverStyle->setEnabled(false);
    m_btnOK->setEnabled(false);
    if (!sender)
        return;
    m_nSelectedFormatItem = sender->tag();
    const albumsetup::NewAlbumChoices choices(m_config);
    // The range is tested before the index is used. For a placeholder format the dialog stays on
    // the format page.
    if (m_nSelectedFormatItem < 0 || m_nSelectedFormatItem >= m_config.formatArray().size()
        || choices.isPlaceholderFormat(m_nSelectedFormatItem))
        return;
    setWindowTitle(platform::Strings::localized(QStringLiteral("Select a CoverType")));
    createCoverTypeView(
        m_config.formatArray().at(m_nSelectedFormatItem).value(QStringLiteral("FORMAT_NAME")),
        m_nSelectedFormatItem);
    // The pages change before the window is resized, so the resize event's placeButtonRow already
    // sees firstPage hidden and leaves room for OK.
    firstPage->hide();
    secondPage->show();
    showGroupButtons(false);
    for (QWidget* button : {m_btnOpenAlbum, m_btnPlaySS, m_btnJORVViewer, m_btnPriceLink})
        button->hide();
    for (QWidget* button : {m_btnOK, m_btnBack, m_btnShowAll})
        button->show();
    // The window keeps its place and width and takes the cover-type page's height.
    resize(width(), secondPage->height() + kSecondPageExtra);
    placeButtonRow();
}

// Fills the cover-type chooser and stores the format's name, which onCoverTypeSelected needs to
// look up the same list again.
void DlgAlbumPageController::createCoverTypeView(const QString& formatName, int selectedItem)
{
    m_iFormatArrayIndex = selectedItem;
    m_strFormatName = formatName;
    const QList<albumsetup::CoverTypeChoice> types
        = albumsetup::NewAlbumChoices(m_config).coverTypesOf(formatName);
    QStringList priorities;
    for (const albumsetup::CoverTypeChoice& type : types)
        priorities << m_config.coverTypeArray().at(type.record).value(QStringLiteral("PRIORITY"));
    // Until a cover type is clicked this member holds the priorities of all types offered, such as
    // "1,2"; onCoverTypeSelected replaces them with the chosen type's name.
    m_szCoverTypeSelected = priorities.join(QLatin1Char(','));
    // The old view is taken out before the test for an empty list, so a format without cover types
    // does not show those of the previous one. deleteLater puts off the deletion until control is
    // back in the event loop.
    if (QWidget* old = coverTypeIcons->takeWidget())
        old->deleteLater();
    if (types.isEmpty())
        return;
    const QSize visible = coverTypeIcons->maximumViewportSize();
    const albumsetup::ButtonGrid grid = albumsetup::coverTypeButtonGrid(
        int(types.size()), visible.width(), visible.height());
    QWidget* view = makeDocumentView(grid, visible.width());
    view->setObjectName(QStringLiteral("coverTypeView"));
    for (int i = 0; i < types.size(); ++i) {
        auto* button = new QUBSelectFormatButton(view);
        button->setbFlagFormatSelected(false);
        button->initializeButton();
        button->initializeButtonImages(configPicture(m_szCoverTypeImage, types[i].normalPicture),
                                       configPicture(m_szCoverTypeImage, types[i].mouseOverPicture),
                                       configPicture(m_szCoverTypeImage, types[i].selectedPicture));
        // Here the tag is the position in the list from coverTypesOf, unlike the format buttons'
        // tags. onCoverTypeSelected calls coverTypesOf again and uses the tag as an index, so both
        // calls must give the same order.
        button->setTag(i);
        button->setAccessibleName(types[i].name);
        button->setToolTip(types[i].name);
        button->setGeometry(qtFrame(grid.frames.at(i), grid.documentHeight));
        connect(button, &QAbstractButton::clicked, this,
                [this, button] { onCoverTypeSelected(button); });
    }
    coverTypeIcons->setWidget(view);
    coverTypeIcons->verticalScrollBar()->setValue(0);
}

void DlgAlbumPageController::onCoverTypeSelected(QUBSelectFormatButton* sender)
{
    m_popNoOfPages->setEnabled(true);
    m_popCoverStyle->setEnabled(true);
    m_btnOK->setEnabled(true);
    const int tag = sender ? sender->tag() : -1;
    // A second click on the same cover type stops here and so does not fill the lists again, which
    // leaves the page count and style already picked alone.
    if (tag == -1 || tag == m_iCoverStyleTag)
        return;
    m_iCoverStyleTag = tag;
    // Holds the tag only while this method runs; it goes back to -1 at the end, whereas
    // m_iCoverTypeArrayIndex keeps the choice.
    m_nSelectedCoverTypeItem = tag;
    const QList<albumsetup::CoverTypeChoice> types
        = albumsetup::NewAlbumChoices(m_config).coverTypesOf(m_strFormatName);
    if (tag < types.size()) {
        m_iCoverTypeArrayIndex = tag;
        m_szCoverTypeSelected = types[tag].name;
        if (!m_szCoverTypeSelected.isEmpty()) {
            // The album type is filled in before the picture is drawn, since the picture depends
            // on the chosen style. The return value is not used, so the picture is drawn in either
            // case.
            callToGraficalFillAlbumType(m_szCoverTypeSelected);
            drawCoverStyleImage();
        }
    }
    m_nSelectedCoverTypeItem = -1;
}

// Both states are set by hand, so exactly one group button is on even when the method is called
// without a click.
void DlgAlbumPageController::onBtnPhotobookClicked()
{
    m_btnPhotobook->setState(1);
    m_btnPhotobookOnPepr->setState(0);
    m_blPhotobukType = false;
    createFormatView();
}

void DlgAlbumPageController::onBtnPhotobookOnPeprClicked()
{
    m_btnPhotobook->setState(0);
    m_btnPhotobookOnPepr->setState(1);
    m_blPhotobukType = true;
    createFormatView();
}

// Creates the album from the values on the cover-type page. A missing page count or a failed
// fillConfigData returns early with the dialog still open and m_blResponse still false, so the
// user can correct the input and try again.
void DlgAlbumPageController::onBtnOKClicked(bool withSender)
{
    if (!withSender)
        return;
    showGroupButtons(true);
    const bool modify = m_host.modifyPageInfo && m_host.modifyPageInfo();
    if (!modify) {
        if (m_popNoOfPages->currentIndex() < 0 || m_popNoOfPages->currentText().isEmpty()) {
            platform::Alert::error(QStringLiteral("Enter No Of Pages")).run();
            return;
        }
        // The list shows display texts; the map gives the style behind the text. A text that is
        // not in the map gives an empty style.
        const QString style = m_mapCoverStyle.value(m_popCoverStyle->currentText());
        if (!m_creation.fillConfigData({albumType->title(), m_popNoOfPages->currentText(),
                                        m_popNoOfPages->currentIndex(), style}))
            return;
        // Set only after fillConfigData has succeeded, because runModal reports this flag as "an
        // album was created".
        m_blResponse = true;
        m_creation.setLastAlbumDetails();
        if (m_host.albumCreated)
            m_host.albumCreated();
        close();
    }
    // Reached in both modes: directly when modifyPageInfo is true, as nothing is created then, and
    // otherwise once close() has returned.
    if (m_host.resetTemplatePosition)
        m_host.resetTemplatePosition();
}

void DlgAlbumPageController::onBtnCancelClicked()
{
    showGroupButtons(true);
    m_blResponse = false;
    m_btnCancel->useBitmapImageType(QUBuBitmapButton::Normal);
    takeMaximumSize();
    close();
}

void DlgAlbumPageController::onBtnBackClicked()
{
    // The window grows while the cover-type page is still current; showFirstPage then places the
    // row for the format page.
    takeMaximumSize();
    showFirstPage();
    // An open drawer has already followed the window's new bottom edge through the resize event,
    // so it folds at the right place. This also switches Show All off.
    closeDrawer();
    m_btnBack->useBitmapImageType(QUBuBitmapButton::Normal);
}

void DlgAlbumPageController::hideEvent(QHideEvent* event)
{
    // However the dialog ends (OK, Cancel, its close button, Escape), the drawer goes with it.
    windowWillClose();
    QDialog::hideEvent(event);
}

// closeDrawer is called for its reset of Show All; the slide it starts is stopped at once, as the
// dialog is going away. A slide stopped early does not send finished, so the hiding and the final
// state have to be set here.
void DlgAlbumPageController::windowWillClose()
{
    closeDrawer();
    if (m_drawerAnimation)
        m_drawerAnimation->stop();
    otlPageDrawer->hide();
    m_drawerState = DrawerState::Closed;
}

void DlgAlbumPageController::onBtnOpenAlbumClicked()
{
    // The dialog stays open when no album was opened. When one was, runModal still returns 0,
    // because m_blResponse reports only albums created here.
    if (m_host.openAlbum && m_host.openAlbum())
        close();
}

void DlgAlbumPageController::onBtnPlaySSClicked()
{
    // Calling an empty std::function throws, so each optional callback is tested first.
    if (m_host.playSlideShow)
        m_host.playSlideShow();
}

void DlgAlbumPageController::onBtnJorvViewerClicked()
{
    if (m_host.launchViewer)
        m_host.launchViewer();
}

void DlgAlbumPageController::onBtnPriceLinkClicked()
{
    if (m_host.openPriceLink)
        m_host.openPriceLink();
}

bool DlgAlbumPageController::checkProjectNameForValidity(const QString& name)
{
    return albumsetup::NewAlbumChoices::checkProjectNameForValidity(name);
}
