// The stop of one thread's loads: a pointer per thread to the flag its scope watches.
#include "PictureLib/support/LoadCancel.h"

namespace picturelib {
namespace {

thread_local const std::atomic<bool>* watched = nullptr;

} // namespace

LoadCancel::Scope::Scope(const std::atomic<bool>& flag)
    : m_previous(watched)
{
    watched = &flag;
}

LoadCancel::Scope::~Scope()
{
    watched = m_previous;
}

bool LoadCancel::requested()
{
    return watched && watched->load(std::memory_order_relaxed);
}

} // namespace picturelib
