// Fuzz target: ordering details as the order server or a stored file may hold them, read into
// the model, with the zip checks of the countries they give.
#include "QUBArchiving/XmlFile.h"
#include "ordering/model/OrderingModel.h"
#include "ordering/model/ZipPatterns.h"

#include <QByteArray>

#include <tinyxml.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TiXmlBase::SetCondenseWhiteSpace(false);
    TiXmlDocument document;
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    if (archiving::xmlfile::parse(text, document) != archiving::xmlfile::Load::Loaded)
        return 0;
    ordering::OrderingModel model;
    model.mergeOrderingDetails(document);
    // Every country's pattern, which comes from the server, on a few zips.
    ordering::ZipPatterns zip;
    for (const QVariant& entry : model.countries()) {
        const QString name = ordering::textOf(entry.toMap(), QStringLiteral("COUNTRY"));
        for (const QString& code : {QStringLiteral("12345"), QString(40, QLatin1Char('a')) + 'b',
                                    QStringLiteral("sw1a 1aa\nx")})
            zip.validateZip(code, name, model.countries());
    }
    return 0;
}
