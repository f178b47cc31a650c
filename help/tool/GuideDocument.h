// A user guide written in Markdown, made into the PDF the programs ship.
#pragma once

#include <QString>

namespace helpdocs {

// Reads the guide at source (UTF-8 Markdown; pictures named relative to its folder) and writes
// it to output as an A4 PDF titled by its first heading, its pictures fitted to the page width.
// The file is written in place only when complete. False with a message in error when the
// source cannot be read, has no heading, names a picture that cannot be read, or the PDF cannot
// be written.
bool writeGuidePdf(const QString& source, const QString& output, QString& error);

} // namespace helpdocs
