// The bitmap bridge's class-wide settings, kept per thread, and the layout helpers its files
// share.
#pragma once

#include <cstddef>
#include <cstdint>

namespace picturelib::detail {

// The own-format key, the encode option and the colour-space flag of the last 24-bit load.
// Per thread, so that a save on the export thread never uses a key the GUI thread just cleared.
struct BridgeSettings {
    // Before the first initialiser on a thread the key is one line feed, as it always was.
    char password[9] = {'\n', 0, 0, 0, 0, 0, 0, 0, 0};
    int encodeOption = 0;
    int imageFlags = 0;
};

BridgeSettings& threadSettings();
// Empty key, option 0, flag 0: what every init and creating initialiser does.
void clearThreadSettings();

} // namespace picturelib::detail
