// Opens album, page and template files as the designer does (".xlb" as an album, ".xpg" as a
// page, ".xtp" as a page while a template is applied) and prints what each gave. The valgrind
// test runs it over the reproducers of tests/data/corrupt/: the sanitizers cannot see reads inside
// the system's TinyXML, which is not instrumented. Usage: xml_open_files <file>...
#include "QUBArchiving/CAlbumManager.h"
#include "QUBArchiving/QUBUnarchiver.h"

#include "fakes/QUBArchivingFakes.h"

#include "../AlbumHostFakes.h"

#include "platform/Alert.h"

#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    jorv::test::albumfakes::Installed services;
    platform::AlertTestHook alerts;
    for (int i = 1; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        bool opened = false;
        if (path.endsWith(QStringLiteral(".xlb"))) {
            opened = QUBUnarchiver().unarchiveAlbum(argv[i]) != nullptr;
        } else {
            services.controller->templateMode = path.endsWith(QStringLiteral(".xtp"));
            jorv::test::FakePageArchiveDocument document;
            opened = QUBUnarchiver().unarchivePage(argv[i], &document);
        }
        std::printf("%s: %s\n", argv[i], opened ? "opened" : "refused");
    }
    return 0;
}
