#include "PageFakes.h"

#include "UndoManager/PaintObjListOps.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include <algorithm>

namespace jorv::test::pagefakes {

TestObject::TestObject(QString objectName, const platform::Rect& r, QStringList usedFiles)
    : CPaintObj(r)
    , name(std::move(objectName))
    , files(std::move(usedFiles))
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

std::shared_ptr<TestObject> makeObject(const QString& name, const platform::Rect& r,
                                       const QStringList& files)
{
    return std::make_shared<TestObject>(name, r, files);
}

QStringList names(const undo::PaintObjList& objects)
{
    QStringList result;
    for (const undo::PaintObjPtr& object : objects)
        result << static_cast<const TestObject&>(*object).name;
    return result;
}

std::shared_ptr<CCanvasData> makeCanvas(int fillType, const QString& texture)
{
    auto canvas = std::make_shared<CCanvasData>();
    canvas->setCanvasSize({1000, 700});
    fillCanvas(*canvas, fillType, texture);
    return canvas;
}

void fillCanvas(CCanvasData& canvas, int fillType, const QString& texture)
{
    canvas.setPatternTypeForFill(fillType);
    if (fillType == 0)
        canvas.setPatternArgumentForFill(platform::Color{1, 0, 0, 1});
    else if (fillType == 1)
        canvas.setPatternArgumentForFill(0, platform::Color{1, 0, 0, 1},
                                         platform::Color{0, 0, 1, 1}, 9022, 0, 0);
    else
        canvas.setPatternArgumentForFill(texture, 9021, 0, 0);
}

std::shared_ptr<GridLine> makeGuide(const platform::Point& start, const platform::Point& end,
                                    int direction, bool locked)
{
    auto guide = std::make_shared<GridLine>();
    guide->setGirddLine_Start_Point(start);
    guide->setGirddLine_End_Point(end);
    guide->setGirddLine_Direction(direction);
    guide->setGridLineLock(locked ? 1 : 0);
    return guide;
}

void FakeFileLists::updateFilListFromUndoManager(const CPaintObj* removed, const CPaintObj* added,
                                                 bool isDelete)
{
    for (const QString& file : filesOf(removed))
        used.removeOne(file);
    if (!isDelete)
        used << filesOf(added);
}

QStringList FakeFileLists::filesOf(const CPaintObj* object)
{
    QStringList files;
    if (object == nullptr)
        return files;
    if (const auto* test = dynamic_cast<const TestObject*>(object))
        files << test->files;
    for (const unsigned property : {9736u, 9738u})
        if (const QString file = object->getStringPropertyValue(property); !file.isEmpty())
            files << file;
    return files;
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
    return undo::listops::indexOf(selected, object).has_value();
}

IUndoPageDocument* FakePageView::getActionTarget()
{
    return document;
}

void FakePageView::select(const undo::PaintObjPtr& object, bool add)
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

void FakePageDocument::Add(const undo::PaintObjPtr& object, bool shouldAddHead)
{
    if (shouldAddHead)
        objects.insert(objects.begin(), object);
    else
        objects.push_back(object);
}

bool FakePageDocument::Remove(const CPaintObj* object)
{
    if (undo::listops::takeOut(objects, object))
        undo::listops::takeOut(view.selected, object);
    return true;
}

bool FakePageDocument::removeObjectFromList(const CPaintObj* object)
{
    undo::listops::takeOut(objects, object);
    undo::listops::takeOut(view.selected, object);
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
    UndoPageServices::installFileLists(fileLists);
}

void PageActionTest::TearDown()
{
    CUndoManager::destroyGlobal();
    CArrayOfActionNums::releaseAllStacks();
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

} // namespace jorv::test::pagefakes
