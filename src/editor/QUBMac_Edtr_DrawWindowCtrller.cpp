/*
 * Shows one photo in a window: the picture as first shown beside the corrected one, and below them
 * a view with its own zoom. New pictures enter through setImageToDraw, which shares one wrapped
 * picture between the right pane and the lower view, then rescales, centres and rewrites the
 * status line. An event filter turns closing, activation, arrow keys and space-bar drags into
 * calls on the window's controller. Side zooms and the lower view write the same percent field, so
 * the status line shows the latest written. A list of live windows lets a photo find its window.
 */
#include "editor/QUBMac_Edtr_DrawWindowCtrller.h"

#include "editor/PhotoFacts.h"
#include "editor/ZoomRules.h"
#include "editor/document/QUBMac_Edtr_Document.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "platform/Strings.h"
#include "platform/WindowFrame.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

#include <vector>

namespace editor {

// The window's events: the close button asks the controller; the space bar and drags pan.
class DrawWindowEvents : public QObject {
public:
    // The owner is held by reference. That holds because the filter is a child of the window, and
    // the owner's destructor deletes the window and the filter with it.
    DrawWindowEvents(QUBMac_Edtr_DrawWindowCtrller& owner, QObject* parent)
        : QObject(parent)
        , m_owner(owner)
    {
    }

protected:
    // Returning true swallows the event; a break lets it travel on to the watched widget.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Close:
            // The close is refused here and the request queued, so it runs after this event has
            // been left. The answer may destroy the window, which would otherwise happen while its
            // own event is still being handled. With the window as context, the queued call is
            // dropped if the window goes first.
            event->ignore();
            // The answer closes the document (and this window) through the controller.
            QMetaObject::invokeMethod(
                parent(), [this] { m_owner.requestClose(); }, Qt::QueuedConnection);
            return true;
        case QEvent::WindowActivate:
            // The filter also watches the panes and their scroll areas, which get activation
            // events too, so just the window's own event counts.
            if (watched == m_owner.window() && platform::WindowFrame::becomeMain(m_owner.window()))
                m_owner.windowDidBecomeMain();
            break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            // Space is kept out of keyDown because it belongs to panning. Keys that keyDown
            // doesn't take fall through and go on to the widget.
            if (event->type() == QEvent::KeyPress && key->key() != Qt::Key_Space
                && m_owner.keyDown(*key))
                return true;
            // A held key repeats as release and press pairs, which would end and restart the pan,
            // so repeats of the space bar are passed over.
            if (key->key() != Qt::Key_Space || key->isAutoRepeat())
                break;
            m_owner.setPanning(event->type() == QEvent::KeyPress);
            return true;
        }
        // Positions are turned into window coordinates because the pane itself moves while it
        // scrolls; measured in the pane, the drag would shift under the pointer.
        case QEvent::MouseButtonPress:
            if (m_owner.isPanning()) {
                auto* viewport = qobject_cast<QWidget*>(watched);
                m_owner.startPan(viewport,
                                 m_owner.window()->mapFromGlobal(
                                     static_cast<QMouseEvent*>(event)->globalPosition().toPoint()));
                return true;
            }
            break;
        case QEvent::MouseMove:
            // m_panned is null when the press hit none of the scroll areas, and then the move is
            // left to the widget.
            if (m_owner.isPanning() && m_owner.m_panned) {
                m_owner.panTo(m_owner.window()->mapFromGlobal(
                    static_cast<QMouseEvent*>(event)->globalPosition().toPoint()));
                return true;
            }
            break;
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QUBMac_Edtr_DrawWindowCtrller& m_owner;
};

namespace {

// Every photo window alive, so that a photo's window is found by its photo.
std::vector<QUBMac_Edtr_DrawWindowCtrller*>& liveWindows()
{
    // Built on first use and shared by all windows. The constructor adds each window and the
    // destructor takes it out, so the list holds no dead pointers.
    static std::vector<QUBMac_Edtr_DrawWindowCtrller*> windows;
    return windows;
}

// Both parents must exist, so this may be called just after the pane has been set into its scroll
// area.
QScrollArea* scrollOf(QWidget* picture)
{
    // The pane lies in the scroll area's viewport.
    return qobject_cast<QScrollArea*>(picture->parentWidget()->parentWidget());
}

PicturePane* pictureIn(QSplitter* splitter)
{
    auto* scroll = new QScrollArea(splitter);
    scroll->setAlignment(Qt::AlignCenter);
    scroll->setBackgroundRole(QPalette::Window);
    auto* picture = new PicturePane;
    scroll->setWidget(picture);
    // The pane must keep the size that rescale gives it. If the area resized it to fit, the zoom
    // would be lost and there would be nothing to scroll.
    scroll->setWidgetResizable(false);
    return picture;
}

} // namespace

