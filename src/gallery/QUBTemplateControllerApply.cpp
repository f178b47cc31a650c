// Applying templates to the current page: the replacement of the page or of one page of a spread,
// reading the template into the page, carrying the page's photos into the template's frames, the
// double click and dragging a template onto the page.
#include "gallery/QUBTemplateController.h"

#include "gallery/TemplateApply.h"

#include "QUBArchiving/CAlbumManager.h"
#include "UndoManager/CTemplateAction.h"
#include "UndoManager/UndoActionIds.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"
#include "pageview/PageViewServices.h"
#include "pageview/document/QUBDocument.h"
#include "pageview/view/PageRoute.h"
#include "pageview/view/QUBDrawView.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include "QUBArchiving/QUBUnarchiver.h"

#include "platform/Alert.h"
#include "platform/Fs.h"

#include <QDebug>
#include <QFileInfo>
#include <QPoint>

#include <exception>

namespace {

namespace templates = gallery::templates;

// Both ids are read through getStringPropertyValue() in forgetReplacedUsedFiles(), where an empty
// value means the photo has no such file and is skipped.
constexpr int kPropertyFrameFile = 9736;
constexpr int kPropertyMaskFile = 9738;

QUBDocument* templateTargetPage()
{
    return QUBDocument::current();
}

QUBDrawView* templateTargetView(QUBDocument* document)
{
    return pageview::viewOf(document);
}

// The album's used-file list forgets the files of picture objects that leave the page: a photo's
// frame and mask, a clip-art's or title's picture.
void forgetReplacedUsedFiles(const undo::PaintObjList& removed, ITemplateHost& host)
{
    // Without an open album there is no list to update, so the indicators are not refreshed
    // either.
    CAlbumManager* album = QUBDocument::album();
    if (!album)
        return;
    for (const undo::PaintObjPtr& object : removed) {
        if (!object || !object->isPhoto())
            continue;
        // A photo gives up the files named by its two properties, while its own picture file is
        // left in the list. Other picture objects give up the picture file itself.
        if (object->getPaintImgType() == CPaintPhoto::kPhoto) {
            for (const int property : {kPropertyFrameFile, kPropertyMaskFile}) {
                const QString file = object->getStringPropertyValue(unsigned(property));
                if (!file.isEmpty())
                    album->removeFromFileList(file, false);
            }
        } else {
            album->removeFromFileList(object->getPhotoFileName(), true);
        }
        host.refreshRedIndicatorsCtrl();
    }
}

} // namespace

void QUBTemplateController::clearTemplateSelection()
{
    // The path is lost here, so a caller that still needs m_szFileName, as checkTemplateReadable()
    // does, must use it first.
    m_szFileName.clear();
    if (m_ctrl1 && listHasSelection())
        m_ctrl1->deSelectSingleItem(m_ctrl1->getNextSelectedItem(-1));
    setButtonEnabled("otl_BTN_APPEND", false);
    setButtonEnabled("otl_BTN_REPLACE", false);
}

bool QUBTemplateController::checkTemplateReadable()
{
    // Template mode is set to false afterwards whatever it was before, so a call made between
    // another pair of setTemplateMode() calls would end that mode early.
    m_host->setTemplateMode(true);
    const bool readable = templates::templateIsReadable(m_szFileName);
    m_host->setTemplateMode(false);
    if (!readable) {
        platform::Alert::error(QStringLiteral("IDS_TEMPLATE_UNREADABLE"),
                               {QFileInfo(m_szFileName).fileName()})
            .run();
    }
    return readable;
}

void QUBTemplateController::onTemplateOpenDblClk()
{
    if (m_host->pageOpen())
        onReplacePgClk();
}

