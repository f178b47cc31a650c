// The one way tests run outside programs (ImageMagick, Pillow, the libjpeg and libtiff tools):
// found on PATH and run without a shell. A test that needs a missing tool fails, naming it and
// scripts/setup, which installs every tool; it never skips.
#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace jorv::test {

bool haveTool(const char* name);

// Runs a tool with its arguments (no shell); true when it exits with one of `okCodes`. Its
// output (standard output and error together) is kept in `output` when asked for.
bool runTool(const char* name, const QStringList& arguments, QString* output = nullptr,
             std::initializer_list<int> okCodes = {0});

// Whether a test that needs the tool can go on. A missing tool records a failure of the running
// GoogleTest case or Qt Test function naming it and `why`; the caller then returns.
bool requireTool(const char* name, const char* why);

// A python interpreter with the Pillow imaging package (the first python3 on PATH, else the
// system's), or empty.
QString pillowPython();

// As requireTool, for pillowPython().
bool requirePillow(const char* why);

} // namespace jorv::test
