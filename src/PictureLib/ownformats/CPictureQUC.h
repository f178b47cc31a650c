// The QUC picture format (code 9, magic "_QUC_"): XOL with a version word that takes part in key
// preparation, every fourth row ciphered, and JPEG bodies enciphered whole.
#pragma once

#include "PictureLib/ownformats/COwnFormatPicture.h"

// The format dispatch constructs one for each load or save of this format; the format logic is
// shared with the other own formats in COwnFormatPicture.
class CPictureQUC : public COwnFormatPicture {
public:
    CPictureQUC();
    ~CPictureQUC() override;

    bool WriteQUCHeader(CPicFile* stream) { return WriteHeader(stream); }
    bool ReadQUCHeader(CPicFile* stream) { return ReadHeader(stream); }
    bool WriteQUCIFD(CPicFile* stream, tagCfgHeader& header, tagBITMAPINFOHEADER& thumbHeader)
    {
        return WriteIFD(stream, header, thumbHeader);
    }
    bool ReadQUCIFD(CPicFile* stream, tagCfgHeader& header) { return ReadIFD(stream, header); }
};
