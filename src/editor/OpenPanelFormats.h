// The open panel's format accessory: the format names, the extensions each shows, and the panel's
// file filter.
#pragma once

#include <QString>
#include <QStringList>

namespace editor {

struct OpenPanelFormats {
    // The localized keys of the popup, in the order of the indexes below.
    static QStringList formatKeys();
    // The extensions the panel shows for the popup index; index 8 gives one empty string (all).
    static QStringList extensionsFor(int index);
    // Every type the open command allows.
    static QStringList allowedTypes();
    // panel:shouldShowFilename:: folders always; with no extension list, or one whose first entry
    // is empty, every file; otherwise files whose extension is in the list (case-sensitive).
    static bool shouldShowFilename(const QString& path, const QStringList& extensions);
    // The popup index the panel starts with: the stored "FormatIndex" (1, JPEG, when the editor
    // has no preferences yet; 0 when they lack the key); out-of-range indexes give 1.
    static int initialIndex(bool hasPreferences, const QString& storedIndex);
};

} // namespace editor
