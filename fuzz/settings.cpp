// Fuzz target: the designer's "settings.cfg" archive with its category groups, page sizes and
// last-used records. Whatever it holds, the settings taken from it write, read and write again to
// the same bytes.
#include "designer/Support.h"

#include "settings/CAppInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 4u << 20)
        return -1;
    CAppInfo settings;
    if (!settings.unarchiveSettings(
            QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))))
        return 0;
    const QByteArray written = settings.archiveSettings();
    jorvfuzz::require(!written.isEmpty(), "settings that were read are written");
    CAppInfo again;
    jorvfuzz::require(again.unarchiveSettings(written), "written settings are read");
    jorvfuzz::require(again.archiveSettings() == written,
                      "settings write, read and write to the same bytes");
    return 0;
}
