// The object-info updaters: when a page object enters the selection they show it in the gallery
// panel, the toolbar, the effects box and the enlarged gallery and border the effect tabs that
// are in use on it; when it leaves they put those panels into the nothing-selected state. One
// updater per selection event, made through the factory that installObjectInfoUpdaters gives
// the page objects. The four kinds behave alike.
#pragma once

#include "pageobjects/I_UI_Object_Info_Updater.h"

class CObj_Info_Updater : public I_UI_Object_Info_Updater {
public:
    Flags& flags() override { return m_flags; }
    void On_Object_Enter(CPaintObj* object) override;
    // object may be null (closing an album, a blank page): the feather controls stay as they are.
    void On_Object_Leave(CPaintObj* object) override;

    bool flag(Flag which) const { return m_flags[std::size_t(which)] != 0; }

private:
    Flags m_flags{};
};

class CLine_Obj_Info_Updater final : public CObj_Info_Updater {};
class CPhoto_Obj_Info_Updater final : public CObj_Info_Updater {};
class CShape_Obj_Info_Updater final : public CObj_Info_Updater {};
class CText_Obj_Info_Updater final : public CObj_Info_Updater {};

// Installs the factory that makes the updater of each object kind (program start).
void installObjectInfoUpdaters();
