#include "enhancement/document/CDrawRect.h"

#include "platform/ArchiveReader.h"
#include "platform/ArchiveWriter.h"

namespace enhancement {

CDrawRect::CDrawRect()
{
    m_PhotoTone.IsGrayscale = true;
}

void CDrawRect::encodeBody(platform::ArchiveWriter& writer) const
{
    CDrawObj::encodeBody(writer);
    writer.encodeInt32(m_nShape);
}

std::unique_ptr<CDrawRect> CDrawRect::decode(platform::ArchiveReader& body)
{
    auto shape = std::make_unique<CDrawRect>();
    // Settings and flags are not archived: they read back as zero.
    shape->m_PhotoFilter = {0, 0, 0, 0};
    shape->m_PhotoTone = {};
    if (!shape->decodeBaseBody(body))
        return nullptr;
    shape->m_nShape = body.decodeInt32();
    if (!body.ok() || !body.atEnd() || shape->m_nShape < 0 || shape->m_nShape > kLastShape)
        return nullptr;
    return shape;
}

} // namespace enhancement
