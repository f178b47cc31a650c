// What the library's thumbnail list shows of an item, and a click on it.
#pragma once

#include "thumbctrl/QUBMacThumbnailMatrix.h"
#include "thumbctrl/QUBThumbListCtrl.h"
#include "thumbctrl/ThumbCellLayout.h"

#include <QtTest>

namespace slideshowtest {

// The caption the cell of item index draws: the show's name.
inline QString shownName(const thumbctrl::QUBThumbListCtrl& list, int index)
{
    QString path;
    list.getItemText(index, &path);
    return thumbctrl::CaptionText(path, list.getStyle(), true);
}

inline void clickLibraryCell(thumbctrl::QUBThumbListCtrl& list, int index)
{
    QTest::mouseClick(list.getThumbnailMatrix(), Qt::LeftButton, {},
                      list.getItemRect(index).center());
}

} // namespace slideshowtest
