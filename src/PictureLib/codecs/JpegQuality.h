// The quality a JPEG picture was written with, told from its luminance quantization table: a
// rewrite of the picture (turned, say) keeps its compression instead of growing at quality 100.
#pragma once

#include <cstdint>
#include <span>

namespace picturelib {

// The quality (1-100) whose scaling of the standard luminance table (as libjpeg scales it for
// a baseline picture) lies nearest the table given, 64 entries in natural (row) order; the higher
// quality where two lie as near. 0 for a table of another length.
int jpegQualityOfTable(std::span<const std::uint16_t> luminance);

} // namespace picturelib
