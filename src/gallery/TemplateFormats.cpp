/*
 * Filters the template categories by the album format they were made for. categoryTitlesForFormat
 * looks up each title's folder, categoryFormat reads its template files until one gives a format,
 * and albumCodeOf takes the album code from a file's XML.
 */
#include "gallery/TemplateFormats.h"

#include "gallery/TemplateFiles.h"

#include "QUBArchiving/XmlFile.h"
#include "QUBArchiving/XmlText.h"

#include <QDir>

#include <tinyxml.h>

namespace gallery::templates {

using archiving::xmltext::child;

QString albumCodeOf(const QString& path)
{
    TiXmlDocument xml;
    if (archiving::xmlfile::load(path, xml) != archiving::xmlfile::Load::Loaded)
        return {};
    // The elements belong to xml, so the code is returned as a string of its own.
    const TiXmlElement* document = child(xml.FirstChildElement(), "Document");
    const TiXmlElement* canvas = child(document, "CanvasData");
    const TiXmlElement* settings = child(canvas, "PageSetting");
    return archiving::xmltext::childText(settings, "AlbumCode").value_or(QString());
}

QString categoryFormat(const QString& folder, const FormatOfCode& formatOf)
{
    const QStringList files = QDir(folder).entryList(
        {QStringLiteral("*.") + QLatin1String(kExtension)}, QDir::Files, QDir::Name);
    // Later files are not opened once one has a format, so a category with mixed formats counts as
    // that of the first.
    for (const QString& file : files) {
        const QString code = albumCodeOf(folder + QLatin1Char('/') + file);
        const QString format = code.isEmpty() ? QString() : formatOf(code);
        if (!format.isEmpty())
            return format;
    }
    return {};
}

QStringList categoryTitlesForFormat(const QStringList& collectionFolders, const QString& format,
                                    const FormatOfCode& formatOf)
{
    QStringList titles = listCategoryTitles(collectionFolders);
    if (format.isEmpty())
        return titles;
    titles.removeIf([&](const QString& title) {
        const QString own = categoryFormat(categoryFolder(collectionFolders, title), formatOf);
        // For "Square30", a "LandscapeA4" category goes while one without a known format stays.
        return !own.isEmpty() && own != format;
    });
    return titles;
}

} // namespace gallery::templates
