/*
 * Keeps one cell's picture and state, and runs its picture tool tip on two delays. Entering the
 * cell starts the first delay; when it ends, showTooltip checks again whether the tip is still
 * wanted and creates the window, which starts the second delay that closes it. Leaving, resetting
 * or destroying the cell closes the window at once. The delays are not cancelled, so what runs at
 * their end must cope with a changed cell.
 */
#include "thumbctrl/QUBMacImageCell.h"

#include "thumbctrl/TooltipClock.h"

#include <QPainter>

namespace thumbctrl {

namespace {

constexpr int kOpenDelayMs = 1000;
constexpr int kLifeMs = 5000;
constexpr int kPictureSide = 200;
constexpr int kWindowHeight = 220;
constexpr int kBelowPointer = 240;
const QColor kTooltipBackground = QColor::fromRgbF(0.976f, 0.98f, 0.769f);

} // namespace

TooltipWindow::TooltipWindow(const QString& imagePath, const QString& text, QPoint pointer)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_picture(imagePath)
    , m_text(text)
{
    // The tip must not catch the pointer or take activation, or it would disturb the list beneath
    // it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowOpacity(0.95);
    const QSize textSize = fontMetrics().size(0, text);
    // Mac coordinates: the text's origin lies 50 points above the bottom edge, at x 220.
    m_textRect = QRect(QPoint(220, kWindowHeight - 50 - textSize.height()), textSize);
    // The y offset puts the bottom edge 240 below the pointer. For a pointer at (500, 300) and
    // text of 100 x 30, the window is 340 x 220 at (500, 320), ending at y 540, and the text
    // starts at (220, 140).
    setGeometry(pointer.x(), pointer.y() + kBelowPointer - kWindowHeight,
                textSize.width() + kBelowPointer, kWindowHeight);
    show();
}

void TooltipWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kTooltipBackground);
    const QRect area(10, 10, kPictureSide, kPictureSide);
    if (!m_picture.isNull()) {
        // Fits the picture inside the square and centres it: 400 x 300 becomes 200 x 150, with
        // equal bands above and below. Smaller pictures are enlarged.
        QSize fitted = m_picture.size().scaled(area.size(), Qt::KeepAspectRatio);
        QRect target(QPoint(0, 0), fitted);
        target.moveCenter(area.center());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_picture);
    }
    painter.setPen(Qt::black);
    painter.drawText(m_textRect, Qt::AlignLeft | Qt::AlignTop, m_text);
}

QUBMacImageCell::~QUBMacImageCell()
{
    closeTooltip();
}

void QUBMacImageCell::reset()
{
    // Comes first so the window closes and a delay still running finds the pointer outside.
    mouseExited();
    m_image = QImage();
    m_enabled = true;
    m_highlighted = false;
    m_plainToolTip.clear();
    m_tooltipText.clear();
    m_tooltipImagePath.clear();
    m_pointer = nullptr;
    m_visibleOnScreen = nullptr;
}

void QUBMacImageCell::setToolTip(const QString& imagePath, const QString& text)
{
    m_tooltipImagePath = imagePath;
    m_tooltipText = text;
}

void QUBMacImageCell::mouseEntered(std::function<QPoint()> pointer,
                                   std::function<QRect()> visibleOnScreen)
{
    m_pointerInside = true;
    m_pointer = std::move(pointer);
    m_visibleOnScreen = std::move(visibleOnScreen);
    // Both functions are stored rather than called here, since the pointer may move and the list
    // may scroll before the delay ends.
    TooltipClock::current().singleShot(kOpenDelayMs, this, [this] { showTooltip(); });
}

void QUBMacImageCell::mouseExited()
{
    m_pointerInside = false;
    closeTooltip();
}

void QUBMacImageCell::closeTooltip()
{
    m_tooltipWindow.reset();
}

void QUBMacImageCell::showTooltip()
{
    // The pointer may have left, a tip may already be open, or the cell may have no text; an empty
    // text means no tip even when a picture path is set.
    if (!m_pointerInside || m_tooltipWindow || m_tooltipText.isEmpty())
        return;
    const QPoint pointer = m_pointer ? m_pointer() : QPoint();
    if (m_visibleOnScreen && !m_visibleOnScreen().contains(pointer))
        return;
    m_tooltipWindow = std::make_unique<TooltipWindow>(m_tooltipImagePath, m_tooltipText, pointer);
    TooltipClock::current().singleShot(kLifeMs, this, [this] { closeTooltip(); });
}

} // namespace thumbctrl
