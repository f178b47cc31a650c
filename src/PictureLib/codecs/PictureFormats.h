// The format table, the extension and filter tables that map names to format codes, and the
// record filled by a header-only picture read.
#pragma once

#include "PictureLib/picture/PictureTypes.h"

#include <cstdint>
#include <string_view>

// Result of a header-only read. The caller sets `imagetype` (it chooses the codec); the codec
// fills the other fields it knows.
struct tagPictureHeader {
    std::int32_t xDPI = 0;
    std::int32_t yDPI = 0;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0;
    std::uint32_t imagetype = 0;
    std::uint32_t biBitCount = 0;
    std::uint16_t nSaveOption = 0;
    // JPEG: the quality (1-100) its tables were made with; 0 where the format does not say.
    std::int32_t quality = 0;
};

// One row of the format table.
struct tagPictureFormatDesc {
    std::uint32_t code;
    const char* description;
    const char* extension;
};

// The format table, one row per format code in code order. The thumbnail cache looks codes,
// extensions and descriptions up in it.
inline constexpr tagPictureFormatDesc pic_idesc[] = {
    {PICTURE_FORMAT_UNKNOWN, "Unsupported Format", "*"},
    {PICTURE_FORMAT_BMP, "Microsoft Windows Bitmap.", "bmp"},
    {PICTURE_FORMAT_GIF, "Graphics Interchange Format.", "gif"},
    {PICTURE_FORMAT_JPG, "JPEG File Interchange Format.", "jpg"},
    {PICTURE_FORMAT_PNG, "Portable Network Graphics.", "png"},
    {PICTURE_FORMAT_TIF, "Tagged Image File Format.", "tif"},
    {PICTURE_FORMAT_TGA, "Truevision Targa.", "tga"},
    {PICTURE_FORMAT_DVF, "Dorvain Graphic Format.", "dvf"},
    {PICTURE_FORMAT_XOL, "XOL Graphic Format.", "xol"},
    {PICTURE_FORMAT_QUC, "Qubalo Client Format.", "quc"},
    {PICTURE_FORMAT_JRV, "Jorv File Format.", "jrv"},
};
inline constexpr std::uint32_t kPictureFormatCount = sizeof(pic_idesc) / sizeof(pic_idesc[0]);
static_assert(kPictureFormatCount == 11);

// One name-to-code mapping of the lookup tables below.
struct tagPictureFormatName {
    const char* name;
    std::uint32_t code;
};

// The three extension tables differ on purpose, and callers rely on the differences: the
// text lookup of CPicture::FindType knows every format; the byte-string lookup predates JRV
// and does not know "jrv"; the bitmap bridge knows neither "jpe" nor "xol" (XOL pictures are
// never saved through the bridge).
inline constexpr tagPictureFormatName kTextExtensions[] = {
    {"bmp", PICTURE_FORMAT_BMP},  {"jpg", PICTURE_FORMAT_JPG}, {"jpe", PICTURE_FORMAT_JPG},
    {"jpeg", PICTURE_FORMAT_JPG}, {"gif", PICTURE_FORMAT_GIF}, {"png", PICTURE_FORMAT_PNG},
    {"tiff", PICTURE_FORMAT_TIF}, {"tif", PICTURE_FORMAT_TIF}, {"tga", PICTURE_FORMAT_TGA},
    {"dvf", PICTURE_FORMAT_DVF},  {"xol", PICTURE_FORMAT_XOL}, {"quc", PICTURE_FORMAT_QUC},
    {"jrv", PICTURE_FORMAT_JRV},
};
inline constexpr tagPictureFormatName kByteExtensions[] = {
    {"bmp", PICTURE_FORMAT_BMP},  {"jpg", PICTURE_FORMAT_JPG}, {"jpe", PICTURE_FORMAT_JPG},
    {"jpeg", PICTURE_FORMAT_JPG}, {"gif", PICTURE_FORMAT_GIF}, {"png", PICTURE_FORMAT_PNG},
    {"tiff", PICTURE_FORMAT_TIF}, {"tif", PICTURE_FORMAT_TIF}, {"tga", PICTURE_FORMAT_TGA},
    {"dvf", PICTURE_FORMAT_DVF},  {"xol", PICTURE_FORMAT_XOL}, {"quc", PICTURE_FORMAT_QUC},
};
inline constexpr tagPictureFormatName kBridgeExtensions[] = {
    {"bmp", PICTURE_FORMAT_BMP},  {"gif", PICTURE_FORMAT_GIF}, {"jpg", PICTURE_FORMAT_JPG},
    {"jpeg", PICTURE_FORMAT_JPG}, {"png", PICTURE_FORMAT_PNG}, {"tif", PICTURE_FORMAT_TIF},
    {"tiff", PICTURE_FORMAT_TIF}, {"tga", PICTURE_FORMAT_TGA}, {"dvf", PICTURE_FORMAT_DVF},
    {"quc", PICTURE_FORMAT_QUC},  {"jrv", PICTURE_FORMAT_JRV},
};

// MIME-style filters of the bitmap bridge, compared in this order. XOL has none.
inline constexpr tagPictureFormatName kMimeFilters[] = {
    {"image/bmp", PICTURE_FORMAT_BMP},  {"image/gif", PICTURE_FORMAT_GIF},
    {"image/jpeg", PICTURE_FORMAT_JPG}, {"image/png", PICTURE_FORMAT_PNG},
    {"image/tiff", PICTURE_FORMAT_TIF}, {"image/targa", PICTURE_FORMAT_TGA},
    {"image/dvf", PICTURE_FORMAT_DVF},  {"image/quc", PICTURE_FORMAT_QUC},
    {"image/jrv", PICTURE_FORMAT_JRV},
};

// The bridge's extension lookup: case-insensitive, 0 for anything not in kBridgeExtensions.
std::uint32_t PictureFormatForBridgeExtension(std::string_view extension);

// The bridge's filter lookup: the first MIME filter equal to the text (ignoring case) gives
// the code; a text that matches none is looked up whole as a bridge extension, so a bare
// extension also works as a filter.
std::uint32_t PictureFormatForFilter(std::string_view filter);

// The row of the format table with that code, or null.
const tagPictureFormatDesc* PictureFormatDesc(std::uint32_t code);
