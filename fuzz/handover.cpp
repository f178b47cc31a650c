// Fuzz target: the two hand-over files between the designer and the editor, as their readers
// take them. The first byte chooses the file: even, "EdtrTempfile" (an archive of one array of
// paths); odd, "EditorfileList" (lines of UTF-8 text in pairs). Whatever the bytes, the readers
// end without a fault, and what they took is written and read back unchanged.
#include "editor/HandOverIntake.h"
#include "editor/handover/EditorFileList.h"

#include "platform/ArchiveReader.h"
#include "platform/ArchiveWriter.h"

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
    // The editor's own intake reader.
    const auto taken = editor::HandOverIntake::decodePaths(bytes);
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    if (data[0] % 2 == 0)
        takeArchive(bytes);
    else
        takeList(bytes);
    return 0;
}
