// The View menu's switches, the ruler unit and the cursor table.
#include "app/controller/QUBController.h"

#include "gallery/QUBStoryBoardRules.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "QUBArchiving/CAlbumManager.h"
#include "effects/services/StringUnitHelpers.h"
#include "pageview/document/QUBDocument.h"
#include "platform/Fs.h"
#include "platform/Strings.h"

#include <QFileInfo>
#include <QPixmap>

#include <array>

namespace {

// The position in this table is the cursor index used by cursorImageName, createCursors and
// getCursor, so entries must not be reordered: index 0 is "Arrow_Left-Qb.tif" and index 10 is
// "Lock.tif". A name too many does not compile, but a name too few leaves a null entry at the end.
constexpr std::array<const char*, QUBController::kCursorCount> kCursorImages{
    "Arrow_Left-Qb.tif",  "Arrow_Right-Qb.tif",  "Arrow_Ver.tif",     "Arrow_Hori.tif",
    "Arrow_Rotate4.tif",  "Arrow_Rotate3.tif",   "Arrow_Rotate2.tif", "Arrow_Rotate1.tif",
    "Cursor_Deny.tif",    "roundrectcursor.tif", "Lock.tif",          "ruler_Horizontal.tif",
    "ruler_Verticle.tif", "Arrow_MoveObj.tif",
};

// Indexed by ruler mode in step with kUnitCodes: mode 1 is "Cms" with code 3, mode 2 is "MM" with
// code 2. The words are keys for the string table, not the final text.
const char* const kUnitWords[] = {"Inches", "Cms", "MM"};
// convert_Units target units of the ruler modes: inches, centimetres, millimetres.
constexpr int kUnitCodes[] = {1, 3, 2};

} // namespace

void QUBController::onToggleRuler()
{
    IDesignerView* view = currentView();
    // Without a page view the stored flag stays as it is, so the flag and the rulers on screen
    // change together.
    if (!view)
        return;
    CLastRulerInfo& ruler = m_AppInfo->m_LastRuler;
    ruler.blVisible = ruler.blVisible ? 0 : 1;
    view->setRulersVisible(ruler.blVisible != 0);
}

void QUBController::setRulersForShownPage(int index)
{
    // The storyboard's position rule, whichever way the page came: a template page keeps what
    // it has.
    const CAlbumManager* album = m_ptrAlbumData.get();
    const QUBDocument* page = album ? QUBDocument::fromPage(album->getDocPtr(index)) : nullptr;
    // A page whose document is not open has no template flag to read, so the ruler setting is left
    // alone for it too.
    if (!album || !page || page->templateFlag())
        return;
    const gallery::storyboard::AlbumLayout layout{album->noOfPages(), album->isPanaromic(),
                                                  album->hasCoverPage(),
                                                  album->isFirstPagePosInRight()};
    // A spread is possible only in a panoramic album: there index 0 counts as one when the album
    // has a cover page, and any other index does unless the layout rule calls it a single page. In
    // an ordinary album the zero point never moves to the centre here.
    const bool spread = album->isPanaromic()
        && ((album->hasCoverPage() && index == 0)
            || !gallery::storyboard::isSinglePagePosition(layout, index));
    m_AppInfo->m_LastRuler.bl0FromCenter = spread ? 1 : 0;
}

// Rebuilds the project description in the unit of the mode, then the window titles. The mode
// indexes both unit tables directly, so it must be 0, 1 or 2.
void QUBController::updateProjectTitle(unsigned mode)
{
    if (!m_ptrAlbumData)
        return;
    const QString unit = platform::Strings::localized(kUnitWords[mode]);
    const platform::Size size = m_ptrAlbumData->getAlbumSize();
    const int dpi = m_ptrAlbumData->getDPI();
    const double width = convert_Units(0, kUnitCodes[mode], size.width, dpi, 0);
    const double height = convert_Units(0, kUnitCodes[mode], size.height, dpi, 0);
    // For example, 12 by 8 inches at 300 dpi reads "12.00 X 8.00 ( 300 ) - Inches", with the unit
    // word as the string table gives it.
    setProjectDescription(platform::Strings::format(QStringLiteral("%1.2f X %1.2f ( %d ) - %@"),
                                                    {width, height, dpi, unit}));
    retitlePageWindows();
    if (IDesignerView* view = currentView())
        view->performAction(QStringLiteral("onUpdate:"));
}

