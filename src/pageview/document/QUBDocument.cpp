// The page document's life, object list, accessors, guide lines and archive form.
#include "pageview/document/QUBDocument.h"

#include "QUBArchiving/CActiveAlbumPage.h"
#include "QUBArchiving/CAlbumManager.h"
#include "UndoManager/core/CArrayOfActionNums.h"
#include "UndoManager/core/CUndoManager.h"
#include "UndoManager/core/UMCmdTargetNotifier.h"

#include "effects/AppServices.h"
#include "effects/PageServices.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintLine.h"
#include "pageobjects/CPaintMultiLineText.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"
#include "pageobjects/CPaintText.h"
#include "platform/ServiceSlot.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace {

// Holds the installed window maker behind a shared pointer, so makeWindowControllers keeps its own
// hold on the maker while calling it.
platform::ServiceSlot<QUBDocument::WindowControllerMaker> windowControllerMakerSlot;

// The page documents alive, by the page interface each one is: the route back from an
// IPageDocument to its QUBDocument. Page documents are made on the export worker too.
class LivePages {
public:
    void add(QUBDocument* page)
    {
        const std::lock_guard lock(m_mutex);
        // The key is the address of the IPageDocument part, which can differ from the address of
        // the whole QUBDocument because the class has several bases. add and remove must therefore
        // use the same cast, or a page would not be found or erased.
        m_pages[static_cast<const IPageDocument*>(page)] = page;
    }
    void remove(const QUBDocument* page)
    {
        const std::lock_guard lock(m_mutex);
        m_pages.erase(static_cast<const IPageDocument*>(page));
    }
    // The lock covers the lookup alone. The pointer returned does not keep the page alive, so the
    // caller must see to it that the page outlives its use.
    QUBDocument* find(const IPageDocument* page) const
    {
        if (page == nullptr)
            return nullptr;
        const std::lock_guard lock(m_mutex);
        const auto it = m_pages.find(page);
        return it == m_pages.end() ? nullptr : it->second;
    }

private:
    mutable std::mutex m_mutex;
    std::unordered_map<const IPageDocument*, QUBDocument*> m_pages;
};

LivePages& livePages()
{
    // Made on first use, which C++ guards against two threads arriving at once.
    static LivePages pages;
    return pages;
}

// Compares addresses, so two objects with equal contents stay distinct. Gives end() when the
// object is not in the list.
auto findByIdentity(undo::PaintObjList& list, const CPaintObj* object)
{
    return std::find_if(list.begin(), list.end(),
                        [object](const undo::PaintObjPtr& p) { return p.get() == object; });
}

} // namespace

void QUBDocument::installWindowControllerMaker(WindowControllerMaker maker)
{
    // An empty maker is stored as null rather than as an empty function, so the null test in
    // makeWindowControllers is enough and no empty function gets called.
    windowControllerMakerSlot.install(
        maker ? std::make_shared<WindowControllerMaker>(std::move(maker)) : nullptr);
}

QUBDocument* QUBDocument::fromPage(IPageDocument* page)
{
    return livePages().find(page);
}

const QUBDocument* QUBDocument::fromPage(const IPageDocument* page)
{
    return livePages().find(page);
}

QUBDocument* QUBDocument::current()
{
    return fromPage(PageServices::currentDocument());
}

QUBDocument::QUBDocument()
{
    livePages().add(this);
    m_objects.reserve(2);
    // The undo manager is optional here; each use of it in this file tests the pointer first.
    if (gUndoManager) {
        const int capacity = AppServices::getProfileInt(QStringLiteral("Preferences"),
                                                        QStringLiteral("UndoLevel"), 1000);
        gUndoManager->RegisterTarget(this, capacity, gUMDefaultNotifier);
    }
}

