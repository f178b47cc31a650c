// Tool-tip regions of a view.
#include "pageview/geometry/ViewToolTips.h"

#include <algorithm>
#include <limits>

int ViewToolTips::add(const platform::Rect& rect, const QString& text)
{
    const int tag = m_nextTag;
    // Wraps to 1 before the counter can overflow, which also keeps 0 out of use as a tag.
    m_nextTag = m_nextTag == std::numeric_limits<int>::max() ? 1 : m_nextTag + 1;
    // Standardizing turns negative sizes around, so textAt can compare against the minimum and
    // maximum edges directly.
    m_regions.push_back({tag, rect.standardized(), text});
    return tag;
}

void ViewToolTips::remove(int tag)
{
    // Removing by tag leaves the order of the other regions as it was, and textAt depends on that
    // order.
    std::erase_if(m_regions, [tag](const Region& region) { return region.tag == tag; });
}

void ViewToolTips::removeAll()
{
    m_regions.clear();
}

QString ViewToolTips::textAt(const platform::Point& point) const
{
    // Walks from the newest region to the oldest, so where regions overlap the later one wins.
    for (auto it = m_regions.rbegin(); it != m_regions.rend(); ++it) {
        const platform::Rect& r = it->rect;
        if (point.x >= r.minX() && point.x <= r.maxX() && point.y >= r.minY()
            && point.y <= r.maxY())
            return it->text;
    }
    return {};
}

platform::Rect ViewToolTips::rectOf(int tag) const
{
    const auto it = std::find_if(m_regions.begin(), m_regions.end(),
                                 [tag](const Region& region) { return region.tag == tag; });
    return it == m_regions.end() ? platform::Rect() : it->rect;
}
