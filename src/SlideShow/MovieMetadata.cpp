// Writes and reads the "wtra" items of a movie's user data.
#include "SlideShow/MovieMetadata.h"

#include "platform/Fs.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>

#include <cstdint>
#include <vector>

namespace slideshow {

namespace {

// Metadata larger than this is not read: a slide-show movie's archive is a few hundred bytes.
constexpr std::uint64_t kMaxMetadataBytes = 16u * 1024u * 1024u;
// Bound on the atoms of one container, so that a damaged file full of tiny atoms ends the walk.
constexpr int kMaxAtoms = 4096;

void appendBE32(QByteArray& out, std::uint32_t value)
{
    char raw[4];
    qToBigEndian(value, raw);
    out.append(raw, 4);
}

// The size field counts its own 8-byte header, so a body of 4 bytes makes an atom of size 12. The
// type must have four characters.
QByteArray atom(const char* type, const QByteArray& body)
{
    QByteArray out;
    appendBE32(out, std::uint32_t(8 + body.size()));
    out.append(type, 4);
    out.append(body);
    return out;
}

// An "ilst" entry, which carries the 1-based index of its key where other atoms have their type.
// The size covers the entry's header, the "data" header, and the type, locale and value: a 4-byte
// value gives 8 + 8 + 12 = 28.
QByteArray item(std::uint32_t keyIndex, const QByteArray& value)
{
    QByteArray data;
    appendBE32(data, 0); // type: binary
    appendBE32(data, 0); // locale
    data.append(value);
    QByteArray out;
    appendBE32(out, std::uint32_t(8 + 8 + data.size()));
    appendBE32(out, keyIndex);
    out.append(atom("data", data));
    return out;
}

// Where an atom's body lies, counted from the start of the device and not of the container, so it
// can be passed to children() or used for seeking as it is.
struct Atom {
    QByteArray type;
    std::uint64_t start = 0; // of the body
    std::uint64_t size = 0;  // of the body
};

// The atoms between begin and end of the device; nothing when one overruns its container.
std::optional<std::vector<Atom>> children(QIODevice& device, std::uint64_t begin, std::uint64_t end)
{
    std::vector<Atom> atoms;
    std::uint64_t at = begin;
    while (at < end) {
        if (end - at < 8 || atoms.size() >= std::size_t(kMaxAtoms) || !device.seek(qint64(at)))
            return std::nullopt;
        const QByteArray head = device.read(8);
        if (head.size() != 8)
            return std::nullopt;
        std::uint64_t size = qFromBigEndian<std::uint32_t>(head.constData());
        std::uint64_t header = 8;
        // A size of 1 says that the real one follows the type as 64 bits, making the header 16
        // bytes long; 0 says that the atom runs to the end of its container.
        if (size == 1) {
            const QByteArray large = device.read(8);
            if (large.size() != 8)
                return std::nullopt;
            size = qFromBigEndian<std::uint64_t>(large.constData());
            header = 16;
        } else if (size == 0) {
            size = end - at;
        }
        // A size below the header's would wrap the body size, and 0 would keep the walk in place.
        // Comparing with the bytes left, rather than adding to the position, cannot overflow for
        // huge sizes.
        if (size < header || size > end - at)
            return std::nullopt;
        atoms.push_back({head.mid(4, 4), at + header, size - header});
        at += size;
    }
    return atoms;
}

// Returns the first match, as a pointer into the vector: it is valid only while that vector lives
// unchanged.
const Atom* find(const std::vector<Atom>& atoms, const char* type)
{
    for (const Atom& a : atoms) {
        if (a.type == type)
            return &a;
    }
    return nullptr;
}

// The items of a "meta" atom in order, each as its key name and value.
std::optional<std::vector<std::pair<QByteArray, QByteArray>>> metaItems(const QByteArray& meta)
{
    // The first four bytes tell the layouts apart: zero is version and flags, whereas a QuickTime
    // file normally has the first child's size there, at least 8.
    QByteArray body = meta;
    // ISO files put version and flags before the children; QuickTime files do not.
    if (body.size() >= 4 && qFromBigEndian<std::uint32_t>(body.constData()) == 0)
        body = body.mid(4);
    // The buffer reads from this array, so the positions children() returns are also offsets into
    // it and values can be cut out directly.
    QByteArray copy = body;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    const auto atoms = children(buffer, 0, std::uint64_t(copy.size()));
    if (!atoms)
        return std::nullopt;
    const Atom* keys = find(*atoms, "keys");
    const Atom* ilst = find(*atoms, "ilst");
    // The body of "keys" starts with version and flags and then the count, 4 bytes each.
    if (!keys || !ilst || keys->size < 8)
        return std::nullopt;
    const QByteArray keyBody = copy.mid(qsizetype(keys->start), qsizetype(keys->size));
    const std::uint32_t count = qFromBigEndian<std::uint32_t>(keyBody.constData() + 4);
    // Each key takes at least 8 bytes, so a larger count cannot be true and is refused before the
    // loop. The 32-byte body wtraUserData() writes could hold three keys at most and has two.
    if (count > std::uint64_t(keyBody.size() - 8) / 8)
        return std::nullopt;
    std::vector<QByteArray> names;
    qsizetype at = 8;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (keyBody.size() - at < 8)
            return std::nullopt;
        const std::uint32_t size = qFromBigEndian<std::uint32_t>(keyBody.constData() + at);
        if (size < 8 || size > std::uint64_t(keyBody.size() - at))
            return std::nullopt;
        // The name follows the key's size and its 4-byte namespace, which is not checked.
        names.push_back(keyBody.mid(at + 8, qsizetype(size) - 8));
        at += qsizetype(size);
    }
    const auto items = children(buffer, ilst->start, ilst->start + ilst->size);
    if (!items)
        return std::nullopt;
    std::vector<std::pair<QByteArray, QByteArray>> out;
    for (const Atom& entry : *items) {
        const std::uint32_t index = qFromBigEndian<std::uint32_t>(entry.type.constData());
        // Indexes start at 1. An entry pointing to no key is skipped, and the others still count.
        if (index == 0 || index > names.size())
            continue;
        const auto parts = children(buffer, entry.start, entry.start + entry.size);
        const Atom* data = parts ? find(*parts, "data") : nullptr;
        if (!data || data->size < 8)
            continue;
        // The value starts after the 8 bytes of type and locale. Entries keep their file order, on
        // which readWtraArchive() relies.
        out.emplace_back(names[index - 1],
                         copy.mid(qsizetype(data->start + 8), qsizetype(data->size - 8)));
    }
    return out;
}

} // namespace

