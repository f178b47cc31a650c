// What the page actions ask of the page canvas record (CCanvasData) and the photo objects, which
// the page object model provides.
#pragma once

#include <QString>

#include <memory>

class CCanvasData;
class CPaintObj;

class IUndoPageRecords {
public:
    virtual ~IUndoPageRecords() = default;

    // clone1: a copy of the canvas record.
    virtual std::shared_ptr<CCanvasData> clone1(const CCanvasData& canvas) = 0;
    // retrieveData: the canvas takes every property of the source.
    virtual void retrieveData(CCanvasData& canvas, const CCanvasData& source) = 0;
    // 0 solid, 1 gradient, 2 texture.
    virtual int getFillType(const CCanvasData& canvas) = 0;
    virtual QString getTextureFillFileName(const CCanvasData& canvas) = 0;
    // The background shapes of the left (or single) and of the right page, or null.
    virtual const CPaintObj* getShapeObj(const CCanvasData& canvas) = 0;
    virtual const CPaintObj* getShapeObjRight(const CCanvasData& canvas) = 0;

    // checkImageExistenceOnDisk of a photo object; nothing for other objects.
    virtual void checkImageExistenceOnDisk(CPaintObj& object) = 0;
};
