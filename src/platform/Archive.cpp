// Names of the archive's value kinds, for the messages of a failed read.
#include "platform/Archive.h"

namespace platform {

// Turns a value kind into a fixed Latin name for ArchiveReader's messages. A kind read from an
// archive has passed the range check in index(), so the fallback after the switch serves only
// values cast from elsewhere, and callers never get a null pointer.
const char* archiveKindName(ArchiveKind kind)
{
    switch (kind) {
    case ArchiveKind::Null: return "Null";
    case ArchiveKind::Int32: return "Int32";
    case ArchiveKind::Int64: return "Int64";
    case ArchiveKind::UInt32: return "UInt32";
    case ArchiveKind::Float: return "Float";
    case ArchiveKind::Double: return "Double";
    case ArchiveKind::Bool: return "Bool";
    case ArchiveKind::String: return "String";
    case ArchiveKind::Color: return "Color";
    case ArchiveKind::Date: return "Date";
    case ArchiveKind::Data: return "Data";
    case ArchiveKind::Array: return "Array";
    case ArchiveKind::Dictionary: return "Dictionary";
    case ArchiveKind::Object: return "Object";
    }
    return "unknown";
}

} // namespace platform
