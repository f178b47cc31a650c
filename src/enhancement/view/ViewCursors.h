// The drawing view's cursors by the names the tools and modes give, drawn for this program.
#pragma once

#include <QCursor>
#include <QString>

namespace enhancement {

// "ARROW" is the system arrow; the clone stamp, the free hand and the open hand are drawn here;
// every other name is the picture of that name beside the programs ("Cross", the handle arrows,
// "Pen_1" to "Pen_4", "Lasso_Edit"), hot spot in its middle (a pen's at its tip, a fifth down),
// or the arrow when there is no such picture.
QCursor cursorForName(const QString& name);

} // namespace enhancement