QString QUBController::pageWindowTitle(int index) const
{
    if (!m_ptrAlbumData)
        return {};
    // Project name, page name and album type in this order, such as "Trip : Page 3 -- Book".
    return platform::Strings::format(QStringLiteral("%@ : %@ -- %@"),
                                     {m_ptrAlbumData->getProjectName(),
                                      m_ptrAlbumData->getPageNameForDisplay(index),
                                      m_ptrAlbumData->albumType()});
}

void QUBController::retitlePageWindows()
{
    if (!m_ptrAlbumData)
        return;
    for (IPageDocument* document : m_parts.pageWindows->documents()) {
        const int index = m_ptrAlbumData->getIndex(document);
        IDesignerView* view = m_parts.pageWindows->viewOf(document);
        // A document the album does not know has a negative index and keeps its title, as does one
        // without a view.
        if (view && index >= 0)
            view->setWindowTitle(pageWindowTitle(index));
    }
}

void QUBController::onScaleRuler(unsigned mode)
{
    CLastRulerInfo& ruler = m_AppInfo->m_LastRuler;
    if (ruler.nMode <= 2) {
        ruler.nMode = mode;
        updateProjectTitle(mode);
    }
    IDesignerView* view = currentView();
    if (!view)
        return;
    // Sent after the new mode is stored, so the view updates its rulers with that mode in place.
    view->performAction(QStringLiteral("updateRulers:"));
    // An open information panel is set up again after a change of unit; while it is closed nothing
    // is done.
    if (oFlagOpen && m_ptrAlbumData && m_ptrAlbumData->oDlgSizePhoto())
        m_ptrAlbumData->oDlgSizePhoto()->setInitialValues();
}

void QUBController::onShowSafeArea()
{
    // The flag flips only when there is a page to show it on, and it is held in the controller's
    // field without being written to the settings here.
    if (IDesignerView* view = currentView()) {
        m_blShowSafeArea = !m_blShowSafeArea;
        view->performAction(QStringLiteral("setNeedsDisplay:"));
    }
}

void QUBController::onShowGridLine()
{
    if (IDesignerView* view = currentView()) {
        m_AppInfo->setPrefrenceInfo(QStringLiteral("Show GridLine"), m_blShowGridLine ? 2 : 1);
        m_blShowGridLine = !m_blShowGridLine;
        view->performAction(QStringLiteral("setNeedsDisplay:"));
    }
}

void QUBController::onGridOnOff()
{
    // Unlike the safe area switch, this one flips and is stored even with no page open; only the
    // redraw depends on a view.
    CLastRulerInfo& ruler = m_AppInfo->m_LastRuler;
    ruler.blGridOnOff = ruler.blGridOnOff ? 0 : 1;
    writeProfileInt(QStringLiteral("Preferences"), QStringLiteral("Grid On/Off"),
                    ruler.blGridOnOff ? 1 : 0);
    if (IDesignerView* view = currentView())
        view->performAction(QStringLiteral("setNeedsDisplay:"));
}

void QUBController::onSnapToGrid()
{
    // Snapping is stored like the grid switches, but no redraw is asked for.
    m_AppInfo->blSnapToGrid = m_AppInfo->blSnapToGrid ? 0 : 1;
    writeProfileInt(QStringLiteral("Preferences"), QStringLiteral("Snap To Grid"),
                    m_AppInfo->blSnapToGrid ? 1 : 0);
}

void QUBController::onGridShow()
{
    // A separate setting from blGridOnOff, stored under its own key; changing one leaves the other
    // as it was.
    m_AppInfo->blGridShow = m_AppInfo->blGridShow ? 0 : 1;
    writeProfileInt(QStringLiteral("Preferences"), QStringLiteral("Grid Show/Hide"),
                    m_AppInfo->blGridShow ? 1 : 0);
    if (IDesignerView* view = currentView())
        view->performAction(QStringLiteral("setNeedsDisplay:"));
}

