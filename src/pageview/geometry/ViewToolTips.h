// Tool-tip regions of a view (the stand-in for the toolkit's addToolTipRect:owner:userData:,
// removeToolTip: and removeAllToolTips): rectangles in the view's own coordinates with a text,
// served from the widget's tool-tip event.
#pragma once

#include "platform/Geometry.h"

#include <QString>

#include <vector>

class ViewToolTips {
public:
    // Adds a region and answers its tag (never 0, which callers keep for "none").
    int add(const platform::Rect& rect, const QString& text);
    // Removes the region of the tag; an unknown tag (or 0) does nothing.
    void remove(int tag);
    void removeAll();
    // The text of the region added last that holds the point (edges inside); empty when none.
    QString textAt(const platform::Point& point) const;
    int count() const { return int(m_regions.size()); }
    // The region of the tag, or the zero rectangle.
    platform::Rect rectOf(int tag) const;

private:
    struct Region {
        int tag;
        platform::Rect rect;
        QString text;
    };
    std::vector<Region> m_regions;
    int m_nextTag = 1;
};
