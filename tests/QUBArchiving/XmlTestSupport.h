// Small helpers of the XML archive tests: parse a text, print an element, find a path.
#pragma once

#include "QUBArchiving/QUBUnarchiver.h"

#include <tinyxml.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace jorv::test::xmltest {

// A document parsed from the text with white-space condensing off (as the program runs).
inline std::unique_ptr<TiXmlDocument> parse(const std::string& xml)
{
    QUBUnarchiver::initXmlLibrary();
    auto doc = std::make_unique<TiXmlDocument>();
    doc->Parse(xml.c_str(), nullptr, TIXML_ENCODING_UTF8);
    EXPECT_FALSE(doc->Error()) << doc->ErrorDesc() << " in " << xml;
    return doc;
}

// The root element of a parsed text.
struct Parsed {
    std::unique_ptr<TiXmlDocument> doc;
    const TiXmlElement* root() const { return doc->RootElement(); }
};

inline Parsed parseRoot(const std::string& xml)
{
    return {parse(xml)};
}

// The element on one line, without indentation.
inline std::string compact(const TiXmlNode& node)
{
    TiXmlPrinter printer;
    printer.SetIndent("");
    printer.SetLineBreak("");
    node.Accept(&printer);
    return printer.Str();
}

// The node as TinyXML saves it into a file (its default printer, which differs from
// TiXmlPrinter for elements that hold text and elements).
inline std::string saved(const TiXmlNode& node)
{
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* stream = ::open_memstream(&buffer, &size);
    node.Print(stream, 0);
    std::fclose(stream);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

// The element's text, or "<none>".
inline std::string textOf(const TiXmlElement* elem)
{
    if (!elem)
        return "<missing>";
    const char* text = elem->GetText();
    return text ? text : "<none>";
}

// The names of the element's child elements in order.
inline std::vector<std::string> childNames(const TiXmlElement* elem)
{
    std::vector<std::string> names;
    for (const TiXmlElement* c = elem ? elem->FirstChildElement() : nullptr; c;
         c = c->NextSiblingElement())
        names.push_back(c->ValueStr());
    return names;
}

} // namespace jorv::test::xmltest
