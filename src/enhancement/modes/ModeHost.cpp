/*
 * Keeps the program's one mode host as a plain pointer, which is set and fetched but never
 * deleted.
 */
#include "enhancement/modes/ModeHost.h"

namespace enhancement {

namespace {

ModeHost* installedModeHost = nullptr;

} // namespace

ModeHost& ModeHost::installed()
{
    static ModeHost nothing;
    return installedModeHost ? *installedModeHost : nothing;
}

void ModeHost::install(ModeHost* host)
{
    installedModeHost = host;
}

} // namespace enhancement
