// Stand-ins for the photo commands' tests: a page window whose designer also answers the
// photo-command side (information panel values, gallery mode, crop flag), picture files, and
// the undo-count and selection helpers.
#pragma once

#include "PageWindowFakes.h"

#include "UndoManager/core/CArrayOfActionNums.h"
#include "pageobjects/CPaintLine.h"
#include "pageobjects/CPaintMultiLineText.h"
#include "pageobjects/CPaintPhoto.h"

#include <QDir>
#include <QImage>
#include <QTest>

namespace platform {
// Rectangles in failure messages.
inline char* toString(const Rect& r)
{
    return QTest::toString(
        QStringLiteral("(%1, %2, %3, %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()));
}
} // namespace platform

namespace photocmd {

class PhotoDesigner : public pagewin::FakeDesigner, public IPhotoCommandHost {
public:
    // The object information panel's geometry as the panel hands it to the page view.
    InfoPanelGeometry panelGeometry() const { return {ok, width, height, x, y}; }
    int galleryMode() const override { return gallery; }
    void setCropApplied(bool applied) override { cropApplied_ = applied; }
    bool cropApplied() const override { return cropApplied_; }
    void setChangeModeForFlip(bool on) override { flipRaised += on ? 1 : 0; }
    void refreshRedIndicatorsCtrl() override { ++indicatorRefreshes; }

    bool ok = true;
    float width = 0.0f;
    float height = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    int gallery = 0;
    bool cropApplied_ = true;
    int flipRaised = 0;
    int indicatorRefreshes = 0;
};

// The page environment with the photo designer installed, on an album of the given size.
struct PhotoPage {
    PhotoPage(int albumWidth, int albumHeight)
    {
        designer->album = &env.album;
        env.designer = designer;
        AppServices::install(designer);
        DocumentServices::installHost(designer);
        PageViewServices::installDesigner(designer);
        PageViewHostServices::install(designer);
        AlbumHostServices::install(designer);
        PageViewServices::installPhotoHost(designer);
        env.album.setAlbumWidth(albumWidth);
        env.album.setAlbumHeight(albumHeight);
        window = std::make_unique<pagewin::PageWindow>(env);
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

    void selectOnly(std::initializer_list<PaintObjPtr> objects)
    {
        view->select(nullptr, false);
        for (const PaintObjPtr& object : objects)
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

    pagewin::Environment env;
    std::shared_ptr<PhotoDesigner> designer = std::make_shared<PhotoDesigner>();
    std::unique_ptr<pagewin::PageWindow> window;
    QUBDrawView* view = nullptr;
    QUBDocument* document = nullptr;
};

} // namespace photocmd
