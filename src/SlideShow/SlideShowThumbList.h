// The thumbnail lists of the slide-show windows: the maker's page list and the library's list of
// shows share one creation record and differ in style and file types.
#pragma once

#include <QString>

#include <cstdint>

class QWidget;

namespace thumbctrl {
class QUBThumbListCtrl;
}

namespace slideshow {

// Builds a list of 100 x 100 thumbnails inside box (grey back, white captions, blue selection,
// a grey border of 1) taking the files of the extension list; null when the control refused.
// The list is owned by the box.
thumbctrl::QUBThumbListCtrl* makeThumbList(QWidget* box, std::uint32_t style,
                                           const QString& extensions);

} // namespace slideshow
