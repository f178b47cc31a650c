// The usable processors: the affinity mask, then the control group's processor quota.
#include "platform/UsableCores.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <sstream>
#include <vector>

#include <sched.h>

namespace platform {
namespace {

// The whole processors `quota` microseconds per `period` grant, rounded up; 0 for no quota.
int coresOf(long long quota, long long period)
{
    if (quota <= 0 || period <= 0)
        return 0;
    return int(std::min<long long>((quota + period - 1) / period, INT_MAX));
}

std::string firstLineOf(const std::string& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// v2: "max 100000" (no limit) or "<quota> <period>".
int coresOfCpuMax(const std::string& folder)
{
    std::istringstream words(firstLineOf(folder + "/cpu.max"));
    std::string quota;
    long long period = 0;
    if (!(words >> quota >> period) || quota == "max")
        return 0;
    try {
        return coresOf(std::stoll(quota), period);
    } catch (const std::exception&) {
        return 0;
    }
}

// v1: the quota (-1: no limit) and the period in files of their own.
int coresOfCfs(const std::string& folder)
{
    long long quota = -1;
    long long period = 0;
    std::ifstream(folder + "/cpu.cfs_quota_us") >> quota;
    std::ifstream(folder + "/cpu.cfs_period_us") >> period;
    return coresOf(quota, period);
}

// The tightest quota of the group at `path` under `mount` and of every group above it. Inside a
// container the path of /proc/self/cgroup may not exist under the mount (the mount is the
// container's own group): the walk then starts at the mount.
int tightestOnTheWay(const std::string& mount, std::string path, int (*quotaOf)(const std::string&))
{
    int tightest = 0;
    for (;;) {
        const int cores = quotaOf(mount + path);
        if (cores > 0)
            tightest = tightest > 0 ? std::min(tightest, cores) : cores;
        const std::size_t slash = path.find_last_of('/');
        if (path.empty() || slash == std::string::npos)
            return tightest;
        path.erase(slash);
    }
}

int cgroupCoreQuotaOfThisProcess()
{
    std::ifstream in("/proc/self/cgroup");
    std::ostringstream text;
    text << in.rdbuf();
    return cgroupCoreQuota("/sys/fs/cgroup", text.str());
}

} // namespace

int cgroupCoreQuota(const std::string& root, const std::string& groups)
{
    // Lines of "<id>:<controllers>:<path>": id 0 with no controllers is the v2 group; a v1 line
    // whose controllers include "cpu" names the processor controller's group.
    std::istringstream lines(groups);
    std::string line;
    int tightest = 0;
    while (std::getline(lines, line)) {
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos)
            continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        std::string path = line.substr(second + 1);
        if (path == "/")
            path.clear();
        int cores = 0;
        if (controllers.empty()) {
            cores = tightestOnTheWay(root, path, coresOfCpuMax);
        } else {
            std::istringstream names(controllers);
            std::string name;
            bool cpu = false;
            while (std::getline(names, name, ','))
                cpu = cpu || name == "cpu";
            if (cpu)
                cores = tightestOnTheWay(root + "/" + controllers, path, coresOfCfs);
        }
        if (cores > 0)
            tightest = tightest > 0 ? std::min(tightest, cores) : cores;
    }
    return tightest;
}

int usableCores()
{
    static const int quota = cgroupCoreQuotaOfThisProcess();
    cpu_set_t set;
    CPU_ZERO(&set);
    int cores = ::sched_getaffinity(0, sizeof(set), &set) == 0 ? CPU_COUNT(&set) : 1;
    if (quota > 0)
        cores = std::min(cores, quota);
    return std::max(1, cores);
}

} // namespace platform
