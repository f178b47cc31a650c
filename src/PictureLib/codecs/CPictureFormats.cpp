// Format registry of the image object: extension lookups, the bridge's filter lookup, the own
// formats' key and save option, and the check every encoder runs first.
#include "PictureLib/picture/CPicture.h"

#include "PictureLib/codecs/PictureCodecRegistry.h"

#include <cctype>
#include <cstring>

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (std::tolower(ca) != std::tolower(cb))
            return false;
    }
    return true;
}

template <std::size_t N>
std::uint32_t lookUp(const tagPictureFormatName (&table)[N], std::string_view name)
{
    for (const tagPictureFormatName& row : table) {
        if (equalsIgnoringCase(row.name, name))
            return row.code;
    }
    return PICTURE_FORMAT_UNKNOWN;
}

// The last component of a path: folders with dots in their names must not lend their
// "extension" to a file that has none.
std::string_view lastComponent(std::string_view path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Text after the last "." of the last component; a leading dot names a hidden file, not an
// extension.
std::string_view extensionOf(std::string_view path)
{
    const std::string_view name = lastComponent(path);
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0)
        return {};
    return name.substr(dot + 1);
}

} // namespace

std::uint32_t PictureFormatForBridgeExtension(std::string_view extension)
{
    return lookUp(kBridgeExtensions, extension);
}

std::uint32_t PictureFormatForFilter(std::string_view filter)
{
    for (const tagPictureFormatName& row : kMimeFilters) {
        if (equalsIgnoringCase(row.name, filter))
            return row.code;
    }
    return PictureFormatForBridgeExtension(filter);
}

const tagPictureFormatDesc* PictureFormatDesc(std::uint32_t code)
{
    return code < kPictureFormatCount ? &pic_idesc[code] : nullptr;
}

std::uint32_t CPicture::FindType(std::string_view extension)
{
    return lookUp(kTextExtensions, extension);
}

std::uint32_t CPicture::FindType(char* extension)
{
    if (!extension)
        return PICTURE_FORMAT_UNKNOWN;
    for (char* c = extension; *c; ++c)
        *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    return lookUp(kByteExtensions, extension);
}

std::string CPicture::FindExtension(std::string_view path, std::string* extension)
{
    std::string result(extensionOf(path));
    if (extension)
        *extension = result;
    return result;
}

void CPicture::FindExtension(const char* path, char* extension)
{
    if (!extension)
        return;
    extension[0] = '\0';
    if (!path)
        return;
    const std::string_view ext = extensionOf(path);
    const std::size_t n = ext.size() < 4 ? ext.size() : 4;
    for (std::size_t i = 0; i < n; ++i)
        extension[i] = ext[i];
    extension[n] = '\0';
}

std::uint16_t CPicture::GetXolSaveOption(std::uint32_t imagetype)
{
    switch (imagetype) {
    case PICTURE_FORMAT_XOL:
    case PICTURE_FORMAT_QUC:
    case PICTURE_FORMAT_JRV: return info.nSaveOption;
    default: return 0xFFFF;
    }
}

void CPicture::SetEncrptionKey(const char* key)
{
    std::memset(info.key, 0, sizeof(info.key));
    if (key)
        std::strncpy(info.key, key, sizeof(info.key) - 1);
}

bool CPicture::EncodeSafeCheck(CPicFile* stream)
{
    if (!stream) {
        fail("null file handler");
        return true;
    }
    if (!pDibBlock) {
        fail("null image!!!");
        return true;
    }
    return false;
}