QUBMac_Edtr_DrawWindowCtrller::QUBMac_Edtr_DrawWindowCtrller(const QUBMac_Edtr_Document& photo)
    : m_photo(photo)
    , nsStr_FileName(photo.fileName())
{
    liveWindows().push_back(this);
    // The window has no parent, so the destructor has to delete it.
    m_window = new QWidget;
    m_window->setWindowTitle(nsStr_FileName);
    m_window->setAutoFillBackground(true);
    QPalette grey = m_window->palette();
    grey.setColor(QPalette::Window, QColor::fromRgbF(0.74f, 0.74f, 0.74f));
    m_window->setPalette(grey);
    auto* column = new QVBoxLayout(m_window);
    column->setContentsMargins(0, 0, 0, 0);
    // Above: the photo as loaded beside the corrected one, each with its own zoom. Below: the
    // picture view (otlView) with the window-wide zoom of the document's zoom commands.
    auto* rows = new QSplitter(Qt::Vertical, m_window);
    auto* splitter = new QSplitter(Qt::Horizontal, rows);
    m_before = pictureIn(splitter);
    m_after = pictureIn(splitter);
    // Before and after share the width equally.
    splitter->setSizes({1, 1});
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    auto* otlView = new QScrollArea(rows);
    otlView->setObjectName(QStringLiteral("otlView"));
    otlView->setBackgroundRole(QPalette::Window);
    otlView->setWidgetResizable(false);
    // The picture view sits in a container, not directly in the scroll area, so that centerImage
    // can make the container as large as needed and move the picture inside it.
    auto* container = new QWidget;
    container->setObjectName(QStringLiteral("otlContainerView"));
    m_imageView = new QUBMac_Edtr_ImageView(container);
    otlView->setWidget(container);
    rows->setStretchFactor(0, 3);
    rows->setStretchFactor(1, 2);
    column->addWidget(rows, 1);
    m_status = new QLabel(m_window);
    m_status->setObjectName(QStringLiteral("otlStatus"));
    m_status->setContentsMargins(8, 2, 8, 2);
    column->addWidget(m_status);
    auto* events = new DrawWindowEvents(*this, m_window);
    m_window->installEventFilter(events);
    for (PicturePane* picture : {m_before, m_after}) {
        // Pane, viewport and scroll area are all watched, since a press may land on the picture,
        // on the empty space around it or on the area itself.
        picture->installEventFilter(events);
        scrollOf(picture)->viewport()->installEventFilter(events);
        scrollOf(picture)->installEventFilter(events);
    }
    // Splitter sizes are shared out in proportion to the space there is: 500 to 500 halves the
    // width, and 360 to 240 gives the upper row three fifths of the height.
    m_window->resize(1000, 600);
    splitter->setSizes({500, 500});
    rows->setSizes({360, 240});
}

void QUBMac_Edtr_DrawWindowCtrller::setNavigation(std::function<int()> photoCount,
                                                  Navigate navigate)
{
    // The members are copied before the parameters are moved into the image view; the other way
    // round, keyDown would find an empty handler.
    m_photoCount = photoCount;
    m_navigate = navigate;
    m_imageView->setCommandHandler(std::move(photoCount), std::move(navigate));
}

// Left and Right step to the neighbouring photo; with Ctrl they go to the first or last. Other
// keys, or a window with no navigation set, return false so the event goes on.
bool QUBMac_Edtr_DrawWindowCtrller::keyDown(const QKeyEvent& key)
{
    using Command = QUBMac_Edtr_ImageView::Command;
    const bool ctrl = key.modifiers() & Qt::ControlModifier;
    std::optional<Command> command;
    if (key.key() == Qt::Key_Left)
        command = ctrl ? Command::First : Command::Previous;
    else if (key.key() == Qt::Key_Right)
        command = ctrl ? Command::Last : Command::Next;
    if (!command || !m_navigate)
        return false;
    m_navigate(*command);
    return true;
}

