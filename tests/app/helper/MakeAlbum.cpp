// Writes the small test album into the folder given as the first argument, with the number of
// pages given as the second (1 when none), and prints its file's path.
#include "../AlbumMaker.h"

#include "QUBArchiving/QUBUnarchiver.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int pages = argc == 3 ? std::atoi(argv[2]) : 1;
    if (argc < 2 || argc > 3 || pages < 1) {
        std::fprintf(stderr, "usage: make_album <folder> [pages]\n");
        return 2;
    }
    // The pages are named from the designer's string table, as the designer names them, unless
    // the caller points to other programs.
    if (qEnvironmentVariableIsEmpty("JORV_PROGRAMS_DIR"))
        qputenv("JORV_PROGRAMS_DIR", JORV_DESIGNER_DIR);
    QUBUnarchiver::initXmlLibrary();
    const QString path = jorv::test::albummaker::makeAlbum(QString::fromLocal8Bit(argv[1]), pages);
    if (path.isEmpty())
        return 1;
    std::printf("%s\n", path.toLocal8Bit().constData());
    return 0;
}
