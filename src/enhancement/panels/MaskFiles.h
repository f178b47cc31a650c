// The side panel's selection files: "msk" files in the user's own "Mask" place.
#pragma once

#include <QString>

#include <optional>

namespace enhancement::maskfiles {

inline constexpr char kExtension[] = "msk";

// The "Mask" place, made with the ordinary folder mode when it is missing (a failure is not told:
// the file panel then opens wherever it can).
QString path();

// The file the chosen name stands for: a path the panel chose stays as it is; a typed name is one
// path component inside the folder. Either way it ends in ".msk". Nothing for a name that is not
// one component ("a/b", "..", ".").
std::optional<QString> fileFor(const QString& folder, const QString& chosen);

// Tells the user that the typed name cannot name a selection file.
void refuseName(const QString& chosen);

} // namespace enhancement::maskfiles
