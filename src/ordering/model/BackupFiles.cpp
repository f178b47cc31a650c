// The ordering's files in the place "Backup".
#include "ordering/model/BackupFiles.h"

#include "QUBArchiving/XmlFile.h"
#include "platform/Fs.h"
#include "platform/Places.h"

#include <QDir>

#include <tinyxml.h>

namespace ordering::backup {

bool load(const QString& name, TiXmlDocument& document, QString* reason)
{
    // The setting is static in TinyXML and applies to documents parsed after it, so it comes
    // before the load and stays off afterwards.
    TiXmlBase::SetCondenseWhiteSpace(false);
    const QString path = platform::Places::find(platform::Place::Backup, name);
    if (path.isEmpty()) {
        // The caller's document may hold earlier content, which must not pass for the file that
        // was not found.
        document.Clear();
        if (reason)
            *reason = QStringLiteral("missing");
        return false;
    }
    return archiving::xmlfile::load(path, document, reason) == archiving::xmlfile::Load::Loaded;
}

bool replace(const QString& name, const QByteArray& bytes)
{
    const QString folder = platform::Places::path(platform::Place::Backup);
    if (folder.isEmpty())
        return false;
    return platform::Fs::writeFileAtomically(QDir(folder).filePath(name), bytes,
                                             platform::FileAccess::Private);
}

QByteArray printed(const TiXmlDocument& document)
{
    TiXmlPrinter printer;
    document.Accept(&printer);
    // The bytes are copied, since the printer and its string end with this function.
    return QByteArray(printer.CStr(), qsizetype(printer.Size()));
}

} // namespace ordering::backup
