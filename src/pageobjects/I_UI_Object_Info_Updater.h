// What a selected page object tells the property panels: nine flags that the object fills and
// the panels read when the object enters or leaves the selection.
#pragma once

#include <array>
#include <functional>
#include <memory>

class CPaintObj;

// Flags: 0 outline, 1 glow, 2 filter, 3 (left alone by the base object), 4 rotate, 5 shadow,
// 6 colour balance, 7 shape opacity, 8 mask or frame.
class I_UI_Object_Info_Updater {
public:
    enum Flag {
        Outline = 0,
        Glow,
        Filter,
        Reserved,
        Rotate,
        Shadow,
        ColorBalance,
        ShapeOpacity,
        MaskOrFrame
    };
    // The nine flags, indexed by Flag; the updater keeps them.
    using Flags = std::array<char, 9>;

    virtual ~I_UI_Object_Info_Updater() = default;
    // The flags the object fills before it enters or leaves (m_flags).
    virtual Flags& flags() = 0;
    // The panels refresh themselves for the object, or reset.
    virtual void On_Object_Enter(CPaintObj* object) = 0;
    virtual void On_Object_Leave(CPaintObj* object) = 0;
};

// The updaters of the four object kinds (CPhoto_Obj_Info_Updater and its siblings) live with the
// property panels, which install a factory; without one a kind's Select fills the null updater
// (pageobjects/NullServices.h) that refreshes nothing.
class ObjectInfoUpdaters {
public:
    enum class Kind { Photo, Shape, Line, Text };
    using Factory = std::function<std::unique_ptr<I_UI_Object_Info_Updater>(Kind)>;

    // Thread-safe; an empty factory removes the installed one.
    static void install(Factory factory);
    // The installed factory's updater, or the null one.
    static std::unique_ptr<I_UI_Object_Info_Updater> make(Kind kind);
    // Select / deSelect of a kind: fill the updater from the object, then enter or leave.
    static void select(CPaintObj& object, Kind kind);
    static void deselect(CPaintObj& object, Kind kind);
};
