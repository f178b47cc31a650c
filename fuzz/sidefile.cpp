// Fuzz target: the page side file (".xbi"), read into a page whose objects the first byte chooses
// (designer/SideFileLayout.h). A side file that reads whole is written again, and the written file
// must read whole into the same page.
#include "designer/SideFileLayout.h"
#include "designer/Support.h"

#include "pageview/DocumentFakes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > 16u << 20)
        return -1;
    static jorv::test::docfakes::Environment environment;
    const QString folder = jorvfuzz::freshFolder(QStringLiteral("sidefile"));
    const QString path = folder + QStringLiteral("/Page001.xbi");
    jorvfuzz::writeFile(path,
                        QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
    QUBDocument document;
    jorvfuzz::fillSideFileDocument(document, data[0]);
    if (!document.readWriteImageDataInDocFile(path, false))
        return 0;
    const QString written = folder + QStringLiteral("/Page002.xbi");
    jorvfuzz::require(document.readWriteImageDataInDocFile(written, true),
                      "a side file that read is written again");
    QUBDocument again;
    jorvfuzz::fillSideFileDocument(again, data[0]);
    jorvfuzz::require(again.readWriteImageDataInDocFile(written, false),
                      "a written side file reads again");
    return 0;
}
