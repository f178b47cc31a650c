// Cubic Bezier fitting of boundary point runs, in single precision.
#include "effects/kernels/CBezierPath.h"

#include <cstdlib>
#include <cstring>
#include <new>

CBezierPath::~CBezierPath() = default;

void CBezierPath::SetBoundryPointsArray(_NSPoint* points, std::uint32_t count, std::uint32_t factor)
{
    m_pBoundaryPoints = points;
    m_nNumPoints = count;
    m_nPointsPerCurve *= factor;
}

void CBezierPath::DrawBezier(const _NSPoint* points, std::uint32_t n)
{
    const _NSPoint a = points[0];
    const _NSPoint b = points[n / 3];
    const _NSPoint c = points[(2 * n) / 3];
    const _NSPoint d = points[n];
    // The cubic A, C1, C2, D passes through B at t = 1/3 and through C at t = 2/3.
    const _NSPoint c1{(-5.0f * a.x + 18.0f * b.x - 9.0f * c.x + 2.0f * d.x) / 6.0f,
                      (-5.0f * a.y + 18.0f * b.y - 9.0f * c.y + 2.0f * d.y) / 6.0f};
    const _NSPoint c2{(2.0f * a.x - 9.0f * b.x + 18.0f * c.x - 5.0f * d.x) / 6.0f,
                      (2.0f * a.y - 9.0f * b.y + 18.0f * c.y - 5.0f * d.y) / 6.0f};
    if (m_nNumBezierPoints == 0) {
        *m_pWritePos++ = a;
        ++m_nNumBezierPoints;
    }
    *m_pWritePos++ = c1;
    *m_pWritePos++ = c2;
    *m_pWritePos++ = d;
    m_nNumBezierPoints += 3;
}

_NSPoint* CBezierPath::GetDrawBeziersPoints()
{
    m_nNumBezierPoints = 0;
    const std::uint32_t k = m_nPointsPerCurve;
    if (!m_pBoundaryPoints || k == 0 || m_nNumPoints < k)
        return nullptr;

    // c chunks give 3c + 1 points, more than the input holds for short chunks, so the buffer is
    // sized for the output.
    const std::uint64_t curves = (std::uint64_t(m_nNumPoints) + k - 1) / k;
    const std::uint64_t total = 3 * curves + 1;
    try {
        m_pRawPoints.assign(total, _NSPoint{0.0f, 0.0f});
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    m_pWritePos = m_pRawPoints.data();
    for (std::uint32_t i = 0; i < m_nNumPoints; i += k) {
        const std::uint32_t left = m_nNumPoints - i;
        if (left > k) {
            DrawBezier(m_pBoundaryPoints + i, k);
        } else {
            // The last chunk: its end point would lie one past the input, so the curve ends at
            // the last input point and the chunk spans one point less.
            DrawBezier(m_pBoundaryPoints + i, left - 1);
            break;
        }
    }

    auto* result = static_cast<_NSPoint*>(std::malloc(sizeof(_NSPoint) * m_nNumBezierPoints));
    if (!result) {
        m_nNumBezierPoints = 0;
        m_pWritePos = nullptr;
        return nullptr;
    }
    std::memcpy(result, m_pRawPoints.data(), sizeof(_NSPoint) * m_nNumBezierPoints);
    m_pWritePos = result; // not owned: the caller frees it
    return result;
}
