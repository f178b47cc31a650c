// What the effect records and renderers read of the page object that owns them (the page object
// model's CPaintObj and its kinds), as an interface the page object implements.
#pragma once

#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <QString>

#include <optional>

class QUBMacCMBitmap;

// The kind of a page object, as the renderers tell them apart by class.
enum class PaintObjectKind {
    Photo, // CPaintPhoto
    Text,  // CPaintText (single-line text)
    Shape, // CPaintShape: rectangles, rounded rectangles, ellipses, the page background
    Other, // lines, multi-line texts
};

// The figure of a shape object (CPaintShape m_enumShape).
enum class PaintShapeKind { Rectangle = 0, RoundRect = 1, Ellipse = 2 };

// Records never keep a host: a renderer gets it for the length of one call. Renderers run on the
// thread that draws the object (page drawing or the export run), one at a time per object.
class IPaintObjectHost {
public:
    virtual ~IPaintObjectHost() = default;

    virtual PaintObjectKind objectKind() const = 0;

    // The object's property interface: the value of its effect record, or the neutral value
    // without the record (100 for the opacities, 3 for the shadow direction, else 0).
    virtual int getIntPropertyValue(unsigned nPropertyID) const = 0;
    // 9736 frame file, 9738 mask file: the file name; empty when there is none.
    virtual QString getStringPropertyValue(unsigned nPropertyID) const = 0;

    // A copy of the object's outline path (m_pOutlineGrPath), none when it has none.
    virtual std::optional<platform::BezierPath> getPath() const = 0;
    // The unturned base rectangle (m_rcBaseRect) and the position rectangle (m_rcPosition).
    virtual platform::Rect getBaseRect() const = 0;
    virtual platform::Rect getPosition() const = 0;
    // The rectangle of the page view that the object paints, effects included.
    virtual platform::Rect getObjPaintRect() const = 0;

    // The object's picture (m_pBmpImage), null when it has none; the object keeps ownership.
    virtual const QUBMacCMBitmap* getBmpImage() const = 0;
    // Bits per pixel of that picture (iImageBPP).
    virtual int getImageBPP() const = 0;
    // The picture's size before rotation (m_iBmpHeight_B4_Rotation, m_iBmpWidth_B4_Rotation).
    virtual int getBmpHeightB4Rotation() const = 0;
    virtual int getBmpWidthB4Rotation() const = 0;
    // The object is mirrored (m_bFlipObjectFlag).
    virtual bool getFlipObjectFlag() const = 0;

    // Shapes: the figure (m_enumShape) and a selection handle's point (getHandle:); handle 9 of
    // a rounded rectangle is its roundness handle. Other kinds answer Rectangle and (0, 0).
    virtual PaintShapeKind getShapeKind() const = 0;
    virtual platform::Point getHandle(int nHandle) const = 0;

    // Single-line texts: recomputes the glyph path (calculatePathForText:) and answers it
    // (m_Path). Other kinds do nothing and answer an empty path.
    virtual void calculatePathForText() = 0;
    virtual platform::BezierPath getTextPath() const = 0;

    // Photos: the picture path (getPhotoFileName); empty for other kinds.
    virtual QString getPhotoFileName() const = 0;
};
