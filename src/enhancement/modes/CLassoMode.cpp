/*
 * Runs the lasso mode from entry to exit and turns the document's shapes into the alpha of the
 * saved photo. Entering empties the selection mask, loads the shapes kept beside the photo and
 * makes the pen active; each tool choice also gives the wand fresh photo data. Saving asks for a
 * path, renders the paths as a mask, writes the photo with it and then the shape file next to it.
 * Exiting saves first if asked, and only after that drops the mask, the outlines and the shapes,
 * which belong to the document and not to this class.
 */
#include "enhancement/modes/CLassoMode.h"

#include "enhancement/document/CDrawBezier.h"
#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/modes/CAppModeManager.h"
#include "enhancement/modes/ModeHost.h"
#include "enhancement/modes/ModeSave.h"
#include "enhancement/tools/CToolTypes.h"
#include "enhancement/tools/SelectionTools.h"
#include "enhancement/updaters/PanelInterfaces.h"
#include "enhancement/view/QUBDrawView.h"
#include "platform/EnhancementTempFile.h"

#include "PictureLib/QUBMacCMBitmapCompanion.h"
#include "platform/Fs.h"

#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

#include <cstring>

namespace enhancement {

namespace {

// Null without a document as well as without a view, so callers that get a view may use the
// document unchecked.
QUBDrawView* viewOf(const QUBMacEnhancementDocument* document)
{
    return document ? document->drawView() : nullptr;
}

} // namespace

QString CLassoMode::lassoFileOf(const QString& photoPath)
{
    const QFileInfo photo(photoPath);
    const QString suffix = photo.suffix();
    // The extra 1 takes the dot away too: "/a/img.jpg" has 10 characters and a suffix of 3, so the
    // first 6 stay and the result is "/a/img.lso". Only the last suffix goes, so "a.b.jpg" gives
    // "a.b.lso".
    const QString stem = suffix.isEmpty() ? photoPath
                                          : photoPath.left(photoPath.size() - suffix.size() - 1);
    return stem + QStringLiteral(".lso");
}

bool CLassoMode::lassoFileIsCurrent(const QString& photoPath, const QString& lassoPath)
{
    if (!platform::Fs::isRegularFile(lassoPath))
        return false;
    const auto photoTime = platform::Fs::modificationTime(photoPath);
    const auto lassoTime = platform::Fs::modificationTime(lassoPath);
    // A time that cannot be read rules the file out. With both times known, a photo changed at
    // 10.9 s and a shape file at 10.2 s both count as second 10, and the file is used.
    if (!photoTime || !lassoTime)
        return false;
    // Whole seconds: a photo of the same second as its ".lso" file is not newer.
    return photoTime->toSecsSinceEpoch() <= lassoTime->toSecsSinceEpoch();
}

bool CLassoMode::OnEnter()
{
    m_parts.host.showUndoRedo(false);
    QUBMacEnhancementDocument* document = QUBMacEnhancementDocument::current();
    if (QUBDrawView* view = viewOf(document)) {
        view->stopOutlineTimer();
        clearSelectionMask(*document);
    }
    if (document) {
        // The photo's path comes from the hand-over file, not from the document; when none can be
        // read there, the mode starts without loaded shapes.
        if (const auto photo = platform::EnhancementTempFile::read(handOverFolder())) {
            const QString lasso = lassoFileOf(*photo);
            if (lassoFileIsCurrent(*photo, lasso))
                document->loadLSOFile(lasso);
        }
    }
    UpdateModeCtrls(1);
    ConfigTool();
    return true;
}

bool CLassoMode::OnLeave()
{
    UpdateModeCtrls(0);
    return true;
}

void CLassoMode::UpdateModeCtrls(signed char show)
{
    IEnhancementSidebar& side = m_parts.panels.sidebar;
    side.showToolBox(show ? CAppModeManager::kLasso : CAppModeManager::kColorCorrect);
    side.showEnhancementSidebar();
    side.updateLassoCtrls(show != 0);
    m_parts.host.updateModeButton(CAppModeManager::kLasso, show != 0);
    if (show)
        m_parts.host.reArrangeWindows();
}

bool CLassoMode::OnExit(bool save)
{
    // The save has to come first, because the export reads the shapes that are removed further
    // down.
    if (save && !OnSave(true))
        return false;
    OnLeave();
    IEnhancementSidebar& side = m_parts.panels.sidebar;
    for (const SideButton button :
         {SideButton::otlSaveSelL, SideButton::otlViewMask, SideButton::otlAlphaInv})
        side.setButtonEnabled(button, false);
    side.clearLassoStatus();
    m_parts.host.showUndoRedo(true);
    QUBMacEnhancementDocument* document = QUBMacEnhancementDocument::current();
    if (QUBDrawView* view = viewOf(document)) {
        document->setmBmpSelImage(nullptr);
        view->clearSelection();
        document->removeAllObj();
    } else if (document) {
        document->removeAllObj();
    }
    return true;
}

void CLassoMode::SelectTool(drawAction action)
{
    CToolBox& tools = m_parts.tools;
    tools.SetActiveTool(action);
    // The colour-correction mode sets this flag when it selects the pen, so it has to be cleared
    // here for paths drawn as selections.
    if (action == pen)
        tools.penTool().m_blIsClrCorrect = false;
    ConfigOnClick();
    m_parts.host.setCursor(QStringLiteral("Pen_2"));
}

void CLassoMode::ConfigTool()
{
    SelectTool(pen);
    m_parts.tools.penTool().m_bzObj = nullptr;
}

void CLassoMode::ConfigOnClick()
{
    QUBMacEnhancementDocument* document = QUBMacEnhancementDocument::current();
    if (!viewOf(document))
        return;
    CMagicWandTool* wand = &m_parts.tools.magicWandTool();
    const QUBMacCMBitmap* photo = document->mCMBitmap();
    if (!photo || photo->isNull())
        return;
    // The wand builds its planes from the photo at once and keeps no pointer to it, so the
    // photo itself serves as the copy.
    const int tolerance = m_parts.panels.tolerance.toleranceValue().value_or(wand->tolerance());
    // These values describe the photo as it is now; after a change of photo or tolerance the wand
    // works with the old ones until this runs again, which each SelectTool call brings about.
    wand->setToolParams(photo->bitmapData(), std::uint32_t(photo->pixelsHigh()),
                        std::uint32_t(photo->pixelsWide()), std::int32_t(photo->bytesPerRow()),
                        std::int32_t(photo->bitsPerPixel()), tolerance);
}

int CLassoMode::PrepareAlphaData(std::unique_ptr<QUBMacCMBitmap>& out,
                                 const QUBMacEnhancementDocument& document)
{
    out.reset();
    bool plain = false;
    bool inverted = false;
    // Only finished paths that are not colour-correction regions decide whether there is a mask
    // and what its ground is.
    for (const auto& object : document.getObjects()) {
        const auto* path = dynamic_cast<const CDrawBezier*>(object.get());
        if (!path || path->IsFinished != 1 || path->m_blColorCorrection)
            continue;
        (path->m_blIsInvert ? inverted : plain) = true;
    }
    const QUBMacCMBitmap* photo = document.mCMBitmap();
    // The result is 1 here as well; the caller learns that there is no mask from the empty out.
    if ((!plain && !inverted) || !photo || photo->isNull())
        return 1;
    const int width = int(photo->pixelsWide());
    const int height = int(photo->pixelsHigh());
    // Drawn the way the view shows the shapes (top row first), then laid in the photo's rows.
    QImage canvas(width, height, QImage::Format_RGB888);
    if (canvas.isNull())
        return 1;
    // One plain and one inverted path give a black ground; inverted paths alone give a white one,
    // since black shapes on black would leave no trace.
    canvas.fill(inverted && !plain ? Qt::white : Qt::black);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing, true);
        // Paths are painted in list order, so where a plain and an inverted path overlap, the
        // later one decides.
        for (const auto& object : document.getObjects()) {
            if (const auto* path = dynamic_cast<const CDrawBezier*>(object.get()))
                painter.fillPath(path->fillPath(path->heldPoints()),
                                 path->m_blIsInvert ? Qt::black : Qt::white);
        }
    }
    auto mask = QUBMacCMBitmap::createBitmapImageRep(nullptr, width, height, 8, 3, false,
                                                     long(width) * 3, 24);
    if (!mask)
        return 1;
    // Rows are copied singly because their order is reversed and their lengths can differ. At a
    // height of 100, canvas row 0 lands in mask row 99; at a width of 5, a row holds 15 bytes of
    // pixels while QImage pads its own to 16.
    for (int y = 0; y < height; ++y)
        std::memcpy(mask->bitmapData()
                        + std::size_t(height - 1 - y) * std::size_t(mask->bytesPerRow()),
                    canvas.constScanLine(y), std::size_t(width) * 3);
    out = std::move(mask);
    return 1;
}

