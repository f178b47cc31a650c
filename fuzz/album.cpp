// Fuzz target: the XML album file (".xlb"). An album that opens is saved again, and the saved file
// must open too.
#include "designer/Support.h"

#include "QUBArchiving/CAlbumManager.h"
#include "QUBArchiving/QUBArchiver.h"

#include "fakes/EffectsFakes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 4u << 20)
        return -1;
    static jorv::test::Installed services;
    const QString folder = jorvfuzz::freshFolder(QStringLiteral("album"));
    const QString path = folder + QStringLiteral("/Fuzz.xlb");
    jorvfuzz::writeFile(path, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const auto album = QUBUnarchiver().unarchiveAlbum(path.toUtf8().constData());
    if (!album)
        return 0;
    jorvfuzz::require(QUBArchiver().archiveAlbum(*album), "an album that opened is saved again");
    const auto again = QUBUnarchiver().unarchiveAlbum(
        album->get_LBM_FilePath().toUtf8().constData());
    jorvfuzz::require(again != nullptr, "a saved album opens again");
    return 0;
}
