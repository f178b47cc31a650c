// Escaping of values put into the XML requests, so that any text typed into a form gives a
// well-formed document.
#pragma once

#include <QString>

namespace ordering {

// Element text: "&", "<" and ">" become entities. Characters XML 1.0 cannot carry at all (C0
// controls other than tab, line feed and carriage return, U+FFFE, U+FFFF, lone surrogates) are
// dropped.
QString xmlText(const QString& value);

// An attribute value between double quotes: as xmlText, and '"' also becomes "&quot;".
QString xmlAttribute(const QString& value);

// A system literal between double quotes (the DTD location of the document type line): no
// entities are read there, so a '"' is written as the address escape "%22"; other characters
// XML cannot carry are dropped.
QString xmlSystemLiteral(const QString& value);

} // namespace ordering
