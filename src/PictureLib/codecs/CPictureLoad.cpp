// Load and save dispatch of the image object: decode and encode over streams, stdio files and
// memory blocks, loading and saving by path, the header-only read and the loading constructors.
#include "PictureLib/picture/CPicture.h"

#include "PictureLib/codecs/PictureCodecRegistry.h"
#include "PictureLib/io/CPicIOFile.h"
#include "PictureLib/io/CPicMemFile.h"
#include "PictureLib/io/PictureOpenFile.h"
#include "PictureLib/io/PictureSaveFile.h"
#include "PictureLib/support/PictureLoadBudget.h"

#include <cstring>
#include <string>

namespace {

// Order in which the try-every-decoder read asks the codecs.
constexpr std::uint32_t kTryAllOrder[] = {
    PICTURE_FORMAT_BMP, PICTURE_FORMAT_JPG, PICTURE_FORMAT_GIF, PICTURE_FORMAT_PNG,
    PICTURE_FORMAT_TIF, PICTURE_FORMAT_TGA, PICTURE_FORMAT_DVF, PICTURE_FORMAT_XOL,
    PICTURE_FORMAT_QUC, PICTURE_FORMAT_JRV,
};

void setKey(CPicture& image, const char* key)
{
    std::memset(image.info.key, 0, sizeof(image.info.key));
    if (key)
        std::strncpy(image.info.key, key, sizeof(image.info.key) - 1);
}

// A code of the format table that has a codec.
bool isCodedFormat(std::uint32_t code)
{
    return FindPictureCodec(code) != nullptr;
}

// The try-every-decoder read. When `expected` (the format the file's name announces) is one of
// the codes and its decoder was tried and failed, its message says more than "unknown format"
// and is the one kept; a load refused by the memory budget says so.
bool decodeAny(CPicture& image, CPicFile* stream, std::uint32_t expected)
{
    using picturelib::PictureLoadBudget;
    const PictureLoadBudget::Scope budget;
    const std::uint64_t refusals = PictureLoadBudget::refusals();
    char original[sizeof(image.info.szLastError)];
    std::memcpy(original, image.info.szLastError, sizeof(original));
    char expectedMessage[sizeof(image.info.szLastError)] = {};
    const std::int32_t start = stream->Tell();
    for (std::uint32_t code : kTryAllOrder) {
        const PictureCodecOps* ops = FindPictureCodec(code);
        if (!ops)
            continue;
        // Each decoder starts from the caller's record without its old message, so that a
        // failure without a message of its own is told apart.
        image.info.szLastError[0] = '\0';
        const bool ok = ops->decode(image, stream, code, false, true);
        if (!ok && code == expected)
            std::memcpy(expectedMessage, image.info.szLastError, sizeof(expectedMessage));
        std::memcpy(image.info.szLastError, original, sizeof(original));
        if (ok)
            return true;
        stream->Seek(start, 0);
    }
    if (expectedMessage[0])
        image.fail("%s", expectedMessage);
    else if (PictureLoadBudget::refusals() != refusals)
        image.fail("%s", picturelib::kLoadBudgetMessage);
    else
        image.fail("%s", picturelib::detail::kNoDecoderMessage);
    return false;
}

// Saves through a temporary file; a save that fails outside the encoder says why.
bool saveToPath(CPicture& image, const char* path, std::uint32_t code)
{
    bool encoded = true;
    std::string reason;
    if (WritePictureFileAtomically(
            path, [&](FILE* file) { return encoded = image.Encode(file, code); }, &reason))
        return true;
    // A refused encode has left its own message.
    if (encoded)
        image.fail("Cannot save the file: %s", reason.c_str());
    return false;
}

// Opens a picture file for a load; a refusal leaves its reason in the image's message.
PictureFile openForLoad(CPicture& image, const char* path)
{
    return OpenPictureFile(path, image.info.szLastError, sizeof(image.info.szLastError));
}

} // namespace

// ---- Decode and encode over streams ----

bool CPicture::Decode(CPicFile* stream, std::uint32_t imagetype, bool thumbnail)
{
    if (!stream)
        return fail("null file handler");
    // Everything this load holds at once is bounded together, not only buffer by buffer.
    const picturelib::PictureLoadBudget::Scope budget;
    if (imagetype == PICTURE_FORMAT_UNKNOWN && thumbnail) {
        // The thumbnail cache asks for unknown files with the flag: that is the page-file
        // thumbnail trailer, and no other decoder is tried.
        const PictureCodecOps* bmp = FindPictureCodec(PICTURE_FORMAT_BMP);
        if (!bmp || !bmp->decodeTrailer)
            return fail("Decode: Unknown or wrong format");
        return bmp->decodeTrailer(*this, stream);
    }
    if (imagetype == PICTURE_FORMAT_UNKNOWN)
        return decodeAny(*this, stream, PICTURE_FORMAT_UNKNOWN);
    const PictureCodecOps* ops = FindPictureCodec(imagetype);
    if (!ops)
        return fail("Decode: Unknown or wrong format");
    return ops->decode(*this, stream, imagetype, thumbnail, false);
}

bool CPicture::Encode(CPicFile* stream, std::uint32_t imagetype)
{
    const PictureCodecOps* ops = FindPictureCodec(imagetype);
    if (!ops)
        return fail("Encode: Unknown format");
    return ops->encode(*this, stream);
}

bool CPicture::Encode(CPicFile* stream, CPicture** pages, std::int32_t pagecount,
                      std::uint32_t imagetype)
{
    const PictureCodecOps* ops = FindPictureCodec(imagetype);
    if (!ops || !ops->encodePages)
        return fail("Multipage Encode, Unsupported operation for this format");
    return ops->encodePages(*this, stream, pages, pagecount);
}

// ---- stdio files and memory blocks ----

