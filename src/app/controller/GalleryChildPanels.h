// The gallery's four child boxes as the designer fills them: the colour balance, the shapes box,
// the text tool dialog and the multi-line text dialog, each made inside the gallery's window.
#pragma once

#include <memory>

class IGalleryChildPanel;
class QWidget;

namespace app {

std::unique_ptr<IGalleryChildPanel> makeColorBalanceChild(QWidget* window);
std::unique_ptr<IGalleryChildPanel> makeShapesBoxChild(QWidget* window);
std::unique_ptr<IGalleryChildPanel> makeTextDialogChild(QWidget* window);
std::unique_ptr<IGalleryChildPanel> makeMultiLineTextChild(QWidget* window);

} // namespace app