// Works in two stages. First come the checks that may refuse, including the readability test and
// the question. Then the old state is kept, the replaced objects are removed, loadDocument() reads
// the template, the photos move into its placeholders, the untouched half returns and one undo
// action is recorded. The object list and canvas clone taken on the way serve both the rollback
// after a failed read and the undo step.
void QUBTemplateController::onReplacePgClk()
{
    if (!listHasSelection())
        return;
    QUBDocument* document = templateTargetPage();
    QUBDrawView* view = templateTargetView(document);
    // A null document gives a null canvas, so the test below stops before it reaches
    // document->getEditMode().
    const std::shared_ptr<CCanvasData> canvas = document ? document->getCanvasData() : nullptr;
    // Nothing of the page changes before the template is known to be readable, the page is in
    // normal edit mode and the user agreed.
    if (!view || !canvas || document->getEditMode() != QUBDocument::kNormalMode
        || m_szFileName.isEmpty()) {
        clearTemplateSelection();
        return;
    }
    const int position = pagePosition();
    // This copy of the list is the page's state before the command: the rollback puts it back and
    // the undo action receives it.
    const undo::PaintObjList objects = document->getObjects();
    const templates::Halves halves = templates::splitHalves(objects, position);
    // Only the half being replaced counts. With position -1 and an empty halves.left the result is
    // false, and the template goes in without a question even if the other half has objects.
    const bool hasObjects = position == -1 ? !halves.left.empty()
        : position == 1                    ? !halves.right.empty()
                                           : !objects.empty();
    // The order matters: an unreadable template is reported and ends the command before the user
    // is asked to give up the page's content.
    if (!checkTemplateReadable()
        || (hasObjects
            && !askYesNo(QStringLiteral("IDS_TITLE_REPLACE_PAGE"),
                         QStringLiteral("IDS_ALDATA_MSG2")))) {
        clearTemplateSelection();
        return;
    }
    const QString templatePath = m_szFileName;
    // Must be worked out before loadDocument(), which overwrites m_iOldTemplatePos with the
    // present position. Until then the field tells where the previous template went.
    const undo::PaintObjList removed = templates::objectsToReplace(objects, halves, position,
                                                                   document->m_iOldTemplatePos);
    const undo::PaintObjList donors = templates::photoDonors(objects, halves, position);

    // The clone has to come before the right rectangle is set up or released below, otherwise undo
    // and rollback would return to a canvas that is already altered.
    std::shared_ptr<CCanvasData> oldCanvas = canvas->clone1();
    canvas->initializeRightRectForPage(position);
    if (position == CCanvasData::kBothPages && canvas->getShapeObjRight())
        canvas->releaseRightRect();
    const QString pagePath = document->fileName();
    // Recorded before the template is read, so that the album file written then holds it.
    if (CAlbumManager* album = QUBDocument::album())
        album->appendOrReplaceTemplate(templatePath, pagePath, 1);
    forgetReplacedUsedFiles(removed, *m_host);

    m_host->setMATOpen(true);
    // The selection is dropped first so that the view does not keep a selected object that is
    // about to leave the page.
    view->select(nullptr, false);
    for (const undo::PaintObjPtr& object : removed)
        document->Remove(object.get());
    // What is left after the removal, which on a spread includes the other half's objects.
    // loadDocument() replaces the whole object list, so they are held here and added again after
    // the photos are placed.
    const undo::PaintObjList remaining = document->getObjects();
    m_host->setTemplateMode(true);
    const bool loaded = loadDocument(templatePath);
    // Both host states are switched off before the result is tested, so the failure path below
    // leaves with them off too.
    m_host->setTemplateMode(false);
    m_host->setMATOpen(false);
    if (!loaded) {
        // The file changed since it was read: the page goes back to what it was.
        document->setObjects(objects);
        // The old values are copied into the existing canvas object, so the document and others
        // holding it keep the same pointer. oldCanvas is still owned here, since only the success
        // path moves it away.
        canvas->retrieveData(*oldCanvas);
        view->setNeedsDisplay();
        // Called for its message, not its result. It reads m_szFileName, so it has to run before
        // clearTemplateSelection() empties it.
        checkTemplateReadable();
        clearTemplateSelection();
        return;
    }
    // Reading the template rewrote the one canvas that both halves share. For a template on the
    // left, the right page's background is therefore fetched from the clone, which must happen
    // before the clone is moved into the undo action.
    if (position == CCanvasData::kLeftPage)
        templates::restoreRightBackground(*canvas, *oldCanvas);

    document->updateChangeCount(platform::ChangeDone);
    // Runs while the page holds only the template's objects. If the remaining ones were added
    // first, pairPhotos() would also see the other half's objects when it looks for placeholders.
    replaceTemplatePhotosWithOldPhotos(donors, *document);
    for (const undo::PaintObjPtr& object : remaining)
        document->Add(object, false);
    // The step holds the whole page before and after, the other half's objects included, so
    // that undo gives the page back in its order and nothing comes back twice.
    view->pushLastActionNumbers(1);
    // The document's list is now the state after the command and objects the state before.
    // oldCanvas is given away in this call and must not be used below it.
    CMAction::record(std::make_unique<CTemplateAction>(
        view, undo::actionids::kAdd, document->getObjects(), objects, canvas, std::move(oldCanvas),
        templatePath, pagePath));
    view->setNeedsDisplay();
    clearTemplateSelection();
    updateCommandButtons();
}

