// Recorded reports of the disc tool (drives with media, as the tool prints them), a small order
// folder, a stand-in for the tool put first on PATH, and the read-back of an image or medium.
#pragma once

#include "OutsideTools.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace jorv::test::disctool {

inline const char* const kDevicesReport
    = "0  -dev '/dev/sr0' rwrw-- :  'HL-DT-ST' 'DVDRAM GH24NSD1'\n"
      "1  -dev '/dev/sr1' rwrw-- :  'TSSTcorp' 'CDDVDW SH-224DB'\n";

inline const char* const kWriterProfiles = "Drive current: -outdev '/dev/sr0'\n"
                                           "Profile      : 0x0012 (DVD-RAM)\n"
                                           "Profile      : 0x0011 (DVD-R sequential recording)\n"
                                           "Profile      : 0x0010 (DVD-ROM)\n"
                                           "Profile      : 0x000A (CD-RW)\n"
                                           "Profile      : 0x0009 (CD-R)\n"
                                           "Profile      : 0x0008 (CD-ROM)\n";
inline const char* const kCdWriterProfiles = "Profile      : 0x000A (CD-RW)\n"
                                             "Profile      : 0x0009 (CD-R) (current)\n"
                                             "Profile      : 0x0008 (CD-ROM)\n";
inline const char* const kReaderProfiles = "Profile      : 0x0010 (DVD-ROM)\n"
                                           "Profile      : 0x0008 (CD-ROM)\n";

inline const char* const kBlankCdReport
    = "Drive current: -outdev '/dev/sr0'\n"
      "Media current: CD-R\n"
      "Media product: 97m24s01f , CMC Magnetics Corporation\n"
      "Media status : is blank\n"
      "Media blocks : 0 readable , 359844 writable , 359844 overall\n"
      "Media summary: 0 sessions, 0 data blocks, 0 data,  703m free\n"
      "Media space  : 359844s\n"
      "After commit : 359844s\n"
      "Write speed  :  3528k , 20.0xC\n"
      "Write speed  :  7056k , 40.0xC\n"
      "Write speed L:  3528k , 20.0xC\n"
      "Write speed H:  7056k , 40.0xC\n";
inline const char* const kWrittenDvdReport
    = "Drive current: -outdev '/dev/sr0'\n"
      "Media current: DVD+RW\n"
      "Media status : is written , is appendable\n"
      "Media summary: 1 session, 1287520 data blocks, 2515m data, 1953m free\n"
      "Media space  : 1000000s\n"
      "Write speed  :  5540k ,  4.0xD\n"
      "Write speed  : 11080k ,  8.0xD\n";
inline const char* const kNoMediumReport = "Drive current: -outdev '/dev/sr0'\n"
                                           "Media current: is not present\n";
inline const char* const kStdioReport = "Drive current: -outdev 'stdio:/tmp/medium.img'\n"
                                        "Media current: stdio file, overwriteable\n"
                                        "Media status : is blank\n"
                                        "Media space  : 26524606s\n";

inline void writeFile(const QString& path, int bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(bytes, 'x'));
}

// A folder with two unit files and an order text, as an export leaves it.
inline QString orderFolder(const TempDir& work, const QString& name = QStringLiteral("order"))
{
    const QString folder = work.filePath(name);
    QDir().mkpath(folder);
    writeFile(folder + "/Page001.jrv", 3000);
    writeFile(folder + "/Page002.jrv", 5000);
    writeFile(folder + "/order.txt", 100);
    return folder;
}

// The tool's description of an image file or file-backed medium. The address says it is a file:
// the tool refuses plain paths below /dev, where the tests' private folders may lie.
inline QString readBack(const QString& path)
{
    QString output;
    const QString address = path.startsWith("stdio:") ? path : "stdio:" + path;
    EXPECT_TRUE(runTool("xorriso", {"-indev", address, "-pvd_info", "-ls", "/"}, &output))
        << output.toStdString();
    return output;
}

// A program named xorriso first on PATH while the object lives.
class FakeTool {
public:
    // A script that prints message to the error output and exits with status.
    static QString failing(const QString& message, int status)
    {
        return QStringLiteral("#!/bin/sh\necho '%1' >&2\nexit %2\n").arg(message).arg(status);
    }
    // A script that prints report for a medium query and hands every other call to the real tool.
    static QString reportingMedium(const QString& report, const QString& realTool)
    {
        return QStringLiteral("#!/bin/sh\ncase \"$*\" in\n*-tell_media_space*) cat <<'END'\n%1END\n"
                              ";;\n*) exec '%2' \"$@\";;\nesac\n")
            .arg(report, realTool);
    }

    FakeTool(const TempDir& work, const QString& script)
        : m_previousPath(qEnvironmentVariable("PATH"))
    {
        const QString bin = work.filePath("fakebin");
        QDir().mkpath(bin);
        QFile file(bin + "/xorriso");
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script.toUtf8());
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", (bin + ':' + m_previousPath).toUtf8());
    }
    ~FakeTool() { qputenv("PATH", m_previousPath.toUtf8()); }
    FakeTool(const FakeTool&) = delete;
    FakeTool& operator=(const FakeTool&) = delete;

private:
    QString m_previousPath;
};

} // namespace jorv::test::disctool