bool CPicture::Decode(FILE* stream, std::uint32_t imagetype, bool thumbnail)
{
    CPicIOFile file(stream);
    return Decode(&file, imagetype, thumbnail);
}

bool CPicture::Encode(FILE* stream, std::uint32_t imagetype)
{
    CPicIOFile file(stream);
    return Encode(&file, imagetype);
}

bool CPicture::Encode(FILE* stream, CPicture** pages, std::int32_t pagecount,
                      std::uint32_t imagetype)
{
    CPicIOFile file(stream);
    return Encode(&file, pages, pagecount, imagetype);
}

bool CPicture::Decode(std::uint8_t* buffer, std::uint32_t size, std::uint32_t imagetype)
{
    CPicMemFile file(buffer, size);
    return Decode(&file, imagetype, false);
}

bool CPicture::Encode(std::uint8_t*& buffer, std::int32_t& size, std::uint32_t imagetype)
{
    if (buffer)
        return false;
    CPicMemFile file;
    if (!file.Open())
        return false;
    if (!Encode(&file, imagetype))
        return false;
    // Detach the block: the caller owns it from here and frees it with free().
    buffer = file.pBuffer;
    size = file.Size();
    file.bFreeOnClose = false;
    file.pBuffer = nullptr;
    return true;
}

// ---- Paths ----

bool CPicture::Load(const char* path, std::uint32_t imagetype, bool thumbnail)
{
    if (!path)
        return fail("Cannot open the file: no file name");
    if (isCodedFormat(imagetype)) {
        const PictureFile file = openForLoad(*this, path);
        if (!file)
            return false;
        if (Decode(file.get(), imagetype, thumbnail))
            return true;
    }
    // The expected format failed (or none was given): try every decoder, but keep the expected
    // decoder's message, which says more than "unknown format".
    char kept[sizeof(info.szLastError)];
    std::memcpy(kept, info.szLastError, sizeof(kept));
    const PictureFile file = openForLoad(*this, path);
    if (!file)
        return false;
    bool ok;
    if (imagetype == PICTURE_FORMAT_UNKNOWN && !thumbnail) {
        // Without a code, the format the name announces is the expected one.
        CPicIOFile stream(file.get());
        ok = decodeAny(*this, &stream, FindType(FindExtension(std::string_view(path), nullptr)));
    } else {
        ok = Decode(file.get(), PICTURE_FORMAT_UNKNOWN, thumbnail);
    }
    if (!ok && imagetype != PICTURE_FORMAT_UNKNOWN)
        std::memcpy(info.szLastError, kept, sizeof(kept));
    return ok;
}

bool CPicture::Save(const char* path, std::uint32_t imagetype)
{
    return saveToPath(*this, path, imagetype);
}

bool CPicture::Save(const char* path, const char* key, std::uint32_t version,
                    std::uint32_t imagetype)
{
    if (key)
        setKey(*this, key);
    if (version != 0)
        info.nImgVersion = version;
    if (imagetype == PICTURE_FORMAT_UNKNOWN && path) {
        // Byte-string lookups on purpose: "jrv" is not known there and fails as an unknown
        // format, as callers of this form expect.
        char extension[8];
        FindExtension(path, extension);
        imagetype = FindType(extension);
    }
    return saveToPath(*this, path, imagetype);
}

bool CPicture::Load(const char* path, tagPictureHeader& header)
{
    if (!path)
        return false;
    const PictureFile file = openForLoad(*this, path);
    if (!file)
        return false;
    if (!isCodedFormat(header.imagetype))
        return fail("Decode: Unknown or wrong format");
    const picturelib::PictureLoadBudget::Scope budget;
    CPicIOFile stream(file.get());
    const PictureCodecOps* ops = FindPictureCodec(header.imagetype);
    if (!ops || !ops->decodeHeader)
        return fail("Decode: no header-only read for this format");
    return ops->decodeHeader(*this, &stream, header);
}

// ---- Loading constructors ----

CPicture::CPicture(const char* path, std::int32_t imagetype, bool thumbnail, bool keep32)
    : bKeepDib32(keep32)
{
    Startup(static_cast<std::uint32_t>(imagetype));
    Load(path, static_cast<std::uint32_t>(imagetype), thumbnail);
}

CPicture::CPicture(const char* path, const char* key, std::uint32_t version, bool thumbnail,
                   bool keep32)
    : bKeepDib32(keep32)
{
    const std::uint32_t code = path ? FindType(FindExtension(std::string_view(path), nullptr)) : 0;
    Startup(code);
    setKey(*this, key);
    info.nImgVersion = version;
    Load(path, code, thumbnail);
}

CPicture::CPicture(const char* path, tagPictureHeader& header)
    : bKeepDib32(false)
{
    char extension[8];
    FindExtension(path, extension);
    const std::uint32_t code = FindType(extension);
    header.imagetype = code;
    Startup(code);
    Load(path, header);
}

CPicture::CPicture(const std::string& path, tagPictureHeader& header)
    : bKeepDib32(false)
{
    const std::uint32_t code = FindType(FindExtension(path, nullptr));
    header.imagetype = code;
    Startup(code);
    Load(path.c_str(), header);
}

CPicture::CPicture(CPicFile* stream, std::uint32_t imagetype)
    : bKeepDib32(false)
{
    Startup(imagetype);
    Decode(stream, imagetype, false);
}

CPicture::CPicture(FILE* stream, std::uint32_t imagetype)
    : bKeepDib32(false)
{
    Startup(imagetype);
    Decode(stream, imagetype, false);
}

CPicture::CPicture(std::uint8_t* buffer, std::uint32_t size, std::uint32_t imagetype)
    : bKeepDib32(false)
{
    Startup(imagetype);
    Decode(buffer, size, imagetype);
}
