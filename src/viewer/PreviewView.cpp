// The preview's drawing.
#include "viewer/PreviewView.h"

#include <QPainter>

namespace viewer {

// Keeps the last image given and stretches it over the whole widget at each paint, so the
// proportions on screen are the widget's. Setting an image only schedules the repaint.
PreviewView::PreviewView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("imgVwPreview"));
}

void PreviewView::setImage(const QImage& image)
{
    m_image = image;
    update();
}

void PreviewView::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), m_image);
}

} // namespace viewer
