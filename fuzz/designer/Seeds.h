// Seeds of the designer's own files, written by the project's own writers.
#pragma once

#include <filesystem>

namespace jorvfuzz {

// Writes the seeds of the album, page, template, sidefile, clipboard, settings, profile and
// configpackage targets into their folders below root.
void writeDesignerSeeds(const std::filesystem::path& root);

} // namespace jorvfuzz
