/*
 * Works out what a template changes on a page and whether its file can be read first. splitHalves
 * sorts the page's objects by half, objectsToReplace and photoDonors choose from those halves, and
 * pairPhotos matches the donors' pictures with the template's user photos. These functions return
 * lists and leave the page to the caller, while restoreRightBackground writes to the canvas it is
 * given. Pass the same position to splitHalves and to the choosing functions, because both halves
 * stay empty for a position other than -1 and 1.
 */
#include "gallery/TemplateApply.h"

#include "QUBArchiving/IPageArchiveDocument.h"
#include "QUBArchiving/QUBUnarchiver.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"

#include "platform/Fs.h"

#include <memory>

namespace gallery::templates {

namespace {

// A page that only holds what the reader gives it; dropped after the check.
class ScratchPage : public IPageArchiveDocument {
public:
    int docVersion() const override { return m_version; }
    void setDocVersion(int version) override { m_version = version; }
    platform::Color getPaperColor() const override { return m_paper; }
    void setPaperColor(const platform::Color& color) override { m_paper = color; }
    int getCurrentPage() const override { return m_page; }
    void setCurrentPage(int page) override { m_page = page; }
    CCanvasData* getCanvasData() override { return &m_canvas; }
    // The pointers are borrowed: m_objects keeps ownership, so they are valid only while this page
    // lives. Add drops null objects, so none of them is null.
    std::optional<std::vector<CPaintObj*>> getObjects() override
    {
        std::vector<CPaintObj*> objects;
        objects.reserve(m_objects.size());
        for (const auto& object : m_objects)
            objects.push_back(object.get());
        return objects;
    }
    void Add(std::unique_ptr<CPaintObj> object, bool p_blShouldAddHead) override
    {
        if (!object)
            return;
        if (p_blShouldAddHead)
            m_objects.insert(m_objects.begin(), std::move(object));
        else
            m_objects.push_back(std::move(object));
    }

private:
    int m_version = 0;
    platform::Color m_paper;
    int m_page = 1;
    CCanvasData m_canvas;
    std::vector<std::unique_ptr<CPaintObj>> m_objects;
};

} // namespace

int halfOf(const platform::Rect& position)
{
    // The centre decides, not the edges: an object at x -30 with width 100 has its centre at 20
    // and belongs to the right page, although it begins on the left one.
    const double centre = position.x() + position.width() * 0.5;
    return centre < 0.0 ? -1 : centre > 0.0 ? 1 : 0;
}

Halves splitHalves(const undo::PaintObjList& objects, int position)
{
    Halves halves;
    if (position != -1 && position != 1)
        return halves;
    for (const undo::PaintObjPtr& object : objects) {
        if (!object)
            continue;
        // An object centred exactly on 0 enters neither list, so a replacement limited to one half
        // leaves it out.
        const int half = halfOf(object->getPosition());
        if (half < 0)
            halves.left.push_back(object);
        else if (half > 0)
            halves.right.push_back(object);
    }
    return halves;
}

undo::PaintObjList objectsToReplace(const undo::PaintObjList& objects, const Halves& halves,
                                    int position, int oldTemplatePosition)
{
    // With position -1 and an old template position of 1, only the left half goes. With an old
    // position of 0 this test fails and the whole list goes, whichever half the new template is
    // for.
    if ((position == -1 || position == 1) && oldTemplatePosition != 0)
        return position == -1 ? halves.left : halves.right;
    return objects;
}

undo::PaintObjList photoDonors(const undo::PaintObjList& objects, const Halves& halves,
                               int position)
{
    // The old template position plays no part here. Even where objectsToReplace returns the whole
    // list for a half, the donors are still that half's objects alone.
    if (position == -1)
        return halves.left;
    if (position == 1)
        return halves.right;
    return objects;
}

std::vector<CPaintPhoto*> userPhotos(const undo::PaintObjList& objects)
{
    std::vector<CPaintPhoto*> photos;
    for (const undo::PaintObjPtr& object : objects) {
        // The static_cast relies on the isPhotoOfType0 test before it. The result does not own the
        // photos, so the list passed in must keep them alive.
        if (object && object->isPhotoOfType0())
            photos.push_back(static_cast<CPaintPhoto*>(object.get()));
    }
    return photos;
}

std::vector<PhotoTransfer> pairPhotos(const undo::PaintObjList& donors,
                                      const undo::PaintObjList& templateObjects)
{
    const std::vector<CPaintPhoto*> from = userPhotos(donors);
    const std::vector<CPaintPhoto*> into = userPhotos(templateObjects);
    std::vector<PhotoTransfer> pairs;
    // Stops at the shorter list: three donors and two placeholders give two pairs. The picture
    // name is stored as a string, so a pair does not depend on the donor afterwards.
    for (std::size_t i = 0; i < from.size() && i < into.size(); ++i)
        pairs.push_back({into[i], from[i]->getPhotoFileName()});
    return pairs;
}

bool isRemovedTemplatePhoto(const CPaintObj& object)
{
    return object.isPhoto()
        && object.getPhotoFileName().compare(QLatin1String("XXX"), Qt::CaseInsensitive) == 0;
}

void restoreRightBackground(CCanvasData& canvas, const CCanvasData& oldCanvas)
{
    constexpr int kSolid = 0;
    constexpr int kGradient = 1;
    constexpr int kTexture = 2;
    constexpr int kTextureStretched = 9021;
    constexpr int kStretched = 9022;
    constexpr int kTiled = 9023;
    constexpr unsigned kTextureFile = 9801;
    CPaintShape* right = canvas.getShapeObjRight();
    if (right == nullptr)
        return;
    const CPaintShape* oldRight = oldCanvas.getShapeObjRight();
    // A page that had one background for the whole spread has no old right one, so its single
    // background supplies the fill.
    const CPaintShape* source = oldRight != nullptr ? oldRight : oldCanvas.getShapeObj();
    if (source == nullptr)
        return;
    const int type = source->getFillType();
    if (type == kSolid) {
        right->setPatternTypeForFill(type);
        // Without a stored colour only the fill type is set.
        if (const auto colour = source->getShapeSolidColor())
            right->setPatternArgumentForFill(*colour);
    } else if (type == kGradient) {
        right->setPatternTypeForFill(type);
        right->setPatternArgumentForFill(
            source->getShapeGradientFillMode(),
            source->getShapeGradientStartColor().value_or(platform::Color()),
            source->getShapeGradientEndColor().value_or(platform::Color()), kStretched, 0, 0);
    } else if (type == kTexture) {
        right->setPatternTypeForFill(type);
        // The single old background's texture is stretched and needs no tile size; an old right
        // background's texture is tiled at the size of the new right rectangle.
        if (oldRight == nullptr) {
            right->setPatternArgumentForFill(source->getStringPropertyValue(kTextureFile),
                                             kTextureStretched, 0, 0);
        } else {
            const platform::Rect size = right->getPosition();
            // Cuts off the fraction, so 210.7 gives 210. Negative sizes become 0 first, because
            // converting a double of -1 or less to unsigned is undefined.
            const auto whole = [](double value) { return value < 0.0 ? 0 : int(unsigned(value)); };
            right->setPatternArgumentForFill(oldRight->getStringPropertyValue(kTextureFile), kTiled,
                                             whole(size.width()), whole(size.height()));
        }
    }
    right->m_bValueChanged = true;
}

bool templateIsReadable(const QString& path)
{
    // Empty paths and anything but a regular file are turned away before the reader is started.
    if (path.isEmpty() || !platform::Fs::isRegularFile(path))
        return false;
    ScratchPage scratch;
    QUBUnarchiver reader;
    return reader.unarchivePage(path.toUtf8().constData(), &scratch);
}

} // namespace gallery::templates
