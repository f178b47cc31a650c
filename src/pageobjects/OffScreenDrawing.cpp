/*
 * Counts the scopes alive on each thread, so nested scopes work and threads stay independent.
 */
#include "pageobjects/OffScreenDrawing.h"

namespace offscreen {
namespace {

thread_local int t_scopes = 0;

} // namespace

Scope::Scope()
{
    ++t_scopes;
}

Scope::~Scope()
{
    --t_scopes;
}

bool active()
{
    return t_scopes > 0;
}

} // namespace offscreen
