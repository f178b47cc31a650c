// main() of the Qt Test executables: each holds the Qt Test classes of one test folder and runs
// the one its first argument names, in a private environment with a QApplication.
#include "TestEnvironment.h"

#include <QApplication>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

struct QtestEntry {
    jorv::test::QtestRunner run;
    jorv::test::QtestPreparation prepare;
};

std::map<std::string, QtestEntry>& registeredQtests()
{
    static std::map<std::string, QtestEntry> table;
    return table;
}

std::string caseName(const std::string& sourceFile)
{
    const auto slash = sourceFile.find_last_of('/');
    std::string name = slash == std::string::npos ? sourceFile : sourceFile.substr(slash + 1);
    return name.substr(0, name.find('.'));
}

} // namespace

bool jorv::test::registerQtest(const char* sourceFile, QtestRunner run, QtestPreparation prepare)
{
    return registeredQtests().emplace(caseName(sourceFile), QtestEntry{run, prepare}).second;
}

int main(int argc, char** argv)
{
    const auto found = argc > 1 ? registeredQtests().find(argv[1]) : registeredQtests().end();
    if (found == registeredQtests().end()) {
        std::fprintf(stderr, "usage: %s <test class file> [Qt Test options]; classes:\n", argv[0]);
        for (const auto& entry : registeredQtests())
            std::fprintf(stderr, "  %s\n", entry.first.c_str());
        return 2;
    }
    // The class's name takes the program's place, so that Qt Test reports under it.
    std::vector<char*> arguments(argv + 1, argv + argc);
    arguments.push_back(nullptr);
    int count = argc - 1;
    jorv::test::prepareProcessEnvironment();
    if (found->second.prepare)
        found->second.prepare();
    QApplication app(count, arguments.data());
    return found->second.run(count, arguments.data());
}
