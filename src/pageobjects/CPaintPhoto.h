// The photo object: a picture file shown inside a frame on the page (user photos, clip-arts,
// titles), with its crop rectangle, rotation before cropping, panning, crop mask, placeholder
// pictures for template frames and the checks for a changed or removed file.
#pragma once

#include "pageobjects/CPaintObj.h"

#include <QDateTime>
#include <QString>

#include <memory>

// The crop rectangle is the base class's shape rectangle, in full-resolution pixels of the
// picture (origin at its lower left corner); a zero crop stands for the whole picture. The picture
// is never stored: every bitmap build loads it again, at full resolution for export (reduced
// for a page drawn smaller, setExportDivisor) and as the working copy of the working-bitmap cache
// on screen, whose factor maps crops between them.
class CPaintPhoto : public CPaintObj {
public:
    // The picture as last loaded.
    struct ImageInfo {
        platform::Size m_nImageSize; // full-resolution pixels
        float nHDPI = 0.0f;
        float nVDPI = 0.0f;
        int m_ndepth = 0;
    };

    // Kinds of picture (m_nPaintImg), by the gallery category it was placed from.
    static constexpr int kPhoto = 0;
    static constexpr int kClipArt = 1;
    static constexpr int kTitle = 2;
    // The undo action id of a crop edit.
    static constexpr int kCropEditAction = 33021;

    CPaintPhoto();
    // `initWithPosRect:`: position and base rectangle r, crop rectangle zero.
    explicit CPaintPhoto(const platform::Rect& r);
    ~CPaintPhoto() override;

    PaintObjectKind objectKind() const override { return PaintObjectKind::Photo; }
    int getPaintImgType() const override { return m_nPaintImg; }
    bool mirrorsInLoader() const override { return m_iRotateAngelB4Crop != 0; }
    // The picture keeps the file's row order (bottom row first), as the frame and mask effects
    // expect of photos.
    bool holdsBottomRowFirst() const override { return true; }

    // ---- File and checks ----
    void setPhotoFileName(const QString& name);
    QString getPhotoFileName() const override { return m_strPhotoFileName; }
    void setPhotoModifiedDate(const QDateTime& date) { m_tmModifiedTimeFlag = date; }
    QDateTime getPhotoModifiedDate() const { return m_tmModifiedTimeFlag; }
    // A file date other than the recorded one drops the bitmap and marks the photo changed.
    void checkForModifiedFlag();
    // A missing file drops the bitmap, marks the photo changed and forgets its working copy.
    void checkImageExistenceOnDisk();
    bool isPhotoCropped() const;
    // The file name marks a photo object without a picture ("XXX", any case).
    bool hasNoPicture() const;
    // The file is the placeholder picture an empty template frame shows (the landscape or the
    // portrait one beside the programs): no photo of the user's.
    static bool isPlaceholderFile(const QString& path);
    bool isPlaceholder() const { return isPlaceholderFile(m_strPhotoFileName); }

    // ---- Rendering ----
    // Loads the picture and crops it. On screen without a working copy, and at export when the
    // full picture cannot be loaded, the answer is NO and the photo has no bitmap.
    bool getBitmap(int bExport, IPageView* pView, int iMapMode) override;
    bool cropPhotoBitmap();
    // An export's load of the picture at a `divisor`-th (2, 4 or 8) of its width and height,
    // where the file allows that (a JPEG file; others load whole): for a page drawn that much
    // smaller than its own size, whose photo needs no more pixels than it shows. 1, the
    // default, loads the whole picture.
    void setExportDivisor(int divisor) { m_exportDivisor = divisor; }
    // Replaces the bitmap by the whole picture turned by the rotation before crop.
    bool applyRotationB4Crop(std::unique_ptr<QUBMacCMBitmap>& bitmap) const;
    // Rescales the crop from the recorded picture size to a new one.
    void resizeCropRect(int iNewWidth, int iNewHeight);

    // ---- Crop mode and panning ----
    // Moves the picture inside the frame by the mouse movement, as one undoable step per drag.
    void panningInView(IPageView* pView, const platform::Point& fromPoint,
                       const platform::Point& toPoint);
    // Builds the crop-mode overlay of a frame of that size from the frame and mask pictures and
    // keeps it in memory (getCropMaskImage); NO when there is nothing to show.
    bool createCropMaskImage(const platform::Size& size);
    // The overlay of the last createCropMaskImage: straight RGBA, or null.
    const QUBMacCMBitmap* getCropMaskImage() const { return m_pCropMask.get(); }
    void updateFlippedShapeRect();
    void drawTracker(IPageView* pView, int trackerstate, float iZoomScale, bool bShowTracker,
                     int iDPI, int iDocMode) override;

    // ---- Selection and persistence ----
    void Select() override;
    void deSelect() override;
    bool readWriteImageData(std::FILE* stream, bool blstore) override;
    // Fits the crop of a placeholder picture to the frame after a page was read.
    void imageDataSerialization();
    std::unique_ptr<CPaintObj> Clone1() const override;
    void retrieveData1(const CPaintObj& source) override;
    void encodeWithCoder(platform::ArchiveWriter& coder) const override;
    bool initWithCoder(platform::ArchiveReader& coder) override;

    // ---- Fields ----
    bool m_bIsClipArt = false;
    bool m_bDragOnPhoto = false;
    bool m_blastOnPhoto = false;
    bool m_bSetAsBG = false;
    bool m_bUpdateCrpoRect = false;
    bool m_bUpdateSize = false;
    int m_iShape = 0;
    int m_iRotateAngelB4Crop = 0;
    platform::Rect m_rcBaseRectB4Crop;
    platform::Rect m_rcRectB4Crop;
    platform::Rect m_rcBackupBaseRect;
    char m_bHorFlip = 0;
    char m_bVerFlip = 0;
    bool m_blResize = false;
    ImageInfo m_structImgInfo;
    int m_nPaintImg = kPhoto;
    QDateTime t_ModifiedTime;

private:
    void initPhoto();
    // The factor between the picture and the bitmap now held: 1 for a full-resolution load.
    int bitmapFactor() const;
    // Records resolution, full-resolution size and depth of the loaded bitmap.
    void recordImageInfo(const QUBMacCMBitmap& bitmap, int factor);
    // The placeholder name of the frame's orientation: "H.jpg" when at least as wide as high.
    QString placeholderName() const;
    // A new transparent canvas holding the bitmap turned by the angle (degrees, counter-clockwise
    // in the bitmap's y-up space) about its centre, sized to the turned bounding box.
    static std::unique_ptr<QUBMacCMBitmap> turnedBitmap(const QUBMacCMBitmap& bitmap,
                                                        double degrees);
    // A frame or mask picture at the overlay size, 32 bits; turned by 270 degrees first when turn
    // is set and its orientation disagrees with the overlay's.
    static std::unique_ptr<QUBMacCMBitmap> overlayPicture(const QString& path, long width,
                                                          long height, bool turn);

    QString m_strPhotoFileName;
    QDateTime m_tmModifiedTimeFlag;
    int m_exportDivisor = 1;
    // The factor of the picture an export load holds: its divisor, or 1 when it is whole.
    int m_exportFactor = 1;
    std::unique_ptr<QUBMacCMBitmap> m_pCropMask;
};