// The reader fills the document's own archive, canvas included, so the page's settings are saved
// beforehand and written back afterwards. Then unwanted template photos are dropped, the rest is
// locked and everything is fitted to the page or half page. The caller switches the host's
// template mode on and off around the call.
bool QUBTemplateController::loadDocument(const QString& path)
{
    QUBDocument* document = templateTargetPage();
    QUBDrawView* view = templateTargetView(document);
    const std::shared_ptr<CCanvasData> canvas = document ? document->getCanvasData() : nullptr;
    if (!view || !canvas)
        return false;
    view->select(nullptr, false);
    if (!platform::Fs::isRegularFile(path))
        return false;
    // Taken before clearDocData(), because it is the only way back to the old objects when the
    // read fails.
    const undo::PaintObjList before = document->getObjects();
    document->clearDocData();
    document->setTemplateFlag(true);
    // The page keeps its own settings: those of the album it lies in, which the page takes again
    // whenever it is opened. The template's, written where it was made, would be saved with the
    // page once and replaced at the next opening, so the page would never read back as saved.
    const int width = canvas->getWidth();
    const int height = canvas->getHeight();
    const long left = canvas->getCanvasLeftMargin();
    const long top = canvas->getCanvasTopMargin();
    const int unit = canvas->getCanvasUnit();
    const QString description = canvas->getDescription();
    const QString albumCode = canvas->getAlbumCode();
    QUBUnarchiver reader;
    const bool read = reader.unarchivePage(path.toUtf8().constData(), &document->archiveDocument());
    document->setTemplateFlag(false);
    // Only the objects are put back here. The canvas may already have been partly rewritten, and
    // onReplacePgClk() restores it from its clone.
    if (!read) {
        document->setObjects(before);
        return false;
    }
    // At this point the canvas carries the template's size. It has to be noted before the next
    // line puts the page's size back, as the fitting below needs both.
    const platform::Size templateSize{double(canvas->getWidth()), double(canvas->getHeight())};
    canvas->setCanvasSize(platform::Size(double(width), double(height)));
    canvas->setCanvasLeftMargin(left);
    canvas->setCanvasTopMargin(top);
    canvas->setCanvasUnit(unit);
    canvas->setDescription(description);
    canvas->setAlbumCode(albumCode);

    // The loop walks a copy of the list because Remove() changes the document's own list.
    const undo::PaintObjList loaded = document->getObjects();
    for (const undo::PaintObjPtr& object : loaded) {
        if (object && templates::isRemovedTemplatePhoto(*object))
            document->Remove(object.get());
    }
    for (const undo::PaintObjPtr& object : document->getObjects())
        object->m_bLock = true;
    try {
        document->readWriteImageDataInDocFile1(QUBDocument::sideFilePath(path), false);
    } catch (const std::exception& error) {
        // The objects render anew from their pictures.
        qWarning() << "template side file:" << error.what();
    }
    const int position = pagePosition();
    // On a canvas of 2000 by 1000 the target is 2000 by 1000 for the whole spread and 1000 by 1000
    // for one side. The halving is done in double, so a width of 2001 gives 1000.5.
    platform::Size target{double(width), double(height)};
    if (position == CCanvasData::kLeftPage || position == CCanvasData::kRightPage)
        target.width *= 0.5;
    // For the whole page, equal sizes need no rearranging. For a left or right position it is done
    // even when the sizes match.
    if (templateSize.width != target.width || templateSize.height != target.height
        || position == CCanvasData::kLeftPage || position == CCanvasData::kRightPage)
        document->rearrangeAllObjsForNewPageSize(templateSize, target);
    // Kept for the next replacement, where objectsToReplace() receives it along with the new
    // position.
    document->m_iOldTemplatePos = position;
    if (CPaintShape* shape = canvas->getShapeObj())
        shape->notifyOutline();
    view->setNeedsDisplay();
    canvas->setShapeModifiedFlag(true);
    document->updateChangeCount(platform::ChangeDone);
    if (IGalleryPanel* gallery = PageViewServices::gallery())
        gallery->setRemoveTextureEnabled(canvas->getFillType() != 0);
    if (CAlbumManager* album = QUBDocument::album())
        album->saveProject();
    return true;
}

