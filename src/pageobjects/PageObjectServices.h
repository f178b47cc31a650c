// What the page objects read of the designer's settings object and profile store, and the
// services this library installs for the effects library.
#pragma once

#include "platform/Color.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace pageobjects::services {

// Installs, once per process, the page-object services of the effects library (the paint
// rectangle and photo path of an object for invalidation, and the fill-pattern factory through
// which archived outlines make their patterns). Every page object's constructor calls it.
void ensureInstalled();

// The settings object's value under a key (CAppInfo getPrefrenceInfo:), invalid without one.
QVariant preference(const QString& key);
// A number stored under the key; the default without one.
int preferenceInt(const QString& key, int defaultValue);
// A colour stored under the key (QColor, platform::Color or four numbers), none without one.
std::optional<platform::Color> preferenceColor(const QString& key);
// Stores a value (setPrefrenceInfo:val: / setPrefrenceInfo:mode:); nothing without settings.
void setPreference(const QString& key, const QVariant& value);
// The profile store's integer in section "Preferences".
int profileInt(const QString& entry, int defaultValue);

} // namespace pageobjects::services
