// The side panel's button pictures: our own glyphs, drawn once per name.
#pragma once

#include <QPixmap>
#include <QString>

namespace enhancement::sidebarpictures {

// The 28 × 28 picture of the button named: "Select", "Pen", "Rectangle", "Ellipse", "Convert",
// "Load", "Save", "Properties", "ShowHide", "Lasso", "MagicWand", "FreeHand", "Invert",
// "AlphaInvert", "ViewMask". An unknown name gives an empty frame.
QPixmap picture(const QString& name);

} // namespace enhancement::sidebarpictures
