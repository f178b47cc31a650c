/*
 * Makes the page objects, canvases and guides that the page action tests work on, and sets up the
 * undo manager around them. SetUp builds a new global manager, registers the fake document with it
 * and installs the used-file list, which asks a callback for the files of each object. fillPage
 * then changes the page and that list directly, without recording, so a test starts with nothing
 * to undo.
 */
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

// The name goes in through the constructor and the kind is set here, because retrieveData1 copies
// neither; the files come with retrieveData1.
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
    // A source of another class leaves the files of this object as they are.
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
    // The cast is unchecked, so each object in the list must be a TestObject; a list holding a
    // CPaintPhoto must not be passed.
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

// Some tests call this again for each table row, so it first clears what the last row left. It
// does not empty the document or the used files.
void PageActionTest::SetUp()
{
    CUndoManager::destroyGlobal();
    CArrayOfActionNums::releaseAllStacks();
    CArrayOfActionNums::setUndoLevelSource(nullptr);
    CUndoManager::createGlobal();
    gUndoManager->RegisterTarget(&document, CUndoManager::kStackCapacity, gUMDefaultNotifier);
    // Objects of other classes, such as a photo, report no files.
    fileLists->ownFiles = [](const CPaintObj& object) {
        const auto* test = dynamic_cast<const TestObject*>(&object);
        return test ? test->files : QStringList();
    };
    UndoPageServices::installFileLists(fileLists);
}

void PageActionTest::TearDown()
{
    // The fixture's members are destroyed after TearDown, so the recorded actions go while the
    // document and view still exist.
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
