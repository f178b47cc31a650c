/*
 * Hands a shared, read-only picture the pane's whole rectangle to draw in, and fills the pane with
 * the window colour while there is no picture.
 */
#include "editor/PicturePane.h"

#include <QPaintEvent>
#include <QPainter>

namespace editor {

PicturePane::PicturePane(QWidget* parent)
    : QWidget(parent)
{
}

void PicturePane::setPicture(std::shared_ptr<const ShownPicture> picture)
{
    m_picture = std::move(picture);
    update();
}

void PicturePane::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (!m_picture || m_picture->isNull()) {
        painter.fillRect(event->rect(), palette().window());
        return;
    }
    m_picture->draw(painter, rect(), event->rect());
}

} // namespace editor
