// Printing one page: the composed page sized in points with the margins of the profile, the
// fit-or-clip question for a page larger than the printable area, and the print run.
#pragma once

#include "platform/Geometry.h"

#include <QImage>

class QPrinter;
class QUBDocument;
class QUBDrawView;
class QWidget;

class QUBPagePrint {
public:
    // How a page larger than the printable area is paginated (the print information's
    // horizontal or vertical pagination).
    enum Pagination { AutoPagination = 0, FitPagination = 1, ClipPagination = 2 };

    // The printable page (printableView): the picture and the size it prints at, in points.
    struct Printable {
        QImage image;
        platform::Size sizeInPoints;
        double leftMargin = 0.0;
        double topMargin = 0.0;
        Pagination horizontalPagination = AutoPagination;
        Pagination verticalPagination = AutoPagination;
    };

    // The page of the document, drawn through the view when no page composer is installed.
    QUBPagePrint(QUBDocument& document, QUBDrawView* view);

    // Composes the page, sets the printer's margins and asks "IDS_IMAGEFIT" when the page is
    // larger than the printer's imageable area; a null image when the page cannot be composed.
    Printable printableView(QPrinter& printer);
    // printPanelDidEnd:returnCode:contextInfo:: with code 1 (OK) prints the page (first and
    // last page 1); answers whether a page was printed.
    bool printPanelDidEnd(QPrinter& printer, int returnCode);
    // Prints the printable page on the printer; false when nothing could be printed.
    static bool print(QPrinter& printer, const Printable& printable);
    // The toolbar's print command: the print dialog (without a choice of pages: the page shown is
    // printed), then the print.
    bool runPrintDialog(QWidget* parent);

private:
    QImage composePage();
    // The composed page through a JPEG file and back, as the printed picture always was.
    static QImage roundTripThroughJpeg(const QImage& page);

    QUBDocument& m_document;
    QUBDrawView* m_view;
};
