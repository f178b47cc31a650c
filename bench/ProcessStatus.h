// The benchmarks' memory figures: a field of /proc/self/status (VmRSS, VmHWM, VmSize, VmPeak).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>

// The field's value in kB; 0 when the file or the field is missing.
inline double statusKiB(const char* field)
{
    FILE* status = std::fopen("/proc/self/status", "r");
    char line[256];
    double value = 0;
    const std::size_t length = std::strlen(field);
    while (status && std::fgets(line, sizeof(line), status))
        if (std::strncmp(line, field, length) == 0 && line[length] == ':')
            value = std::atof(line + length + 1);
    if (status)
        std::fclose(status);
    return value;
}
