// The skew and perspective record of a page object: the picture turned in space about its
// vertical and horizontal axes, projected with perspective and texture-mapped onto the projected
// quadrilateral.
#pragma once

#include "effects/kernels/CTransformMapper.h"
#include "effects/kernels/matrix_4x4.h"
#include "effects/records/CEffectRecord.h"
#include "effects/records/EffectPropertyIds.h"

#include "PictureLib/support/FreeDeleter.h"

#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

class QUBMacCMBitmap;

// Effect key 9925. Settings: delta X (9881, degrees about the vertical axis) and delta Y (9882,
// degrees about the horizontal axis, turning the other way); neutral when both are 0. The owner
// routes the two IDs to setDeltaX / setDeltaY (setProperty does the same). Archive (sequential):
// delta X, delta Y as int32.
//
// The model of the picture is a rectangle of the object's position size at the record's first
// render; it keeps that size for the record's lifetime (a clone or a decoded record remembers
// the size of its own first render). The renderer keeps its working state (planes, corners,
// mapper records) in the record: one thread at a time.
class CSkewPerspective final : public CEffectRecord {
public:
    static constexpr const char* kClassName = "CSkewPerspective";

    CSkewPerspective();
    ~CSkewPerspective() override;

    int effectKey() const override { return EffectKey::SkewPerspective; }
    QString className() const override { return QString::fromLatin1(kClassName); }

    using CEffectRecord::setProperty;
    // 9881 delta X, 9882 delta Y.
    void setProperty(unsigned nPropertyID, int value) override;
    int getIntPropertyValue(unsigned nPropertyID) const override;
    void setDeltaX(std::int32_t deltaX) { m_iDeltaX = deltaX; }
    std::int32_t getDeltaX() const { return m_iDeltaX; }
    void setDeltaY(std::int32_t deltaY) { m_iDeltaY = deltaY; }
    std::int32_t getDeltaY() const { return m_iDeltaY; }
    bool checkForNullity() const override;
    // The same two angles; the remembered size is not copied.
    std::unique_ptr<CEffectRecord> clone() const override;
    void encodeWithCoder(platform::ArchiveWriter& coder) const override;
    // A new record with the archived angles; null when the body does not hold them.
    static std::unique_ptr<CSkewPerspective> initWithCoder(platform::ArchiveReader& coder);

    // A new premultiplied RGBA picture of the source's pixel size: the source mapped onto the
    // projected quadrilateral, fitted with the quadrilateral's proportions and centred; the rest
    // is transparent. CalcPosRect (the object's position) is read at the first render only;
    // p_rcBaseRect and textOutline are not used. With photoOutline, *path becomes the closed
    // path through the quadrilateral's corners in the result's pixel frame (y up).
    // Null, with the path untouched, when both angles are 0, there is no picture, or a plane
    // cannot be allocated. A quadrilateral seen edge-on (a turn of 90 degrees) or a position
    // narrower or lower than one unit gives a fully transparent picture (path untouched).
    std::unique_ptr<QUBMacCMBitmap> applySkewPerspective(const QUBMacCMBitmap* picture,
                                                         const platform::Rect* CalcPosRect,
                                                         platform::Rect* p_rcBaseRect,
                                                         std::optional<platform::BezierPath>* path,
                                                         bool textOutline, bool photoOutline);

    // Shrinks the target to the source's proportions in single precision: the height to
    // trunc(target width / source ratio) when the source is wider, else the width to
    // trunc(source ratio x target height); remainder receives what was taken off. Equal ratios,
    // or a side that is not positive, change nothing.
    static void persistRatio(const platform::Size& source, platform::Size& dest,
                             platform::Point& remainder);

