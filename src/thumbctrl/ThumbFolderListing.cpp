#include "thumbctrl/ThumbFolderListing.h"

#include "thumbctrl/ThumbExtensions.h"

#include <QFile>

#include <algorithm>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace thumbctrl {
namespace {

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

// Folders, pipes, devices and sockets are no pictures: a reader handed a pipe would wait for a
// writer, one handed a device might never end. Links and untyped entries are asked later.
bool mayBeRegularFile(unsigned char type)
{
    return type == DT_REG || type == DT_LNK || type == DT_UNKNOWN;
}

bool isDotEntry(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// The entry's full path, made with one allocation for the usual ASCII name.
QString joined(const QString& prefix, const char* name)
{
    const std::size_t length = std::strlen(name);
    if (std::any_of(name, name + length,
                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return prefix + QFile::decodeName(name);
    QString path(prefix.size() + qsizetype(length), Qt::Uninitialized);
    QChar* out = std::copy(prefix.cbegin(), prefix.cend(), path.data());
    for (std::size_t i = 0; i < length; ++i)
        out[i] = QLatin1Char(name[i]);
    return path;
}

void setFacts(_tag_FILESLIST& item, const struct stat& info)
{
    item.dwModTime = std::uint32_t(info.st_mtime);
    item.dwFileSize = std::uint32_t(info.st_size);
}

} // namespace

void ReadFileFacts(_tag_FILESLIST& item)
{
    struct stat info {};
    if (::stat(QFile::encodeName(item.strPath).constData(), &info) == 0) {
        setFacts(item, info);
    } else {
        item.dwModTime = 0;
        item.dwFileSize = 0;
    }
}

ItemListing ListFolderItems(const QString& folder, const QString& extensions,
                            const platform::Color& border, int borderSize,
                            const std::function<bool()>& stop, ListingFacts facts)
{
    ItemListing items;
    const std::unique_ptr<DIR, DirCloser> dir(::opendir(QFile::encodeName(folder).constData()));
    if (!dir)
        return items;
    const int fd = ::dirfd(dir.get());
    const ExtensionFilter filter(extensions);
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    while (!stop()) {
        const dirent* entry = ::readdir(dir.get());
        if (!entry)
            break;
        if (isDotEntry(entry->d_name) || !mayBeRegularFile(entry->d_type))
            continue;
        QString path = joined(prefix, entry->d_name);
        // The name decides first, so files of other kinds cost no status call.
        const qsizetype dot = path.lastIndexOf(u'.');
        if (dot < prefix.size() || !filter.allowsExtension(QStringView(path).mid(dot + 1)))
            continue;
        // A plain file needs no status call when its facts may wait; links and entries of
        // file systems that give no type are asked what they lead to.
        struct stat info {};
        const bool known = (facts == ListingFacts::Read || entry->d_type != DT_REG)
            && ::fstatat(fd, entry->d_name, &info, 0) == 0;
        if (known && !S_ISREG(info.st_mode))
            continue;
        auto item = std::make_unique<_tag_FILESLIST>();
        item->strPath = std::move(path);
        if (known)
            setFacts(*item, info);
        item->clrBorder = border;
        item->nBorderSize = borderSize;
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace thumbctrl