QUBDocument::~QUBDocument()
{
    // The window controllers go first: their views still point into the object list.
    myController = nullptr;
    // Called by its qualified name, so exactly the base close runs. myController is cleared
    // beforehand because it is only a borrowed pointer to a window the base owns.
    platform::Document::close();
    m_objects.clear();
    if (gUndoManager)
        gUndoManager->RemoveTarget(this);
    // The step counts are kept outside the undo manager, so removing the target does not release
    // them.
    CArrayOfActionNums::releaseStacks(this);
    livePages().remove(this);
}

void QUBDocument::close()
{
    // Cleared before the base closes the windows, so drawView() answers null during the close
    // instead of reaching a window that is going away.
    myController = nullptr;
    platform::Document::close();
}

// Empties both records of undo steps, the manager's actions and the step counts, so they stay in
// agreement. The counts are cleared even when the manager does not know this document.
void QUBDocument::clearUndoHistory()
{
    if (gUndoManager && gUndoManager->FindActionManager(this))
        gUndoManager->ClearTarget(this);
    CArrayOfActionNums::getUndoStackObject(this)->clearStack();
    CArrayOfActionNums::getRedoStackObject(this)->clearStack();
}

void QUBDocument::makeWindowControllers(const pageview::PageOpening& opening)
{
    const std::shared_ptr<WindowControllerMaker> maker = windowControllerMakerSlot.get();
    if (!maker)
        return;
    auto controller = (*maker)(*this, opening);
    if (!controller)
        return;
    // The plain pointer is taken before the move, since the unique_ptr is empty afterwards.
    IDrawWindowController* made = controller.get();
    addWindowController(std::move(controller));
    // The first window is the one the document shows itself in.
    if (windowControllers().size() == 1)
        myController = made;
}

QByteArray QUBDocument::dataRepresentationOfType(const QString& type) const
{
    (void)type;
    return {};
}

bool QUBDocument::loadDataRepresentation(const QByteArray& data, const QString& type)
{
    (void)data;
    (void)type;
    return true;
}

// Drops the page's contents, leaves any special edit mode and forgets the undo history. The canvas
// record, paper colour and current page number stay as they are.
void QUBDocument::clearDocData()
{
    m_objects.clear();
    m_TempObjs.clear();
    m_nDocumentEditMode = kNormalMode;
    m_ObjPosition = 0;
    clearUndoHistory();
}

// ---- Object list ----

void QUBDocument::Add(const undo::PaintObjPtr& object, bool p_blShouldAddHead)
{
    if (!object)
        return;
    // Index 0 is the bottom of the page, so adding at the head puts the object behind all the
    // others.
    if (p_blShouldAddHead)
        m_objects.insert(m_objects.begin(), object);
    else
        m_objects.push_back(object);
}

void QUBDocument::Add(const undo::PaintObjPtr& object, const CPaintObj* pAfter)
{
    if (!object)
        return;
    const auto it = pAfter ? findByIdentity(m_objects, pAfter) : m_objects.end();
    // Without pAfter, or when it is not in the list, the object goes on top.
    if (!pAfter || it == m_objects.end()) {
        m_objects.push_back(object);
        return;
    }
    // The new object takes pAfter's index and pushes it up: adding X with pAfter B to A, B, C
    // gives A, X, B, C, so X is drawn before B.
    insertBefore(m_objects, object, int(it - m_objects.begin()));
}

bool QUBDocument::Remove(const CPaintObj* object)
{
    const auto it = findByIdentity(m_objects, object);
    // An object that is not listed also answers true, so the result does not tell whether
    // something was removed.
    if (it == m_objects.end())
        return true;
    // Held until the view has let go of it.
    const undo::PaintObjPtr keep = *it;
    if (IDocumentPageView* view = drawView())
        view->Remove(object);
    // Searched again because the view's Remove may have changed the list, which would make the
    // earlier iterator invalid.
    const auto again = findByIdentity(m_objects, object);
    if (again != m_objects.end())
        m_objects.erase(again);
    return true;
}