bool CLassoMode::ExportImage(const QString& path, bool)
{
    QUBMacEnhancementDocument* document = QUBMacEnhancementDocument::current();
    if (path.isEmpty() || !document || !document->mCMBitmap())
        return false;
    std::unique_ptr<QUBMacCMBitmap> mask;
    PrepareAlphaData(mask, *document);
    std::unique_ptr<QUBMacCMBitmap> withAlpha;
    const QUBMacCMBitmap* picture = document->mCMBitmap();
    if (mask) {
        if (!QUBMacCMBitmapCompanion::setMaskImage(picture, mask.get(), 0, withAlpha)
            || !withAlpha) {
            showSaveFailure(QStringLiteral("IDS_ENH_SAVE_FAILED"), path);
            return false;
        }
        giveResolution(*withAlpha, *document);
        // The pointer now leads into withAlpha, which therefore has to live until the picture is
        // written.
        picture = withAlpha.get();
    }
    if (!writeSavedPicture(*picture, path))
        return false;
    // Written after the photo, so its time is normally not the older one and lassoFileIsCurrent
    // accepts it on the next entry. A failure here is reported only when there are shapes to lose,
    // and the export still counts as done because the photo is written.
    const QString lasso = lassoFileOf(path);
    if (!document->saveLSOFile(lasso, selection::Version::Lasso) && !document->getObjects().empty())
        showSaveFailure(QStringLiteral("IDS_LSO_SAVE_FAILED"), lasso);
    return true;
}

bool CLassoMode::OnSave(bool)
{
    QUBMacEnhancementDocument* document = QUBMacEnhancementDocument::current();
    if (!document || !document->mCMBitmap())
        return false;
    const auto chosen = m_parts.host.runSavePanel(proposedSavePath(*document));
    bool saved = false;
    // A cancelled panel does not return early, so the document window comes forward in that case
    // too. The path is handed over only after the export has succeeded.
    if (chosen) {
        // An empty path writes nothing and still counts as chosen.
        saved = chosen->isEmpty()
            || (ExportImage(*chosen) && handOverSavedPath(*document, *chosen));
    }
    m_parts.host.bringDocumentWindowForward();
    return saved;
}

} // namespace enhancement
