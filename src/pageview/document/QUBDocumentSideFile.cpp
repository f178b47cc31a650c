// The page side file: the cached pixels of the canvas backgrounds and of every object the page
// file lists, in list order, so that opening a page reads pixels instead of rendering effects
// again.
#include "pageview/document/QUBDocument.h"

#include "QUBArchiving/QUBArchiver.h"

#include "effects/AppServices.h"
#include "effects/records/EffectPropertyIds.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintShape.h"

#include "platform/Alert.h"
#include "platform/Fs.h"
#include "platform/Strings.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

// m_blTemplateFlagOn follows the template mode while the side file is read or written.
class TemplateFlagScope {
public:
    TemplateFlagScope()
        : m_host(DocumentServices::host())
    {
        if (m_host)
            m_host->setTemplateFlagOn(QUBDocument::templateMode());
    }
    ~TemplateFlagScope()
    {
        if (m_host)
            m_host->setTemplateFlagOn(false);
    }
    TemplateFlagScope(const TemplateFlagScope&) = delete;
    TemplateFlagScope& operator=(const TemplateFlagScope&) = delete;

private:
    std::shared_ptr<IDocumentHost> m_host;
};

// Keeps the previous side file open while its successor is written. The replacement then only
// removes its name; the last close frees its pages (a few hundred megabytes of page cache for a
// page of large pictures), and that close happens on a thread of its own, off the save the user
// waits for.
class PreviousSideFile {
public:
    explicit PreviousSideFile(const QString& path)
        : m_fd(platform::Fs::isRegularFile(path)
                   ? ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)
                   : -1)
    {
    }
    ~PreviousSideFile()
    {
        if (m_fd < 0)
            return;
        try {
            std::thread([fd = m_fd] { ::close(fd); }).detach();
        } catch (const std::system_error&) {
            ::close(m_fd);
        }
    }
    PreviousSideFile(const PreviousSideFile&) = delete;
    PreviousSideFile& operator=(const PreviousSideFile&) = delete;

private:
    int m_fd;
};

bool emptyTexture(const CPaintShape& shape)
{
    return shape.getFillType() == IFillPattern::kTexture
        && shape.getShapeStringPropertyValue(EffectProperty::ShapeTextureFile).isEmpty();
}

} // namespace

QString QUBDocument::sideFilePath(const QString& pagePath)
{
    const QFileInfo info(pagePath);
    const QString extension = QStringLiteral(".") + info.suffix();
    const QString base = info.suffix().isEmpty()
        ? pagePath
        : pagePath.left(pagePath.size() - extension.size());
    return base + platform::Strings::localized(QStringLiteral("IDS_BINARYFILE_EXT"));
}

void QUBDocument::readWriteImageDataInDocFile1(const QString& path, bool blstore)
{
    readWriteImageDataInDocFile(path, blstore);
}

bool QUBDocument::readWriteImageDataInDocFile(const QString& path, bool blstore)
{
    if (m_nDocVersion == kNoSideFileVersion || !m_pCanvasData)
        return true;
    const TemplateFlagScope templateFlag;
    if (!blstore) {
        // Read-only, and only a regular file: never a pipe or a device.
        std::FILE* stream = platform::Fs::isRegularFile(path)
            ? std::fopen(QFile::encodeName(path).constData(), "rb")
            : nullptr;
        if (!stream) {
            repairTextureFills();
            return false;
        }
        const bool read = readSideFile(stream);
        std::fclose(stream);
        return read;
    }
    if (templateMode())
        return true;
    // A cache of pixels that can be rendered again: replaced in one step, not waited for on disk.
    const PreviousSideFile previous(path);
    const bool written = platform::Fs::writeFileAtomicallyStdio(
        path, [this](std::FILE* stream) { return writeSideFile(stream); },
        platform::FileAccess::Shared, platform::FileDurability::Cache);
    if (!written && !isDiskFull())
        platform::Alert::error(QStringLiteral("Failed to save document")).run();
    return written;
}

bool QUBDocument::readSideFile(std::FILE* stream)
{
    // Blocks are assigned by position; after a damaged block nothing later can be trusted, so
    // reading stops and the remaining objects render again.
    if (!m_pCanvasData->getShapeObj()->readWriteImageData(stream, false))
        return false;
    if (CPaintShape* right = m_pCanvasData->getShapeObjRight();
        right && !right->readWriteImageData(stream, false))
        return false;
    // A copy: the list must not change under the walk.
    const undo::PaintObjList objects = m_objects;
    for (const undo::PaintObjPtr& object : objects) {
        if (QUBArchiver::isWrittenToPage(object.get())
            && !object->readWriteImageData(stream, false))
            return false;
    }
    return true;
}

bool QUBDocument::writeSideFile(std::FILE* stream)
{
    if (!m_pCanvasData->getShapeObj()->readWriteImageData(stream, true))
        return false;
    if (CPaintShape* right = m_pCanvasData->getShapeObjRight();
        right && !right->readWriteImageData(stream, true))
        return false;
    // A block for each object the page file lists, no more: the blocks are found by position.
    for (const undo::PaintObjPtr& object : m_objects) {
        if (QUBArchiver::isWrittenToPage(object.get()) && !object->readWriteImageData(stream, true))
            return false;
    }
    return std::fflush(stream) == 0;
}

void QUBDocument::repairTextureFills()
{
    if (emptyTexture(*m_pCanvasData->getShapeObj())) {
        m_pCanvasData->getShapeObj()->repairEmptyTexture();
        m_pCanvasData->setShapeModifiedFlag(true);
    }
    for (const undo::PaintObjPtr& object : m_objects) {
        auto* shape = dynamic_cast<CPaintShape*>(object.get());
        if (shape && emptyTexture(*shape))
            shape->repairEmptyTexture();
    }
}
