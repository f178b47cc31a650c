// Stand-in codecs for the format dispatch tests. Their files are "ST", a tag byte, width and
// height (one byte each) and one grey byte per pixel; each stand-in records what the dispatch
// handed it, so the tests can check the preparation of every kind of call.
#pragma once

#include "PictureLib/codecs/PictureCodecRegistry.h"
#include "PictureLib/io/CPicFile.h"
#include "PictureLib/picture/CPicture.h"

#include <cstring>
#include <string>
#include <vector>

namespace jorv::test::stub {

// dwFlags value that makes a stand-in encoder write a few bytes and then fail.
constexpr std::uint32_t kFailEncode = 0xBAD;

struct Seen {
    bool decoded = false;
    bool thumbnail = false;
    std::string key;
    std::uint32_t version = 0;
    bool keep32 = false;
    int quality = 0;
    int xDPI = 0;
    int frame = -1;
    int encodedPages = -1;
    bool append = true;
};

inline std::vector<std::uint8_t> file(char tag, std::uint8_t width, std::uint8_t height,
                                      std::uint8_t grey = 0x40)
{
    std::vector<std::uint8_t> bytes{'S', 'T', std::uint8_t(tag), width, height};
    for (int i = 0; i < width * height; ++i)
        bytes.push_back(std::uint8_t(grey + i));
    return bytes;
}

template <char Tag, std::uint32_t Code>
class Base : public CPicture {
public:
    Base()
        : CPicture(Code)
    {
    }

    static inline Seen seen;

protected:
    void record(bool thumbnail)
    {
        seen.decoded = true;
        seen.thumbnail = thumbnail;
        seen.key = info.key;
        seen.version = info.nImgVersion;
        seen.keep32 = bKeepDib32;
        seen.quality = info.nQuality;
        seen.xDPI = info.xDPI;
        seen.frame = info.nFrame;
    }

    bool readHeader(CPicFile* f, std::uint8_t& width, std::uint8_t& height)
    {
        std::uint8_t magic[5];
        if (f->Read(magic, 1, 5) != 5 || magic[0] != 'S' || magic[1] != 'T' || magic[2] != Tag) {
            std::snprintf(info.szLastError, sizeof(info.szLastError), "stub %c: not my format",
                          Tag);
            return false;
        }
        width = magic[3];
        height = magic[4];
        return true;
    }

    bool readPicture(CPicFile* f)
    {
        std::uint8_t width = 0, height = 0;
        if (!readHeader(f, width, height))
            return false;
        if (!Create(width, height, 24, Code))
            return false;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int value = f->GetC();
                if (value < 0) {
                    std::strcpy(info.szLastError, "stub: truncated");
                    return false;
                }
                const auto v = std::uint8_t(value);
                SetPixelColor(x, y, tagRGBQUAD{v, v, v, 0});
            }
        }
        return true;
    }

    bool writePicture(CPicFile* f)
    {
        if (EncodeSafeCheck(f))
            return false;
        const std::uint8_t magic[5] = {'S', 'T', std::uint8_t(Tag), std::uint8_t(head.biWidth),
                                       std::uint8_t(head.biHeight)};
        if (info.dwFlags == kFailEncode) {
            f->Write(magic, 1, 3);
            std::strcpy(info.szLastError, "stub: refused");
            return false;
        }
        f->Write(magic, 1, 5);
        for (int y = 0; y < head.biHeight; ++y)
            for (int x = 0; x < head.biWidth; ++x)
                f->PutC(GetPixelColor(x, y).rgbBlue);
        return true;
    }
};

// Takes the thumbnail flag, has a header-only read and a page-trailer reader (as BMP).
class FlagCodec : public Base<'A', PICTURE_FORMAT_BMP> {
public:
    bool Decode(CPicFile* f, bool thumbnail)
    {
        record(thumbnail);
        return readPicture(f);
    }
    bool Decode(CPicFile* f, tagPictureHeader& header)
    {
        std::uint8_t width = 0, height = 0;
        if (!readHeader(f, width, height))
            return false;
        header.biWidth = width;
        header.biHeight = height;
        header.biBitCount = 24;
        header.xDPI = header.yDPI = 96;
        return true;
    }
    bool DecodeUnknownFormat(CPicFile* f)
    {
        trailerCalls++;
        f->Seek(3, 0);
        std::strcpy(info.szLastError, "stub: no trailer");
        return false;
    }
    bool Encode(CPicFile* f) { return writePicture(f); }
    static inline int trailerCalls = 0;
};

// Has no thumbnail flag and no header-only read (as PNG without its header read, or GIF).
class PlainCodec : public Base<'B', PICTURE_FORMAT_PNG> {
public:
    bool Decode(CPicFile* f)
    {
        record(false);
        return readPicture(f);
    }
    bool Encode(CPicFile* f) { return writePicture(f); }
};

// Stands in for an own format: records key, version and defaults it was given.
class OwnCodec : public Base<'X', PICTURE_FORMAT_XOL> {
public:
    static constexpr PictureCodecFacts kFacts{.keyed = true};
    bool Decode(CPicFile* f, bool thumbnail)
    {
        record(thumbnail);
        return readPicture(f);
    }
    bool Encode(CPicFile* f)
    {
        encodedKey = info.key;
        encodedVersion = info.nImgVersion;
        return writePicture(f);
    }
    static inline std::string encodedKey;
    static inline std::uint32_t encodedVersion = 0;
};

// Multi-page form of TIFF: an append flag on the single-page encode, pages without a flag;
// its decoder always fails after finding 7 frames.
class PagesCodec : public Base<'T', PICTURE_FORMAT_TIF> {
public:
    static constexpr PictureCodecFacts kFacts{.frames = true};
    bool Decode(CPicFile*, bool thumbnail)
    {
        record(thumbnail);
        info.nNumFrames = 7;
        std::strcpy(info.szLastError, "stub T: page not present");
        return false;
    }
    bool Encode(CPicFile* f, bool append)
    {
        seen.append = append;
        return writePicture(f);
    }
    bool Encode(CPicFile* f, CPicture** pages, int count)
    {
        seen.encodedPages = count;
        return pages && count > 0 && writePicture(f);
    }
};

// Installs the stand-ins for one test and restores the built-in codecs afterwards.
class Installed {
public:
    Installed()
    {
        SetPictureCodecForTesting(PICTURE_FORMAT_BMP, &kPictureCodecOps<FlagCodec>);
        SetPictureCodecForTesting(PICTURE_FORMAT_PNG, &kPictureCodecOps<PlainCodec>);
        SetPictureCodecForTesting(PICTURE_FORMAT_XOL, &kPictureCodecOps<OwnCodec>);
        SetPictureCodecForTesting(PICTURE_FORMAT_TIF, &kPictureCodecOps<PagesCodec>);
        FlagCodec::seen = {};
        PlainCodec::seen = {};
        OwnCodec::seen = {};
        PagesCodec::seen = {};
        FlagCodec::trailerCalls = 0;
    }
    ~Installed()
    {
        for (std::uint32_t code = 0; code < kPictureFormatCount; ++code)
            SetPictureCodecForTesting(code, nullptr);
    }
};

} // namespace jorv::test::stub
