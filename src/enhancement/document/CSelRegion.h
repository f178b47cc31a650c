// The traced outlines of the selection mask: a region is one closed outline, the start and end
// points of its traced segments in turn (whole pixel coordinates, y downwards from the mask's
// first row); the manager is the ordered list the document fills from the mask after every change.
// Regions are never combined: a changed selection is traced again.
#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace enhancement {

class CSelRegion {
public:
    CSelRegion() = default;
    CSelRegion(std::initializer_list<platform::Point> points)
        : m_pPoints(points)
    {
    }

    std::int32_t m_nPoints() const { return std::int32_t(m_pPoints.size()); }
    const std::vector<platform::Point>& points() const { return m_pPoints; }
    operator const std::vector<platform::Point>&() const { return m_pPoints; }

    void push_back(const platform::Point& point) { m_pPoints.push_back(point); }
    bool empty() const { return m_pPoints.empty(); }
    std::size_t size() const { return m_pPoints.size(); }
    const platform::Point& operator[](std::size_t index) const { return m_pPoints[index]; }
    const platform::Point& front() const { return m_pPoints.front(); }
    const platform::Point& back() const { return m_pPoints.back(); }
    auto begin() const { return m_pPoints.begin(); }
    auto end() const { return m_pPoints.end(); }

private:
    std::vector<platform::Point> m_pPoints;
};

class CSelRegionManager {
public:
    CSelRegionManager() = default;
    CSelRegionManager(std::initializer_list<CSelRegion> regions)
        : m_regions(regions)
    {
    }

    void push_back(CSelRegion region) { m_regions.push_back(std::move(region)); }
    void clear() { m_regions.clear(); }
    bool empty() const { return m_regions.empty(); }
    std::size_t size() const { return m_regions.size(); }
    const CSelRegion& operator[](std::size_t index) const { return m_regions[index]; }
    const CSelRegion& front() const { return m_regions.front(); }
    const CSelRegion& back() const { return m_regions.back(); }
    auto begin() const { return m_regions.begin(); }
    auto end() const { return m_regions.end(); }
    // The number of points of every region together.
    std::size_t pointCount() const
    {
        std::size_t count = 0;
        for (const CSelRegion& region : m_regions)
            count += region.size();
        return count;
    }

private:
    std::vector<CSelRegion> m_regions;
};

} // namespace enhancement