void QUBMac_Edtr_DrawWindowCtrller::windowDidBecomeMain()
{
    // The flag is copied and then cleared before the callback, so a second activation during the
    // callback isn't taken for the first. The picture is fitted before the callback, and the zoom
    // scale is refreshed after it, since the callback may change the window.
    const bool first = bShouldArrangeWindow;
    if (first) {
        m_imageView->DoZoomFitToScreen(1.0f);
        m_status->setText(statusText());
        bShouldArrangeWindow = false;
    }
    if (m_becameMain)
        m_becameMain(first);
    if (first)
        updateZoomScale();
}

void QUBMac_Edtr_DrawWindowCtrller::DoZoomIn(double factor)
{
    m_imageView->DoZoomIn(float(factor));
}

void QUBMac_Edtr_DrawWindowCtrller::DoZoomOut(double factor)
{
    m_imageView->DoZoomOut(float(factor));
}

void QUBMac_Edtr_DrawWindowCtrller::DoZoomActualSize(double factor)
{
    m_imageView->DoZoomActualSize(float(factor));
}

void QUBMac_Edtr_DrawWindowCtrller::DoZoomFitToScreen(double factor)
{
    m_imageView->DoZoomFitToScreen(float(factor));
}

void QUBMac_Edtr_DrawWindowCtrller::DoZoomFitToScreenForSize(double width, double height)
{
    m_imageView->DoZoomFitToScreenForSize({width, height});
}

void QUBMac_Edtr_DrawWindowCtrller::updateZoomScale()
{
    m_zoomFieldPercent = ViewZoom::fieldPercent(m_imageView->getZoomRatio());
    centerImage();
    m_status->setText(statusText());
}

// With a window 1000 wide and a viewport of 980 this gives 20. It answers 0 when the image view
// has no scroll area.
double QUBMac_Edtr_DrawWindowCtrller::frameWidthOutsidePicture() const
{
    const QScrollArea* scroll = m_imageView->scrollView();
    return scroll ? double(m_window->width() - scroll->viewport()->width()) : 0.0;
}

// Measured against the lower view, so the height includes the before and after row and the status
// line: a window of 600 with a viewport of 220 gives 380.
double QUBMac_Edtr_DrawWindowCtrller::frameHeightOutsidePicture() const
{
    const QScrollArea* scroll = m_imageView->scrollView();
    return scroll ? double(m_window->height() - scroll->viewport()->height()) : 0.0;
}

void QUBMac_Edtr_DrawWindowCtrller::centerImage()
{
    QScrollArea* scroll = m_imageView->scrollView();
    if (!scroll)
        return;
    const QSize visible = scroll->viewport()->size();
    const CenteredLayout layout = centeredLayout(
        {double(visible.width()), double(visible.height())},
        {double(m_imageView->width()), double(m_imageView->height())});
    const QSize container(int(layout.container.size.width), int(layout.container.size.height));
    const QPoint origin(int(layout.imageOrigin.x), int(layout.imageOrigin.y));
    // Size and position are set just when they differ, so repeated calls don't cause needless
    // layout and repaint. The container is sized before the picture is moved within it.
    if (scroll->widget()->size() != container)
        scroll->widget()->resize(container);
    if (m_imageView->pos() != origin)
        m_imageView->move(origin);
}

QUBMac_Edtr_DrawWindowCtrller::~QUBMac_Edtr_DrawWindowCtrller()
{
    // Leaves the list first, so of() can't hand out a window that is being torn down.
    std::erase(liveWindows(), this);
    delete m_window.data();
}

// Photos are matched by address. A null photo matches none and gives null, as does a photo without
// a window, so callers must test the result.
QUBMac_Edtr_DrawWindowCtrller* QUBMac_Edtr_DrawWindowCtrller::of(const QUBMac_Edtr_Document* photo)
{
    for (QUBMac_Edtr_DrawWindowCtrller* window : liveWindows()) {
        if (&window->m_photo == photo)
            return window;
    }
    return nullptr;
}