void QUBTemplateController::replaceTemplatePhotosWithOldPhotos(const undo::PaintObjList& oldObjects,
                                                               QUBDocument& document)
{
    QUBDrawView* view = templateTargetView(&document);
    if (!view)
        return;
    // The try block surrounds the whole loop, so the first failure ends the transfer: photos
    // already placed stay, later ones are not carried over, and the replacement itself goes on.
    try {
        for (const templates::PhotoTransfer& transfer :
             templates::pairPhotos(oldObjects, document.getObjects())) {
            view->replaceDummyPhoto(*transfer.placeholder, transfer.picture);
            view->InvalObj(*transfer.placeholder);
        }
    } catch (const std::runtime_error& error) {
        qWarning() << "carrying photos into the template:" << error.what();
    }
}

void QUBTemplateController::onDraggingImage()
{
    if (!m_host->pageOpen() || !m_ctrl1)
        return;
    // The search restarts from -1 each time because the item just found is no longer selected. The
    // loop ends when no selected item is left, so the drop can then select its one item.
    for (int index = m_ctrl1->getNextSelectedItem(-1); index >= 0;
         index = m_ctrl1->getNextSelectedItem(-1))
        m_ctrl1->deSelectSingleItem(index);
}

void QUBTemplateController::onDroppedImage(int index, const QPoint& globalPosition)
{
    QUBDocument* document = templateTargetPage();
    QUBDrawView* view = templateTargetView(document);
    if (!m_host->pageOpen() || !view || !m_ctrl1 || !document->getCanvasData())
        return;
    // The position goes from screen to view coordinates and then to page coordinates, the system
    // in which the page rectangles below are tested.
    const platform::Point point = view->toPage(
        platform::fromQt(QPointF(view->mapFromGlobal(globalPosition))));
    if (!view->getBgRect(*document).containsPoint(point)) {
        view->QWidget::setCursor(Qt::ArrowCursor);
        return;
    }
    // On a spread the drop point chooses the side, and this must happen before onReplacePgClk()
    // reads the position. A point in neither page, or a side whose button is disabled, leaves the
    // position as it was. The left page is tested first, so it wins a point that both contain. The
    // small panel holds the position even when the drag began in the big window.
    if (m_host->isPanoramic()) {
        const CCanvasData& canvas = *document->getCanvasData();
        QUBTemplateController& positions = positionPanel();
        if (canvas.getLeftPage().containsPoint(point)) {
            if (positions.isPagePositionButtonEnabled(CCanvasData::kLeftPage))
                positions.onPagePositionClk(CCanvasData::kLeftPage);
        } else if (canvas.getRightPage().containsPoint(point)) {
            if (positions.isPagePositionButtonEnabled(CCanvasData::kRightPage))
                positions.onPagePositionClk(CCanvasData::kRightPage);
        }
    }
    // onReplacePgClk() returns at once when nothing is selected, so the dropped item has to be
    // selected first.
    m_ctrl1->selectItem(index, index, true);
    onReplacePgClk();
}
