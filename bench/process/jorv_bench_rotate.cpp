// The viewer's turn to the right of one picture file, in place, as its Rotate Right command does
// it: read, remap, write over the file at quality 100. Exit code 0 when the file was written.
#include "viewer/RotateFlip.h"

#include <QCoreApplication>
#include <QString>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    return viewer::turnPictureFile(QString::fromLocal8Bit(argv[1]), viewer::Turn::Right)
            == viewer::TurnResult::Written
        ? 0
        : 1;
}
