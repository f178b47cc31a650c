// The pictures on the gallery's, the template panel's and the storyboard's buttons (drawn for
// the project by scripts/draw-button-pictures, shipped under resources/) and the look of the
// panels' windows.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace gallery {

// The picture of that name among the programs' resources ("<name>.png"); null when missing.
QPixmap buttonPicture(const QString& name);

// A panel window: its name and title, on the panels' light grey.
void setPanelLook(QWidget& window, const QString& objectName, const QString& title);

} // namespace gallery
