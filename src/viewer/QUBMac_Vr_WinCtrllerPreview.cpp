// The viewer's preview of the current item and the information on it and on the folder.
#include "viewer/QUBMac_Vr_WinCtrller.h"

#include "viewer/PictureInfo.h"
#include "viewer/PreviewDecode.h"
#include "viewer/PreviewView.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "PictureLib/picture/CPicture.h"
#include "PictureLib/picture/PictureTypes.h"
#include "platform/Places.h"
#include "platform/Strings.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QThreadPool>

#include <cmath>
#include <cstring>

namespace viewer {
namespace {

// The own formats' first password, with which the viewer reads JRV pictures.
constexpr const char* kFirstPassword = "Tq3#wLmB";

// The shipped placeholder of an empty folder.
QString defaultImagePath()
{
    return platform::Places::find(platform::Place::Resources, QStringLiteral("XOL Viewer.jpg"));
}

// A decoded bitmap's rows lie bottom row first, as the platform's bitmaps did.
QImage uprightImage(QUBMacCMBitmap& bitmap)
{
    return bitmap.imageView().mirrored(false, true);
}

} // namespace

// Turns the picture's bitmap into a separate QImage. The channel swap runs in the buffer behind
// the header pointer, not in a copy, so the picture's own bytes change with it. An empty image
// comes back for a missing header, a side that is not positive, or a depth other than 24 or 32
// bits after the conversion below.
QImage QUBMac_Vr_WinCtrller::createBitmapImageRepFromPicture(CPicture& picture)
{
    auto* header = static_cast<tagBITMAPINFOHEADER*>(picture.GetImageDataWithAlpha());
    // Depths up to 8 bits go to 24 first, since the copy below knows no palette. The header is
    // fetched again because the conversion may have replaced the buffer it points into.
    if (header && header->biBitCount <= 8) {
        picture.IncreaseBpp(24);
        header = static_cast<tagBITMAPINFOHEADER*>(picture.GetImageDataWithAlpha());
    }
    if (!header || header->biWidth <= 0 || header->biHeight <= 0)
        return {};
    const bool alpha = header->biBitCount == 32;
    if (!alpha && header->biBitCount != 24)
        return {};
    const int width = header->biWidth;
    const int height = header->biHeight;
    // Rows of 24 bits can be padded, so their length is taken from the total size: 5 pixels need
    // 15 bytes, and 4 rows in 64 bytes give 16 each. A total of zero gives length 0 and fails the
    // next test.
    const int rowBytes = alpha ? width * 4 : int(header->biSizeImage / std::uint32_t(height));
    if (rowBytes < width * (alpha ? 4 : 3))
        return {};
    auto* pixels = reinterpret_cast<std::uint8_t*>(header) + header->biSize + header->biClrUsed * 4;
    swapRAndBComponentsWithPreMultiplication(pixels, width, height, rowBytes, alpha);
    QImage image(width, height,
                 alpha ? QImage::Format_RGBA8888_Premultiplied : QImage::Format_RGB888);
    if (image.isNull())
        return {};
    // Source and target may pad their rows differently; the smaller length keeps each copy inside
    // both buffers.
    const int copied = std::min<int>(rowBytes, int(image.bytesPerLine()));
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), pixels + std::size_t(y) * std::size_t(rowBytes),
                    std::size_t(copied));
    // The rows lie bottom row first: the image shows them flipped.
    return image.mirrored(false, true);
}

