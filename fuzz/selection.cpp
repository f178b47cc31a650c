// Fuzz target: the enhancement tool's selection files (".lso" beside a photo, "msk" in the mask
// folder), as the document reads them. Whatever the bytes, the reader ends without a fault; what
// it takes holds only paths and rectangles whose counts agree with their items, and writes and
// reads back unchanged.
#include "enhancement/document/CDrawBezier.h"
#include "enhancement/document/CDrawRect.h"
#include "enhancement/document/SelectionFile.h"

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "selection: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace enhancement;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto shapes = selection::decode(bytes);
    if (!shapes)
        return 0;
    std::vector<const CDrawObj*> written;
    for (const auto& shape : *shapes) {
        if (const auto* path = dynamic_cast<const CDrawBezier*>(shape.get())) {
            check(path->m_nPts >= 0 && std::size_t(path->m_nPts) == path->m_nArrPts.size(),
                  "a path's count disagrees with its points");
            check(CDrawBezier::handlesFit(path->nHandles, path->m_nPts), "handles beyond points");
        } else {
            check(dynamic_cast<const CDrawRect*>(shape.get()) != nullptr,
                  "a shape of another class");
        }
        // Unfinished paths are not written again; everything else is.
        if (selection::isArchived(*shape))
            written.push_back(shape.get());
    }
    const auto again = selection::decode(selection::encode(written, selection::Version::Lasso));
    check(again && again->size() == written.size(), "the shapes read back differ");
    const QByteArray first = selection::encode(written, selection::Version::Lasso);
    std::vector<const CDrawObj*> rewritten;
    for (const auto& shape : *again)
        rewritten.push_back(shape.get());
    check(selection::encode(rewritten, selection::Version::Lasso) == first,
          "a second write differs");
    return 0;
}
