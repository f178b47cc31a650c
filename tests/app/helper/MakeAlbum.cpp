// Writes the small test album into the folder given as the argument and prints its file's path.
#include "../AlbumMaker.h"

#include "QUBArchiving/QUBUnarchiver.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_album <folder>\n");
        return 2;
    }
    QUBUnarchiver::initXmlLibrary();
    const QString path = jorv::test::albummaker::makeAlbum(QString::fromLocal8Bit(argv[1]));
    if (path.isEmpty())
        return 1;
    std::printf("%s\n", path.toLocal8Bit().constData());
    return 0;
}
