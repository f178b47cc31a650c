// Archiving a record class as an object of its own class name: the class gives kClassName,
// encodeWithCoder(ArchiveWriter&) const and bool initWithCoder(ArchiveReader&).
#pragma once

#include "platform/ArchiveReader.h"
#include "platform/ArchiveWriter.h"

#include <utility>

namespace platform {

template <class Record>
void encodeArchivedObject(ArchiveWriter& coder, const Record& record)
{
    coder.encodeObject(QString::fromLatin1(Record::kClassName),
                       [&record](ArchiveWriter& body) { record.encodeWithCoder(body); });
}

// Decodes the next value as an object of Record's class into a fresh record (default-constructed,
// then initWithCoder) and moves it into `into` only when all of it decoded; otherwise `into` is
// unchanged and the coder has failed.
template <class Record>
bool decodeArchivedObject(ArchiveReader& coder, Record& into)
{
    Record decoded;
    if (!coder.decodeObject(
            QString::fromLatin1(Record::kClassName),
            [&decoded](ArchiveReader& body) { return decoded.initWithCoder(body) && body.ok(); }))
        return false;
    into = std::move(decoded);
    return true;
}

} // namespace platform