bool QUBDocument::removeObjectFromList(const CPaintObj* object)
{
    const auto it = findByIdentity(m_objects, object);
    if (it == m_objects.end())
        return true;
    // Keeps the object alive past the erase, since the view is still handed its plain pointer.
    // Unlike in Remove, the list lets go first and the view is told afterwards.
    const undo::PaintObjPtr keep = *it;
    m_objects.erase(it);
    if (IDocumentPageView* view = drawView())
        view->Deselect(object);
    return true;
}

undo::PaintObjPtr QUBDocument::objectAt(const platform::Point* point) const
{
    if (!point)
        return nullptr;
    // The point becomes a 1 x 1 rectangle, so (40, 25) tests the area from there to (41, 26).
    const platform::Rect probe{point->x, point->y, 1.0, 1.0};
    // Walks from the end of the list, so the topmost of several overlapping objects is found
    // first.
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
        const undo::PaintObjPtr& object = *it;
        // While the current page number is 0, only objects marked for all pages can be hit.
        if (!object || (!object->m_bForAllPages && m_nCurrentPage == 0))
            continue;
        if (object->Intersects(probe))
            return object;
    }
    return nullptr;
}

undo::PaintObjPtr QUBDocument::findObjectAfter(const CPaintObj* object, int last) const
{
    const auto it = std::find_if(
        m_objects.begin(), m_objects.end(),
        [object](const undo::PaintObjPtr& p) { return p.get() == object; });
    if (it == m_objects.end())
        return nullptr;
    const auto index = it - m_objects.begin();
    // last works as a count of objects to consider, not as an index. With five objects and last 3,
    // index 1 gives the object at 2, but index 2 gives null. The second test guards against a last
    // larger than the list.
    if (index >= last - 1 || index + 1 >= std::ptrdiff_t(m_objects.size()))
        return nullptr;
    return m_objects[std::size_t(index + 1)];
}

int QUBDocument::getNoOfPhotos() const
{
    return int(std::count_if(m_objects.begin(), m_objects.end(), [](const undo::PaintObjPtr& p) {
        // The cast gives null for other kinds of object and for null entries. Photo objects whose
        // image type is not kPhoto are not counted either.
        const auto* photo = dynamic_cast<const CPaintPhoto*>(p.get());
        return photo && photo->getPaintImgType() == CPaintPhoto::kPhoto;
    }));
}

void QUBDocument::insertBefore(undo::PaintObjList& list, const undo::PaintObjPtr& object, int pos)
{
    // Positions out of range are moved to the nearest end: in a list of three, -2 inserts at 0 and
    // 9 appends at 3.
    pos = std::clamp(pos, 0, int(list.size()));
    list.insert(list.begin() + pos, object);
}

void QUBDocument::insertAfter(undo::PaintObjList& list, const undo::PaintObjPtr& object, int pos)
{
    // The clamping in insertBefore covers this too: the position of the last object, or a later
    // one, appends.
    insertBefore(list, object, pos + 1);
}

// The pointers follow z-order and own nothing; they are good only while the list still holds the
// objects.
std::vector<CPaintObj*> QUBDocument::objectPointers() const
{
    std::vector<CPaintObj*> pointers;
    pointers.reserve(m_objects.size());
    for (const undo::PaintObjPtr& object : m_objects)
        pointers.push_back(object.get());
    return pointers;
}

// ---- The window and its view ----

IDrawWindowController* QUBDocument::getWindowController() const
{
    return myController;
}

IDocumentPageView* QUBDocument::drawView()
{
    IDrawWindowController* controller = getWindowController();
    return controller ? controller->drawView() : nullptr;
}

platform::Size QUBDocument::getCanvasSize() const
{
    return m_pCanvasData ? m_pCanvasData->getCanvasSize() : platform::Size{};
}

int QUBDocument::getDPI() const
{
    // 0 stands for a page without a canvas record, so a caller that divides by the resolution must
    // check for it.
    return m_pCanvasData ? m_pCanvasData->getDPI() : 0;
}

