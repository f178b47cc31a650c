// The page and template targets: a page that opens (in template mode, as a template is applied)
// is saved again, and the saved file must open too.
#pragma once

#include "designer/Support.h"

#include "QUBArchiving/QUBArchiver.h"

#include "fakes/EffectsFakes.h"
#include "fakes/QUBArchivingFakes.h"

namespace jorvfuzz {

inline int fuzzPageFile(const std::uint8_t* data, std::size_t size, bool templateMode)
{
    if (size > 4u << 20)
        return -1;
    static jorv::test::Installed services;
    static jorv::test::FakeAlbum album;
    services.controller->templateMode = templateMode;
    services.controller->album = templateMode ? &album : nullptr;
    album.outlineWidth = 2;
    const QString folder = freshFolder(QStringLiteral("page"));
    const QString path = folder + QStringLiteral("/Page001.xpg");
    writeFile(path, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    jorv::test::FakePageArchiveDocument document;
    if (!QUBUnarchiver().unarchivePage(path.toUtf8().constData(), &document))
        return 0;
    const QString saved = folder + QStringLiteral("/Page002.xpg");
    require(QUBArchiver().archivePage(saved, &document), "a page that opened is saved again");
    jorv::test::FakePageArchiveDocument again;
    require(QUBUnarchiver().unarchivePage(saved.toUtf8().constData(), &again),
            "a saved page opens again");
    return 0;
}

} // namespace jorvfuzz
