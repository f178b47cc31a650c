// The private world every test process runs in: its own HOME and XDG folders, its own folder of
// the programs, Qt's offscreen platform with a 1440 x 900 screen, and only the fonts the set-up
// installs (support/fonts.conf).
#pragma once

#include <QApplication>
#include <QString>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <functional>

namespace jorv::test {

// Prepares the environment before any Qt object exists. Called once by the test mains.
void prepareProcessEnvironment();

// Root of this process's private folder (removed when the process ends).
QString privateRoot();

// Absolute path of a fixture under tests/data.
QString testDataPath(const QString& relative);

// Absolute path under the source tree's resources folder.
QString resourcesPath(const QString& relative);

// Copies the folder's files and sub-folders into to (made when missing); false when one could not
// be copied (an existing file is not replaced).
bool copyFolder(const QString& from, const QString& to);

// Copies the gallery content and page templates the designer ships ("Backgrounds", "Borders",
// "Brushes", "Masks", "Templates"), which a test's folder of the programs starts without, into a
// folder of the programs: copies, so that a test that writes there never changes the sources.
// False when a file could not be copied.
bool copyShippedContent(const QString& programs);

// Runs body in a forked child as an ordinary user (nobody, when the tests run as root, which
// passes every permission check), working in `folder` (entered before the privileges go, so the
// private root's closed parents do not matter). Answers body's result, or -1 when the child did
// not end normally. Body runs in a forked copy of this process: nothing that needs another thread
// or the event loop.
int runAsOrdinaryUser(const QString& folder, const std::function<int()>& body);

// A temporary folder inside the private root, removed with the object.
class TempDir {
public:
    TempDir();
    QString path() const { return m_dir.path(); }
    // Path of a file inside the folder (the file is not created).
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    std::string file(const QString& name) const { return filePath(name).toStdString(); }

private:
    QTemporaryDir m_dir;
};

} // namespace jorv::test

namespace jorv::test {

// Runs one Qt Test class with the process's arguments.
using QtestRunner = int (*)(int argc, char** argv);
// Adjusts the environment after prepareProcessEnvironment, before the QApplication exists.
using QtestPreparation = void (*)();

// Enters the test class of a source file into its executable's table, under the file's name
// without folder and extension; every test folder's Qt Test classes share one executable, whose
// first argument names the class to run (QtestMain.cpp).
bool registerQtest(const char* sourceFile, QtestRunner run, QtestPreparation prepare = nullptr);

} // namespace jorv::test

// Enters the file's Qt Test class into its executable's table; the second form with a preparation.
#define JORV_QTEST_MAIN(TestClass) JORV_QTEST_MAIN_PREPARED(TestClass, nullptr)
// A name of its own for each file's entry: the files of a folder compile in batches.
#define JORV_QTEST_NAME(counter) JORV_QTEST_NAME_(counter)
#define JORV_QTEST_NAME_(counter) jorvQtestEntered##counter
#define JORV_QTEST_MAIN_PREPARED(TestClass, prepare)                                               \
    namespace {                                                                                    \
    [[maybe_unused]] const bool JORV_QTEST_NAME(__COUNTER__) = jorv::test::registerQtest(          \
        __FILE__,                                                                                  \
        [](int argc, char** argv) {                                                                \
            TestClass test;                                                                        \
            return QTest::qExec(&test, argc, argv);                                                \
        },                                                                                         \
        prepare);                                                                                  \
    }
