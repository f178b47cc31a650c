// The folder tree's rows and the roots shared by the whole program.
#include "viewer/FileSystemItem.h"

#include "platform/Strings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

#include <algorithm>

namespace viewer {
namespace {

// owned keeps the root items alive and rows holds plain pointers to the same items, so the two are
// filled and cleared together.
struct Roots {
    FileSystemItem::VolumeSource volumes = &FileSystemItem::mountedVolumes;
    QString desktop;
    std::vector<std::unique_ptr<FileSystemItem>> owned;
    std::vector<FileSystemItem*> rows;
};

Roots& roots()
{
    static Roots shared;
    return shared;
}

// The kernel's own file systems at the root of the start-up volume (devices, processes, the
// kernel's objects): folders in name only, where no picture lies.
bool isKernelFolder(const QString& folder, const QString& name)
{
    return folder == QLatin1String("/")
        && (name == QLatin1String("dev") || name == QLatin1String("proc")
            || name == QLatin1String("sys"));
}

// True when the path's file system is rooted at the path itself. The canonical path is compared,
// so a link to a mount point counts too; a folder deeper in the volume has a shorter root path and
// does not.
bool isMountPoint(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isDir())
        return false;
    return QStorageInfo(path).rootPath() == info.canonicalFilePath();
}

// Mounts the user brought in (removable media, network shares mounted by the desktop).
bool isUserMount(const QString& mountPoint)
{
    // The closing slash in each prefix keeps the parent folders themselves, such as /mnt, from
    // counting as mounts.
    for (const char* prefix : {"/media/", "/run/media/", "/mnt/"}) {
        if (mountPoint.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

} // namespace

// Keeps only the last part of the path as the name, /a/b giving b. The root is kept whole, because
// its file name would be empty.
FileSystemItem::FileSystemItem(const QString& path, FileSystemItem* parent)
    : m_relativePath(path == QLatin1String("/") ? path : QFileInfo(path).fileName())
    , m_parent(parent)
{
}

FileSystemItem::~FileSystemItem() = default;

std::vector<Volume> FileSystemItem::mountedVolumes()
{
    std::vector<Volume> volumes;
    // The start-up volume is put first by hand; the loop cannot add it again, since "/" has none
    // of the user mount prefixes.
    volumes.push_back({platform::Strings::localized(QStringLiteral("IDS_VR_STARTUP_VOLUME")),
                       QStringLiteral("/")});
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        const QString mount = storage.rootPath();
        if (!storage.isValid() || !storage.isReady() || !isUserMount(mount))
            continue;
        const QString label = storage.name();
        volumes.push_back({label.isEmpty() ? QFileInfo(mount).fileName() : label, mount});
    }
    return volumes;
}

// Destroys the root items with their subtrees, so item pointers obtained earlier become invalid.
// The next rootArray() builds new roots from the given source and desktop.
void FileSystemItem::resetRoots(VolumeSource volumes, const QString& desktop)
{
    Roots& shared = roots();
    shared.rows.clear();
    shared.owned.clear();
    shared.volumes = volumes ? std::move(volumes) : VolumeSource(&FileSystemItem::mountedVolumes);
    shared.desktop = desktop;
}

const std::vector<FileSystemItem*>& FileSystemItem::rootArray()
{
    Roots& shared = roots();
    // Built on first use and kept until resetRoots(). The volume list must stay in front, where
    // treeComponents() looks for it.
    if (shared.rows.empty()) {
        auto volumes = std::make_unique<FileSystemItem>(QStringLiteral("Volumes"), nullptr);
        volumes->m_isVolumeList = true;
        const QString desktopPath = shared.desktop.isEmpty()
            ? QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)
            : shared.desktop;
        auto desktop = std::make_unique<FileSystemItem>(QStringLiteral("Desktop"), nullptr);
        desktop->m_relativePath = QStringLiteral("Desktop");
        desktop->m_absolutePath = desktopPath;
        shared.rows = {volumes.get(), desktop.get()};
        shared.owned.push_back(std::move(volumes));
        shared.owned.push_back(std::move(desktop));
    }
    return shared.rows;
}

QString FileSystemItem::fullPath() const
{
    // The climb through the parents stops at the nearest item with an absolute path of its own,
    // since a volume's shown name need not be its folder's name. Under a volume at /media/u/disk,
    // the child pics gives /media/u/disk/pics.
    if (m_absolutePath)
        return *m_absolutePath;
    if (m_isVolumeList)
        return QStringLiteral("/Volumes");
    if (!m_parent)
        return m_relativePath;
    const QString base = m_parent->fullPath();
    // A base of "/" already ends in the separator, so home becomes /home and not //home.
    return base.endsWith(QLatin1Char('/')) ? base + m_relativePath
                                           : base + QLatin1Char('/') + m_relativePath;
}

std::vector<QString> FileSystemItem::listFolders() const
{
    std::vector<QString> names;
    const QString path = fullPath();
    const QDir folder(path);
    // Hidden entries stay out, as in the desktop's file chooser.
    for (const QFileInfo& entry :
         folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort)) {
        if (isKernelFolder(QDir::cleanPath(path), entry.fileName()))
            continue;
        // An entry that vanished since the listing gets neither kind and is left out.
        const QString kind = kindOfPath(entry.absoluteFilePath());
        if (kind == QLatin1String("Folder") || kind == QLatin1String("Volume"))
            names.push_back(entry.fileName());
    }
    return names;
}