QWidget* QUBMac_Edtr_DrawWindowCtrller::window() const
{
    return m_window;
}

void QUBMac_Edtr_DrawWindowCtrller::setImageToDraw(std::shared_ptr<const QUBMacCMBitmap> image)
{
    // A null picture leaves the one on show untouched.
    if (!image)
        return;
    // A picture the document marks flipped holds its rows bottom-up: drawn the right way up.
    // A new shown picture each time: the reduced copies of the last one may be out of date.
    m_afterImage = std::make_shared<const ShownPicture>(std::move(image), m_photo.isImageFlipped());
    // The file's own facts are read once per path (a Save As may give the photo another format).
    if (m_photo.fileName() != m_factsPath) {
        const PhotoFacts facts = photoFacts(m_photo.fileName(), {m_photo.bpp(), m_photo.dpi()});
        m_bpp = facts.bpp;
        m_dpi = facts.dpi;
        m_factsPath = m_photo.fileName();
    }
    // The left side keeps the photo as it was first shown; the document never changes a bitmap
    // it handed over, so it is shared, not copied.
    if (!m_beforeImage)
        m_beforeImage = m_afterImage;
    // After the first call both panes hold the same picture. A second call replaces the right one
    // and the lower view, while the left keeps the first.
    m_before->setPicture(m_beforeImage);
    m_after->setPicture(m_afterImage);
    m_imageView->setPicture(m_afterImage);
    // The new picture may have another size, so both panes are sized again at their present zoom.
    // The right side goes last, and the percent field therefore shows its zoom.
    rescale(Left);
    rescale(Right);
    centerImage();
    m_status->setText(statusText());
}

void QUBMac_Edtr_DrawWindowCtrller::setDocumentEdited(bool edited)
{
    if (m_window)
        m_window->setWindowModified(edited);
}

void QUBMac_Edtr_DrawWindowCtrller::close()
{
    // Hidden, not closed: closing the widget would send a close event, which the filter turns into
    // another request to the controller.
    if (m_window)
        m_window->hide();
}

void QUBMac_Edtr_DrawWindowCtrller::zoomIn(Side side)
{
    float& factor = side == Left ? m_scaleZoomLeftImage : m_scaleZoomRightImage;
    // An empty result means there is no further step, and both the factor and the pane stay as
    // they are.
    if (const auto next = SideZoom::zoomIn(factor)) {
        factor = *next;
        rescale(side);
    }
}

void QUBMac_Edtr_DrawWindowCtrller::zoomOut(Side side)
{
    float& factor = side == Left ? m_scaleZoomLeftImage : m_scaleZoomRightImage;
    if (const auto next = SideZoom::zoomOut(factor)) {
        factor = *next;
        rescale(side);
    }
}

void QUBMac_Edtr_DrawWindowCtrller::actualSize(Side side)
{
    (side == Left ? m_scaleZoomLeftImage : m_scaleZoomRightImage) = SideZoom::kActualSize;
    rescale(side);
}

void QUBMac_Edtr_DrawWindowCtrller::fitToScreen(Side side)
{
    if (!m_afterImage)
        return;
    // The side fits the clip view it has now: a frame set just before (opening a photo) is laid
    // out first, or the zoom would fit the window's previous size.
    if (m_window->layout())
        m_window->layout()->activate();
    PicturePane* picture = side == Left ? m_before : m_after;
    // The parent is the scroll area's viewport, so the fit uses the space in which the picture can
    // be seen.
    const QSize content = picture->parentWidget() ? picture->parentWidget()->size() : QSize();
    (side == Left ? m_scaleZoomLeftImage : m_scaleZoomRightImage) = SideZoom::fit(
        {double(m_afterImage->width()), double(m_afterImage->height())},
        {double(content.width()), double(content.height())});
    rescale(side);
}

