// The tests' folder of the programs: a process that links this file (a test, a test's helper, a
// benchmark) keeps the programs' files where the setting JORV_PROGRAMS_DIR names an absolute
// folder, read afresh at every question so that a test may move it. The programs of the family
// never link it, so they take their executable's folder however they are started.
#include "platform/Fs.h"

#include <QDir>

namespace {

QString programsFolderOfTheSetting()
{
    const QString folder = qEnvironmentVariable("JORV_PROGRAMS_DIR");
    return QDir::isAbsolutePath(folder) ? folder : QString();
}

// Set before main, so before any thread of the process asks.
const bool followsTheSetting = [] {
    platform::Fs::setProgramsFolderSource(&programsFolderOfTheSetting);
    return true;
}();

} // namespace
