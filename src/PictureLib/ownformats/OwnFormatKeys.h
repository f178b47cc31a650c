// The two built-in keys of the own picture formats (XOL, QUC, JRV), kept in this one place as
// settings with built-in defaults.
#pragma once

#include <array>
#include <string>
#include <string_view>

// Stored files and peer programs depend on the defaults, so they change only when a program's
// settings give other values at start-up. The values are secrets of the file format: never log or
// show them. The own formats hide their pictures from casual viewing; this is not encryption and
// must never be presented as such.
//
// All functions are thread-safe.
class OwnFormatKeys {
public:
    // Length of the head key in bytes; passwords are at most this long.
    static constexpr std::size_t kKeyLength = 8;

    // The first format password: the password of finished pages and of every JRV JPEG body.
    static std::string firstFormatPassword();
    // Replaces it; longer texts are cut to kKeyLength characters.
    static void setFirstFormatPassword(std::string_view password);

    // The head key that hides the first 16 bytes of every own-format JPEG body.
    static std::array<char, kKeyLength> headKey();
    // Replaces it; shorter texts are padded with zero bytes, longer ones cut.
    static void setHeadKey(std::string_view key);

    // Back to the built-in defaults (start-up without settings, tests).
    static void restoreDefaults();
};
