// Fuzz target: the hand-over files between the designer and its sibling programs, as their
// readers take them. The first byte modulo 3 chooses the file: 0, the editor's request (an
// archive of one array of paths); 1, the editor's answer (lines of UTF-8 text in pairs); 2, the
// enhancement tool's path (one path, read by the designer and the enhancement tool alike).
// Whatever the bytes, the readers end without a fault, and what they took is written and read
// back unchanged.
#include "platform/EditorFileList.h"
#include "platform/EnhancementTempFile.h"
#include "platform/HandOverFiles.h"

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
    const auto taken = platform::HandOverFiles::decodePaths(bytes);
    if (!taken)
        return;
    const auto again = platform::HandOverFiles::decodePaths(
        platform::HandOverFiles::encodePaths(*taken));
    check(again == taken, "paths read back differ");
}

void takeList(const QByteArray& bytes)
{
    using platform::EditorFileList;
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
    const auto path = platform::EnhancementTempFile::decode(bytes);
    if (!path)
        return;
    check(!path->isEmpty() && path->startsWith(QLatin1Char('/')), "a path that is not absolute");
    check(!path->contains(QLatin1Char('\n')) && !path->contains(QChar(0)), "a line break or NUL");
    check(platform::EnhancementTempFile::decode(path->toUtf8()) == path,
          "the path read back differs");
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
