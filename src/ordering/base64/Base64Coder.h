// Base64 (MIME alphabet, "=" pad) in both directions over two buffers the coder owns: the plain
// side (decode buffer) and the encoded side (encode buffer), each handed out zero-terminated.
#pragma once

#include <array>
#include <cstddef>
#include <memory>

namespace ordering {

class Base64Coder {
public:
    // One group: three bytes or four characters (or their 6-bit values), `count` of them valid.
    struct TempBucket {
        unsigned char data[4] = {0, 0, 0, 0};
        unsigned char count = 0;
    };

    Base64Coder() = default;
    virtual ~Base64Coder() = default;
    Base64Coder(const Base64Coder&) = delete;
    Base64Coder& operator=(const Base64Coder&) = delete;

    // Encodes n bytes: the decode buffer then holds a copy of them, the encode buffer the text,
    // one line without line breaks.
    virtual void Encode(const unsigned char* data, std::size_t n);
    // Decodes n characters; line breaks, tabs and spaces are skipped, pads are optional. The
    // decode buffer then holds the bytes followed by zero bytes. Never fails.
    virtual void Decode(const unsigned char* text, std::size_t n);
    // The same for a zero-terminated text (without its zero); a null text does nothing.
    virtual void Encode(const char* text);
    virtual void Decode(const char* text);

    // The buffers, zero-terminated (null while never allocated). Valid until the next operation
    // that enlarges that buffer or the coder's end.
    virtual const char* DecodedMessage() const;
    virtual const char* EncodedMessage() const;

    // Make the buffer hold more than n bytes (capacity: the largest multiple of 4096 not above
    // n, plus 4096, when it must grow), fill it with zeros and set its length to 0.
    virtual void AllocEncode(std::size_t n);
    virtual void AllocDecode(std::size_t n);
    // AllocEncode(n), then the characters _IsBadMimeChar does not reject, in order.
    virtual void SetEncodeBuffer(const unsigned char* text, std::size_t n);
    // AllocDecode(n), then all n bytes.
    virtual void SetDecodeBuffer(const unsigned char* data, std::size_t n);

    // Bytes held in the decode buffer: after a decoding, the data bytes up to the last one the
    // text carries (pads and a lone last character give none).
    std::size_t DecodedLength() const { return m_nDecodedLength; }
    // Characters held in the encode buffer.
    std::size_t EncodedLength() const { return m_nEncodedLength; }
    std::size_t DecodeCapacity() const { return m_nDecodeCapacity; }
    std::size_t EncodeCapacity() const { return m_nEncodeCapacity; }

    // The value of each byte as a Base64 character: 0..63 for the alphabet (also its codes plus
    // 128), 255 for "=" (61 and 189), 254 for everything else.
    static const std::array<unsigned char, 256> m_DecodeTable;

protected:
    // Writes the four characters of one group; a count of 1 or 2 pads with "=".
    virtual void _EncodeToBuffer(const TempBucket& data, unsigned char* buffer);
    // Writes the three bytes of one group; answers how many of them differ from 255.
    virtual std::size_t _DecodeToBuffer(const TempBucket& data, unsigned char* buffer);
    // Three bytes into four 6-bit values.
    virtual void _EncodeRaw(TempBucket& out, const TempBucket& in);
    // Four 6-bit values into three bytes.
    virtual void _DecodeRaw(TempBucket& out, const TempBucket& in);
    // Line-break and blank characters a MIME text may hold: 7 to 13 and 32.
    virtual bool _IsBadMimeChar(unsigned char c);

private:
    static void allocate(std::unique_ptr<unsigned char[]>& buffer, std::size_t& capacity,
                         std::size_t n);

    std::unique_ptr<unsigned char[]> m_pDBuffer; // decode buffer (plain side)
    std::unique_ptr<unsigned char[]> m_pEBuffer; // encode buffer (encoded side)
    std::size_t m_nDecodeCapacity = 0;
    std::size_t m_nEncodeCapacity = 0;
    std::size_t m_nDecodedLength = 0;
    std::size_t m_nEncodedLength = 0;
};

} // namespace ordering
