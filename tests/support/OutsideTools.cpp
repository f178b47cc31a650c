// Running outside programs from tests.
#include "OutsideTools.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace jorv::test {

namespace {

bool missingToolsAllowed()
{
    const char* allow = std::getenv("JORV_ALLOW_MISSING_TOOLS");
    return allow && std::strcmp(allow, "1") == 0;
}

bool missing(const std::string& message)
{
    if (missingToolsAllowed())
        [&] { GTEST_SKIP() << message; }();
    else
        ADD_FAILURE() << message << " (JORV_ALLOW_MISSING_TOOLS=1 skips such tests locally)";
    return false;
}

} // namespace

bool haveTool(const char* name)
{
    const QString tool = QString::fromLatin1(name);
    const QString path = tool.contains('/') ? tool : QStandardPaths::findExecutable(tool);
    return !path.isEmpty() && QFileInfo(path).isExecutable();
}

bool runTool(const char* name, const QStringList& arguments, QString* output,
             std::initializer_list<int> okCodes)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QString::fromLatin1(name), arguments);
    if (!process.waitForFinished(60000))
        return false;
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    return process.exitStatus() == QProcess::NormalExit
        && std::find(okCodes.begin(), okCodes.end(), process.exitCode()) != okCodes.end();
}

bool requireTool(const char* name, const char* why)
{
    if (haveTool(name))
        return true;
    return missing(std::string(name) + " is needed " + why + " and is not installed");
}

QString pillowPython()
{
    for (const char* python : {"python3", "/usr/bin/python3"}) {
        if (haveTool(python) && runTool(python, {"-c", "import PIL"}))
            return QString::fromLatin1(python);
    }
    return {};
}

bool requirePillow(const char* why)
{
    if (!pillowPython().isEmpty())
        return true;
    return missing(std::string("python3 with Pillow is needed ") + why + " and is not installed");
}

} // namespace jorv::test