// Passes geometry both ways: the view's background rectangle goes into the canvas record, and the
// canvas size goes to the view. It needs both, and changes nothing when either is absent.
void QUBDocument::computePageSize()
{
    if (!m_pCanvasData)
        return;
    const platform::Size size = m_pCanvasData->getCanvasSize();
    IDocumentPageView* view = drawView();
    if (!view)
        return;
    m_pCanvasData->setCanvasRect(view->getBgRect(*this));
    view->setPageSize(size);
}

// ---- Guide lines ----

CAlbumManager* QUBDocument::album()
{
    const auto host = DocumentServices::host();
    return host ? host->albumManager() : nullptr;
}

bool QUBDocument::templateMode()
{
    const auto controller = AppServices::controller();
    return controller && controller->isTemplateMode();
}

namespace {

// The page comes from the controller's current album index, not from this document, so guide lines
// are kept with whichever album page is active.
CActiveAlbumPage* currentActivePage()
{
    const auto controller = AppServices::controller();
    CAlbumManager* album = QUBDocument::album();
    return album && controller ? album->getActiveAlbumPage(controller->currentAlbIdx()) : nullptr;
}

} // namespace

void QUBDocument::addGridLine(const std::shared_ptr<GridLine>& guide)
{
    CActiveAlbumPage* page = currentActivePage();
    if (!page || !guide)
        return;
    page->addActivePageGridLine(guide);
    // A guide just added becomes the current one, which is the one removeGridLine takes away.
    page->setCurrentActiveGridLine(guide);
}

void QUBDocument::removeGridLine(const GridLine* guide)
{
    (void)guide;
    CActiveAlbumPage* page = currentActivePage();
    if (!page)
        return;
    if (const auto current = page->getCurrentActiveGridLine())
        page->removePageGridLine(current.get());
    const int count = page->getPageGridLinesCount();
    // The last remaining guide becomes current: with three left that is index 2, and with none
    // left the current guide is cleared.
    page->setCurrentActiveGridLine(count > 0 ? page->getGridLineObject(count - 1) : nullptr);
}

// ---- The page-file reader's and writer's face ----

std::optional<std::vector<CPaintObj*>> QUBDocument::ArchiveFace::getObjects()
{
    return m_document.objectPointers();
}

void QUBDocument::ArchiveFace::Add(std::unique_ptr<CPaintObj> object, bool p_blShouldAddHead)
{
    // Ownership passes from the reader to the shared object list; a null object is dropped by Add.
    m_document.Add(undo::PaintObjPtr(std::move(object)), p_blShouldAddHead);
}

// ---- Archive form ----

namespace {

const char* classNameOf(const CPaintObj& object)
{
    // dynamic_cast also accepts derived classes, so a derived kind must be tested before its base.
    // The names returned go into the archive and must match those makeObjectOfClass knows.
    if (dynamic_cast<const CPaintPhoto*>(&object))
        return "CPaintPhoto";
    if (dynamic_cast<const CPaintShape*>(&object))
        return "CPaintShape";
    if (dynamic_cast<const CPaintLine*>(&object))
        return "CPaintLine";
    if (dynamic_cast<const CPaintMultiLineText*>(&object))
        return "CPaintMultiLineText";
    if (dynamic_cast<const CPaintText*>(&object))
        return "CPaintText";
    return nullptr;
}

// Only the page object kinds are made, whatever the archive names.
std::unique_ptr<CPaintObj> makeObjectOfClass(const QString& className)
{
    if (className == QLatin1String("CPaintPhoto"))
        return std::make_unique<CPaintPhoto>();
    if (className == QLatin1String("CPaintShape"))
        return std::make_unique<CPaintShape>();
    if (className == QLatin1String("CPaintLine"))
        return std::make_unique<CPaintLine>();
    if (className == QLatin1String("CPaintMultiLineText"))
        return std::make_unique<CPaintMultiLineText>();
    if (className == QLatin1String("CPaintText"))
        return std::make_unique<CPaintText>();
    return nullptr;
}

constexpr const char* kCanvasClassName = "CCanvasData";

} // namespace

