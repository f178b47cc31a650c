// The usable processors: the affinity mask and the control group's quota.
#include "platform/UsableCores.h"

#include "AllowedCores.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

void writeCgroupFile(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

} // namespace

TEST(UsableCoresTest, FollowsTheAffinityMask)
{
    const int available = jorv::test::AllowedCores::available();
    for (const int cores : {1, 2, available}) {
        const jorv::test::AllowedCores allowed(cores);
        EXPECT_EQ(platform::usableCores(), allowed.count()) << cores;
    }
    EXPECT_EQ(platform::usableCores(), available);
}

TEST(UsableCoresTest, ReadsTheControlGroupQuota)
{
    const jorv::test::TempDir root;
    const std::filesystem::path mount = root.path().toStdString();
    // v2: the job's group grants 1.5 processors, its parent 3, another group none.
    writeCgroupFile(mount / "v2/jobs/one/cpu.max", "150000 100000\n");
    writeCgroupFile(mount / "v2/jobs/cpu.max", "300000 100000\n");
    writeCgroupFile(mount / "v2/free/cpu.max", "max 100000\n");
    // A container's own group, mounted as the root.
    writeCgroupFile(mount / "box/cpu.max", "100000 100000\n");
    // v1: the processor controller's own files.
    writeCgroupFile(mount / "v1/cpu,cpuacct/box/cpu.cfs_quota_us", "250000\n");
    writeCgroupFile(mount / "v1/cpu,cpuacct/box/cpu.cfs_period_us", "100000\n");
    writeCgroupFile(mount / "v1/cpu,cpuacct/open/cpu.cfs_quota_us", "-1\n");
    writeCgroupFile(mount / "v1/cpu,cpuacct/open/cpu.cfs_period_us", "100000\n");
    writeCgroupFile(mount / "v1/memory/box/cpu.cfs_quota_us", "100000\n");
    writeCgroupFile(mount / "bad/cpu.max", "lots 100000\n");

    const struct {
        const char* root;
        const char* groups;
        int cores;
    } cases[] = {
        {"v2", "0::/jobs/one\n", 2},  // rounded up
        {"v2", "0::/free\n", 0},      // no quota anywhere on the way up
        {"box", "0::/\n", 1},         // the mount's own group
        {"box", "0::/not/here\n", 1}, // a container's path missing under its own mount
        {"v1", "4:memory:/box\n3:cpu,cpuacct:/box\n0::/\n", 3},
        {"v1", "3:cpu,cpuacct:/open\n", 0},
        {"v1", "4:memory:/box\n", 0}, // not the processor controller
        {"bad", "0::/\n", 0},
        {"v2", "garbage\n", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::cgroupCoreQuota((mount / c.root).string(), c.groups), c.cores)
            << c.root << " " << c.groups;
}
