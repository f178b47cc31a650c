// The selection files: ".lso" beside a saved photo and "msk" in the mask folder. An archive of one
// array: a version string, then the finished paths and the rectangles that are not the
// background, each as its own archived object.
#pragma once

#include "enhancement/document/CDrawObj.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace enhancement::selection {

enum class Version { Mask = 1, Lasso = 2 };

// "MASK_VERSION_5" or "LASSO_VERSION_5".
QString versionString(Version version);

// Whether the shape belongs in a selection file: a finished path or a rectangle that is not the
// background.
bool isArchived(const CDrawObj& object);

// The file's bytes for the shapes (the ones isArchived takes, in order).
QByteArray encode(const std::vector<const CDrawObj*>& objects, Version version);

// The shapes a file holds, in order; nothing when the file is damaged: not one array, an element
// after the first that is not a path or a rectangle, or a shape whose items are wrong. The first
// element is never looked at.
std::optional<std::vector<std::unique_ptr<CDrawObj>>> decode(const QByteArray& bytes);

// The largest selection file read.
inline constexpr qint64 kMaxSelectionFileBytes = 256LL * 1024 * 1024;

} // namespace enhancement::selection
