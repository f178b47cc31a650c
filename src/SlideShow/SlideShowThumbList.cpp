// The thumbnail lists of the slide-show windows.
#include "SlideShow/SlideShowThumbList.h"

#include "thumbctrl/QUBThumbListCtrl.h"
#include "thumbctrl/ThumbListInfo.h"

#include <memory>

namespace slideshow {

// Fills the creation record, creates the control and only then sets the extensions and the border,
// so a refused control gets neither.
thumbctrl::QUBThumbListCtrl* makeThumbList(QWidget* box, std::uint32_t style,
                                           const QString& extensions)
{
    const platform::Color grey = platform::Color::fromWhite(0.745f);
    thumbctrl::_tThumbinfo info;
    info.nWidth = 100;
    info.nHeight = 100;
    info.dwStyle = style;
    info.dwColor = grey;
    // White levels run from 0 to 1: 0.333 is about 85 of 255, darker than the 0.745 (about 190)
    // used for the back and the border.
    info.ImgBackClr = platform::Color::fromWhite(0.333f);
    info.TextClr = platform::Color::white();
    info.ItemSelClr = platform::Color(0.22f, 0.46f, 0.84f, 1.0f);
    info.bAppIcon = thumbctrl::kNoItemIndex;
    info.bmpid = thumbctrl::kNoItemIndex;
    // Held by the unique_ptr until creation has succeeded, so a refusal deletes the list and
    // leaves nothing behind in the box.
    auto list = std::make_unique<thumbctrl::QUBThumbListCtrl>(box);
    if (!list->createThumbsCtrl(box, info, QStringLiteral("_thumbs"), 0))
        return nullptr;
    list->setExtensions(extensions, false);
    list->setBorderColor(grey, 1);
    return list.release(); // owned by the box it laid itself into
}

} // namespace slideshow
