// Built-in defaults and the guarded current values of the own formats' keys.
#include "PictureLib/ownformats/OwnFormatKeys.h"

#include <algorithm>
#include <mutex>

namespace {

// Keeps one password and one head key for the whole process and hands out copies of them. Each
// public function holds the same mutex while it touches the pair, so a value is never seen half
// changed, and restoreDefaults resets both in one step.
constexpr std::string_view kDefaultFirstFormatPassword = "Tq3#wLmB";
constexpr std::string_view kDefaultHeadKey = "Hv7$pQ2k";

// The array starts zeroed and at most eight bytes are copied: three characters give three bytes
// and five zeros, while eight fill it with no terminating zero.
std::array<char, OwnFormatKeys::kKeyLength> toHeadKey(std::string_view text)
{
    std::array<char, OwnFormatKeys::kKeyLength> key{};
    std::copy_n(text.begin(), std::min(text.size(), key.size()), key.begin());
    return key;
}

struct KeyState {
    std::mutex mutex;
    std::string password{kDefaultFirstFormatPassword};
    std::array<char, OwnFormatKeys::kKeyLength> headKey = toHeadKey(kDefaultHeadKey);
};

// Built on the first call, which C++ makes thread-safe, so callers running during static
// initialisation also find the defaults in place.
KeyState& state()
{
    static KeyState s;
    return s;
}

} // namespace

std::string OwnFormatKeys::firstFormatPassword()
{
    std::lock_guard lock(state().mutex);
    return state().password;
}

void OwnFormatKeys::setFirstFormatPassword(std::string_view password)
{
    std::lock_guard lock(state().mutex);
    // Unlike the head key, a short password is not padded.
    state().password = std::string(password.substr(0, kKeyLength));
}

std::array<char, OwnFormatKeys::kKeyLength> OwnFormatKeys::headKey()
{
    std::lock_guard lock(state().mutex);
    return state().headKey;
}

void OwnFormatKeys::setHeadKey(std::string_view key)
{
    std::lock_guard lock(state().mutex);
    state().headKey = toHeadKey(key);
}

void OwnFormatKeys::restoreDefaults()
{
    std::lock_guard lock(state().mutex);
    state().password = std::string(kDefaultFirstFormatPassword);
    state().headKey = toHeadKey(kDefaultHeadKey);
}
