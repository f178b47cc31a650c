// Reader of the marker segments at the head of a JPEG stream: the EXIF block, the first comment
// and the frame header, gathered into one information record.
#pragma once

#include "PictureLib/support/PictureError.h"

#include <cstdint>
#include <memory>
#include <vector>

class CPicFile;

// What the EXIF reader found. Texts are NUL-terminated. The owner zero-fills the record
// (value-initialise it) before a reader fills it.
struct tag_ExifInfo {
    char Version[5];       // tag 36864
    char CameraMake[32];   // tag 271
    char CameraModel[40];  // tag 272
    char DateTime[20];     // tag 36867, date of capture
    int Height;            // frame header
    int Width;             // frame header
    int Orientation;       // tag 274; 0 when outside 1 to 8
    int IsColor;           // frame header: 1 with 3 components
    int Process;           // frame header: the SOF marker code
    int FlashUsed;         // tag 37385: (value & 7) != 0
    float FocalLength;     // tag 37386
    float ExposureTime;    // tag 33434, else from the shutter speed 37377
    float ApertureFNumber; // tag 33437, else from the apertures 37378 and 37381
    float Distance;        // tag 37382
    float CCDWidth;        // computed after the walk
    float ExposureBias;    // tag 37380
    int Whitebalance;      // tag 37384 (light source)
    int MeteringMode;      // tag 37383
    int ExposureProgram;   // tag 34850
    int ISOequivalent;     // tag 34855
    int CompressionLevel;  // tag 37122
    float FocalplaneXRes;  // tag 41486
    float FocalplaneYRes;  // tag 41487
    float FocalplaneUnits; // tag 41488, as inches per unit
    float Xresolution;     // tag 282
    float Yresolution;     // tag 283
    float ResolutionUnit;  // tag 296, as inches per unit
    float Brightness;      // tag 37379
    char Comments[1000];   // first COM segment, or tag 37510
    // Into the reader's copy of the EXIF segment: valid only while that reader lives; the reader
    // clears it (and the size) when it goes.
    const std::uint8_t* ThumbnailPointer;
    unsigned ThumbnailSize; // tag 514
    bool IsExif;            // the EXIF segment was processed successfully
};

// Walks the marker segments up to the start of the scan data, keeping a copy of each segment
// it holds. Every failure leaves a text in m_szLastError and a false result; fields filled
// before the failure keep their values. Not shared between threads.
class CPicExifInfo {
public:
    // Fills `info` (not owned) or, with null, a zero-filled record of its own.
    explicit CPicExifInfo(tag_ExifInfo* info = nullptr);
    ~CPicExifInfo();

    CPicExifInfo(const CPicExifInfo&) = delete;
    CPicExifInfo& operator=(const CPicExifInfo&) = delete;

    // Reads segments from the stream's position; true when the scan data was reached.
    bool DecodeExif(CPicFile* hFile);
    // The EXIF block of an APP1 segment: `data` follows the two length bytes, `length` is the
    // segment length including them. Replaces `length` bytes' worth of data in place (it trims
    // the user comment), which is why it takes the reader's own copy.
    bool process_EXIF(std::uint8_t* data, unsigned length);
    // One image file directory at `dir` and, recursively, the directories it links to. `base`
    // is the TIFF header, `length` the bytes from base to the end of the segment.
    bool ProcessExifDir(std::uint8_t* dir, std::uint8_t* base, unsigned length, tag_ExifInfo* pInfo,
                        std::uint8_t** LastExifRefdP);
    // `data` is the whole segment copy (length bytes included), `length` its size.
    void process_COM(const std::uint8_t* data, int length);
    // `data` is the whole segment copy, at least 8 bytes.
    void process_SOFn(const std::uint8_t* data, int marker);

    double ConvertAnyFormat(const void* ValuePtr, int Format);
    int Get16m(const void* Short);
    int Get16u(const void* Short);
    std::int32_t Get32s(const void* Long);
    std::uint32_t Get32u(const void* Long);

    const tag_ExifInfo* GetInfo() const { return m_exinfo; }
    const char* GetLastError() const { return m_szLastError; }

    static constexpr int MAX_SECTIONS = 20;

    struct Section_t {
        std::unique_ptr<std::uint8_t[]> Data;
        int Type = 0;
        unsigned Size = 0;
    };

    tag_ExifInfo* m_exinfo;
    char m_szLastError[picturelib::kErrorTextSize];
    int ExifImageWidth;
    int MotorolaOrder;
    Section_t Sections[MAX_SECTIONS];
    int SectionsRead;
    bool freeinfo;

private:
    void dropLastSection();
    void processEntry(std::uint8_t* entry, std::uint8_t* base, unsigned length, tag_ExifInfo* pInfo,
                      std::uint8_t** LastExifRefdP, unsigned& thumbOffset, unsigned& thumbSize,
                      int depth, bool& failed);
    // Stores the value of one tag that needs no walking in the record.
    void storeValue(int tag, int format, std::uint8_t* value, std::uint64_t byteCount,
                    tag_ExifInfo* pInfo);
    bool walkDirectory(std::uint8_t* dir, std::uint8_t* base, unsigned length, tag_ExifInfo* pInfo,
                       std::uint8_t** LastExifRefdP, int depth);

    // Offsets (from the TIFF header) of the directories walked in the current EXIF block, so
    // that a directory linking back to one already seen ends the walk instead of looping.
    std::vector<std::uint32_t> m_visitedDirs;
};
