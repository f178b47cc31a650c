// Fuzz target: the customer's replies the ordering wizard reads back from its stored files (user
// information, address information, location list), which come from the network.
#include "ordering/account/AccountReplies.h"
#include "QUBArchiving/XmlFile.h"
#include "ordering/locations/LocationList.h"

#include <QByteArray>

#include <tinyxml.h>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1u << 20)
        return -1;
    TiXmlBase::SetCondenseWhiteSpace(false);
    // Read as the wizard's loader reads a stored reply.
    TiXmlDocument document;
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    if (archiving::xmlfile::parse(text, document) != archiving::xmlfile::Load::Loaded)
        return 0;
    (void)ordering::account::userInfoFields(document);
    (void)ordering::account::addressDataFields(document);
    (void)ordering::locations::readLocationList(document);
    return 0;
}
