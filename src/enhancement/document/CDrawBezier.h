// The Bezier path shape: node 0 (point 0 and its outgoing control point 1), then per further node
// an incoming control point, the anchor and an outgoing control point; a closed path repeats node
// 0 at its end.
#pragma once

#include "enhancement/document/CDrawObj.h"
#include "enhancement/document/CDrawPhoto.h"
#include "enhancement/document/ImageSettings.h"

#include <vector>

namespace enhancement {

class CDrawBezier : public CDrawObj {
public:
    // The most points a path read from a file may have.
    static constexpr std::int32_t kMaxArchivedPoints = 1 << 20;

    CDrawBezier();

    QString archiveClassName() const override { return QStringLiteral("CDrawBezier"); }
    // A path read from its archived body, or null when the body is not one (counts out of
    // bounds or disagreeing with the items there).
    static std::unique_ptr<CDrawBezier> decode(platform::ArchiveReader& body);
    // The shape's rectangle: the bounds of the straight lines through its points.
    void RecalcBounds();
    // Whether nHandles can belong to a path of `points` points.
    static bool handlesFit(std::int32_t handles, std::int32_t points);

    std::int32_t m_nPts = 0;
    std::vector<platform::Point> m_nArrPts;
    std::int32_t m_nCurPt = -1;
    std::int32_t nHandles = 0;
    std::int32_t nCurHandle = -1;
    std::int8_t m_blIsInvert = 0;
    std::int32_t m_nMode = 0;
    float m_scaleFactorX = 1.0f;
    float m_scaleFactorY = 1.0f;
    std::int8_t m_blColorCorrection = 0;
    std::int8_t m_blcanColorCorrect = 0;
    std::unique_ptr<CDrawPhoto> m_pPhoto;
    std::int8_t IsFinished = 0;
    image_filter_type m_PhotoFilter;
    image_tone_type m_PhotoTone;
    platform::Rect m_lastRect;

protected:
    void encodeBody(platform::ArchiveWriter& writer) const override;
};

} // namespace enhancement
