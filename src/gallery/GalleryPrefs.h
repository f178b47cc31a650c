// The gallery's values kept between runs: entries of the settings object's preference dictionary
// ("Last Library", "LastSelectedDrawer") and of the profile store ("SelectedShape").
#pragma once

#include <QString>

namespace gallery::prefs {

inline constexpr const char* kLastLibrary = "Last Library";
inline constexpr const char* kLastSelectedDrawer = "LastSelectedDrawer";

// The integer stored under the key, or the default when there is no settings object or entry.
int preferenceInt(const char* key, int defaultValue);
void setPreferenceInt(const char* key, int value);
// "Preferences" / "SelectedShape": 1 rectangle, 2 rounded rectangle, 3 ellipse, 4 line.
int selectedShape();

} // namespace gallery::prefs
