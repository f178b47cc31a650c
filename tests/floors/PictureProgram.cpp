// A program of the image library alone, as the benchmark programs and the command-line uses are:
// it writes and reads a JPEG and a PNG, loads one as the designer's bitmap, and then checks that
// none of the toolkit's windowing, messaging or network libraries came into the process with the
// library (its link line is the one the floors check; this checks what its batches drag in).
// Answers 0 when every step did its work and nothing else was loaded.
#include "PictureLib/QUBMacCMBitmap.h"
#include "PictureLib/picture/CPicture.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

int failures = 0;

void check(bool passed, const std::string& what)
{
    if (!passed) {
        std::fprintf(stderr, "picture_program: %s\n", what.c_str());
        ++failures;
    }
}

void roundTrip(const std::string& path, std::uint32_t format)
{
    constexpr int kWidth = 48;
    constexpr int kHeight = 32;
    CPicture made(kWidth, kHeight, 24, format);
    for (int row = 0; row < kHeight; ++row) {
        std::uint8_t* pixels = made.GetBits(std::uint32_t(row));
        for (int x = 0; x < kWidth * 3; ++x)
            pixels[x] = std::uint8_t(x * 5 + row * 3);
    }
    check(made.Save(path.c_str(), format), "the image library saves " + path);
    CPicture read;
    check(read.Load(path.c_str(), format), "the image library reads " + path);
    check(read.head.biWidth == kWidth && read.head.biHeight == kHeight,
          "the picture read has the size written: " + path);
    check(QUBMacCMBitmap::fromFile(QString::fromStdString(path), false) != nullptr,
          "the bitmap loads " + path);
}

// The toolkit's libraries this process has mapped that a program of pictures must not load.
std::string unwantedLibraries()
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    std::string found;
    for (const char* name : {"libQt6Gui", "libQt6Widgets", "libQt6Network", "libQt6DBus"}) {
        maps.clear();
        maps.seekg(0);
        while (std::getline(maps, line)) {
            if (line.find(name) != std::string::npos) {
                found += std::string(found.empty() ? "" : ", ") + name;
                break;
            }
        }
    }
    return found;
}

} // namespace

int main()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/picture_program.XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::perror("picture_program: mkdtemp");
        return 1;
    }
    const std::string base(pattern);
    roundTrip(base + "/picture.jpg", PICTURE_FORMAT_JPG);
    roundTrip(base + "/picture.png", PICTURE_FORMAT_PNG);
    std::remove((base + "/picture.jpg").c_str());
    std::remove((base + "/picture.png").c_str());
    ::rmdir(base.c_str());
    const std::string unwanted = unwantedLibraries();
    check(unwanted.empty(), "the image library brought in " + unwanted);
    return failures == 0 ? 0 : 1;
}