// Every change of a side's zoom ends here, so the pane size, the percent field and the status text
// stay in step. Without a picture nothing changes.
void QUBMac_Edtr_DrawWindowCtrller::rescale(Side side)
{
    const ShownPicture* image = side == Left ? m_beforeImage.get() : m_afterImage.get();
    PicturePane* picture = side == Left ? m_before : m_after;
    if (!image || image->isNull())
        return;
    // The pane takes the zoomed size; it scales the shared picture when it paints.
    const QSize size(int(image->width() * zoomOf(side)), int(image->height() * zoomOf(side)));
    // Sizes are cut to whole pixels, so a picture of 1000 by 3 at 0.25 would come out as 250 by 0;
    // the lower bound makes it 250 by 1.
    picture->resize(size.expandedTo(QSize(1, 1)));
    picture->update();
    // The zoom field shows the side that zoomed last.
    m_zoomFieldPercent = ViewZoom::fieldPercent(zoomOf(side));
    m_status->setText(statusText());
}

QWidget* QUBMac_Edtr_DrawWindowCtrller::scrollArea(Side side) const
{
    return scrollOf(side == Left ? m_before : m_after);
}

void QUBMac_Edtr_DrawWindowCtrller::toggleStatusBar()
{
    // isHidden tells whether the label itself was hidden, while isVisible is also false when the
    // whole window is hidden. The toggle therefore works before the window is shown.
    m_status->setVisible(m_status->isHidden());
}

bool QUBMac_Edtr_DrawWindowCtrller::statusBarVisible() const
{
    return !m_status->isHidden();
}

void QUBMac_Edtr_DrawWindowCtrller::setPanning(bool panning)
{
    m_bIsSpaceBarPressed = panning;
    const Qt::CursorShape shape = panning ? Qt::OpenHandCursor : Qt::ArrowCursor;
    for (PicturePane* picture : {m_before, m_after})
        scrollOf(picture)->viewport()->setCursor(shape);
    // Letting go of the space bar forgets the area, so a drag still under way stops moving the
    // picture.
    if (!panning)
        m_panned = nullptr;
}

// Finds the side that was pressed and remembers the pointer and scroll bar positions for panTo. A
// press elsewhere clears m_panned, so an earlier drag isn't carried on.
void QUBMac_Edtr_DrawWindowCtrller::startPan(QWidget* viewport, const QPoint& windowPosition)
{
    QScrollArea* scroll = nullptr;
    for (PicturePane* picture : {m_before, m_after}) {
        QScrollArea* candidate = scrollOf(picture);
        if (viewport == candidate->viewport() || viewport == picture || viewport == candidate)
            scroll = candidate;
    }
    m_panned = scroll;
    if (!scroll)
        return;
    startPt = windowPosition;
    startOrigin = QPoint(scroll->horizontalScrollBar()->value(),
                         scroll->verticalScrollBar()->value());
}

// Each move is reckoned from the start of the drag, not from the last move. With the bar at 200
// and a press at x 300, moving to 340 sets 160. The bar keeps values within its range, and coming
// back from beyond the edge causes no drift.
void QUBMac_Edtr_DrawWindowCtrller::panTo(const QPoint& windowPosition)
{
    auto* scroll = qobject_cast<QScrollArea*>(m_panned.data());
    if (!scroll)
        return;
    // The picture follows the pointer: the visible area moves against the drag.
    scroll->horizontalScrollBar()->setValue(startOrigin.x() - (windowPosition.x() - startPt.x()));
    scroll->verticalScrollBar()->setValue(startOrigin.y() - (windowPosition.y() - startPt.y()));
}

// Built from stored values, so whoever changes the picture, the facts or the percent must set the
// label again. Before the first picture the dimensions read 0 × 0.
QString QUBMac_Edtr_DrawWindowCtrller::statusText() const
{
    return platform::Strings::localized(QStringLiteral("Dimensions")) + QStringLiteral(": ")
        + QString::number(m_afterImage ? m_afterImage->width() : 0) + QStringLiteral(" × ")
        + QString::number(m_afterImage ? m_afterImage->height() : 0) + QStringLiteral("    ")
        + platform::Strings::localized(QStringLiteral("Bpp")) + QStringLiteral(": ")
        + QString::number(m_bpp) + QStringLiteral("    ")
        + platform::Strings::localized(QStringLiteral("Dpi")) + QStringLiteral(": ")
        + QString::number(m_dpi) + QStringLiteral("    ")
        + platform::Strings::localized(QStringLiteral("Zoom Scale")) + QStringLiteral(": ")
        + QString::number(m_zoomFieldPercent) + QStringLiteral(" %");
}

} // namespace editor
