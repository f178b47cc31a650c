// Helpers for the settings records: a colour that may be missing and numbers the archive keeps as
// integers.
#pragma once

#include "platform/ArchiveReader.h"
#include "platform/ArchiveWriter.h"
#include "platform/Color.h"

#include <optional>

namespace settings::archive {

// A colour, or a null for a record that holds none.
void encodeOptionalColor(platform::ArchiveWriter& coder,
                         const std::optional<platform::Color>& color);
std::optional<platform::Color> decodeOptionalColor(platform::ArchiveReader& coder);

} // namespace settings::archive

#include <QString>
#include <QVariant>

namespace settings::archive {

// Skips the next sequential value, whatever its kind. False when the coder has failed.
bool skipValue(platform::ArchiveReader& coder);

// A dictionary of plain values (numbers, booleans, texts, colours, dates, data, lists and nested
// dictionaries of these). Values of other types cannot be archived and are left out.
void encodeVariantMap(platform::ArchiveWriter& coder, const QVariantMap& map);
// Reads such a dictionary into `into`; the value holders CIntVal, CDwordVal and CStrVal read as
// plain numbers and texts, objects of any other class are left out. False (and `into`
// unchanged) when the next value is not a well-formed dictionary.
bool decodeVariantMap(platform::ArchiveReader& coder, QVariantMap& into);

} // namespace settings::archive
