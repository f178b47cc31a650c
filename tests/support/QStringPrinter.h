// GoogleTest's printer of texts, so that a failed comparison of QStrings shows them quoted. It is
// in QString's own (global) namespace, where GoogleTest looks for it.
#pragma once

#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