// Builds the atoms from the inside out, since each header needs the finished size of its body.
QByteArray wtraUserData(const QByteArray& archive)
{
    QByteArray hdlr;
    appendBE32(hdlr, 0);
    appendBE32(hdlr, 0);
    hdlr.append("mdta", 4);
    hdlr.append(12, '\0');
    hdlr.append('\0');
    QByteArray keys;
    appendBE32(keys, 0);
    appendBE32(keys, 2);
    // Both keys bear the same name, so only the order of the items tells the length from the
    // archive. A key entry is 12 bytes: size, namespace and name.
    for (int i = 0; i < 2; ++i) {
        appendBE32(keys, 12);
        keys.append("mdta", 4);
        keys.append("wtra", 4);
    }
    char length[4];
    qToLittleEndian(std::uint32_t(archive.size()), length);
    const QByteArray ilst = item(1, QByteArray(length, 4)) + item(2, archive);
    QByteArray meta;
    // Version and flags, the ISO layout, which metaItems() skips when reading.
    appendBE32(meta, 0);
    meta += atom("hdlr", hdlr) + atom("keys", keys) + atom("ilst", ilst);
    return atom("udta", atom("meta", meta));
}

// Since the movie atom is the last one, bytes put at the end of the file become its child once its
// size field covers them. Nothing before them moves, so the offsets to the frames stay right. A
// movie atom of 1000 bytes and user data of 300 give a new size of 1300.
bool appendWtraItems(const QString& moviePath, const QByteArray& archive, QString* error)
{
    QFile file(moviePath);
    auto fail = [&](const char* why) {
        if (error)
            *error = QString::fromLatin1(why);
        return false;
    };
    if (!file.open(QIODevice::ReadWrite))
        return fail("the movie cannot be opened");
    const auto top = children(file, 0, std::uint64_t(file.size()));
    if (!top || top->empty() || top->back().type != "moov")
        return fail("the movie does not end with its movie atom");
    const Atom& moov = top->back();
    const QByteArray userData = wtraUserData(archive);
    const std::uint64_t headerBytes = 8;
    // Presumes the short 8-byte header. The check below confirms it by finding the type right
    // before the body, where a long header has the low half of its size.
    const std::uint64_t atomStart = moov.start - headerBytes;
    const std::uint64_t newSize = moov.size + headerBytes + std::uint64_t(userData.size());
    // The muxer writes a 32-bit movie atom; a 64-bit one would carry its size elsewhere.
    if (moov.start < headerBytes || !file.seek(qint64(moov.start - 4)) || file.read(4) != "moov"
        || newSize > 0xFFFFFFFFULL)
        return fail("the movie atom cannot grow");
    QByteArray size;
    appendBE32(size, std::uint32_t(newSize));
    if (!file.seek(qint64(atomStart)) || file.write(size) != 4 || !file.seek(file.size())
        || file.write(userData) != userData.size() || !file.flush())
        return fail("the metadata cannot be written");
    return true;
}

