// How the format dispatch drives a codec class: a table of entry points generated from the
// codec's own member signatures, and the lookup from a format code to that table.
#pragma once

#include "PictureLib/codecs/PictureCodecFacts.h"
#include "PictureLib/io/CPicFile.h"
#include "PictureLib/picture/CPicture.h"
#include "PictureLib/support/PictureLoadBudget.h"

#include <cstdio>
#include <cstring>
#include <memory>

// Entry points of one codec class. Each builds a fresh codec object for the one call and
// destroys it before returning; a decoded picture is moved into the caller's image with
// Transfer, an encode works on a ghost of the caller's image.
struct PictureCodecOps {
    // Decodes into `target`. With `tryAll` (the try-every-decoder read) the codec receives the
    // target's whole info record and no thumbnail flag, and only its message is copied back on
    // failure (the dispatch decides which message stays); otherwise it receives bKeepDib32 and
    // the settings of its code, and its message (and for GIF and TIFF its frame count) is
    // copied back on failure.
    bool (*decode)(CPicture& target, CPicFile* stream, std::uint32_t code, bool thumbnail,
                   bool tryAll);
    // Encodes `source` through a ghost; the codec's message is copied back on failure.
    bool (*encode)(CPicture& source, CPicFile* stream);
    // Header-only read; null when the codec has none.
    bool (*decodeHeader)(CPicture& target, CPicFile* stream, tagPictureHeader& header);
    // Multi-page encode; null when the codec has none.
    bool (*encodePages)(CPicture& source, CPicFile* stream, CPicture** pages,
                        std::int32_t pagecount);
    // The page-file thumbnail trailer reader; null when the codec has none.
    bool (*decodeTrailer)(CPicture& target, CPicFile* stream);
    // What the codec class declares about its format (its kFacts).
    PictureCodecFacts facts;
};

// The codec of a format code, or null when the code has none (yet).
const PictureCodecOps* FindPictureCodec(std::uint32_t code);

// Replaces the codec of a code for the rest of the process, or restores the built-in one with
// null. A seam for tests that need a stand-in codec; not for use while loads run elsewhere.
void SetPictureCodecForTesting(std::uint32_t code, const PictureCodecOps* ops);

