// The ordering's files in the place "Backup": read from the user's copy when there is one, else
// from the copy the programs ship; written only to the user's copy, in one step.
#pragma once

#include <QByteArray>
#include <QString>

class TiXmlDocument;

namespace ordering::backup {

// Loads the stored file name ("PriceList.xml") into document with white-space condensing off.
// False when neither copy exists, or the file is unreadable, too large, nested too deep or not
// well-formed; reason says which.
bool load(const QString& name, TiXmlDocument& document, QString* reason = nullptr);

// Replaces the user's copy of the file name with bytes (0600 in the user's private "Backup"
// folder), or leaves it as it was; the shipped copy is never written. False on failure.
bool replace(const QString& name, const QByteArray& bytes);

// The document as TinyXML saves it.
QByteArray printed(const TiXmlDocument& document);

} // namespace ordering::backup
