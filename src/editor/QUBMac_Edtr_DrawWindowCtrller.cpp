#include "editor/QUBMac_Edtr_DrawWindowCtrller.h"

#include "editor/ZoomRules.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "platform/Strings.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

namespace editor {

namespace {

QLabel* pictureIn(QSplitter* splitter)
{
    auto* scroll = new QScrollArea(splitter);
    scroll->setAlignment(Qt::AlignCenter);
    scroll->setBackgroundRole(QPalette::Window);
    auto* picture = new QLabel;
    picture->setAlignment(Qt::AlignCenter);
    scroll->setWidget(picture);
    scroll->setWidgetResizable(false);
    return picture;
}

// Routes the window's close button to the controller's question; the window itself only hides.
class CloseFilter : public QObject {
public:
    CloseFilter(QUBMac_Edtr_DrawWindowCtrller& owner, QObject* parent)
        : QObject(parent)
        , m_owner(owner)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Close)
            return QObject::eventFilter(watched, event);
        event->ignore();
        // The answer closes the document (and this window) through the controller.
        QMetaObject::invokeMethod(
            parent(), [this] { m_owner.requestClose(); }, Qt::QueuedConnection);
        return true;
    }

private:
    QUBMac_Edtr_DrawWindowCtrller& m_owner;
};

} // namespace

QUBMac_Edtr_DrawWindowCtrller::QUBMac_Edtr_DrawWindowCtrller(const QString& path)
    : nsStr_FileName(path)
{
    m_window = new QWidget;
    m_window->setWindowTitle(path);
    m_window->setAutoFillBackground(true);
    QPalette grey = m_window->palette();
    grey.setColor(QPalette::Window, QColor::fromRgbF(0.74f, 0.74f, 0.74f));
    m_window->setPalette(grey);
    auto* column = new QVBoxLayout(m_window);
    column->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Horizontal, m_window);
    m_before = pictureIn(splitter);
    m_after = pictureIn(splitter);
    // Before and after share the width equally.
    splitter->setSizes({1, 1});
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    column->addWidget(splitter, 1);
    m_status = new QLabel(m_window);
    m_status->setObjectName(QStringLiteral("otlStatus"));
    m_status->setContentsMargins(8, 2, 8, 2);
    column->addWidget(m_status);
    m_window->installEventFilter(new CloseFilter(*this, m_window));
    m_window->resize(1000, 600);
    splitter->setSizes({500, 500});
}

QUBMac_Edtr_DrawWindowCtrller::~QUBMac_Edtr_DrawWindowCtrller()
{
    delete m_window.data();
}

QWidget* QUBMac_Edtr_DrawWindowCtrller::window() const
{
    return m_window;
}

void QUBMac_Edtr_DrawWindowCtrller::setImageToDraw(const QUBMacCMBitmap* image)
{
    if (!image)
        return;
    m_afterImage = const_cast<QUBMacCMBitmap*>(image)->imageView().copy();
    // The left side keeps the photo as it was first shown.
    if (m_beforeImage.isNull())
        m_beforeImage = m_afterImage;
    rescale(Left);
    rescale(Right);
    m_status->setText(statusText());
}

void QUBMac_Edtr_DrawWindowCtrller::setDocumentEdited(bool edited)
{
    if (m_window)
        m_window->setWindowModified(edited);
}

void QUBMac_Edtr_DrawWindowCtrller::close()
{
    if (m_window)
        m_window->hide();
}

void QUBMac_Edtr_DrawWindowCtrller::zoomIn(Side side)
{
    float& factor = side == Left ? m_scaleZoomLeftImage : m_scaleZoomRightImage;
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
    QLabel* picture = side == Left ? m_before : m_after;
    const QSize content = picture->parentWidget() ? picture->parentWidget()->size() : QSize();
    (side == Left ? m_scaleZoomLeftImage : m_scaleZoomRightImage) = SideZoom::fit(
        {double(m_afterImage.width()), double(m_afterImage.height())},
        {double(content.width()), double(content.height())});
    rescale(side);
}

void QUBMac_Edtr_DrawWindowCtrller::rescale(Side side)
{
    const QImage& image = side == Left ? m_beforeImage : m_afterImage;
    QLabel* picture = side == Left ? m_before : m_after;
    if (image.isNull())
        return;
    const QSize size(int(image.width() * zoomOf(side)), int(image.height() * zoomOf(side)));
    picture->setPixmap(QPixmap::fromImage(image.scaled(
        size.expandedTo(QSize(1, 1)), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    picture->resize(size);
    m_status->setText(statusText());
}

QString QUBMac_Edtr_DrawWindowCtrller::statusText() const
{
    return platform::Strings::localized(QStringLiteral("Dimensions")) + QStringLiteral(": ")
        + QString::number(m_afterImage.width()) + QStringLiteral(" × ")
        + QString::number(m_afterImage.height()) + QStringLiteral("    ")
        + platform::Strings::localized(QStringLiteral("Zoom Scale")) + QStringLiteral(": ")
        + QString::number(ViewZoom::fieldPercent(m_scaleZoomRightImage)) + QStringLiteral(" %");
}

} // namespace editor
