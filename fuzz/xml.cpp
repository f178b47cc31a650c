// Fuzz target: the nesting scan that guards every XML read. Where the scan lets a text through,
// TinyXML's parse must not go deeper than the scan counted: that depth is found by asking the scan
// again with a limit one below it, which it must not pass.
#include "QUBArchiving/QUBUnarchiver.h"
#include "QUBArchiving/XmlFile.h"

#include <QByteArray>

#include <tinyxml.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// The deepest element nesting of a parsed (perhaps partly parsed) document, without recursion.
int depthOf(const TiXmlDocument& document)
{
    int deepest = 0;
    std::vector<std::pair<const TiXmlNode*, int>> pending{{&document, 0}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling()) {
            const int childDepth = depth + (child->ToElement() ? 1 : 0);
            deepest = std::max(deepest, childDepth);
            pending.emplace_back(child, childDepth);
        }
    }
    return deepest;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1u << 20)
        return -1;
    QUBUnarchiver::initXmlLibrary();
    QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    archiving::xmlfile::prepareText(text);
    const std::string_view view(text.constData(), std::size_t(text.size()));
    if (archiving::xmlfile::scanNesting(view) != archiving::xmlfile::Nesting::Within)
        return 0;
    TiXmlDocument document;
    document.Parse((text + QByteArray(8, '\0')).constData(), nullptr, TIXML_DEFAULT_ENCODING);
    const int depth = depthOf(document);
    if (depth > 0
        && archiving::xmlfile::scanNesting(view, depth - 1)
            == archiving::xmlfile::Nesting::Within) {
        std::fprintf(stderr, "the scan counted less deep than TinyXML's parse went (%d)\n", depth);
        std::abort();
    }
    return 0;
}
