// The null objects of the services the page object model declares: the object-info updater of a
// program without property panels.
#pragma once

#include "pageobjects/I_UI_Object_Info_Updater.h"

// Keeps the flags the object fills and refreshes nothing.
class NullObjectInfoUpdater final : public I_UI_Object_Info_Updater {
public:
    Flags& flags() override { return m_flags; }
    void On_Object_Enter(CPaintObj*) override {}
    void On_Object_Leave(CPaintObj*) override {}

private:
    Flags m_flags{};
};
