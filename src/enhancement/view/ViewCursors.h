// The drawing view's cursors by the names the tools and modes give, drawn for this program.
#pragma once

#include <QCursor>
#include <QString>

namespace enhancement {

// "ARROW" is the system arrow; the pens, the clone stamp, the free hand and the open hand are
// drawn with their hot spots where the tools expect them; any other name gives the arrow.
QCursor cursorForName(const QString& name);

} // namespace enhancement
