#include "enhancement/document/CDrawObj.h"

#include "platform/ArchiveReader.h"
#include "platform/ArchiveWriter.h"

#include <limits>

namespace enhancement {

namespace {

// An archived 8-bit value, refused when it lies outside its type's range.
template <class T>
bool decodeSmall(platform::ArchiveReader& reader, T& out)
{
    const qint32 value = reader.decodeInt32();
    if (!reader.ok() || value < std::numeric_limits<T>::min()
        || value > std::numeric_limits<T>::max())
        return false;
    out = T(value);
    return true;
}

} // namespace

void CDrawObj::encodeWithCoder(platform::ArchiveWriter& writer) const
{
    writer.encodeObject(archiveClassName(),
                        [this](platform::ArchiveWriter& body) { encodeBody(body); });
}

bool CDrawObj::intersects(const platform::Rect& rect) const
{
    return !m_blLock && m_position.standardized().intersects(rect);
}

void CDrawObj::encodeBody(platform::ArchiveWriter& writer) const
{
    // Height before width, as the files have always held them.
    writer.encodeFloat(float(m_position.x()));
    writer.encodeFloat(float(m_position.y()));
    writer.encodeFloat(float(m_position.height()));
    writer.encodeFloat(float(m_position.width()));
    writer.encodeInt32(m_state);
    writer.encodeInt32(m_Transparency);
    writer.encodeInt32(m_nPage);
    writer.encodeInt32(m_nRotateAngle);
    writer.encodeInt32(m_blPrintFlag);
}

bool CDrawObj::decodeBaseBody(platform::ArchiveReader& reader)
{
    const float x = reader.decodeFloat();
    const float y = reader.decodeFloat();
    const float height = reader.decodeFloat();
    const float width = reader.decodeFloat();
    // What the reader does not fill starts at zero, the tracker size included.
    nTrackerSize = 0;
    m_position = platform::Rect(x, y, width, height);
    if (!decodeSmall(reader, m_state) || !decodeSmall(reader, m_Transparency))
        return false;
    m_nPage = reader.decodeInt32();
    m_nRotateAngle = reader.decodeInt32();
    return decodeSmall(reader, m_blPrintFlag) && reader.ok();
}

} // namespace enhancement
