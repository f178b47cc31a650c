#include "enhancement/panels/MaskFiles.h"

#include "platform/Alert.h"
#include "platform/Places.h"

#include <QDir>
#include <QFileInfo>

namespace enhancement::maskfiles {

QString path()
{
    return platform::Places::path(platform::Place::Mask);
}

std::optional<QString> fileFor(const QString& folder, const QString& chosen)
{
    QString file;
    if (QDir::isAbsolutePath(chosen)) {
        file = QDir::cleanPath(chosen);
    } else {
        if (chosen.contains(QLatin1Char('/')) || chosen == QLatin1String(".")
            || chosen == QLatin1String(".."))
            return std::nullopt;
        file = folder + QLatin1Char('/') + chosen;
    }
    const QString suffix = QLatin1Char('.') + QString::fromLatin1(kExtension);
    if (QFileInfo(file).fileName() == suffix || QFileInfo(file).fileName().isEmpty())
        return std::nullopt;
    if (!file.endsWith(suffix))
        file += suffix;
    return file;
}

void refuseName(const QString& chosen)
{
    platform::Alert::message(platform::AlertStyle::Warning, QStringLiteral("Error"),
                             QStringLiteral("IDS_ENH_MASK_BAD_NAME"), {chosen})
        .run();
}

} // namespace enhancement::maskfiles
