// The frame record's settings: defaults, property access, copying and archiving.
#include "effects/records/CPaintFrameData.h"

// Holds a frame file name, a rotation and a mirror flag, and gives access to them by property
// number, by copy and by archive. Numbers that a setter does not know are ignored, and the getters
// answer 0 or an empty string for them. The writer and the reader must keep the same field order,
// because the archive carries no keys.
CPaintFrameData::CPaintFrameData() = default;

void CPaintFrameData::setProperty(unsigned nPropertyID, int iValue)
{
    if (nPropertyID == EffectProperty::FrameRotation)
        m_iRotate = iValue;
}

void CPaintFrameData::setProperty(unsigned nPropertyID, const QString& strFileName)
{
    if (nPropertyID == EffectProperty::FrameFile)
        m_strFrameFileName = strFileName;
}

int CPaintFrameData::getIntPropertyValue(unsigned nPropertyID) const
{
    return nPropertyID == EffectProperty::FrameRotation ? m_iRotate : 0;
}

QString CPaintFrameData::getStringPropertyValue(unsigned nPropertyID) const
{
    return nPropertyID == EffectProperty::FrameFile ? m_strFrameFileName : QString();
}

bool CPaintFrameData::checkForNullity() const
{
    return m_strFrameFileName.isEmpty() && m_iRotate == 0;
}

std::unique_ptr<CEffectRecord> CPaintFrameData::clone() const
{
    auto copy = std::make_unique<CPaintFrameData>();
    copy->m_strFrameFileName = m_strFrameFileName;
    copy->m_iRotate = m_iRotate;
    copy->m_bFlipObjectFlag = m_bFlipObjectFlag;
    return copy;
}

void CPaintFrameData::encodeWithCoder(platform::ArchiveWriter& coder) const
{
    coder.encodeString(m_strFrameFileName);
    coder.encodeInt32(m_iRotate);
}

std::unique_ptr<CPaintFrameData> CPaintFrameData::initWithCoder(platform::ArchiveReader& coder)
{
    auto record = std::make_unique<CPaintFrameData>();
    record->m_strFrameFileName = coder.decodeString();
    record->m_iRotate = coder.decodeInt32();
    // One check after both reads covers a failure in either, so a half-read record is never
    // returned.
    if (coder.failed())
        return nullptr;
    return record;
}

QString CPaintFrameData::maskPathForFrame(const QString& strFramePath)
{
    // Only the last path component's extension is replaced (a dot in a folder name is not one).
    const int slash = int(strFramePath.lastIndexOf(QLatin1Char('/')));
    const int dot = int(strFramePath.lastIndexOf(QLatin1Char('.')));
    // A name that starts with its dot has no extension: ".png" (slash -1, dot 0) becomes
    // ".png.frm", while "a/b.png" (slash 1, dot 3) becomes "a/b.frm".
    const bool hasExtension = dot > slash + 1;
    const QString base = hasExtension ? strFramePath.left(dot) : strFramePath;
    return base + QStringLiteral(".frm");
}
