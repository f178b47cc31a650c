// Fuzz target: the Base64 coder of the order server's order text. Any bytes decode without a
// fault into at most three bytes per four characters, zero-terminated; the same bytes encoded and
// decoded again come back unchanged.
#include "ordering/base64/Base64Coder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "base64: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ordering::Base64Coder decoder;
    decoder.Decode(data, size);
    check(decoder.DecodedLength() <= size / 4 * 3 + 2, "more bytes than the characters carry");
    if (decoder.DecodedMessage())
        check(decoder.DecodedLength() < decoder.DecodeCapacity()
                  && std::memchr(decoder.DecodedMessage(), 0, decoder.DecodeCapacity()),
              "decoded bytes without a terminating zero");

    ordering::Base64Coder coder;
    coder.Encode(data, size);
    check(coder.EncodedLength() == (size + 2) / 3 * 4, "encoded length");
    if (size > 0)
        check(std::strlen(coder.EncodedMessage()) == coder.EncodedLength(),
              "encoded text is one string");
    // The encoded text decodes on the same coder, from its own buffer.
    coder.Decode(coder.EncodedMessage());
    check(coder.DecodedLength() == size
              && (size == 0 || std::memcmp(coder.DecodedMessage(), data, size) == 0),
          "encode then decode changed the bytes");
    return 0;
}
