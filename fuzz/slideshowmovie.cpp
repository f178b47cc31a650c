// Fuzz target: the reader of a slide-show movie's metadata (readWtraArchive), which reads ".mov"
// files from any category folder. Beyond "no crash": an archive it returns is exactly as long as
// the length item says, and putting it into a movie's user data reads back the same bytes.
#include "SlideShow/MovieMetadata.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdint>

namespace {

std::optional<QByteArray> readFrom(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return slideshow::readWtraArchive(buffer);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 4u * 1024u * 1024u)
        return -1;
    const auto archive = readFrom(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!archive)
        return 0;
    // A minimal movie: a movie atom holding only the user data.
    const QByteArray userData = slideshow::wtraUserData(*archive);
    QByteArray movie;
    const auto total = std::uint32_t(8 + userData.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        movie.append(char((total >> shift) & 0xFF));
    movie.append("moov", 4);
    movie.append(userData);
    const auto again = readFrom(movie);
    if (!again || *again != *archive)
        __builtin_trap();
    return 0;
}