void QUBDocument::encodeWithCoder(platform::ArchiveWriter& coder)
{
    const auto host = DocumentServices::host();
    const auto controller = AppServices::controller();
    if (host)
        host->setTemplateFlagOn(controller && controller->isTemplateMode());
    // Each encoding stamps version 2 on the document as well as on the archive, whatever version
    // was set before.
    m_nDocVersion = 2;
    // The values carry no keys, so their order is the format: version, paper colour, current page,
    // canvas, objects. initWithCoder reads them in this same order, and a change on one side needs
    // the same change on the other.
    coder.encodeInt32(m_nDocVersion);
    coder.encodeColor(m_paperColor);
    coder.encodeInt32(m_nCurrentPage);
    if (m_pCanvasData)
        coder.encodeObject(
            QString::fromLatin1(kCanvasClassName),
            [this](platform::ArchiveWriter& body) { m_pCanvasData->encodeWithCoder(body); });
    else
        coder.encodeNull();
    coder.encodeArray([this](platform::ArchiveWriter& array) {
        for (const undo::PaintObjPtr& object : m_objects) {
            // Null entries and kinds without a name are left out, because one object the reader
            // cannot make would reject the whole page.
            const char* name = object ? classNameOf(*object) : nullptr;
            if (name)
                array.encodeObject(
                    QString::fromLatin1(name),
                    [&object](platform::ArchiveWriter& body) { object->encodeWithCoder(body); });
        }
    });
}

std::unique_ptr<QUBDocument> QUBDocument::initWithCoder(platform::ArchiveReader& coder,
                                                        bool thmbGeneration)
{
    // The constructor already registers the page as live and, with an undo manager, as an undo
    // target. On each early return below the unique_ptr destroys it, and the destructor takes both
    // back.
    auto document = std::make_unique<QUBDocument>();
    document->m_blThmbGeneration = thmbGeneration;
    const auto host = DocumentServices::host();
    const auto controller = AppServices::controller();
    const bool templateOn = controller && controller->isTemplateMode();
    if (host)
        host->setTemplateFlagOn(templateOn);
    document->m_nDocVersion = coder.decodeInt32();
    document->m_paperColor = coder.decodeColor();
    document->m_nCurrentPage = coder.decodeInt32();
    std::unique_ptr<CCanvasData> canvas;
    coder.decodeObject(QString::fromLatin1(kCanvasClassName),
                       [&canvas](platform::ArchiveReader& body) {
                           canvas = CCanvasData::initWithCoder(body);
                           return canvas != nullptr;
                       });
    // A canvas record is required: a read error or an archive that yields none gives null instead
    // of a page. The code below can therefore use m_pCanvasData without testing it.
    if (!coder.ok() || !canvas)
        return nullptr;
    document->m_pCanvasData = std::move(canvas);
    // A thumbnail read leaves the object array unread and the list empty. This works because the
    // array is the last thing in the archive.
    if (!thmbGeneration) {
        // Objects collect in a local list and reach the document only after the whole array was
        // read, so one bad object gives no page rather than a partial one.
        undo::PaintObjList objects;
        const bool read = coder.decodeArray([&objects](platform::ArchiveReader& array) {
            while (!array.atEnd()) {
                const bool one = array.decodeAnyObject(
                    [&objects](const QString& className, platform::ArchiveReader& body) {
                        auto object = makeObjectOfClass(className);
                        if (!object || !object->initWithCoder(body))
                            return false;
                        objects.push_back(undo::PaintObjPtr(std::move(object)));
                        return true;
                    });
                if (!one)
                    return false;
            }
            return true;
        });
        if (!read)
            return nullptr;
        document->m_objects = std::move(objects);
    }
    // While templates are edited, the album's outline width and colour replace those read with the
    // canvas.
    if (const CAlbumManager* album = QUBDocument::album(); templateOn && album) {
        document->m_pCanvasData->setCanvasOutlineWidth(album->getAlbumOutlineWidth());
        document->m_pCanvasData->setCanvasOutlineColor(album->getAlbumOutlineColor());
    }
    return document;
}
