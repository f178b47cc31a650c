// The thumbnail cache as the folder scan drives it, one job per process:
//   jorv_bench_thumbs make <folder>        cold: MakeThumb and Add for every picture, rewrite
//   jorv_bench_thumbs get <folder>         warm: Get of every picture of a filled cache
//   jorv_bench_thumbs one <picture>        one MakeThumb (for its peak memory)
//   jorv_bench_thumbs index <folder> <n>   load and rewrite of an index of n entries
// Prints the seconds the timed part took; the exit status is 0 when every step succeeded.
#include "thumbctrl/ThumbCache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

using thumbctrl::ThumbCache;

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

_tag_FILESLIST itemOf(const QString& path)
{
    _tag_FILESLIST item;
    item.strPath = path;
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0) {
        item.dwModTime = std::uint32_t(info.st_mtime);
        item.dwFileSize = std::uint32_t(info.st_size);
    }
    return item;
}

QStringList pictures(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
}

int make(const QString& folder)
{
    const auto start = Clock::now();
    ThumbCache cache;
    cache.InitScan(folder, QStringLiteral("_thumbs"), 0, QString());
    int failed = 0;
    for (const QString& name : pictures(folder)) {
        _tag_FILESLIST item = itemOf(folder + u'/' + name);
        if (cache.Get(item, 100, 100, false, {}, -1).isNull()) {
            if (cache.MakeThumb(name, item, 100, 100, 0, {}, -1).isNull())
                ++failed;
            else
                cache.Add(item, false);
        }
    }
    cache.WriteIndexFile(QString(), QString());
    std::printf("%.4f\n", since(start));
    return failed == 0 ? 0 : 1;
}

int get(const QString& folder)
{
    ThumbCache cache;
    cache.InitScan(folder, QStringLiteral("_thumbs"), 0, QString());
    std::vector<_tag_FILESLIST> items;
    for (const QString& name : pictures(folder))
        items.push_back(itemOf(folder + u'/' + name));
    int missed = 0;
    const auto start = Clock::now();
    for (_tag_FILESLIST& item : items)
        missed += cache.Get(item, 100, 100, false, {}, -1).isNull() ? 1 : 0;
    std::printf("%.4f\n", since(start));
    return missed == 0 ? 0 : 1;
}

int one(const QString& path)
{
    const QFileInfo info(path);
    ThumbCache cache;
    cache.InitScan(info.path(), QStringLiteral("_bench_one"), 0, QString());
    _tag_FILESLIST item = itemOf(path);
    const auto start = Clock::now();
    const bool made = !cache.MakeThumb(info.fileName(), item, 100, 100, 0, {}, -1).isNull();
    std::printf("%.4f\n", since(start));
    return made ? 0 : 1;
}

void putLe32(QByteArray& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((value >> shift) & 0xFF));
}

// n empty files F00000.JPG ..., an index naming them and a sparse record file behind it.
int index(const QString& folder, int n)
{
    QDir().mkpath(folder);
    QByteArray bytes;
    putLe32(bytes, 0x34305554);
    for (int i = 0; i < n; ++i) {
        const QByteArray name = QStringLiteral("F%1.JPG").arg(i, 5, 10, QChar(u'0')).toUtf8();
        QFile(folder + u'/' + QString::fromUtf8(name)).open(QIODevice::WriteOnly);
        putLe32(bytes, std::uint32_t(name.size()) + 1);
        bytes.append(name);
        bytes.append('\0');
        putLe32(bytes, std::uint32_t(i) * 30020u);
    }
    QFile indexFile(folder + QStringLiteral("/_thumbs.idx"));
    if (!indexFile.open(QIODevice::WriteOnly) || indexFile.write(bytes) != bytes.size())
        return 1;
    indexFile.close();
    QFile records(folder + QStringLiteral("/_thumbs.ctl"));
    if (!records.open(QIODevice::WriteOnly) || !records.resize(qint64(n) * 30020))
        return 1;
    records.close();
    const auto start = Clock::now();
    ThumbCache cache;
    cache.InitScan(folder, QStringLiteral("_thumbs"), 0, QString());
    const int entries = cache.GetSelIndexEntryCount();
    const double load = since(start);
    cache.WriteIndexFile(QString(), QString());
    std::printf("%.4f %.4f\n", load, since(start) - load);
    return entries == n ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "make") == 0)
        return make(QString::fromLocal8Bit(argv[2]));
    if (argc >= 3 && std::strcmp(argv[1], "get") == 0)
        return get(QString::fromLocal8Bit(argv[2]));
    if (argc >= 3 && std::strcmp(argv[1], "one") == 0)
        return one(QString::fromLocal8Bit(argv[2]));
    if (argc >= 4 && std::strcmp(argv[1], "index") == 0)
        return index(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    std::fprintf(stderr, "usage: jorv_bench_thumbs make|get|one|index <path> [n]\n");
    return 2;
}