// Shows the item in one of three ways: header only while the preview is collapsed, the bitmap
// decoder for JPEG and TIFF, a full CPicture for the rest. m_szFileName is only cleared here,
// never set. Outside the JPEG and TIFF way, a path that turnItems stored in it makes the last
// block leave fields, image and current item as they are.
void QUBMac_Vr_WinCtrller::displayPreviewImage(int index)
{
    if (!m_ThumbCtrl || index < 0 || index >= m_ThumbCtrl->getTotalCount())
        return;
    QString path;
    m_ThumbCtrl->getItemText(index, &path);
    if (path.isEmpty())
        return;
    // Paths are compared exactly: two folders that differ in case are two folders here.
    if (m_pImage && !m_szFileName.isEmpty() && m_szFileName != path) {
        // Emptying the name lets the last block fill the fields and the image for the new item.
        m_pImage.reset();
        m_szFileName.clear();
    }
    const QByteArray native = QFile::encodeName(path);
    const int code = getImageType(QFileInfo(path).suffix());
    tagPictureHeader header;
    if (isPreviewCollapsed()) {
        if (isInformationCollapsed() || (!m_szFileName.isEmpty() && m_szFileName != path))
            return;
        m_pImage = std::make_unique<CPicture>(native.constData(), header);
    } else if (code == PICTURE_FORMAT_JPG || code == PICTURE_FORMAT_TIF) {
        // The information comes from the file's header; the pixels from the bitmap decoder,
        // reduced while decoding when the preview shows the picture smaller.
        m_pImage.reset();
        // This object lives for this branch only and m_pImage stays empty, so drawUnsafeArea and
        // areaInterSectsObject have nothing to work on for JPEG and TIFF.
        CPicture described(std::string(native.constData()), header);
        const QSize view = otlContView->viewport()->size() * devicePixelRatioF();
        QImage picture;
        // Both sides must exceed the view, counted in device pixels. A JPEG of 6000 x 4000 in a
        // 1200 x 900 view gets the scale min(0.2, 0.225) = 0.2 and is asked for at 1200 x 800; one
        // of 6000 x 500 is decoded in full.
        if (code == PICTURE_FORMAT_JPG && header.biWidth > view.width()
            && header.biHeight > view.height() && view.width() > 16) {
            const double scale = std::min(double(view.width()) / double(header.biWidth),
                                          double(view.height()) / double(header.biHeight));
            picture = reducedJpegPreview(
                path,
                QSize(std::max(1, int(std::lround(double(header.biWidth) * scale))),
                      std::max(1, int(std::lround(double(header.biHeight) * scale)))));
        }
        // A reduced decode that failed looks the same as one not tried: both go on to the full
        // decode.
        const bool reduced = !picture.isNull();
        if (!reduced) {
            const auto bitmap = QUBMacCMBitmap::fromFile(path, kFirstPassword);
            if (!bitmap || bitmap->isNull())
                return;
            if (header.biWidth <= 0) {
                header.biWidth = std::int32_t(bitmap->pixelsWide());
                header.biHeight = std::int32_t(bitmap->pixelsHigh());
                header.biBitCount = std::uint32_t(bitmap->bitsPerPixel());
            }
            picture = uprightImage(*bitmap);
        }
        header.xDPI = shownResolution(header.xDPI);
        header.yDPI = shownResolution(header.yDPI);
        m_previewReduced = reduced;
        m_previewPath = path;
        // The format has to be stored before setImagePropertes, which ends in displayFileInfo and
        // reads it for the colour mode. The width and height stored there must in turn precede the
        // fitting, since scaleFrameBy computes the frame from them.
        m_nFormat = code;
        setImagePropertes(path, header);
        showPicture(picture);
        onFitToScreen();
        m_nCurrentItem = index;
        PagesNo();
        return;
    } else {
        m_pImage.reset();
        if (code == int(PICTURE_FORMAT_JRV))
            m_pImage = std::make_unique<CPicture>(native.constData(), kFirstPassword, 1, false,
                                                  true);
        else
            m_pImage = std::make_unique<CPicture>(native.constData(), code, false, true);
        if (!m_pImage->GetBits()) {
            m_pImage.reset();
            m_szFileName.clear();
            return;
        }
        header.xDPI = shownResolution(m_pImage->info.xDPI);
        header.yDPI = shownResolution(m_pImage->info.yDPI);
        header.biWidth = std::int32_t(m_pImage->info.dwImageWidth);
        header.biHeight = std::int32_t(m_pImage->info.dwImageHeight);
        header.biBitCount = m_pImage->info.wImageBpp;
    }
    if (m_szFileName.isEmpty()) {
        m_previewReduced = false;
        m_previewPath = path;
        m_nFormat = code;
        setImagePropertes(path, header);
        if (!isPreviewCollapsed() && m_pImage) {
            setImage(createBitmapImageRepFromPicture(*m_pImage));
            // With nothing selected the placeholder takes the picture's place, while the fields go
            // on describing the item.
            if (m_ThumbCtrl->getSelectedItemCount() == 0)
                SetDefaultImage();
            else
                onFitToScreen();
        }
        m_nCurrentItem = index;
    }
    PagesNo();
}

// Keeps m_imgPrw equal to what the widget shows, because scaleFrameBy and drawUnsafeArea work from
// it. A null image also shrinks the widget to nothing.
void QUBMac_Vr_WinCtrller::showPicture(const QImage& image)
{
    m_imgPrw = image;
    imgVwPreview->setImage(image);
    if (image.isNull())
        imgVwPreview->resize(0, 0);
}

void QUBMac_Vr_WinCtrller::SetDefaultImage()
{
    showPicture(QImage(defaultImagePath()));
    m_nWidth = m_nWidth > 0 ? m_nWidth : 0;
    m_scaleZoom = kActualSize;
    scaleFrameBy(kActualSize);
}

