// One guide line: a horizontal or vertical line across the page view that the user places to
// line objects up, kept album-wide by the album and per page by its active album page.
#pragma once

#include "platform/ArchiveReader.h"
#include "platform/ArchiveWriter.h"
#include "platform/Color.h"
#include "platform/Geometry.h"

#include <memory>

class GridLine {
public:
    // The class name under which a guide is archived as an object.
    static constexpr const char* kClassName = "GridLine";
    // Thickness of the hit band centred on the line.
    static constexpr float kHitBand = 10.0f;

    // init: every field 0.
    GridLine() = default;

    platform::Point getGirddLine_Start_Point() const { return m_ptStartPoint; }
    void setGirddLine_Start_Point(const platform::Point& point) { m_ptStartPoint = point; }
    platform::Point getGirddLine_End_Point() const { return m_ptEndPoint; }
    void setGirddLine_End_Point(const platform::Point& point) { m_ptEndPoint = point; }
    // 0 horizontal, any other value vertical.
    int getGirddLine_Direction() const { return m_enumGridDirection; }
    void setGirddLine_Direction(int direction) { m_enumGridDirection = direction; }
    platform::Rect getGirddLineRect() const { return m_rcGridRect; }
    void setGirddLineRect(const platform::Rect& rect) { m_rcGridRect = rect; }
    char getGridLineLock() const { return m_blGridLineLock; }
    void setGridLineLock(char lock) { m_blGridLineLock = lock; }

    // Copies points, direction, rectangle and lock from the other guide.
    void initWithGridline(const GridLine& other);

    // The colour a guide is drawn in: red when selected, else green album-wide, else blue.
    static platform::Color colorFor(bool selected, bool isUniversal);

    // Stretches the guide across the current page view (end points and hit rectangle follow the
    // view's bounds) and strokes it dashed into the current graphics context. Nothing happens
    // while guides are switched off in the settings, or without a current page view. GUI thread.
    void Draw(bool selected, bool isUniversal);

    // Tells the information panel and the toolbar's lock button about the selected guide.
    void select() const;

    // A guide archives no values: its place is the album file's guide elements.
    void encodeWithCoder(platform::ArchiveWriter& coder) const;
    static std::unique_ptr<GridLine> initWithCoder(platform::ArchiveReader& coder);

    friend bool operator==(const GridLine&, const GridLine&) = default;

private:
    // The end points and hit rectangle stretched across the view bounds.
    void stretchAcross(const platform::Rect& bounds);

    platform::Point m_ptStartPoint;
    platform::Point m_ptEndPoint;
    int m_enumGridDirection = 0;
    platform::Rect m_rcGridRect;
    char m_blGridLineLock = 0;
};
