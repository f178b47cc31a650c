// The preset file "Jorv_EDITOR_PC_CONFIG.txt": ASCII lines, lines 1 and 2 free, the number of
// presets N on line 3, then N blocks of 21 lines, one preset each.
#pragma once

#include "editor/presets/QUBMac_PCConfigObj.h"

#include <QByteArrayView>
#include <QString>

#include <vector>

namespace editor::presets {

// A file claiming more presets makes this many; N never sizes anything by itself.
inline constexpr int kMaxPresets = 1000;
// The most of the file that is read: far above kMaxPresets full blocks, so a huge or endless file
// cannot stall the start.
inline constexpr qint64 kMaxFileBytes = qint64(4) << 20;
inline constexpr int kBlockLines = 21;
inline constexpr char kFileName[] = "Jorv_EDITOR_PC_CONFIG.txt";

// The presets of the file's bytes, in file order. Lines are split at "\n" and trimmed of white
// space (CR LF works); missing lines read as empty (flags off, numbers 0, keywords 0, no name), so
// all min(N, kMaxPresets) presets are made. Bytes that are not 7-bit ASCII make the whole file
// read as empty: no preset.
std::vector<QUBMac_PCConfigObj> parsePresetFile(QByteArrayView bytes);

// The leading integer of a line (an optional sign and digits, saturated to the int range); 0
// when it has none.
int leadingInteger(QByteArrayView line);
// The leading decimal number of a line (sign, digits, a point and an exponent, read in the C
// locale whatever the user's); 0 when it has none or it does not fit a float.
float leadingDecimal(QByteArrayView line);

struct PresetFileContents {
    // False when there is no preset file at all.
    bool found = false;
    std::vector<QUBMac_PCConfigObj> presets;
};

// Reads the preset file at path (empty: none), at most kMaxFileBytes of it; a file that cannot be
// read, is not a regular file or is larger reads as empty (found, no preset) and is logged.
PresetFileContents readPresetFile(const QString& path);

} // namespace editor::presets
