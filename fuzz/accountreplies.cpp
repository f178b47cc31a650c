// Fuzz target: the customer's replies the ordering wizard reads back from its stored files (user
// information, address information, location list), which come from the network.
#include "ordering/account/AccountReplies.h"
#include "ordering/locations/LocationList.h"

#include <tinyxml.h>

#include <string>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1u << 20)
        return -1;
    const std::string text(reinterpret_cast<const char*>(data), size);
    TiXmlDocument document;
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    (void)ordering::account::userInfoFields(document);
    (void)ordering::account::addressDataFields(document);
    (void)ordering::locations::readLocationList(document);
    return 0;
}
