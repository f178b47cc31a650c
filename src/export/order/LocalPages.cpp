#include "export/order/LocalPages.h"

#include "platform/Alert.h"
#include "platform/Fs.h"
#include "platform/Strings.h"

#include <QFileInfo>

namespace LocalPages {

QString pagePath(const QString& fileName)
{
    using platform::Strings;
    const QString path = Strings::format(QStringLiteral("%@/%@"),
                                         {platform::Fs::programsFolder(), fileName});
    if (QFileInfo(path).isFile())
        return path;
    platform::AlertRequest request;
    request.style = platform::AlertStyle::Critical;
    request.titleKey = QStringLiteral("Error");
    request.textKey = QStringLiteral("OOS_FILE_NOT_FOUND_AT");
    request.textArguments = {path, Strings::localized(QStringLiteral("IDS_FILENOT_FOUND"))};
    platform::Alert::run(request);
    return {};
}

} // namespace LocalPages
