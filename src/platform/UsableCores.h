// How many processors this process may keep busy at once: the pools' size.
#pragma once

#include <string>

namespace platform {

// The processors this process may run on (its affinity mask), lowered to the processor time its
// control group grants (cgroup v2 "cpu.max", v1 "cpu.cfs_quota_us" over "cpu.cfs_period_us",
// rounded up, the tightest of the group and its parents); at least 1. The affinity is read on
// every call (a process may be moved); the quota once per process. Safe on any thread.
int usableCores();

// The quota part alone, read under `root` (the cgroup mount, "/sys/fs/cgroup") for the group
// lines of /proc/self/cgroup in `groups`: the whole processors the quota grants, rounded up, or 0
// when no quota applies. For tests.
int cgroupCoreQuota(const std::string& root, const std::string& groups);

} // namespace platform
