// The faces of the gallery's picture buttons: a short label on the panels' bezel, off and on.
#pragma once

#include <QPixmap>
#include <QString>

#include <utility>

namespace gallery {

// The off and on pictures of a button of that size showing the label.
std::pair<QPixmap, QPixmap> buttonFace(const QString& label, QSize size);

} // namespace gallery
