// The XOL picture format (code 8, magic "_XGF_"): every row ciphered, rows 0, 16, 32, ... in DES
// chunks with exclusive-or gaps; a JPEG body hides only its first 16 bytes.
#pragma once

#include "PictureLib/ownformats/COwnFormatPicture.h"

// The format dispatch constructs one for each load or save of this format; the format logic is
// shared with the other own formats in COwnFormatPicture.
class CPictureXOL : public COwnFormatPicture {
public:
    CPictureXOL();
    ~CPictureXOL() override;

    bool WriteXOLHeader(CPicFile* stream) { return WriteHeader(stream); }
    bool ReadXOLHeader(CPicFile* stream) { return ReadHeader(stream); }
    bool WriteXOLIFD(CPicFile* stream, tagXolHeader& header, tagBITMAPINFOHEADER& thumbHeader)
    {
        return WriteIFD(stream, header, thumbHeader);
    }
    bool ReadXOLIFD(CPicFile* stream, tagXolHeader& header) { return ReadIFD(stream, header); }

    // The per-byte key preparation of XOL: the parity transform p, and p on a key's 8 bytes.
    static std::uint8_t oddparity(std::uint8_t c) { return ::oddparity(c); }
    static void setparity(std::span<char, 9> key) { ::setparity(key); }
};
