// The disc image and disc burning of a disc order through the system's disc tool (xorriso): the
// drive list, each drive's abilities, the medium in it, the image of a folder and the burn of a
// folder. The tool is run by absolute path with an argument vector, never through a shell; its
// reports are read by the parsers below, which the tests feed with recorded reports.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace disc {

// A drive the tool can write to: its address ("/dev/sr0", or "stdio:<file>" for a file that
// stands in for a drive) and the name the drive list shows.
struct Drive {
    QString address;
    QString displayName;
};

struct DriveCapabilities {
    bool canWrite = false;
    bool canWriteCD = false;
    bool canWriteDVD = false;
};

// The medium classes the checks compare with.
inline const char* const kMediaClassCD = "DRDeviceMediaClassCD";
inline const char* const kMediaClassDVD = "DRDeviceMediaClassDVD";

struct Medium {
    bool present = false;
    bool blank = false;
    // kMediaClassCD, kMediaClassDVD, or the tool's own name of another medium.
    QString mediumClass;
    // Free space in blocks of 2048 bytes.
    qint64 freeBlocks = 0;
    // The medium's burn speeds in kilobytes per second, in the tool's order.
    std::vector<int> burnSpeeds;
};

// One-times speeds in kilobytes per second.
constexpr double kCD1x = 176.4;
constexpr double kDVD1x = 1385.0;

// The volume name of an order disc and of its image.
inline const char* const kVolumeName = "Jorv Order";

struct ToolResult {
    // The tool's exit status; -1 when it could not be started.
    int exitStatus = -1;
    // What the tool said about its failure (or why it could not be started); empty on success.
    QString message;
    bool ok() const { return exitStatus == 0; }
};

// The parsers of the tool's reports.
std::vector<Drive> parseDevices(const QString& report);
DriveCapabilities parseProfiles(const QString& report);
Medium parseMedium(const QString& report);
// The lines of a failing run worth showing: the tool's failure lines, else its last line.
QString failureMessage(const QString& errors);

// The speed list entries after "Maximum Possible": one "<n>x" per burn speed for CD and DVD
// media (speed cut to an integer, divided by the class's one-times speed, rounded half up);
// none for other media.
QStringList speedEntries(const Medium& medium);

class DiscRecorder {
public:
    // extraDrives are listed after the drives the tool finds (file-backed drives of tests).
    explicit DiscRecorder(std::vector<Drive> extraDrives = {});
    virtual ~DiscRecorder() = default;

    // The tool's absolute path found on PATH; empty when it is not installed.
    static QString toolPath();

    virtual std::vector<Drive> drives();
    virtual DriveCapabilities capabilities(const Drive& drive);
    virtual Medium medium(const Drive& drive);
    virtual void eject(const Drive& drive);
    // Writes the image of folder (the disc's root, volume "Jorv Order") to isoPath. The image is
    // made beside isoPath and renamed over it only when complete; a failure leaves isoPath as it
    // was.
    virtual ToolResult makeImage(const QString& folder, const QString& isoPath);
    // Burns folder as the disc's root; speedKBs 0 lets the drive choose.
    virtual ToolResult burn(const Drive& drive, const QString& folder, int speedKBs);

private:
    std::vector<Drive> m_extraDrives;
};

// Size in bytes of a file (links followed) or of a folder with everything inside it.
double sizeOnDisk(const QString& path);

} // namespace disc