// Reads the disk without touching this item's children or state. The new items have no parent
// until appendChildren() adopts them. No value means the folder cannot be read, as opposed to an
// empty vector for a folder without subfolders.
std::optional<std::vector<std::unique_ptr<FileSystemItem>>> FileSystemItem::listing(
    bool firstListing) const
{
    std::vector<std::unique_ptr<FileSystemItem>> items;
    if (m_isVolumeList) {
        for (const Volume& volume : roots().volumes()) {
            auto item = std::make_unique<FileSystemItem>(volume.path, nullptr);
            item->m_relativePath = volume.name;
            item->m_absolutePath = volume.path;
            items.push_back(std::move(item));
        }
        return items;
    }
    const QFileInfo info(fullPath());
    // Reading the names needs the read right, reaching the entries the execute right.
    if (!info.isDir() || !info.isReadable() || !info.isExecutable())
        return std::nullopt;
    for (const QString& name : listFolders()) {
        // The first listing leaves out a folder named Volumes at whatever depth; readListing()
        // keeps it.
        if (!firstListing || name != QLatin1String("Volumes"))
            items.push_back(std::make_unique<FileSystemItem>(name, nullptr));
    }
    return items;
}

void FileSystemItem::readChildren()
{
    auto items = listing(true);
    if (!items) {
        markNotAFolder();
        return;
    }
    // Makes appendChildren() drop the old children instead of adding the fresh listing behind
    // them.
    m_state = State::NotRead;
    appendChildren(std::move(*items));
}

std::optional<std::vector<std::unique_ptr<FileSystemItem>>> FileSystemItem::readListing() const
{
    return listing(false);
}

void FileSystemItem::removeChildAt(int n)
{
    // Erasing destroys the child and its subtree, so pointers to them end here. An index out of
    // range is ignored.
    if (n >= 0 && std::size_t(n) < m_children.size())
        m_children.erase(m_children.begin() + n);
}

void FileSystemItem::appendChildren(std::vector<std::unique_ptr<FileSystemItem>> items)
{
    // The first batch replaces what was there, later ones are added behind it. Names are not
    // checked for duplicates here, unlike in addChild().
    if (m_state != State::Read)
        m_children.clear();
    m_state = State::Read;
    for (auto& item : items) {
        item->m_parent = this;
        m_children.push_back(std::move(item));
    }
}

void FileSystemItem::markNotAFolder()
{
    m_children.clear();
    m_state = State::NotAFolder;
}

int FileSystemItem::numberOfChildren()
{
    // Children are read from disk on the first question. Afterwards -1 stands for an item that
    // cannot be listed and 0 for one without children.
    if (m_state == State::NotRead)
        readChildren();
    return m_state == State::NotAFolder ? -1 : int(m_children.size());
}

FileSystemItem* FileSystemItem::childAtIndex(int n)
{
    // The count may trigger the first read; its -1 also rejects each index that passed the first
    // test.
    if (n < 0 || n >= numberOfChildren())
        return nullptr;
    return m_children[std::size_t(n)].get();
}

int FileSystemItem::indexOf(const FileSystemItem* child) const
{
    // Compares addresses and does not read the folder, so an item not yet read answers -1.
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i].get() == child)
            return int(i);
    }
    return -1;
}

void FileSystemItem::addChild(std::unique_ptr<FileSystemItem> item)
{
    if (!item)
        return;
    // An unread folder is listed from disk instead, and the item passed in is discarded: the
    // listing supplies the row if the folder exists there.
    if (m_state == State::NotRead) {
        readChildren();
        return;
    }
    if (m_state == State::NotAFolder)
        return;
    const bool present = std::any_of(m_children.begin(), m_children.end(), [&](const auto& child) {
        return child->m_relativePath == item->m_relativePath;
    });
    if (present)
        return;
    item->m_parent = this;
    m_children.push_back(std::move(item));
}

void FileSystemItem::removeChildren()
{
    // The state stays Read, so numberOfChildren() then answers 0 without going back to the disk.
    if (m_state == State::Read)
        m_children.clear();
}

QString FileSystemItem::kindOfPath(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("-error getting kind-");
    if (!info.isDir())
        return QStringLiteral("-unknown kind-");
    // The root is a mount point as well but is reported as a folder.
    return isMountPoint(path) && path != QLatin1String("/") ? QStringLiteral("Volume")
                                                            : QStringLiteral("Folder");
}

QStringList FileSystemItem::treeComponents(const QString& path)
{
    if (!QDir::isAbsolutePath(path))
        return {};
    const QString clean = QDir::cleanPath(path);
    FileSystemItem* volumes = rootArray().front();
    const FileSystemItem* holder = nullptr;
    int holderLength = -1;
    for (int i = 0; i < volumes->numberOfChildren(); ++i) {
        const FileSystemItem* volume = volumes->childAtIndex(i);
        const QString mount = QDir::cleanPath(volume->fullPath());
        // The added slash keeps /media/u/disk2 from being taken as lying inside /media/u/disk.
        const bool inside = clean == mount || mount == QLatin1String("/")
            || clean.startsWith(mount + QLatin1Char('/'));
        // The longest mount wins, because "/" contains each absolute path. For /media/u/disk/pics,
        // length 13 beats length 1, and with a volume named Disk the components are "/", Volumes,
        // Disk, pics.
        if (inside && mount.size() > holderLength) {
            holder = volume;
            holderLength = int(mount.size());
        }
    }
    if (!holder)
        return {};
    QStringList components{QStringLiteral("/"), QStringLiteral("Volumes"), holder->relativePath()};
    const QString mount = QDir::cleanPath(holder->fullPath());
    // Skips the mount and its separator, 14 characters for /media/u/disk. For the mount itself
    // nothing is left and only the three leading components remain.
    const QString rest = clean.mid(mount == QLatin1String("/") ? 1 : mount.size() + 1);
    for (const QString& part : rest.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        components.append(part);
    return components;
}

} // namespace viewer
