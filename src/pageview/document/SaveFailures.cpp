#include "pageview/document/SaveFailures.h"

#include "platform/Alert.h"

namespace {

// The innermost collector of the thread (saves of the album run on the GUI thread).
thread_local SaveFailures* g_current = nullptr;

} // namespace

SaveFailures::SaveFailures()
    : m_outer(g_current)
{
    g_current = this;
}

SaveFailures::~SaveFailures()
{
    g_current = m_outer;
}

bool SaveFailures::collect(const QString& path)
{
    if (!g_current)
        return false;
    g_current->add(path);
    return true;
}

void SaveFailures::add(const QString& path)
{
    if (!m_files.contains(path))
        m_files.append(path);
}

bool SaveFailures::tell() const
{
    if (m_files.isEmpty())
        return true;
    platform::Alert::error(QStringLiteral("IDS_SAVE_FILES_FAILED"),
                           {m_files.join(QLatin1Char('\n'))})
        .run();
    return false;
}
