// Installs the slide-show maker as the page view's prepare-slides dialog and the slide-show
// library as the designer's, over the designer's controller.
#pragma once

class QUBController;

namespace slideshow {

// After the export dialogs are installed: the page view's dialogs then make the slide-show maker
// too, and the controller's slide-show command runs the library window.
void installSlideShow(QUBController& controller);

} // namespace slideshow
