// The JRV picture format (code 10, magic "_JRV_"): QUC with the image's section container in the
// file, the image's own JPEG quality, and JPEG bodies keyed by the first format password.
#pragma once

#include "PictureLib/ownformats/COwnFormatPicture.h"

// The format dispatch constructs one for each load or save of this format; the format logic is
// shared with the other own formats in COwnFormatPicture.
class CPictureJRV : public COwnFormatPicture {
public:
    CPictureJRV();
    ~CPictureJRV() override;

    bool WriteJRVHeader(CPicFile* stream) { return WriteHeader(stream); }
    bool ReadJRVHeader(CPicFile* stream) { return ReadHeader(stream); }
    bool WriteJRVIFD(CPicFile* stream, tagCfgHeader& header, tagBITMAPINFOHEADER& thumbHeader)
    {
        return WriteIFD(stream, header, thumbHeader);
    }
    bool ReadJRVIFD(CPicFile* stream, tagCfgHeader& header) { return ReadIFD(stream, header); }
};
