// The text of a printed PDF file as pdftotext reads it.
#pragma once

#include "OutsideTools.h"

#include <QString>

namespace jorv::test {

// Empty when the file cannot be read.
inline QString pdfText(const QString& pdf)
{
    QString text;
    if (!runTool("pdftotext", {pdf, QStringLiteral("-")}, &text))
        return {};
    return text;
}

} // namespace jorv::test
