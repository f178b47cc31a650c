/*
 * Keeps a corrected copy of the photo under a region and paints it, on screen through QPainter or
 * pixel by pixel into the picture when flattening. Both ways first call ensureWorkingBitmap, which
 * takes the result of a build running aside, then rebuilds if the bitmap is missing or
 * m_blValueChanged is set. Screen drawing skips the photo while a build runs; flattening waits for
 * it. startBuild gives the job its own copy of the settings, and finishBuild moves the finished
 * bitmaps back, so the job does not touch this object's bitmaps.
 */
#include "enhancement/document/CDrawPhoto.h"

#include "enhancement/document/CDrawBezier.h"
#include "enhancement/document/CDrawRect.h"
#include "enhancement/document/DrawContext.h"
#include "enhancement/document/ImageSettings.h"
#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/updaters/ObjectUpdaters.h"
#include "enhancement/updaters/PanelInterfaces.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include <QCoreApplication>
#include <QPainter>

#include <chrono>
#include <cmath>
#include <system_error>

namespace enhancement {

CDrawPhoto::CDrawPhoto() = default;

CDrawPhoto::~CDrawPhoto()
{
    // A build under way reads the photo and writes the picture: it ends before the photo goes.
    m_self.reset();
    // With m_self already reset, a notice still waiting in the event queue fails to lock its weak
    // pointer and does nothing.
    if (m_build.valid())
        m_build.wait();
}

void CDrawPhoto::draw(QPainter& painter, const IDocumentView* view)
{
    if (view)
        burn(painter, view, m_position);
}

// Ends an earlier build first, since there is one future and one token. The job works on a clone,
// so settings edited here meanwhile cannot reach it halfway.
void CDrawPhoto::startBuild(std::function<bool()> writePicture)
{
    finishBuild();
    std::unique_ptr<CDrawPhoto> copy(static_cast<CDrawPhoto*>(clone().release()));
    // With a balance set the job returns a copy without a bitmap, so pImg stays null and the next
    // ensureWorkingBitmap rebuilds on its own thread.
    const bool rebuild = m_nRed == 0 && m_nGreen == 0 && m_nBlue == 0;
    // Cleared before the job starts, so a flag found set in finishBuild means a change made during
    // the build.
    m_blValueChanged = false;
    pImg.reset();
    m_screenImage = {};
    // A token, not ownership: it holds a plain pointer to this photo, and each build gets a new
    // one, so a notice from an older build cannot take the result of a later one.
    m_self = std::make_shared<CDrawPhoto*>(this);
    auto job = [write = std::move(writePicture), copy = std::move(copy), rebuild,
                self = std::weak_ptr<CDrawPhoto*>(m_self)]() mutable {
        const bool written = write();
        // Let go of the document's photo before the longer part.
        write = nullptr;
        if (written && rebuild)
            copy->createPhotoObject();
        // The notice is posted before the job returns, so buildDone may run before the future is
        // ready; get() in finishBuild then waits for the rest. Without an application object no
        // notice is sent, and the next ensureWorkingBitmap collects the result.
        if (QCoreApplication* application = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                application,
                [self] {
                    if (const std::shared_ptr<CDrawPhoto*> photo = self.lock())
                        (*photo)->buildDone();
                },
                Qt::QueuedConnection);
        return std::move(copy);
    };
    // Shared, so that the job is still there to be run here when no thread can be started.
    const auto shared = std::make_shared<decltype(job)>(std::move(job));
    try {
        m_build = std::async(std::launch::async, [shared] { return (*shared)(); });
    } catch (const std::system_error&) {
        // Runs the whole job on the calling thread and stores its result in a ready future, so
        // finishBuild works the same either way.
        std::promise<std::unique_ptr<CDrawPhoto>> made;
        made.set_value((*shared)());
        m_build = made.get_future();
    }
}

void CDrawPhoto::finishBuild()
{
    if (!m_build.valid())
        return;
    // get() blocks until the job ends and leaves m_build invalid, so building() answers false from
    // here on.
    const std::unique_ptr<CDrawPhoto> built = m_build.get();
    m_self.reset();
    // A result made with outdated settings is dropped; the flag stays set, so ensureWorkingBitmap
    // rebuilds with the current ones.
    if (!m_blValueChanged && built && built->pImg) {
        pImg = std::move(built->pImg);
        m_screenImage = std::move(built->m_screenImage);
    }
}

void CDrawPhoto::buildDone()
{
    if (!m_build.valid())
        return;
    finishBuild();
    if (m_pDocument)
        m_pDocument->invalidateObject(this);
}

bool CDrawPhoto::ensureWorkingBitmap(bool wait)
{
    if (m_build.valid()) {
        // A wait of zero seconds only asks whether the result is there, so painting does not
        // stall.
        if (!wait && m_build.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return false;
        finishBuild();
    }
    if (!pImg || m_blValueChanged) {
        m_blValueChanged = false;
        createPhotoObject();
    }
    return pImg != nullptr;
}

void CDrawPhoto::burn(QPainter& painter, const IDocumentView*, const platform::Rect&)
{
    if (!ensureWorkingBitmap(false))
        return;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The bitmap is scaled to the size of m_position; the rectangle passed in plays no part.
    painter.drawImage(
        QRectF(m_position.x(), m_position.y(), m_position.width(), m_position.height()),
        m_screenImage);
    painter.restore();
}

// Places one bitmap pixel on one picture pixel without scaling, from the rounded corner of
// m_position, and skips rows and columns that fall outside the picture.
bool CDrawPhoto::burn(QUBMacCMBitmap& picture)
{
    if (!ensureWorkingBitmap(true))
        return false;
    const int samples = int(picture.samplesPerPixel());
    if (!(samples == 3 || picture.holdsPremultipliedColour()))
        return false;
    const long width = pImg->pixelsWide();
    const long height = pImg->pixelsHigh();
    const long left = std::lround(m_position.x());
    const long top = std::lround(m_position.y());
    for (long row = 0; row < height; ++row) {
        // Both have their rows bottom-up: the working bitmap's row r is the crop's line
        // height - 1 - r counted from its top.
        const long line = top + height - 1 - row;
        if (line < 0 || line >= picture.pixelsHigh())
            continue;
        const std::uint8_t* from = pImg->bitmapData() + row * pImg->bytesPerRow();
        std::uint8_t* to = picture.bitmapData()
            + (picture.pixelsHigh() - 1 - line) * picture.bytesPerRow();
        for (long x = 0; x < width; ++x) {
            const long column = left + x;
            if (column < 0 || column >= picture.pixelsWide())
                continue;
            const std::uint8_t* s = from + x * 4;
            std::uint8_t* d = to + column * samples;
            // The source colours are already multiplied by their alpha, so they are added as they
            // are. With s 64, alpha 128 and d 200, keep is 127 and the result is 64 + (25400 +
            // 127) / 255 = 164. A fourth sample, the picture's alpha, follows the same formula.
            const unsigned keep = 255u - s[3];
            for (int c = 0; c < samples; ++c)
                d[c] = std::uint8_t(std::min(255u, s[c] + (d[c] * keep + 127) / 255));
        }
    }
    return true;
}

// Either record may be null and is then skipped. Blur receives m_nSharp with its sign: negative
// blurs, positive sharpens.
void CDrawPhoto::createPhotoObjBackup(image_filter_type* filter, image_tone_type* tone) const
{
    if (filter) {
        filter->Softness = m_nSoftness;
        filter->Blur = m_nSharp;
        filter->Opacity = m_nOpacity;
        filter->Feather = m_nFeather;
    }
    if (tone) {
        tone->brightness = m_nBrightness;
        tone->contrast = m_nContrast;
        tone->gama = m_nGamma;
        tone->red = m_nRed;
        tone->green = m_nGreen;
        tone->blue = m_nBlue;
        tone->IsGrayscale = m_nGrayscale != 0;
    }
}

// The bitmaps, a running build and m_nPhotoSize are not copied. The file name is, so both photos
// read the same temporary picture.
void CDrawPhoto::copySettings(const CDrawPhoto& source)
{
    copyCommonValues(source);
    m_nImg = source.m_nImg;
    m_structImgInfo = source.m_structImgInfo;
    m_szPhotoFileName = source.m_szPhotoFileName;
    m_nSoftness = source.m_nSoftness;
    m_nShape = source.m_nShape;
    m_ShapeRect = source.m_ShapeRect;
    m_nGrayscale = source.m_nGrayscale;
    m_nFlipH = source.m_nFlipH;
    m_nFlipV = source.m_nFlipV;
    m_nSharp = source.m_nSharp;
    m_nRed = source.m_nRed;
    m_nGreen = source.m_nGreen;
    m_nBlue = source.m_nBlue;
    m_nBrightness = source.m_nBrightness;
    m_nContrast = source.m_nContrast;
    m_nGamma = source.m_nGamma;
    m_nFeather = source.m_nFeather;
    m_nOpacity = source.m_nOpacity;
    m_blIsExport = source.m_blIsExport;
}

std::unique_ptr<CDrawObj> CDrawPhoto::clone() const
{
    auto copy = std::make_unique<CDrawPhoto>();
    copy->copySettings(*this);
    return copy;
}

void CDrawPhoto::retrieveData(CDrawObj& source)
{
    const auto* other = dynamic_cast<const CDrawPhoto*>(&source);
    if (!other)
        return;
    copySettings(*other);
    // The next drawing rebuilds from the temporary picture with the settings taken.
    pImg.reset();
    m_screenImage = {};
    // Also makes finishBuild discard a build that was started with the old settings.
    m_blValueChanged = true;
}

// The region keeps ownership of the photo returned.
CDrawPhoto* regionPhotoOf(CDrawObj* object)
{
    if (auto* path = dynamic_cast<CDrawBezier*>(object))
        return path->m_pPhoto.get();
    if (auto* rect = dynamic_cast<CDrawRect*>(object))
        return rect->m_pPhoto.get();
    return nullptr;
}

void CDrawPhoto::onSelect()
{
    if (const EnhancementPanels* panels = drawcontext::panelsOf(*this))
        CPhoto_UIupdater(panels->colour).Update_UIOnEnter(this);
}

void CDrawPhoto::onDeSelect()
{
    if (const EnhancementPanels* panels = drawcontext::panelsOf(*this))
        CPhoto_UIupdater(panels->colour).Update_UIOnLeave(this);
}

} // namespace enhancement
