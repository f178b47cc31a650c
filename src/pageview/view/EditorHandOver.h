// The page view's hand-over of its selected photos to the photo editor, and the position marks
// that tie the selected object to the rulers.
#pragma once

#include "platform/Geometry.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class CPaintObj;

class EditorHandOver {
public:
    // The paths the editor gets: the selected photos of picture kind 0 (locked ones included), in
    // selection order; clip arts, titles and other objects are left out.
    static QStringList photoPaths(const std::vector<CPaintObj*>& selection);

    // onOpenWithXOLEditor: without the editor program "COULD_NOT_LAUNCH_EDITOR"; without an
    // eligible photo "SELECT_PHOTO" and no file; otherwise writes the editor's request
    // (platform::EditorRequest), launches the editor and answers true.
    static bool onOpenWithXOLEditor(const std::vector<CPaintObj*>& selection);
};

namespace pageview {

// The position marks of drawPosition: lines from the anchor to the left and top edges of the
// view, and the strips around them the view redraws later.
struct PositionMarks {
    platform::Point anchor;
    // m_rcHorPosRect and m_rcVerPosRect.
    platform::Rect horizontalStrip;
    platform::Rect verticalStrip;

    // The marks of the one selected object within the view bounds: for a line its handle 1
    // (handle 2 when flipped), for any other object the origin of its normalised position.
    static PositionMarks of(const CPaintObj& object, const platform::Rect& bounds);
    // The marks are drawn only in normal mode, with rulers and the position shown, and exactly
    // one object selected.
    static bool shown(int editMode, bool rulersVisible, bool showPosition,
                      std::size_t selectionCount)
    {
        return editMode == 0 && rulersVisible && showPosition && selectionCount == 1;
    }
};

} // namespace pageview