void QUBController::onShowTracker()
{
    if (IDesignerView* view = currentView()) {
        m_blShowTracker = !m_blShowTracker;
        m_AppInfo->setPrefrenceInfo(QStringLiteral("Show Tracker"), m_blShowTracker ? 2 : 1);
        view->performAction(QStringLiteral("setNeedsDisplay:"));
    }
}

void QUBController::onShowCurCursorPos()
{
    CLastRulerInfo& ruler = m_AppInfo->m_LastRuler;
    // The integer field is turned over between 0 and 1 and stored at once, whether or not a page
    // is open.
    ruler.m_bCutCurrentPos = ruler.m_bCutCurrentPos ? 0 : 1;
    writeProfileInt(QStringLiteral("Preferences"), QStringLiteral("Current Cursor Position"),
                    ruler.m_bCutCurrentPos ? 1 : 0);
    if (IDesignerView* view = currentView())
        view->performAction(QStringLiteral("setNeedsDisplay:"));
}

void QUBController::onShowToolTipOnTrim()
{
    if (IDesignerView* view = currentView()) {
        // Flipped before the redraw request, so the view finds the new value when it paints.
        m_blShowToolTipTrim = !m_blShowToolTipTrim;
        view->performAction(QStringLiteral("setNeedsDisplay:"));
    }
}

void QUBController::onShowQltyIndctr()
{
    if (IDesignerView* view = currentView()) {
        m_blShowQltyIndctr = !m_blShowQltyIndctr;
        view->performAction(QStringLiteral("setNeedsDisplay:"));
    }
}

void QUBController::onZoomIn()
{
    // The zoom commands travel as action names that the view resolves, so the text has to match
    // the view's own, colon included.
    if (IDesignerView* view = currentView())
        view->performAction(QStringLiteral("onZoomIn:"));
}

void QUBController::onZoomOut()
{
    if (IDesignerView* view = currentView())
        view->performAction(QStringLiteral("onZoomOut:"));
}

void QUBController::onZoomFitToScreen()
{
    if (IDesignerView* view = currentView())
        view->performAction(QStringLiteral("onZoomFitToScreen:"));
}

void QUBController::onZoomActual()
{
    // Goes through the toolbar's button instead of the view, because that button carries an on/off
    // state, which reArrangeWindows clears when it fits the page to the screen.
    m_parts.toolbar->clickActualSize();
}

QString QUBController::cursorImageName(int index)
{
    // An index outside the table gives an empty name instead of reading past its end.
    if (index < 0 || index >= kCursorCount)
        return {};
    return QString::fromLatin1(kCursorImages[std::size_t(index)]);
}

void QUBController::createCursors()
{
    // The pictures are read from a folder on disk below the application path, not from resources
    // built into the program.
    const QString folder = getApplicationPath() + QStringLiteral("/resources/");
    for (int i = 0; i < kCursorCount; ++i) {
        // TIFF pictures go through the image library, which reads them without a Qt plugin; its
        // rows lie bottom-up, so the picture is turned upright for the screen.
        const auto bitmap = QUBMacCMBitmap::fromFile(folder + cursorImageName(i), false);
        const QPixmap image = bitmap ? QPixmap::fromImage(bitmap->imageView().mirrored(false, true))
                                     : QPixmap();
        // The hot spot is the centre of the image; a missing image gives a cursor without one.
        m_cursors[std::size_t(i)] = image.isNull()
            ? std::make_unique<QCursor>()
            : std::make_unique<QCursor>(image, image.width() / 2, image.height() / 2);
    }
}

const QCursor* QUBController::getCursor(int index) const
{
    if (index < 0 || index >= kCursorCount)
        return nullptr;
    // The table keeps ownership. The answer is null for a bad index, before createCursors and
    // after releaseCursors, but not for a missing picture, whose slot holds Qt's default arrow.
    return m_cursors[std::size_t(index)].get();
}

void QUBController::releaseCursors()
{
    // Empties the slots but keeps the table, so createCursors can fill it again; pointers obtained
    // from getCursor must no longer be used.
    for (auto& cursor : m_cursors)
        cursor.reset();
}
