#include "PageFakes.h"

#include "UndoManager/PaintObjListOps.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include <algorithm>

namespace pagefakes {

TestObject::TestObject(QString objectName, const platform::Rect& r, QStringList usedFiles)
    : CPaintObj(r), name(std::move(objectName)), files(std::move(usedFiles))
{
    giveBitmap();
}

std::unique_ptr<CPaintObj> TestObject::Clone1() const
{
    auto copy = std::make_unique<TestObject>(name);
    copy->kind = kind;
    copy->retrieveData1(*this);
    return copy;
}

void TestObject::retrieveData1(const CPaintObj& source)
{
    // As the kinds do: drop every record, then take the source's.
    removeAllPropertiesOfObject(true);
    CPaintObj::retrieveData1(source);
    if (const auto* other = dynamic_cast<const TestObject*>(&source))
        files = other->files;
    // A restored object rebuilds its bitmap at its next drawing; the tests draw at once.
    giveBitmap();
}

void TestObject::giveBitmap()
{
    setBmpImage(QUBMacCMBitmap::createBitmapImageRep(nullptr, 10, 10, 8, 4, true, 40, 32));
}

std::shared_ptr<TestObject> makeObject(const QString& name, const platform::Rect& r, const QStringList& files)
{
    return std::make_shared<TestObject>(name, r, files);
}

QStringList names(const PaintObjList& objects)
{
    QStringList result;
    for (const PaintObjPtr& object : objects)
        result << static_cast<const TestObject&>(*object).name;
    return result;
}

// The canvas record is opaque to the actions; the fake stands in for it behind the same pointer.
std::shared_ptr<CCanvasData> makeCanvas(const TestCanvas& value)
{
    return std::reinterpret_pointer_cast<CCanvasData>(std::make_shared<TestCanvas>(value));
}

TestCanvas& canvasOf(CCanvasData& canvas)
{
    return reinterpret_cast<TestCanvas&>(canvas);
}

std::shared_ptr<GridLine> makeGuide(const platform::Point& start, const platform::Point& end, int direction,
                                    bool locked)
{
    auto guide = std::make_shared<GridLine>();
    guide->setGirddLine_Start_Point(start);
    guide->setGirddLine_End_Point(end);
    guide->setGirddLine_Direction(direction);
    guide->setGridLineLock(locked ? 1 : 0);
    return guide;
}

namespace {

const TestCanvas& canvasOf(const CCanvasData& canvas)
{
    return reinterpret_cast<const TestCanvas&>(canvas);
}

std::shared_ptr<TestObject> cloneShape(const std::shared_ptr<TestObject>& shape)
{
    if (!shape)
        return nullptr;
    std::unique_ptr<CPaintObj> copy = shape->Clone1();
    return std::shared_ptr<TestObject>(static_cast<TestObject*>(copy.release()));
}

// The shape takes the source's state; a missing one is made, a surplus one dropped.
void retrieveShape(std::shared_ptr<TestObject>& shape, const std::shared_ptr<TestObject>& source)
{
    if (!source)
        shape.reset();
    else if (!shape)
        shape = cloneShape(source);
    else
        shape->retrieveData1(*source);
}

} // namespace

std::shared_ptr<CCanvasData> FakeRecords::clone1(const CCanvasData& canvas)
{
    TestCanvas copy = canvasOf(canvas);
    copy.left = cloneShape(copy.left);
    copy.right = cloneShape(copy.right);
    return makeCanvas(copy);
}

void FakeRecords::retrieveData(CCanvasData& canvas, const CCanvasData& source)
{
    TestCanvas& into = canvasOf(canvas);
    const TestCanvas& from = canvasOf(source);
    into.fillType = from.fillType;
    into.texture = from.texture;
    retrieveShape(into.left, from.left);
    retrieveShape(into.right, from.right);
}

int FakeRecords::getFillType(const CCanvasData& canvas)
{
    return canvasOf(canvas).fillType;
}

QString FakeRecords::getTextureFillFileName(const CCanvasData& canvas)
{
    return canvasOf(canvas).texture;
}

const CPaintObj* FakeRecords::getShapeObj(const CCanvasData& canvas)
{
    return canvasOf(canvas).left.get();
}

const CPaintObj* FakeRecords::getShapeObjRight(const CCanvasData& canvas)
{
    return canvasOf(canvas).right.get();
}

void FakeRecords::checkImageExistenceOnDisk(CPaintObj& object)
{
    photoChecks.push_back(&object);
}

void FakeFileLists::updateFilListFromUndoManager(const CPaintObj* removed, const CPaintObj* added, bool isDelete)
{
    if (const auto* object = dynamic_cast<const TestObject*>(removed))
        for (const QString& file : object->files)
            used.removeOne(file);
    if (isDelete)
        return;
    if (const auto* object = dynamic_cast<const TestObject*>(added))
        used << object->files;
}

void FakeFileLists::updateFilListFromUndoManager(const QString& add, const QString& remove)
{
    textureCalls.emplace_back(add, remove);
    if (!add.isEmpty())
        used << add;
    if (!remove.isEmpty())
        used.removeOne(remove);
}

QStringList FakeFileLists::sorted() const
{
    QStringList copy = used;
    copy.sort();
    return copy;
}

bool FakePageView::isSelected(const CPaintObj* object) const
{
    return PaintObjListOps::indexOf(selected, object).has_value();
}

IUndoPageDocument* FakePageView::getActionTarget()
{
    return document;
}

void FakePageView::select(const PaintObjPtr& object, bool add)
{
    if (!add)
        selected.clear();
    if (!isSelected(object.get()))
        selected.push_back(object);
}

void FakePageView::pasteNative()
{
    selected = pasteboard;
}

FakePageDocument::FakePageDocument()
{
    view.document = this;
}

void FakePageDocument::Add(const PaintObjPtr& object, bool shouldAddHead)
{
    if (shouldAddHead)
        objects.insert(objects.begin(), object);
    else
        objects.push_back(object);
}

bool FakePageDocument::Remove(const CPaintObj* object)
{
    if (PaintObjListOps::takeOut(objects, object))
        PaintObjListOps::takeOut(view.selected, object);
    return true;
}

bool FakePageDocument::removeObjectFromList(const CPaintObj* object)
{
    PaintObjListOps::takeOut(objects, object);
    PaintObjListOps::takeOut(view.selected, object);
    return true;
}

void FakePageDocument::removeGridLine(const GridLine* guide)
{
    const auto it = std::find_if(guides.begin(), guides.end(),
                                 [guide](const auto& entry) { return entry.get() == guide; });
    if (it != guides.end())
        guides.erase(it);
}

void PageActionTest::SetUp()
{
    CUndoManager::destroyGlobal();
    CArrayOfActionNums::releaseAllStacks();
    CArrayOfActionNums::setUndoLevelSource(nullptr);
    CUndoManager::createGlobal();
    gUndoManager->RegisterTarget(&document, CUndoManager::kStackCapacity, gUMDefaultNotifier);
    UndoPageServices::installRecords(records);
    UndoPageServices::installFileLists(fileLists);
}

void PageActionTest::TearDown()
{
    CUndoManager::destroyGlobal();
    CArrayOfActionNums::releaseAllStacks();
    UndoPageServices::installRecords(nullptr);
    UndoPageServices::installFileLists(nullptr);
}

std::vector<std::shared_ptr<TestObject>> PageActionTest::fillPage(const QStringList& objectNames)
{
    std::vector<std::shared_ptr<TestObject>> made;
    for (const QString& name : objectNames) {
        made.push_back(makeObject(name, {0, 0, 100, 50}, {name + ".jpg"}));
        document.objects.push_back(made.back());
        fileLists->used << name + ".jpg";
    }
    return made;
}

} // namespace pagefakes
