// Fuzz target: the private clipboard payload of page objects. Objects that paste are copied
// again, and the copy must paste the same number of objects and copy to the same bytes.
#include "designer/Support.h"

#include "pageview/view/PageObjectPasteboard.h"

#include "pageview/DocumentFakes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 4u << 20)
        return -1;
    static jorv::test::docfakes::Environment environment;
    const undo::PaintObjList pasted = PageObjectPasteboard::unarchive(
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (pasted.empty())
        return 0;
    const QByteArray copy = PageObjectPasteboard::archive(pasted);
    jorvfuzz::require(!copy.isEmpty(), "objects that pasted are copied");
    const undo::PaintObjList again = PageObjectPasteboard::unarchive(copy);
    jorvfuzz::require(again.size() == pasted.size(), "a copy pastes every object");
    jorvfuzz::require(PageObjectPasteboard::archive(again) == copy,
                      "copying pasted objects gives the same bytes");
    return 0;
}