namespace picturelib::detail {

// The member signatures the dispatch understands (see PictureCodecRegistry.cpp).
template <class C>
concept DecodesWithThumbnailFlag = requires(C& c, CPicFile* s, bool t)
{
    c.Decode(s, t);
};
template <class C>
concept DecodesHeader = requires(C& c, CPicFile* s, tagPictureHeader& h)
{
    c.Decode(s, h);
};
template <class C>
concept EncodesSinglePage = requires(C& c, CPicFile* s)
{
    c.Encode(s);
};
template <class C>
concept EncodesPagesWithColourTableFlag = requires(C& c, CPicFile* s, CPicture** p, int n)
{
    c.Encode(s, p, n, false);
};
template <class C>
concept EncodesPages = requires(C& c, CPicFile* s, CPicture** p, int n)
{
    c.Encode(s, p, n);
};
template <class C>
concept ReadsTrailer = requires(C& c, CPicFile* s)
{
    c.DecodeUnknownFormat(s);
};
template <class C>
concept DeclaresFacts = requires
{
    C::kFacts;
};

template <class Codec>
constexpr PictureCodecFacts factsOf()
{
    if constexpr (DeclaresFacts<Codec>)
        return Codec::kFacts;
    else
        return PictureCodecFacts{};
}

inline void copyError(CPicture& to, const CPicture& from)
{
    std::memcpy(to.info.szLastError, from.info.szLastError, sizeof(to.info.szLastError));
    to.info.szLastError[sizeof(to.info.szLastError) - 1] = '\0';
}

inline constexpr char kNoDecoderMessage[] = "Decode: Unknown or wrong format";

// What a codec receives from the caller's image before a decode of its own code.
inline void prepareForCode(CPicture& codec, const CPicture& target, const PictureCodecFacts& facts)
{
    codec.bKeepDib32 = target.bKeepDib32;
    if (facts.frames)
        codec.info.nFrame = target.info.nFrame;
    if (facts.keyed) {
        std::memset(codec.info.key, 0, sizeof(codec.info.key));
        std::memcpy(codec.info.key, target.info.key, 8);
        codec.info.nImgVersion = target.info.nImgVersion;
    }
}

template <class Codec>
bool decode(CPicture& target, CPicFile* stream, std::uint32_t /*code*/, bool thumbnail, bool tryAll)
{
    // On the heap rather than the stack: some codecs carry large decoder tables and loads also
    // run on worker threads.
    auto codec = std::make_unique<Codec>();
    if (tryAll) {
        codec->CopyInfo(target);
        codec->bKeepDib32 = target.bKeepDib32;
        thumbnail = false;
    } else {
        prepareForCode(*codec, target, factsOf<Codec>());
    }
    const std::uint64_t refusals = picturelib::PictureLoadBudget::refusals();
    bool ok;
    if constexpr (DecodesWithThumbnailFlag<Codec>)
        ok = codec->Decode(stream, thumbnail);
    else
        ok = codec->Decode(stream);
    // Whatever the codec made of a refused buffer, the reason is the load's memory budget; and
    // a codec that gave no reason at all still leaves one.
    if (!ok && picturelib::PictureLoadBudget::refusals() != refusals)
        codec->fail("%s", picturelib::kLoadBudgetMessage);
    else if (!ok && !codec->info.szLastError[0])
        codec->fail("%s", kNoDecoderMessage);
    if (ok) {
        target.Transfer(*codec);
        return true;
    }
    copyError(target, *codec);
    if (!tryAll && factsOf<Codec>().frames)
        target.info.nNumFrames = codec->info.nNumFrames;
    return false;
}

template <class Codec>
bool encode(CPicture& source, CPicFile* stream)
{
    auto codec = std::make_unique<Codec>();
    codec->Ghost(&source);
    bool ok;
    if constexpr (EncodesSinglePage<Codec>)
        ok = codec->Encode(stream);
    else
        ok = codec->Encode(stream, false);
    if (!ok)
        copyError(source, *codec);
    return ok;
}

template <class Codec>
bool decodeHeader(CPicture& target, CPicFile* stream, tagPictureHeader& header)
{
    auto codec = std::make_unique<Codec>();
    const bool ok = codec->Decode(stream, header);
    if (!ok)
        copyError(target, *codec);
    return ok;
}

template <class Codec>
bool encodePages(CPicture& source, CPicFile* stream, CPicture** pages, std::int32_t pagecount)
{
    auto codec = std::make_unique<Codec>();
    codec->Ghost(&source);
    bool ok;
    // GIF: no local colour tables on the frames after the first.
    if constexpr (EncodesPagesWithColourTableFlag<Codec>)
        ok = codec->Encode(stream, pages, pagecount, false);
    else
        ok = codec->Encode(stream, pages, pagecount);
    if (!ok)
        copyError(source, *codec);
    return ok;
}

template <class Codec>
bool decodeTrailer(CPicture& target, CPicFile* stream)
{
    auto codec = std::make_unique<Codec>();
    if (codec->DecodeUnknownFormat(stream)) {
        target.Transfer(*codec);
        return true;
    }
    stream->Seek(0, 0);
    copyError(target, *codec);
    return false;
}

template <class Codec>
constexpr PictureCodecOps makeOps()
{
    PictureCodecOps ops{&decode<Codec>, &encode<Codec>, nullptr,
                        nullptr,        nullptr,        factsOf<Codec>()};
    if constexpr (DecodesHeader<Codec>)
        ops.decodeHeader = &decodeHeader<Codec>;
    if constexpr (EncodesPagesWithColourTableFlag<Codec> || EncodesPages<Codec>)
        ops.encodePages = &encodePages<Codec>;
    if constexpr (ReadsTrailer<Codec>)
        ops.decodeTrailer = &decodeTrailer<Codec>;
    return ops;
}

} // namespace picturelib::detail

// The entry points of codec class `Codec`, generated from its member signatures.
template <class Codec>
inline constexpr PictureCodecOps kPictureCodecOps = picturelib::detail::makeOps<Codec>();
