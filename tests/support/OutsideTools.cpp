// Running outside programs from tests.
#include "OutsideTools.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <string>

namespace jorv::test {

namespace {

// A failure of the running test, GoogleTest's or Qt Test's (where GoogleTest's would only print).
bool missing(const std::string& message)
{
    if (QTest::currentTestFunction())
        QTest::qFail(message.c_str(), __FILE__, __LINE__);
    else
        ADD_FAILURE() << message;
    // The result is false on both paths, so requireTool and requirePillow can record the failure
    // and return in one statement.
    return false;
}

} // namespace

bool haveTool(const char* name)
{
    const QString tool = QString::fromLatin1(name);
    // A name with a slash, such as "/usr/bin/python3", is taken as a path; a bare "python3" is
    // searched on PATH, and an empty result means it was not found.
    const QString path = tool.contains('/') ? tool : QStandardPaths::findExecutable(tool);
    return !path.isEmpty() && QFileInfo(path).isExecutable();
}

bool runTool(const char* name, const QStringList& arguments, QString* output,
             std::initializer_list<int> okCodes)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QString::fromLatin1(name), arguments);
    // Also false when the program could not start. After 60 seconds the call gives up, `output`
    // stays untouched, and the QProcess destructor kills what still runs.
    if (!process.waitForFinished(60000))
        return false;
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    // The exit code means something only after a normal exit, so a crash fails whatever `okCodes`
    // holds.
    return process.exitStatus() == QProcess::NormalExit
        && std::find(okCodes.begin(), okCodes.end(), process.exitCode()) != okCodes.end();
}

bool requireTool(const char* name, const char* why)
{
    if (haveTool(name))
        return true;
    return missing(std::string(name) + " is needed " + why
                   + " and is not installed (scripts/setup installs it)");
}

QString pillowPython()
{
    for (const char* python : {"python3", "/usr/bin/python3"}) {
        // Without Pillow the import exits with 1, which the default `okCodes` of {0} refuses, so
        // the loop tries the next interpreter.
        if (haveTool(python) && runTool(python, {"-c", "import PIL"}))
            return QString::fromLatin1(python);
    }
    return {};
}

bool requirePillow(const char* why)
{
    if (!pillowPython().isEmpty())
        return true;
    return missing(std::string("python3 with Pillow is needed ") + why
                   + " and is not installed (scripts/setup installs it)");
}

} // namespace jorv::test
