// Base64 groups of three bytes and four characters, over buffers that grow in steps of 4096.
#include "ordering/base64/Base64Coder.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace ordering {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t kBlock = 4096;
constexpr unsigned char kPad = 255;
constexpr unsigned char kNotBase64 = 254;

constexpr std::array<unsigned char, 256> makeDecodeTable()
{
    std::array<unsigned char, 256> table{};
    for (auto& entry : table)
        entry = kNotBase64;
    // kAlphabet has 65 elements with its closing zero, so the bound of 64 keeps that zero out of
    // the table.
    for (unsigned char value = 0; value < 64; ++value) {
        const auto code = static_cast<unsigned char>(kAlphabet[value]);
        table[code] = value;
        // The highest alphabet code is 122 ("z"), so this index reaches 250 at most and stays
        // inside the 256 entries.
        table[code + 128] = value; // a character with its top bit set reads as its base
    }
    table['='] = kPad;
    table['=' + 128] = kPad;
    return table;
}

// The bytes of [data, data + n) as a vector when they lie inside `buffer`, which the caller is
// about to clear; an empty vector otherwise.
std::vector<unsigned char> copyIfInside(const unsigned char* data, std::size_t n,
                                        const unsigned char* buffer, std::size_t capacity)
{
    if (!buffer || !data || n == 0)
        return {};
    const auto begin = reinterpret_cast<std::uintptr_t>(buffer);
    const auto at = reinterpret_cast<std::uintptr_t>(data);
    if (at < begin || at >= begin + capacity)
        return {};
    return std::vector<unsigned char>(data, data + n);
}

} // namespace

// Built at compile time, so coders on several threads never build it at once.
const std::array<unsigned char, 256> Base64Coder::m_DecodeTable = makeDecodeTable();

void Base64Coder::allocate(std::unique_ptr<unsigned char[]>& buffer, std::size_t& capacity,
                           std::size_t n)
{
    // A buffer that is large enough is reused at its full capacity and not shrunk. With n = 0 on a
    // new coder this branch leaves the buffer null.
    if (capacity >= n) {
        if (buffer)
            std::memset(buffer.get(), 0, capacity);
        return;
    }
    // The size computed below is at most n + kBlock, so this bound keeps it from wrapping round to
    // a small allocation.
    if (n > std::numeric_limits<std::size_t>::max() - kBlock)
        throw std::bad_alloc();
    // Rounds up past n: 0 and 4095 give 4096, 4096 gives 8192, so a new buffer has at least one
    // zero byte after its n bytes.
    const std::size_t size = n / kBlock * kBlock + kBlock;
    buffer.reset(); // the old buffer goes before the new one is made
    // Set before the allocation, so that if it throws, the capacity still matches the null buffer.
    capacity = 0;
    buffer = std::make_unique<unsigned char[]>(size); // value-initialised: zeros
    capacity = size;
}

void Base64Coder::AllocEncode(std::size_t n)
{
    allocate(m_pEBuffer, m_nEncodeCapacity, n);
    m_nEncodedLength = 0;
}

void Base64Coder::AllocDecode(std::size_t n)
{
    allocate(m_pDBuffer, m_nDecodeCapacity, n);
    m_nDecodedLength = 0;
}

void Base64Coder::SetEncodeBuffer(const unsigned char* text, std::size_t n)
{
    // The text may lie in the encode buffer itself, for example when it came from
    // EncodedMessage(); AllocEncode would clear or free it before the loop reads it.
    const auto own = copyIfInside(text, n, m_pEBuffer.get(), m_nEncodeCapacity);
    if (!own.empty())
        text = own.data();
    AllocEncode(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (!_IsBadMimeChar(text[i]))
            m_pEBuffer[m_nEncodedLength++] = text[i];
    }
}

void Base64Coder::SetDecodeBuffer(const unsigned char* data, std::size_t n)
{
    const auto own = copyIfInside(data, n, m_pDBuffer.get(), m_nDecodeCapacity);
    if (!own.empty())
        data = own.data();
    AllocDecode(n);
    // memcpy must not get a null pointer even for zero bytes, and both pointers can be null when n
    // is 0.
    if (n > 0)
        std::memcpy(m_pDBuffer.get(), data, n);
    m_nDecodedLength = n;
}

void Base64Coder::Encode(const unsigned char* data, std::size_t n)
{
    if (n > std::numeric_limits<std::size_t>::max() / 2)
        throw std::bad_alloc();
    // The input is copied first and read from the decode buffer afterwards, so data may point into
    // the encode buffer that the next call clears.
    SetDecodeBuffer(data, n);
    // 2 * n covers four characters per started group from n = 2 on (4 bytes need 8); for n = 1 the
    // smallest buffer of 4096 does.
    AllocEncode(2 * n);

    const std::size_t whole = n / 3 * 3;
    TempBucket bucket;
    for (std::size_t i = 0; i < whole; i += 3) {
        bucket = TempBucket{{m_pDBuffer[i], m_pDBuffer[i + 1], m_pDBuffer[i + 2], 0}, 3};
        _EncodeToBuffer(bucket, m_pEBuffer.get() + m_nEncodedLength);
        m_nEncodedLength += 4;
    }
    if (whole < n) {
        // Starts again from zeros: bytes left from the previous group would otherwise reach the
        // low bits of the last data character.
        bucket = TempBucket{};
        for (std::size_t i = whole; i < n; ++i)
            bucket.data[i - whole] = m_pDBuffer[i];
        bucket.count = static_cast<unsigned char>(n - whole);
        _EncodeToBuffer(bucket, m_pEBuffer.get() + m_nEncodedLength);
        m_nEncodedLength += 4;
    }
}

