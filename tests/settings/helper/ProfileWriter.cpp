// Helper program of the profile tests: writes entries "<prefix><i>" = i for i in 0..count-1 into
// section "Preferences" of the profile kept under the given preferences folder.
#include "platform/CProfileStore.h"

#include "platform/PreferencesStore.h"

#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <preferences folder> <entry prefix> <count>\n", argv[0]);
        return 2;
    }
    platform::PreferencesStore store(QString::fromLocal8Bit(argv[1]));
    CProfileStore profile(store);
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    const int count = std::atoi(argv[3]);
    for (int i = 0; i < count; ++i) {
        if (!profile.writeProfileInt(QStringLiteral("Preferences"), prefix + QString::number(i),
                                     i)) {
            std::fprintf(stderr, "write %d failed\n", i);
            return 1;
        }
    }
    return 0;
}
