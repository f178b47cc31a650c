// The ordering model's tests: the user's "Backup" folder filled with fixtures and emptied again,
// and a folder of the programs without the shipped ordering files.
#pragma once

#include "TestEnvironment.h"
#include "TestFiles.h"
#include "platform/Places.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

namespace jorv::test::orderingmodel {

inline const QStringList& storedOrderingFiles()
{
    static const QStringList names{"PriceList.xml", "OrderingDetails.xml", "ServerPriceList.xml",
                                   "CouponTest.xml"};
    return names;
}

inline QString userBackupFile(const QString& name)
{
    return QDir(platform::Places::path(platform::Place::Backup)).filePath(name);
}

inline void clearUserBackup()
{
    for (const QString& name : storedOrderingFiles())
        QFile::remove(userBackupFile(name));
}

// Puts the fixture (tests/data/ordering/model/<fixture>) or bytes in the user's copy of name.
inline void storeFixture(const QString& name, const QString& fixture)
{
    writeAll(userBackupFile(name), readAll(testDataPath("ordering/model/" + fixture)));
}
inline void storeBytes(const QString& name, const QByteArray& bytes)
{
    writeAll(userBackupFile(name), bytes);
}

// A test whose user "Backup" folder holds only what it stores; the shipped copies stay beside
// the programs.
class UserBackupTest : public ::testing::Test {
protected:
    void SetUp() override { clearUserBackup(); }
    void TearDown() override { clearUserBackup(); }
};

// While it lives, the folder of the programs is an empty one: no shipped ordering files.
class ProgramsWithoutBackup {
public:
    ProgramsWithoutBackup()
        : m_previous(qgetenv("JORV_PROGRAMS_DIR"))
    {
        qputenv("JORV_PROGRAMS_DIR", m_empty.path().toLocal8Bit());
    }
    ~ProgramsWithoutBackup() { qputenv("JORV_PROGRAMS_DIR", m_previous); }
    ProgramsWithoutBackup(const ProgramsWithoutBackup&) = delete;
    ProgramsWithoutBackup& operator=(const ProgramsWithoutBackup&) = delete;

private:
    QByteArray m_previous;
    TempDir m_empty;
};

} // namespace jorv::test::orderingmodel
