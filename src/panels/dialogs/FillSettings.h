// The previous and default fills the fill-effect dialog remembers per object kind: settings
// dictionary keys (through the settings object of AppServices), profile entries and the
// last-background record. The key names are the stored ones, spelling included.
#pragma once

#include "panels/dialogs/ClrPicker.h"

#include <QString>
#include <QVariant>

class IFillDialogHost;

namespace FillSettings {

// Apply: the previous fill of the object kind (nothing for single colours and for a texture on
// the page background; a shapes texture without a path keeps the stored path).
void SetPreviousSettings(std::uint32_t objectKind, const ClrPicker& fill);

// Set-default, after the user agreed: slots 1-10 store the start colour as that slot's default
// colour; any other slot stores the default fill of the object kind in the profile section that
// the thumbnail open mode chooses and in the settings dictionary, and copies the fill into the
// last-background record.
void SetDefaultSettings(int defaultSlot, std::uint32_t objectKind, const ClrPicker& fill,
                        int thumbOpenMode, IFillDialogHost& host);

// The settings dictionary key of a default-colour slot 1-10; empty for other slots.
QString defaultColorKey(int slot);

// The profile section of the default fill of an object kind.
QString defaultFillSection(std::uint32_t objectKind, int thumbOpenMode);

// The settings dictionary entry of key; invalid without a settings object.
QVariant preference(const QString& key);

// The settings dictionary entry naming the last texture category of a text or shape fill
// (GetPreviousSettings); invalid for other kinds.
QVariant GetPreviousSettings(std::uint32_t objectKind);

} // namespace FillSettings