void Base64Coder::Decode(const unsigned char* text, std::size_t n)
{
    SetEncodeBuffer(text, n);
    // Must follow SetEncodeBuffer, because text may point into the decode buffer that is cleared
    // here.
    AllocDecode(n);

    const std::size_t length = m_nEncodedLength;
    const std::size_t whole = length / 4 * 4;
    // The group at `out` carries six bits per character before its first pad: whole bytes of
    // them end the length at the last data byte.
    const auto endOfGroup = [](std::size_t out, std::size_t characters, const unsigned char* raw) {
        std::size_t data = 0;
        while (data < characters && raw[data] != kPad)
            ++data;
        // Four data characters give 24 / 8 = 3 bytes, three give 18 / 8 = 2, two give 1, and a
        // lone one gives 6 / 8 = 0.
        return out + data * 6 / 8;
    };
    for (std::size_t i = 0; i < whole; i += 4) {
        unsigned char raw[4];
        for (int k = 0; k < 4; ++k)
            raw[k] = m_DecodeTable[m_pEBuffer[i + k]];
        TempBucket bucket{{raw[0], raw[1], raw[2], raw[3]}, 4};
        // A pad reads as 255, and its bits would end up in the decoded bytes. With zero instead,
        // "QUI=" gives the values 16, 20, 8, 0 and so the bytes 65, 66, 0.
        if (bucket.data[2] == kPad)
            bucket.data[2] = 0;
        if (bucket.data[3] == kPad)
            bucket.data[3] = 0;
        const std::size_t out = i / 4 * 3;
        _DecodeToBuffer(bucket, m_pDBuffer.get() + out);
        // The length is set, not added to, since out already counts three bytes for each earlier
        // group: the second group of "QQ==QUI=" gives 3 + 2 = 5.
        m_nDecodedLength = endOfGroup(out, 4, raw);
    }
    // A text whose pads were left out ends here. The absent characters stay 0 in the bucket, so
    // "QUI" decodes like "QUI=".
    if (whole < length) {
        unsigned char raw[4] = {0, 0, 0, 0};
        TempBucket bucket;
        for (std::size_t i = whole; i < length; ++i) {
            raw[i - whole] = m_DecodeTable[m_pEBuffer[i]];
            bucket.data[i - whole] = raw[i - whole] == kPad ? 0 : raw[i - whole];
        }
        bucket.count = static_cast<unsigned char>(length - whole);
        const std::size_t out = whole / 4 * 3;
        _DecodeToBuffer(bucket, m_pDBuffer.get() + out);
        m_nDecodedLength = endOfGroup(out, length - whole, raw);
    }
}

void Base64Coder::Encode(const char* text)
{
    if (text)
        Encode(reinterpret_cast<const unsigned char*>(text), std::strlen(text));
}

void Base64Coder::Decode(const char* text)
{
    if (text)
        Decode(reinterpret_cast<const unsigned char*>(text), std::strlen(text));
}

const char* Base64Coder::DecodedMessage() const
{
    return reinterpret_cast<const char*>(m_pDBuffer.get());
}

const char* Base64Coder::EncodedMessage() const
{
    return reinterpret_cast<const char*>(m_pEBuffer.get());
}

void Base64Coder::_EncodeToBuffer(const TempBucket& data, unsigned char* buffer)
{
    TempBucket raw;
    _EncodeRaw(raw, data);
    for (int i = 0; i < 4; ++i)
        buffer[i] = static_cast<unsigned char>(kAlphabet[raw.data[i]]);
    // The single byte 65 gives the values 16, 16, 0, 0, first written as "QQAA"; this test and the
    // next then turn it into "QQ==".
    if (data.count == 1)
        buffer[2] = '=';
    if (data.count <= 2)
        buffer[3] = '=';
}

// A data byte of 255 is left out of the count, so it is not a length; Decode ignores it and counts
// characters in endOfGroup instead.
std::size_t Base64Coder::_DecodeToBuffer(const TempBucket& data, unsigned char* buffer)
{
    TempBucket decoded;
    _DecodeRaw(decoded, data);
    std::size_t count = 0;
    for (int i = 0; i < 3; ++i) {
        buffer[i] = decoded.data[i];
        if (decoded.data[i] != 255)
            ++count;
    }
    return count;
}

void Base64Coder::_EncodeRaw(TempBucket& out, const TempBucket& in)
{
    const unsigned in0 = in.data[0], in1 = in.data[1], in2 = in.data[2];
    out.data[0] = static_cast<unsigned char>(in0 >> 2);
    out.data[1] = static_cast<unsigned char>(((in0 << 4) | (in1 >> 4)) & 63);
    out.data[2] = static_cast<unsigned char>(((in1 << 2) | (in2 >> 6)) & 63);
    out.data[3] = static_cast<unsigned char>(in2 & 63);
}

void Base64Coder::_DecodeRaw(TempBucket& out, const TempBucket& in)
{
    const unsigned in0 = in.data[0], in1 = in.data[1], in2 = in.data[2], in3 = in.data[3];
    out.data[0] = static_cast<unsigned char>((in0 << 2) | ((in1 >> 4) & 3));
    out.data[1] = static_cast<unsigned char>((in1 << 4) | ((in2 >> 2) & 15));
    out.data[2] = static_cast<unsigned char>((in2 << 6) | (in3 & 63));
}

bool Base64Coder::_IsBadMimeChar(unsigned char c)
{
    return (c >= 7 && c <= 13) || c == 32;
}

} // namespace ordering
