/*
 * Resolves a page's file name to its full path and tells the user itself when the page is missing.
 */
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
    // A folder of that name fails this test, while a link to a file passes.
    if (QFileInfo(path).isFile())
        return path;
    platform::Alert::error(QStringLiteral("OOS_FILE_NOT_FOUND_AT"),
                           {path, Strings::localized(QStringLiteral("IDS_FILENOT_FOUND"))})
        .run();
    return {};
}

} // namespace LocalPages