// Looks through the "meta" atoms directly in the movie atom first, then through those in its user
// data, and returns the first complete pair. A damaged or oversized one is passed over for the
// next. The walk seeks from header to header, so a sequential device is refused.
std::optional<QByteArray> readWtraArchive(QIODevice& movie)
{
    if (!movie.isOpen() || movie.isSequential())
        return std::nullopt;
    const auto top = children(movie, 0, std::uint64_t(movie.size()));
    const Atom* moov = top ? find(*top, "moov") : nullptr;
    if (!moov)
        return std::nullopt;
    const auto inMoov = children(movie, moov->start, moov->start + moov->size);
    if (!inMoov)
        return std::nullopt;
    std::vector<const Atom*> metas;
    std::vector<Atom> udtaChildren;
    for (const Atom& a : *inMoov) {
        if (a.type == "meta")
            metas.push_back(&a);
    }
    for (const Atom& a : *inMoov) {
        if (a.type != "udta")
            continue;
        if (const auto inUdta = children(movie, a.start, a.start + a.size)) {
            for (const Atom& b : *inUdta) {
                if (b.type == "meta")
                    udtaChildren.push_back(b);
            }
        }
    }
    // Pointers are taken only now that the vector is complete; while it was growing, its elements
    // could still have moved.
    for (const Atom& a : udtaChildren)
        metas.push_back(&a);
    for (const Atom* meta : metas) {
        if (meta->size > kMaxMetadataBytes || !movie.seek(qint64(meta->start)))
            continue;
        const QByteArray body = movie.read(qint64(meta->size));
        if (body.size() != qsizetype(meta->size))
            continue;
        const auto items = metaItems(body);
        if (!items)
            continue;
        // Starts afresh for each "meta" atom, so a length from one is never paired with an archive
        // from another.
        std::optional<std::uint32_t> length;
        for (const auto& [key, value] : *items) {
            if (key != "wtra")
                continue;
            if (!length) {
                if (value.size() != 4)
                    break;
                length = qFromLittleEndian<std::uint32_t>(value.constData());
                continue;
            }
            // A value shorter than announced gives up this atom; a longer one is cut: with a
            // length of 300, a value of 304 bytes loses its last 4.
            if (std::uint64_t(value.size()) < *length)
                break;
            return value.left(qsizetype(*length));
        }
    }
    return std::nullopt;
}

std::optional<QByteArray> readWtraArchive(const QString& moviePath)
{
    // Any ".mov" of a category folder: a pipe or a device there is refused, never waited on.
    QFile file;
    if (platform::Fs::openRegularFile(moviePath, file) != platform::ReadStatus::Ok)
        return std::nullopt;
    return readWtraArchive(file);
}

} // namespace slideshow
