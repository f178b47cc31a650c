// Fuzz target: the hand-over files between the designer and its sibling programs, as their
// readers take them. The first byte modulo 3 chooses the file: 0, "EdtrTempfile" (an archive of
// one array of paths); 1, "EditorfileList" (lines of UTF-8 text in pairs); 2, "tempfile" (one
// path, read by the designer and the enhancement tool alike). Whatever the bytes, the readers end
// without a fault, and what they took is written and read back unchanged.
#include "editor/handover/EditorFileList.h"
#include "enhancement/handover/TempFile.h"

#include "platform/ArchiveReader.h"
#include "platform/ArchiveWriter.h"
#include "platform/HandOverFile.h"
#include "platform/HandOverPath.h"

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "handover: %s\n", what);
        std::abort();
    }
}

void takeArchive(const QByteArray& bytes)
{
    // The reader every program takes a hand-over list with.
    const auto taken = platform::HandOverFile::readPaths(bytes);
    if (!taken)
        return;
    const QStringList& paths = *taken;
    platform::ArchiveWriter writer;
    writer.encodeStringList(paths);
    platform::ArchiveReader again(writer.data());
    check(again.decodeStringList() == paths && again.ok(), "paths read back differ");
}

void takeList(const QByteArray& bytes)
{
    using editor::EditorFileList;
    const auto pairs = EditorFileList::parse(bytes);
    if (!pairs)
        return;
    for (const auto& [original, saved] : *pairs)
        check(!original.contains(QLatin1Char('\n')) && !saved.contains(QLatin1Char('\n')),
              "a line holds a line feed");
    // Pairs whose paths hold a carriage return are not written again; every other pair comes
    // back as it was.
    std::vector<EditorFileList::Pair> writable;
    for (const auto& pair : *pairs)
        if (!pair.first.contains(QLatin1Char('\r')) && !pair.second.contains(QLatin1Char('\r')))
            writable.push_back(pair);
    const auto again = EditorFileList::parse(EditorFileList::listText(writable));
    check(again && *again == writable, "pairs read back differ");
}

void takeTempFile(const QByteArray& bytes)
{
    const auto path = platform::decodeHandOverPath(bytes);
    check(path == enhancement::handover::decodeTempFile(bytes), "the two programs read apart");
    if (!path)
        return;
    check(!path->isEmpty() && path->startsWith(QLatin1Char('/')), "a path that is not absolute");
    check(!path->contains(QLatin1Char('\n')) && !path->contains(QChar(0)), "a line break or NUL");
    check(platform::decodeHandOverPath(path->toUtf8()) == path, "the path read back differs");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    switch (data[0] % 3) {
    case 0: takeArchive(bytes); break;
    case 1: takeList(bytes); break;
    default: takeTempFile(bytes); break;
    }
    return 0;
}