    // Choice 0 splits the picture (row length honoured) into the planes: ppbyBArray gets sample
    // 0, ppbyGArray sample 1, ppbyRArray sample 2, ppbyAArray sample 3 (255 for 24 bits or
    // fewer; a grey picture fills the three colour planes with its grey) and points Texture at
    // them. Choice 1 writes every pixel of the picture: sample 0 from ppbyRArray, 1 from
    // ppbyGArray, 2 from ppbyBArray, 3 from ppbyAArray; colour samples of a picture with alpha
    // are kept within their alpha, so the transparent fill of the planes comes out as
    // transparent black in premultiplied pixels. Planes hold width x height bytes, row 0 first.
    // False for a picture without pixels or a null plane.
    bool constructBitmapFromArray(QUBMacCMBitmap& picture, std::uint8_t* ppbyBArray,
                                  std::uint8_t* ppbyGArray, std::uint8_t* ppbyRArray,
                                  std::uint8_t* ppbyAArray, int bChoice);

    // Steps of the renderer.
    void setup_fl_fl();    // projected corners into the mapper vertices
    void init_fl_fl();     // texture coordinates of the five vertices
    void resetAllValues(); // viewing frame and distances back to rest
    void textureMap();     // both triangles from Texture into Buffer

    // Not used by the renderer's callers.
    void setMinimumViewLength(double length);
    double getMinimumViewLength() const { return MinimumViewLength; }
    void setViewDist(double distance) { ViewDistance = distance; }
    double getViewDist() const { return ViewDistance; }
    // The path mirrored top to bottom within the height (y becomes height - y).
    static void flipGraphicsPath(platform::BezierPath* path, std::int32_t height);

    // After a render: the mapped picture's size, the mapper vertices and the remembered position
    // size (0 until the first render).
    std::uint32_t getScreenX() const { return m_uiScreenX; }
    std::uint32_t getScreenY() const { return m_uiScreenY; }
    const mapper_entry& getMap() const { return map; }
    std::int32_t getOldMPosWidth() const { return m_OldMPosWidth; }
    std::int32_t getOldMPosHeight() const { return m_OldMPosHeight; }

private:
    // A plane from the C allocator.
    using Plane = CHeapPtr<std::uint8_t[]>;

    static Plane allocatePlane(std::size_t bytes);
    void splitIntoPlanes(const QUBMacCMBitmap& picture, std::uint8_t* ppbyB, std::uint8_t* ppbyG,
                         std::uint8_t* ppbyR, std::uint8_t* ppbyA);
    static void fillFromPlanes(QUBMacCMBitmap& picture, const std::uint8_t* ppbyB,
                               const std::uint8_t* ppbyG, const std::uint8_t* ppbyR,
                               const std::uint8_t* ppbyA);
    static dib_info planesAtLastRow(std::uint8_t* r, std::uint8_t* g, std::uint8_t* b,
                                    std::uint8_t* a, std::uint32_t width, std::uint32_t height);
    void makeModelCorners(std::uint32_t width, std::uint32_t height);
    void projectCorners(std::uint32_t width, std::uint32_t height);
    bool fitVerticesToSource(std::uint32_t pw, std::uint32_t ph);
    bool mapIntoPlanes(const QUBMacCMBitmap& picture, std::uint32_t pw, std::uint32_t ph);
    std::unique_ptr<QUBMacCMBitmap> composeResult(std::uint32_t pw, std::uint32_t ph,
                                                  platform::Point& offset);
    void releasePlanes();

    std::uint32_t m_uiScreenX = 0;
    std::uint32_t m_uiScreenY = 0;
    std::uint32_t m_uiWidth = 0;
    std::uint32_t m_uiHeight = 0;
    std::int32_t m_iDeltaX = 0;
    std::int32_t m_iDeltaY = 0;
    std::int32_t m_OldMPosWidth = 0;
    std::int32_t m_OldMPosHeight = 0;
    double MinimumViewLength;
    double ViewLength;
    double ViewDistance;
    Plane ppbyBArray, ppbyGArray, ppbyRArray, ppbyAArray;
    Plane ppsbyBArray, ppsbyGArray, ppsbyRArray, ppsbyAArray;
    vector_4 View;
    vector_4 Up;
    vector_4 Right;
    mapper_entry map{};
    // The model corners, made at the first render (std::nullopt until then).
    std::optional<std::array<point_4, 5>> aVertices;
    point_4 aScreenVertices[5];
    dib_info Texture;
    dib_info Buffer;
};
