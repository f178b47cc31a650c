// The large decoder and encoder tables of the GIF codec, kept on the heap so that the codec
// object itself stays small enough for the dispatch's stack.
#pragma once

#include "PictureLib/codecs/CPictureGIF.h"
#include "PictureLib/codecs/gif_format.h"

#include <cstdint>

struct CPictureGIF::DecoderTables {
    std::uint8_t buf[picturelib::gif::kReadBufferBytes]; // read buffer
    std::uint8_t byte_buff[257];                         // current sub-block
    std::uint8_t stack[picturelib::gif::kMaxCodes];      // pixels of one code, reversed
    std::uint8_t suffix[picturelib::gif::kMaxCodes];
    std::uint16_t prefix[picturelib::gif::kMaxCodes];
};

struct CPictureGIF::EncoderTables {
    std::int32_t htab[picturelib::gif::kHashSize];
    std::uint16_t codetab[picturelib::gif::kHashSize];
};
