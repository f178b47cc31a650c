// What the shapes box and the text dialogs share besides the effect-panel pattern: the kinds they
// change, re-selecting, colour preferences, the fill button's title and colour swatches.
#pragma once

#include "UndoManager/IUndoPageView.h"

#include "platform/Color.h"

#include <QPixmap>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class QAbstractButton;
class QWidget;

namespace textpanels {

// A shape or a line: what the shapes box changes.
bool isShapeOrLine(const CPaintObj& object);
// The localized text of the key.
QString localized(const char* key);

// Sends Select to every object of the list that takes accepts (all without one): the panels show
// it again.
void reselect(const undo::PaintObjList& objects,
              const std::function<bool(const CPaintObj&)>& takes = {});

// The colour stored in the settings dictionary under key, or none.
std::optional<platform::Color> colorPreference(const QString& key);
void setColorPreference(const QString& key, const platform::Color& color);

// The fill button's title, which names its picture strip ("Fill_BG1", "Fill_Gradient1",
// "Fill_Texture1"): kept as the button's "title" property, shown as its localized text.
void setFillTitle(QAbstractButton& button, const QString& title);
QString fillTitle(const QAbstractButton& button);
// The title for a fill dialog's brush type (1 solid, 2 texture, 3 and 4 gradient) or for an
// object's fill type (0 solid, 1 gradient, 2 texture); empty for other codes.
QString titleOfBrush(int brushType);
QString titleOfFillType(int fillType);

// The fill-effect dialog in its single-colour mode (object kind 4, hide flag 1, only the solid
// page), with the default-colour slot, the localized title and the start colour, run modally:
// the colour chosen when it closed with Apply, none otherwise.
std::optional<platform::Color> chooseColour(QWidget* parent, int defaultSlot, const char* titleKey,
                                            const std::optional<platform::Color>& start);

// A swatch of the colour at full opacity, of the size, for a colour button.
QPixmap swatch(const QSize& size, const platform::Color& color);

} // namespace textpanels
