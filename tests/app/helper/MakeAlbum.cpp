// Writes the small test album into the folder given as the first argument, with the number of
// pages given as the second (1 when none), each page filled by the photos that follow (taken in
// turn) when any are given, and prints its file's path. "--code CODE" first gives the album the
// product code a new album takes from its format (the order server's articles are found by it);
// "--lay-flat" first makes it a lay-flat book without a cover, its first page on the left: one
// spread page file per two pages, a photo across each fold. "--side-by-side" first puts all the
// photos on every page, side by side. "--booked" first books the photos in the album's list of
// used files, as the designer does when it places them.
#include "../AlbumMaker.h"

#include "QUBArchiving/QUBUnarchiver.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString code;
    bool layFlat = false;
    bool sideBySide = false;
    bool booked = false;
    for (bool option = true; option;) {
        option = false;
        if (argc >= 3 && std::strcmp(argv[1], "--code") == 0) {
            code = QString::fromLocal8Bit(argv[2]);
            argc -= 2;
            argv += 2;
            option = true;
        } else if (argc >= 2 && std::strcmp(argv[1], "--lay-flat") == 0) {
            layFlat = true;
            argc -= 1;
            argv += 1;
            option = true;
        } else if (argc >= 2 && std::strcmp(argv[1], "--side-by-side") == 0) {
            sideBySide = true;
            argc -= 1;
            argv += 1;
            option = true;
        } else if (argc >= 2 && std::strcmp(argv[1], "--booked") == 0) {
            booked = true;
            argc -= 1;
            argv += 1;
            option = true;
        }
    }
    const int pages = argc >= 3 ? std::atoi(argv[2]) : 1;
    if (argc < 2 || pages < 1 || (layFlat && pages % 2 != 0)) {
        std::fprintf(stderr,
                     "usage: make_album [--code CODE] [--lay-flat] [--side-by-side] [--booked] "
                     "<folder> "
                     "[pages (even for a lay-flat book) [photo...]]\n");
        return 2;
    }
    // The pages are named from the designer's string table, as the designer names them, unless
    // the caller points to other programs.
    if (qEnvironmentVariableIsEmpty("JORV_PROGRAMS_DIR"))
        qputenv("JORV_PROGRAMS_DIR", JORV_DESIGNER_DIR);
    QUBUnarchiver::initXmlLibrary();
    jorv::test::albummaker::AlbumPages plan;
    plan.count = pages;
    plan.code = code;
    plan.sideBySide = sideBySide;
    plan.booked = booked;
    for (int i = 3; i < argc; ++i)
        plan.photos << QString::fromLocal8Bit(argv[i]);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString path = layFlat
        ? jorv::test::albummaker::makeLayFlatBook(folder, pages, code, plan.photos)
        : jorv::test::albummaker::makeAlbum(folder, plan);
    if (path.isEmpty())
        return 1;
    std::printf("%s\n", path.toLocal8Bit().constData());
    return 0;
}
