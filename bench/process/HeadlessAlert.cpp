// The alert of a program without a user interface, for the working-copy benchmark program. The
// image library asks for an alert when it refuses an oversized picture; without an application
// object the platform's alert logs it and answers the default button. This program gives that
// same answer itself, so that linking the library does not load the toolkit's widget libraries,
// which the platform's alert needs only to show a dialog (their start-up alone adds about 9 MB
// resident).
#include "platform/Alert.h"

#include <cstdio>

namespace platform {

int Alert::run(AlertStyle, const QString& titleKey, const QString& textKey, const QString&,
               const QString&, const QString&)
{
    std::fprintf(stderr,
                 "Alert without a user interface: %s - %s (answered with the default button)\n",
                 qPrintable(titleKey), qPrintable(textKey));
    return DefaultReturn;
}

} // namespace platform
