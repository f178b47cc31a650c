// The creation record of a thumbnail list, its style bits and the index of empty space.
#pragma once

#include "platform/Color.h"

#include <QString>

#include <cstdint>

namespace thumbctrl {

// Style bits of a thumbnail list.
enum ThumbStyle : std::uint32_t {
    kStyleRadio = 0x0002,         // the matrix uses its own selection (spacing stays 4 x 4)
    kStyleToolTips = 0x0008,      // cells get a tool tip when their thumbnail is shown
    kStyleBackColor = 0x0010,     // the background is the list's colour
    kStyleBorder = 0x0040,        // a line border around the list
    kStyleShortCaption = 0x0100,  // captions over 13 characters show their first 12
    kStyleNoCaption = 0x0200,     // no caption
    kStyleTemplateNames = 0x0400, // captions of template lists (drawn unchanged)
    kStylePageNumbers = 0x0800,   // page numbers from the album dictionary
    kStyleCoverDrop = 0x2000,     // the drop view accepts "Cover" drags
};

// The "INDEX" of a place without an item: -1 as a 32-bit word.
inline constexpr std::uint32_t kNoItemIndex = 0xFFFFFFFFu;

// What an owner fills to make a thumbnail list.
struct _tThumbinfo {
    int nWidth = 0;  // thumbnail width in pixels
    int nHeight = 0; // thumbnail height in pixels; the cell side is nHeight + 8
    std::uint32_t dwStyle = 0;
    QString strExt; // extension list as setExtensions takes it
    platform::Color dwColor = platform::Color::white();
    platform::Color ImgBackClr;
    platform::Color TextClr = platform::Color::black();
    platform::Color ItemSelClr;
    std::uint32_t bAppIcon = 0xFFFFFFFFu; // non-zero: the placeholder is the application icon
    QString strIcon;                      // placeholder resource file; wins over bAppIcon
    std::uint32_t bmpid = 0xFFFFFFFFu;
    std::uint32_t nCtrlType = 0; // 1 disables user data in the cache
    std::uint32_t dwReserved1 = 0;
    std::uint32_t dwReserved2 = 0;

    _tThumbinfo();
};

// The creation record of a list of album pages (storyboard, open-album dialog): square
// thumbnails on dark grey with white labels, the blue selection, the application icon until a
// thumbnail is there.
_tThumbinfo albumPagesThumbInfo(int side, std::uint32_t style, const platform::Color& background);

} // namespace thumbctrl
