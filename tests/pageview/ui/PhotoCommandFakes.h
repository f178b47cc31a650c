// The photo commands' tests' page: a page window whose designer is installed as the photo
// commands' host, the information panel's geometry to hand to the view, picture files, and the
// undo-count and selection helpers.
#pragma once

#include "PageWindowFakes.h"

#include "UndoManager/core/CArrayOfActionNums.h"
#include "pageobjects/CPaintLine.h"
#include "pageobjects/CPaintMultiLineText.h"
#include "pageobjects/CPaintPhoto.h"

#include <QDir>
#include <QImage>

namespace jorv::test::photocmd {

// The page environment with the designer as the photo commands' host (crop applied), on an
// album of the given size.
struct PhotoPage {
    PhotoPage(int albumWidth, int albumHeight)
    {
        designer->cropAppliedFlag = true;
        PageViewServices::installPhotoHost(designer);
        env.album.setAlbumWidth(albumWidth);
        env.album.setAlbumHeight(albumHeight);
        window = std::make_unique<jorv::test::pagewin::PageWindow>(env);
        view = window->view;
        document = window->document.get();
    }
    ~PhotoPage() { window.reset(); }

    // A picture file of one colour and that size in the test folder, in the format its name's
    // extension gives (JPEG keeps the large pictures quick to write and read).
    QString picture(const QString& name, int width, int height, QColor colour = Qt::darkCyan) const
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = QDir(env.dir.path()).filePath(name);
        image.save(path);
        return path;
    }

    // A photo on the page at the frame, showing the picture whole (crop cut to the frame).
    std::shared_ptr<CPaintPhoto> photo(const platform::Rect& frame, const QString& path)
    {
        auto photo = std::make_shared<CPaintPhoto>(frame);
        document->Add(photo, false);
        view->replaceDummyPhoto(*photo, path);
        return photo;
    }

    // A working bitmap of that size, as the page drawing would have left it.
    static void giveBitmap(CPaintObj& object, long width, long height)
    {
        object.setBmpImage(QUBMacCMBitmap::createBitmapImageRep(nullptr, width, height, 8, 4, true,
                                                                width * 4, 32));
    }

    void selectOnly(std::initializer_list<undo::PaintObjPtr> objects)
    {
        view->select(nullptr, false);
        for (const undo::PaintObjPtr& object : objects)
            view->select(object, true);
    }

    // The number of steps on the page's undo counts.
    int undoSteps() const
    {
        return CArrayOfActionNums::getUndoStackObject(document)->getStackSize();
    }
    // The action count of the newest step (taken off the counts: call it last).
    int takeNewestStepCount() const
    {
        return CArrayOfActionNums::getUndoStackObject(document)->popActionNumbers();
    }

    jorv::test::pagewin::Environment env;
    std::shared_ptr<jorv::test::FakeDesigner> designer = env.designer;
    // The object information panel's geometry as the panel hands it to the page view.
    pageview::InfoPanelGeometry panel{true, 0.0f, 0.0f, 0.0f, 0.0f};
    std::unique_ptr<jorv::test::pagewin::PageWindow> window;
    QUBDrawView* view = nullptr;
    QUBDocument* document = nullptr;
};

} // namespace jorv::test::photocmd
