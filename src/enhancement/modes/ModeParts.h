// What every editing mode talks to besides the current document: the program's windows, its
// panels and its tool box (not owned; the application object holds them for the modes' lives).
#pragma once

#include "enhancement/updaters/PanelInterfaces.h"

namespace enhancement {

class CToolBox;
class ModeHost;

struct ModeParts {
    ModeHost& host;
    EnhancementPanels panels;
    CToolBox& tools;
};

} // namespace enhancement
