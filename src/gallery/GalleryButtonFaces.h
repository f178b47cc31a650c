// The faces of the gallery's picture buttons (a short label on the panels' bezel, off and on) and
// the look of the panels' windows.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <utility>

namespace gallery {

// The off and on pictures of a button of that size showing the label.
std::pair<QPixmap, QPixmap> buttonFace(const QString& label, QSize size);

// A panel window: its name and title, on the panels' light grey.
void setPanelLook(QWidget& window, const QString& objectName, const QString& title);

} // namespace gallery
