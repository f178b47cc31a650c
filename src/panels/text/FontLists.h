// The font lists of the text dialogs: the families the font database offers and the styles of one
// family, and the two pop-ups that show them.
#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

namespace textpanels::fonts {

// The families sorted without regard to case, without "LiHei Pro" and "LiSong Pro".
QStringList families(QStringList available);
// The font database's families so.
QStringList families();
// The style names of the family's members, ordered as the font manager lists members (by weight,
// upright before italic); for a family the system lacks, those of the family it resolves to.
QStringList styles(const QString& family);
// The family pop-up's menu: one item per family, each drawn in its own font.
void fillFamilies(QComboBox& popup);
// The style pop-up refilled with the family's styles, the first selected.
void fillStyles(QComboBox& popup, const QString& family);
// Shows the name as the pop-up's title: its item when it has one, else the name alone.
void showTitle(QComboBox& popup, const QString& name);
// The pop-up's title: the selected item, or the name shown without one.
QString title(const QComboBox& popup);

} // namespace textpanels::fonts
