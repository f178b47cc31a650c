// A named page size and its coder archiving.
#include "QUBArchiving/CAlbumPgInfo.h"

CAlbumPgInfo::CAlbumPgInfo()
    : m_szDescription(QLatin1String(""))
{
}

CAlbumPgInfo::CAlbumPgInfo(const QString& desc, long weight, long height, int dpi, int units,
                           long topMargin, long leftMargin)
    : m_szDescription(desc)
    , m_nWidth(weight)
    , m_nHeight(height)
    , m_nDpi(dpi)
    , m_nUnits(units)
    , m_nTopMargin(topMargin)
    , m_nLeftMargin(leftMargin)
{
}

// The field order is the record's archive layout, since no names are written with the values. Any
// change here needs the same change in initWithCoder, or older archives are read into the wrong
// fields.
void CAlbumPgInfo::encodeWithCoder(platform::ArchiveWriter& coder) const
{
    coder.encodeString(m_szDescription);
    coder.encodeInt64(m_nWidth);
    coder.encodeInt64(m_nHeight);
    coder.encodeInt32(m_nDpi);
    coder.encodeInt32(m_nUnits);
    coder.encodeInt64(m_nTopMargin);
    coder.encodeInt64(m_nLeftMargin);
}

std::unique_ptr<CAlbumPgInfo> CAlbumPgInfo::initWithCoder(platform::ArchiveReader& coder)
{
    auto info = std::make_unique<CAlbumPgInfo>();
    info->m_szDescription = coder.decodeString();
    // The archive holds 64 bits for these values whatever the width of long on the platform, so
    // the stored layout stays the same and only this cast depends on it.
    info->m_nWidth = static_cast<long>(coder.decodeInt64());
    info->m_nHeight = static_cast<long>(coder.decodeInt64());
    info->m_nDpi = coder.decodeInt32();
    info->m_nUnits = coder.decodeInt32();
    info->m_nTopMargin = static_cast<long>(coder.decodeInt64());
    info->m_nLeftMargin = static_cast<long>(coder.decodeInt64());
    // One check after all the reads is enough, because the record is still local: on failure the
    // partly filled object is destroyed and never reaches the caller.
    if (coder.failed())
        return nullptr;
    return info;
}
