// The gallery and the template panel of the real designer driven as a user drives them, for the
// tests that fill pages through them.
#pragma once

#include "app/controller/QUBController.h"
#include "gallery/QUBGalleryController.h"
#include "gallery/QUBTemplateController.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "thumbctrl/QUBMacThumbnailMatrix.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include "platform/Alert.h"

#include <QApplication>
#include <QFileInfo>
#include <QMouseEvent>
#include <QtTest>

namespace jorv::test::designerui {

inline QUBGalleryController& galleryOf(QUBController& designer)
{
    return *dynamic_cast<QUBGalleryController*>(designer.parts().gallery.get());
}

inline QUBTemplateController& templatesOf(QUBController& designer)
{
    return *dynamic_cast<QUBTemplateController*>(designer.parts().templates.get());
}

// A double click on the thumbnail as the window system delivers it: press, release, the second
// press as a double click, release.
inline void doubleClickThumbnail(thumbctrl::QUBMacThumbnailMatrix& thumbnails, int index)
{
    const int columns = thumbnails.numberOfColumns();
    const QPoint point = thumbnails.cellFrame(index / columns, index % columns).center();
    QTest::mouseClick(&thumbnails, Qt::LeftButton, {}, point);
    QMouseEvent second(QEvent::MouseButtonDblClick, point, thumbnails.mapToGlobal(point),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&thumbnails, &second);
    QTest::mouseRelease(&thumbnails, Qt::LeftButton, {}, point);
}

// The template panel's template of the file name chosen and Replace pressed, its question
// answered Yes: the template goes onto the page shown. False when the panel does not list it.
inline bool replacePageWithTemplate(QUBController& designer, const QString& fileName)
{
    QUBTemplateController& templates = templatesOf(designer);
    templates.fillFolderData();
    thumbctrl::QUBThumbListCtrl& list = *templates.thumbListControl();
    int chosen = -1;
    const bool listed = QTest::qWaitFor([&] {
        for (int i = 0; i < list.getTotalCount() && chosen < 0; ++i) {
            QString path;
            list.getItemText(i, &path);
            if (QFileInfo(path).fileName() == fileName)
                chosen = i;
        }
        return chosen >= 0;
    });
    if (!listed)
        return false;
    list.selectItem(chosen, chosen, true);
    platform::AlertTestHook yes(platform::Alert::DefaultReturn);
    QTest::mouseClick(templates.button(QStringLiteral("otl_BTN_REPLACE")), Qt::LeftButton);
    return true;
}

} // namespace jorv::test::designerui
