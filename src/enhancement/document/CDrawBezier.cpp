#include "enhancement/document/CDrawBezier.h"

#include "platform/ArchiveReader.h"
#include "platform/ArchiveWriter.h"

#include <algorithm>

namespace enhancement {

namespace {

// Items of a path's body besides its points: the count, the two flags, the handles and the
// colour-correction flag.
constexpr int kBezierFixedItems = 5;

bool decodeFlag(platform::ArchiveReader& reader, std::int8_t& out)
{
    const qint32 value = reader.decodeInt32();
    if (!reader.ok() || value < -128 || value > 127)
        return false;
    out = std::int8_t(value);
    return true;
}

} // namespace

CDrawBezier::CDrawBezier()
{
    m_nSize = 3;
}

bool CDrawBezier::handlesFit(std::int32_t handles, std::int32_t points)
{
    // A pen path of n nodes has 3n - 1 points open and 3n + 1 closed (n + 1 handles); a fitted
    // outline of T points has (T - 1) / 3 handles.
    if (handles < 0 || points < 0)
        return false;
    return handles <= (points + 1) / 3 + 1;
}

void CDrawBezier::encodeBody(platform::ArchiveWriter& writer) const
{
    writer.encodeInt32(m_nPts);
    for (std::int32_t i = 0; i < m_nPts; ++i) {
        writer.encodeFloat(float(m_nArrPts[std::size_t(i)].x));
        writer.encodeFloat(float(m_nArrPts[std::size_t(i)].y));
    }
    writer.encodeInt32(IsFinished);
    writer.encodeInt32(m_blIsInvert);
    writer.encodeInt32(nHandles);
    writer.encodeInt32(m_blColorCorrection);
}

std::unique_ptr<CDrawBezier> CDrawBezier::decode(platform::ArchiveReader& body)
{
    auto path = std::make_unique<CDrawBezier>();
    const qint32 count = body.decodeInt32();
    // The count is bounded by a cap and by the items the body really holds.
    if (!body.ok() || count < 0 || count > kMaxArchivedPoints
        || qint64(body.count()) != qint64(count) * 2 + kBezierFixedItems)
        return nullptr;
    path->m_nPts = count;
    path->m_nArrPts.reserve(std::size_t(count));
    for (qint32 i = 0; i < count; ++i) {
        const float x = body.decodeFloat();
        const float y = body.decodeFloat();
        path->m_nArrPts.push_back({x, y});
    }
    if (!decodeFlag(body, path->IsFinished) || !decodeFlag(body, path->m_blIsInvert))
        return nullptr;
    path->nHandles = body.decodeInt32();
    if (!decodeFlag(body, path->m_blColorCorrection) || !body.ok()
        || !handlesFit(path->nHandles, count))
        return nullptr;
    path->RecalcBounds();
    return path;
}

void CDrawBezier::RecalcBounds()
{
    m_position = GetBoundRect();
}

std::int32_t CDrawBezier::heldPoints() const
{
    return std::clamp(m_nPts, 0, std::int32_t(m_nArrPts.size()));
}

platform::Rect CDrawBezier::GetBoundRect() const
{
    const std::int32_t count = IsFinished ? heldPoints() : std::max(0, heldPoints() - 1);
    if (count == 0)
        return {};
    double left = m_nArrPts.front().x;
    double right = left;
    double top = m_nArrPts.front().y;
    double bottom = top;
    for (std::int32_t i = 1; i < count; ++i) {
        const platform::Point& p = m_nArrPts[std::size_t(i)];
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return platform::Rect(left, top, right - left, bottom - top);
}

} // namespace enhancement
