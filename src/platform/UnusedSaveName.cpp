/*
 * Finds a free file name beside a photo by trying numbered candidates in order and dropping those
 * on disk or reported in use. Names free on disk are collected into batches, so that the question
 * goes out once per batch and not once per name.
 */
#include "platform/UnusedSaveName.h"

#include "platform/Fs.h"

#include <QFileInfo>

namespace platform {

UnusedSaveName::UseQuestion UnusedSaveName::designer()
{
    return [](const QStringList& paths) {
        return PictureInUseQuestion::ask(paths, kDesignerAnswerMs);
    };
}

QString UnusedSaveName::proposeFor(const QString& photoPath, const QString& extension,
                                   const UseQuestion& inUse)
{
    const QFileInfo photo(photoPath);
    // Only the last extension is dropped: "a.b.jpg" gives the stem "a.b".
    const QString stem = photo.absolutePath() + QLatin1Char('/') + photo.completeBaseName();
    const QString suffix = QLatin1Char('.') + extension;
    const auto candidate = [&](int number) {
        return number == 1 ? stem + suffix
                           : QStringLiteral("%1 %2%3").arg(stem).arg(number).arg(suffix);
    };
    int number = 1;
    while (number <= kMaxNumber) {
        QStringList batch;
        // The number carries on from the previous batch, so no candidate is tried twice.
        for (; number <= kMaxNumber && batch.size() < kBatch; ++number) {
            const QString path = candidate(number);
            if (!Fs::exists(path, LinkMode::NoFollow))
                batch.append(path);
        }
        if (batch.isEmpty())
            break;
        if (!inUse)
            return batch.constFirst();
        const std::vector<PictureInUseQuestion::Use> uses = inUse(batch);
        for (qsizetype i = 0; i < batch.size(); ++i) {
            // A missing answer, as in an empty list, counts as free.
            if (std::size_t(i) >= uses.size()
                || uses[std::size_t(i)] != PictureInUseQuestion::Use::InUse)
                return batch[i];
        }
    }
    return candidate(1);
}

} // namespace platform