// Sizes the frame from the item's stored width and height, not from m_imgPrw, so a reduced decode
// covers the same area as the full picture. Without an item the shown image's own size counts.
void QUBMac_Vr_WinCtrller::scaleFrameBy(float scale)
{
    if (m_imgPrw.isNull()) {
        imgVwPreview->resize(0, 0);
        return;
    }
    const bool picture = m_nWidth > 0 && m_nHeight > 0 && !m_previewPath.isEmpty();
    const double w = picture ? m_nWidth : m_imgPrw.width();
    const double h = picture ? m_nHeight : m_imgPrw.height();
    // At least one pixel a side remains: 40 pixels at a scale of 0.01 would otherwise round to 0.
    const QSize size(std::max(1, int(std::lround(w * scale))),
                     std::max(1, int(std::lround(h * scale))));
    // A reduced decode is read again in full once the picture is shown larger than it.
    if (m_previewReduced && size.width() * devicePixelRatioF() > m_imgPrw.width() * 1.05) {
        // A decode 1200 pixels wide on a screen of ratio 2 is replaced once the frame is wider
        // than 630, as 630 x 2 = 1260 = 1200 x 1.05. The flag falls before the read, so a failed
        // read is not tried again at every zoom step and the reduced image stays.
        m_previewReduced = false;
        if (auto bitmap = QUBMacCMBitmap::fromFile(m_previewPath, kFirstPassword))
            showPicture(uprightImage(*bitmap));
    }
    imgVwPreview->resize(size);
    imgVwPreview->update();
}

void QUBMac_Vr_WinCtrller::setImagePropertes(const QString& path, const tagPictureHeader& header)
{
    const QFileInfo file(path);
    m_szIFileName = path.isEmpty() ? QString() : file.completeBaseName();
    m_szFileType = path.isEmpty() ? QString() : file.suffix();
    m_nFileSize = path.isEmpty() ? 0 : double(file.size());
    m_nDPI = header.xDPI;
    m_nBPP = int(header.biBitCount);
    m_nWidth = header.biWidth;
    m_nHeight = header.biHeight;
    if (path.isEmpty())
        m_previewPath.clear();
    displayFileInfo();
}

void QUBMac_Vr_WinCtrller::displayFileInfo()
{
    const bool none = m_szIFileName.isEmpty() && m_szFileType.isEmpty() && m_nWidth <= 0;
    if (none) {
        for (QLabel* field : {txtName, txtType, txtSize, txtDPI, txtBPP, otlColorMode, txtWxH})
            field->clear();
        return;
    }
    txtName->setText(QStringLiteral(": ") + m_szIFileName);
    txtType->setText(QStringLiteral(": ") + m_szFileType);
    txtSize->setText(fileSizeText(m_nFileSize));
    txtDPI->setText(QStringLiteral(": %1").arg(m_nDPI));
    txtBPP->setText(QStringLiteral(": %1").arg(m_nBPP));
    otlColorMode->setText(colourModeText(m_nBPP, m_nFormat));
    updateUnitComboBox(pBtnUnits->currentIndex());
}

void QUBMac_Vr_WinCtrller::updateUnitComboBox(int index)
{
    if (index < 0) {
        pBtnUnits->setCurrentIndex(0);
        txtWxH->clear();
        return;
    }
    if (m_szIFileName.isEmpty() && m_nWidth <= 0) {
        txtWxH->clear();
        return;
    }
    txtWxH->setText(dimensionText(index, m_nWidth, m_nHeight, m_nDPI));
}

void QUBMac_Vr_WinCtrller::setCumulativeProp(int count, double totalSize)
{
    m_nISelCount = count;
    m_nTotalSize = totalSize;
    displayMultiFileInfo();
}

void QUBMac_Vr_WinCtrller::displayMultiFileInfo()
{
    const int count = m_ThumbCtrl ? m_ThumbCtrl->getTotalCount() : 0;
    if (count == 0) {
        txtCount->clear();
        txtTotalSize->clear();
        return;
    }
    txtCount->setText(QStringLiteral(": %1").arg(count));
    txtTotalSize->setText(totalSizeText(m_folderTotal));
}

void QUBMac_Vr_WinCtrller::countFolderTotal(const QString& folder)
{
    // Counted once per folder load, away from the GUI thread; the field follows when it is known.
    const quint64 generation = ++m_folderGeneration;
    // Zero until the worker reports, so the earlier folder's total is not shown for the new one.
    m_folderTotal = 0;
    QPointer<QUBMac_Vr_WinCtrller> self(this);
    QThreadPool::globalInstance()->start([self, folder, generation] {
        const double total = sizeOfFolder(folder);
        // The window is looked at on the GUI thread only.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, total, generation] {
                // If loading folder A took number 4 and folder B number 5, A's late result still
                // carries 4 and is dropped. The pointer is tested first because the window may be
                // gone by now.
                if (!self || generation != self->m_folderGeneration)
                    return;
                self->m_folderTotal = total;
                self->displayMultiFileInfo();
            },
            Qt::QueuedConnection);
    });
}

// The number is the first selected item's, not m_nCurrentItem: index 2 of 40 gives "3/40". No
// selection or an empty list clears the field.
void QUBMac_Vr_WinCtrller::PagesNo()
{
    const int total = m_ThumbCtrl ? m_ThumbCtrl->getTotalCount() : 0;
    const int first = m_ThumbCtrl ? m_ThumbCtrl->getNextSelectedItem(-1) : -1;
    m_strPageNo = total > 0 && first >= 0 ? QStringLiteral("%1/%2").arg(first + 1).arg(total)
                                          : QString();
    otlCounttxt->setText(m_strPageNo);
}

} // namespace viewer
