// Makes the documents the programs ship beside them, at build time. Its arguments are jobs, done in
// turn; the first that fails ends the run with its message and status 1:
//   guide <source.md> <output.pdf>
//   price-page <template> <price list> <ordering details> <string table> <output.html>
#include "GuideDocument.h"
#include "PricePage.h"

#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "make_help_documents: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Laying out text and pictures needs the toolkit's fonts, not a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty())
        return fail(QStringLiteral("nothing to make"));
    while (!arguments.isEmpty()) {
        const QString job = arguments.takeFirst();
        QString error;
        if (job == QLatin1String("guide") && arguments.size() >= 2) {
            const QString source = arguments.takeFirst();
            if (!helpdocs::writeGuidePdf(source, arguments.takeFirst(), error))
                return fail(error);
        } else if (job == QLatin1String("price-page") && arguments.size() >= 5) {
            helpdocs::PricePageSources sources;
            sources.pageTemplate = arguments.takeFirst();
            sources.priceList = arguments.takeFirst();
            sources.orderingDetails = arguments.takeFirst();
            sources.stringTable = arguments.takeFirst();
            if (!helpdocs::writePricePage(sources, arguments.takeFirst(), error))
                return fail(error);
        } else {
            return fail(QStringLiteral("unknown job or missing arguments: ") + job);
        }
    }
    return 0;
}
