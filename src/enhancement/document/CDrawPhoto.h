// The region photo of a colour-correction shape: the corrected copy of the photo under it. The
// shapes make it with their temporary picture and settings; it rebuilds its working bitmap from
// that picture whenever a setting changed (blur or sharpening, the tone pass, the alpha layer
// softened by the feather and scaled by the opacity), draws it over the photo on screen and burns
// it into the photo while flattening. It is never hit, selected or tracked on its own.
#pragma once

#include "enhancement/document/CDrawObj.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <future>
#include <memory>

class QUBMacCMBitmap;

namespace enhancement {

struct image_filter_type;
struct image_tone_type;

// The picture's extent and resolution, carried by copies.
struct Image_Info_Type {
    platform::Size m_nImageSize;
    float nHDPI = 0;
    float nVDPI = 0;
    std::int32_t m_ndepth = 0;
};

class CDrawPhoto : public CDrawObj {
public:
    CDrawPhoto();
    ~CDrawPhoto() override;
    CDrawPhoto(const CDrawPhoto&) = delete;
    CDrawPhoto& operator=(const CDrawPhoto&) = delete;

    QString archiveClassName() const override { return QStringLiteral("CDrawPhoto"); }

    // ---- Drawing ----
    void draw(QPainter& painter, const IDocumentView* view) override;
    // Rebuilds when needed, then draws the working bitmap into the rectangle on screen.
    void burn(QPainter& painter, const IDocumentView* view, const platform::Rect& rect);
    // Flattening: rebuilds when needed and composites the working bitmap source-over into the
    // picture (photo pixels, rows bottom-up) at m_position; false when there is no working
    // bitmap or the picture is neither 3-sample nor premultiplied 4-sample.
    virtual bool burn(QUBMacCMBitmap& picture);
    void drawTracker(QPainter&, const IDocumentView*) override {}

    // ---- Rebuilding ----
    // Rebuilds pImg from the temporary picture (m_nShape 0) or the current pImg; the rectangle
    // is not used.
    void createPhotoObject(const platform::Rect& rect = {});
    // The alpha layer of a working copy: its alpha as a 24-bit grey picture (white without
    // alpha), blurred by the feather, scaled by the opacity.
    std::unique_ptr<QUBMacCMBitmap> processAlphaLayer(const QUBMacCMBitmap& working) const;
    // Sharpens the bitmap's colours on luminance when m_nSharp is above 0 (its alpha is kept).
    void applySharpness(std::unique_ptr<QUBMacCMBitmap>& bitmap) const;
    // The tone pass from packed 4-byte source pixels into rows of nCol-byte destination pixels
    // followed by nOffset bytes: gamma, contrast, greyscale, colour balance, brightness.
    void processBitmap(std::uint8_t* destination, const std::uint8_t* stock, int imageWidth,
                       int imageHeight, int nOffset, int nCol) const;
    // The working bitmap: premultiplied RGBA, rows bottom-up; null before the first rebuild.
    const QUBMacCMBitmap* workingBitmap() const { return pImg.get(); }

    // ---- Building aside ----
    // Runs `writePicture` (which writes the temporary picture, false when it could not) and then
    // the rebuild of the working bitmap from that picture on a thread of their own, with the
    // settings as they are now; GUI thread. Once done, the working bitmap is taken on the GUI
    // thread and the photo's area redrawn; a setting changed meanwhile makes the next drawing
    // rebuild from the picture instead. Until then drawing shows nothing of the photo, and
    // flattening waits. The colour balance's tables are the GUI thread's: with a balance set, only
    // the picture is written aside.
    void startBuild(std::function<bool()> writePicture);
    // Whether a build started is still to be taken.
    bool building() const { return m_build.valid(); }
    // Waits for the build under way, if any, and takes what it made; GUI thread.
    void finishBuild();

    // ---- Settings and copies ----
    // Writes the photo's settings into the region's two records.
    void createPhotoObjBackup(image_filter_type* filter, image_tone_type* tone) const;
    std::unique_ptr<CDrawObj> clone() const override;
    void retrieveData(CDrawObj& source) override;

    // ---- Never hit, selected or tracked ----
    void onSelect() override;
    void onDeSelect() override;
    int hitTest(const platform::Point&, const IDocumentView*, bool) const override { return 0; }
    bool intersects(const platform::Rect&) const override { return false; }

    std::int32_t m_nImg = 0;
    Image_Info_Type m_structImgInfo;
    std::int32_t m_nPhotoSize = 0;
    // The region's picture in the working folder: the crop's colours, the shape as alpha.
    QString m_szPhotoFileName;
    std::int32_t m_nSoftness = 0;
    std::int32_t m_nShape = 0;
    platform::Rect m_ShapeRect;
    std::int32_t m_nGrayscale = 0;
    std::int32_t m_nFlipH = 0;
    std::int32_t m_nFlipV = 0;
    std::int32_t m_nSharp = 0;
    std::int32_t m_nRed = 0;
    std::int32_t m_nGreen = 0;
    std::int32_t m_nBlue = 0;
    std::int32_t m_nBrightness = 0;
    std::int32_t m_nContrast = 0;
    std::int32_t m_nGamma = 0;
    std::int32_t m_nFeather = 0;
    std::int32_t m_nOpacity = 100;
    bool m_blIsExport = false;

private:
    // Takes every setting (and the copied base values) of the other photo.
    void copySettings(const CDrawPhoto& source);
    // Rebuilds when the bitmap is missing or a setting changed; false when there is none after.
    // A build under way is waited for when `wait`, else it answers false until the build is done.
    bool ensureWorkingBitmap(bool wait);
    // The build's end, told on the GUI thread.
    void buildDone();

    std::unique_ptr<QUBMacCMBitmap> pImg;
    // The working bitmap the right way up for the screen, made with each rebuild.
    QImage m_screenImage;
    // What a build aside tells when it is done: this photo while it lives.
    std::shared_ptr<CDrawPhoto*> m_self;
    // The copy a build aside makes the working bitmap in; waited for when the photo goes.
    std::future<std::unique_ptr<CDrawPhoto>> m_build;
};

// The region photo of a region (a rectangle-family shape or a path), or null.
CDrawPhoto* regionPhotoOf(CDrawObj* object);

} // namespace enhancement
