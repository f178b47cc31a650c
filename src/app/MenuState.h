// The state the controller gives a menu item: enabled, and for toggles the check mark.
#pragma once

#include <optional>

namespace app {

struct MenuState {
    bool enabled = true;
    // Set for items that carry a check mark.
    std::optional<bool> checked;

    friend bool operator==(const MenuState&, const MenuState&) = default;
};

} // namespace app
