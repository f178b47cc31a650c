// What the effect panels share beyond the pattern: the colours they keep in the settings
// object's preference dictionary, the swatch a colour button shows, the fill-effect dialog run
// for one colour, and the panels' small buttons.
#pragma once

#include "platform/Color.h"

#include <QString>

#include <optional>

class QAbstractButton;
class QHBoxLayout;
class QPushButton;
class QUBuBitmapButton;
class QWidget;

namespace effectpanels {

// The colour stored under the key, none without a settings object or such an entry.
std::optional<platform::Color> preferenceColor(const QString& key);
// Stores the colour under the key (setPrefrenceInfo:mode:); nothing without a settings object.
void storePreferenceColor(const QString& key, const platform::Color& color);

// The button shows an image of its own size filled with the colour (alpha included).
void showSwatch(QAbstractButton* button, const platform::Color& color);
// A colour button with its tooltip key, showing the colour.
QPushButton* makeColorButton(QWidget* parent, const QString& tooltipKey,
                             const platform::Color& color);
// A reset button (push picture button) with its tooltip key.
QUBuBitmapButton* makeResetButton(QWidget* parent, const QString& tooltipKey);
// A picture button of the kind (QUBuBitmapButton::Kind) whose picture is the glyph (an arrow,
// a turn), drawn dark on its bezel, with its tooltip key.
QUBuBitmapButton* makeGlyphButton(QWidget* parent, const QString& glyph, const QString& tooltipKey,
                                  int kind);

// A group's heading row: its bold localized heading, then its colour and reset buttons at the
// right.
QHBoxLayout* makeHeadingRow(QWidget* parent, const QString& headingKey, QAbstractButton* color,
                            QAbstractButton* reset);

// The fill-effect dialog for a single colour: solid page only, started on start, titled by the
// localized title key; the default slot decides what its save-as-default command stores.
struct ColorDialogRequest {
    platform::Color start;
    int defaultSlot = 0;
    QString titleKey;
};
// Runs the dialog modally; the chosen colour on Apply, none otherwise.
std::optional<platform::Color> chooseColor(const ColorDialogRequest& request, QWidget* parent);

} // namespace effectpanels
