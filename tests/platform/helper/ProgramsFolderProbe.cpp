// A program of the family as far as its folder goes: it links the platform as the programs do, and
// nothing of the tests (so not their setting of the programs' folder), makes the designer's start
// and prints the folder of the programs it takes.
//   programs_folder_probe <runtime folder>
#include "platform/Fs.h"
#include "platform/ProgramStart.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const platform::ProgramStart start(platform::ProgramNames::kDesigner,
                                       QFile::decodeName(argv[1]));
    std::printf("%s\n", QFile::encodeName(platform::Fs::programsFolder()).constData());
    return 0;
}
