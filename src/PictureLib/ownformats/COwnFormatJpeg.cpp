// JPEG bodies of the own picture formats: a baseline JPEG stream whose first 16 bytes are kept,
// enciphered with the head key, in the head block (QUC and JRV also encipher the rest).
#include "PictureLib/ownformats/COwnFormatPicture.h"

#include "PictureLib/codecs/CPictureJPG.h"
#include "PictureLib/codecs/PictureCodecIO.h"
#include "PictureLib/io/CPicMemFile.h"
#include "PictureLib/ownformats/COwnFormatBody.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

using namespace picturelib::ownformat;
using picturelib::codec::bytesLeft;
using picturelib::codec::CheckedWriter;
using picturelib::codec::putLE32;
using picturelib::codec::readBytes;

bool COwnFormatPicture::RGBToJpegFile(CPicFile* stream)
{
    COwnFormatBody body(PrepareBodyCipher());
    if (!CompressJpegBody(body))
        return false;
    SetImageType(TypeCode());
    return WriteJpegBody(stream, body);
}

const CDes* COwnFormatPicture::PrepareBodyCipher()
{
    const std::array<char, 9> bodyKey = PreparedBodyKey();
    m_des.initkey(bodyKey.data());
    return m_kind != OwnFormatKind::XOL && info.encption ? &m_des : nullptr;
}

bool COwnFormatPicture::CompressJpegBody(COwnFormatBody& body)
{
    // The JPEG codec compresses (baseline, density in dots per inch) into the body, which
    // enciphers it on helper threads meanwhile; its message is dropped, a failing body only
    // reports false.
    const int quality = m_kind == OwnFormatKind::JRV ? info.nQuality : 100;
    if (!CPictureJPG::EncodeStream(*this, &body, quality, nullptr) || !body.finish())
        return false;
    // The first 16 bytes go to the head block under the head key; the body keeps zeros there.
    const std::array<char, 9> headKey = PreparedHeadKey();
    CDes headCipher;
    headCipher.initkey(headKey.data());
    std::memcpy(byHeadBlock, body.head(), kHeadBlockBytes);
    headCipher.encryptMac(reinterpret_cast<char*>(byHeadBlock), kHeadBlockBytes);
    dwJpegSize = body.size();
    return true;
}

bool COwnFormatPicture::WriteJpegBody(CPicFile* stream, const COwnFormatBody& body)
{
    const std::int32_t bodyPosition = stream->Tell();
    if (!WriteHeadBlockArea(stream) || !stream->Seek(bodyPosition, 0))
        return false;
    CheckedWriter w(stream);
    return body.writeTo(stream) && w.finish();
}

bool COwnFormatPicture::WriteHeadBlockArea(CPicFile* stream)
{
    if (!stream->Seek(static_cast<std::int32_t>(qwHeadPos), 0))
        return false;
    std::uint8_t tail[8] = {};
    putLE32(tail, dwJpegSize);
    CheckedWriter w(stream);
    w.bytes(byHeadBlock, kHeadBlockBytes);
    w.bytes(tail, sizeof tail);
    return w.ok();
}

bool COwnFormatPicture::ReadJpegBody(CPicFile* stream)
{
    const std::array<char, 9> bodyKey = PreparedBodyKey();
    m_des.initkey(bodyKey.data());
    dwBodyPos = static_cast<std::uint32_t>(stream->Tell());
    // A length the rest of the file cannot hold is damage: refuse it before allocating.
    const std::uint32_t length = dwJpegSize;
    if (length < kHeadBlockBytes || length > static_cast<std::uint64_t>(bytesLeft(stream)))
        return fail("corrupted %s: JPEG body length out of range", Name());
    const picturelib::PictureLoadBudget::Hold held(length);
    std::unique_ptr<std::uint8_t[]> body(held ? new (std::nothrow) std::uint8_t[length] : nullptr);
    if (!body || !readBytes(stream, body.get(), length)) {
        if (held)
            fail("corrupted %s: JPEG body cannot be read", Name());
        else
            fail("%s", picturelib::kLoadBudgetMessage);
        return false;
    }
    if (m_kind != OwnFormatKind::XOL && info.encption)
        m_des.decrypt(reinterpret_cast<char*>(body.get()), static_cast<int>(length));

    const std::array<char, 9> headKey = PreparedHeadKey();
    m_des.initkey(headKey.data());
    m_des.decrypt(reinterpret_cast<char*>(byHeadBlock), kHeadBlockBytes);
    std::memcpy(body.get(), byHeadBlock, kHeadBlockBytes);
    if (JpgFileToRGB(body.get(), length))
        return true;
    if (info.nEscape)
        return fail("Cancelled");
    return fail("corrupted %s: JPEG body cannot be decoded", Name());
}

bool COwnFormatPicture::JpgFileToRGB(const std::uint8_t* data, std::size_t size)
{
    if (!data || size > 0x7FFFFFFFu)
        return false;
    // The memory stream reads the block in place and never frees it.
    CPicMemFile source(const_cast<std::uint8_t*>(data), static_cast<std::uint32_t>(size));
    if (!CPictureJPG::DecodeStream(*this, &source, nullptr, nullptr))
        return false;
    SetImageType(TypeCode());
    return true;
}
