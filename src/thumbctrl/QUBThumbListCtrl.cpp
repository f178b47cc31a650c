/*
 * Builds the thumbnail list and keeps its grid fitted to the width available. createThumbsCtrl
 * copies the caller's settings, checks the cell size and then has onCreate make the matrix, which
 * calls back into the list to draw each cell. Until then there is no matrix, so the resize, scroll
 * and colour code tests for it. Later width changes reach onResize, which reshapes the grid from
 * the number of pictures in the image list and fills only the cells that were added.
 */
#include "thumbctrl/QUBThumbListCtrl.h"

#include "platform/Alert.h"
#include "platform/Font.h"
#include "platform/Places.h"
#include "thumbctrl/ThumbExtensions.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QVBoxLayout>

namespace thumbctrl {

namespace {

// Limits for the cell side, which is the thumbnail height plus 8.
constexpr double kSmallestCell = 64.0;
constexpr double kLargestCell = 108.0;
constexpr int kIconSide = 32;

} // namespace

// Takes the application's palette as it is at construction; a later change of palette does not
// reach an existing record.
_tThumbinfo::_tThumbinfo()
    : ImgBackClr(platform::Color::fromQColor(QPalette().color(QPalette::Button)))
    , ItemSelClr(platform::Color::fromQColor(QPalette().color(QPalette::Highlight)))
{
}

// Fills a record for square thumbnails with fixed colours. The side is not checked here;
// createThumbsCtrl refuses one outside 56 to 100.
_tThumbinfo albumPagesThumbInfo(int side, std::uint32_t style, const platform::Color& background)
{
    _tThumbinfo info;
    info.nWidth = side;
    info.nHeight = side;
    info.dwStyle = style;
    info.dwColor = background;
    info.ImgBackClr = platform::Color::fromWhite(0.333f);
    info.TextClr = platform::Color::white();
    info.ItemSelClr = platform::Color(0.22f, 0.46f, 0.84f, 1.0f);
    info.bAppIcon = 1;
    info.bmpid = 0xFFFFFFFFu;
    info.nCtrlType = 0;
    return info;
}

QUBThumbListCtrl::QUBThumbListCtrl(QWidget* parent)
    : QScrollArea(parent)
    , m_cache(std::make_unique<ThumbCache>())
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The matrix sets its own size from its cells; a resizable widget would be stretched to the
    // viewport instead.
    setWidgetResizable(false);
    setFrameShape(QFrame::NoFrame);
    // The scan's worker tells the GUI thread that results wait; a call queued for a list that is
    // gone is dropped.
    m_scan = std::make_unique<ThumbScan>(
        [this] { QMetaObject::invokeMethod(this, "onScanResults", Qt::QueuedConnection); });
    // This signal comes from scroll bar actions and not from setValue, so moving the bar from code
    // does not reach onScannerAction.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
            &QUBThumbListCtrl::onScannerAction);
}

QUBThumbListCtrl::~QUBThumbListCtrl()
{
    // The scan has to end before clearAll empties the items its threads work on.
    m_scan.reset();
    clearAll();
}

unsigned long QUBThumbListCtrl::createThumbsCtrl(QWidget* container, const _tThumbinfo& info,
                                                 const QString& dbName, std::uint32_t mode)
{
    makePlaceholder(info);
    _nCtrlType = info.nCtrlType;
    _nCtrlMode = mode;
    _dwStyle = info.dwStyle;
    _dwColor = info.dwColor;
    _bmpid = info.bmpid;
    _ImgBackClr = info.ImgBackClr;
    _TextClr = info.TextClr;
    _ItemSelClr = info.ItemSelClr;
    // No rescan here, since the matrix that would show the results is not made yet.
    setExtensions(info.strExt, false);
    _szThumb = QSize(info.nWidth, info.nHeight);
    // Cells are square, with both sides taken from the height: 100 gives 108 and passes, 101 gives
    // 109 and is refused. A refusal leaves the settings stored but makes no matrix.
    _szItem = QSize(info.nHeight + 8, info.nHeight + 8);
    if (_szItem.height() < kSmallestCell || _szItem.height() > kLargestCell) {
        platform::Alert::message(platform::AlertStyle::Warning, QString(),
                                 QStringLiteral("Width or Height cannot be < 64 to > 100."))
            .withButtons(QStringLiteral("Ok"))
            .run();
        return 0;
    }
    // Comes after the settings because onCreate reads the style, colour and cell size from the
    // fields.
    onCreate(container);
    // Keeps only the part after the last slash: "a/b/x.db" becomes "x.db", and a name without a
    // slash stays whole.
    const int slash = dbName.lastIndexOf(QLatin1Char('/'));
    _dbname = slash >= 0 ? dbName.mid(slash + 1) : dbName;
    return 1;
}

void QUBThumbListCtrl::makePlaceholder(const _tThumbinfo& info)
{
    QImage source;
    // A named icon takes precedence. If it is named but not found, the application icon is not
    // tried and the blank picture is used.
    if (!info.strIcon.isEmpty()) {
        const QString found = platform::Places::find(platform::Place::Resources, info.strIcon);
        if (!found.isEmpty())
            source = QImage(found);
    } else if (info.bAppIcon != 0) {
        source = QApplication::windowIcon().pixmap(kIconSide, kIconSide).toImage();
    }
    if (source.isNull()) {
        // No placeholder picture (none asked for, or it cannot be read): a blank one keeps the
        // image list in step with the items, and cells without a thumbnail stay blank.
        m_hIcon = QImage(kIconSide, kIconSide, QImage::Format_RGB888);
        m_hIcon.fill(Qt::white);
        bDisplayIcon = false;
        return;
    }
    // Forces the exact square even if the picture has other proportions, so every placeholder has
    // the same size.
    m_hIcon = source.scaled(kIconSide, kIconSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void QUBThumbListCtrl::onCreate(QWidget* container)
{
    auto* matrix = new QUBMacThumbnailMatrix;
    matrix->setSelectionMode((_dwStyle & kStyleRadio) != 0);
    matrix->setCellSize(_szItem);
    matrix->sizeToCellsWithMargin();
    matrix->setCellDrawer(
        [this](QPainter& painter, const QRect& frame, int row, int column, QUBMacImageCell& cell) {
            onDrawCell(painter, frame, row, column, cell);
        });
    // Stored before setBackColor is called below, which colours the matrix only if this pointer is
    // set.
    m_pThumbnailMatrix = matrix;
    setWidget(matrix);
    if (container) {
        auto* layout = new QVBoxLayout(container);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(this);
        resize(container->size());
    }
    iNumberOfColumns = columnsForWidth(container ? container->width() : width());
    setBackColor(_dwColor);
    m_hImageList.clear();
    setFrameShape((_dwStyle & kStyleBorder) ? QFrame::Box : QFrame::NoFrame);
    std::optional<platform::Font> font = platform::Font::fontWithName(QStringLiteral("Helvetica"),
                                                                      11);
    // If the font lookup fails, Qt is asked for the family by name and may substitute another. The
    // pixel size set next applies either way.
    m_hFont = font ? font->qFont() : QFont(QStringLiteral("Helvetica"));
    m_hFont.setPixelSize(11);
    // A line step of the scroller is one row.
    verticalScrollBar()->setSingleStep(int(_szItem.height() + QUBMacThumbnailMatrix::kSpacing));
    setDropWindow(nullptr);
    matrix->setDragSupported(true);
    matrix->setFocus();
}

// Counts the whole cells, each with its spacing, that fit the width. With a pitch of 100, a width
// of 350 gives 3 columns and a width of 60 gives 1. The result is at least 1, so onResize can
// divide by it.
int QUBThumbListCtrl::columnsForWidth(int width) const
{
    const int pitch = int(_szItem.width() + QUBMacThumbnailMatrix::kSpacing);
    // A list narrower than one pitch still shows one column.
    return pitch > 0 ? std::max(width / pitch, 1) : 1;
}

void QUBThumbListCtrl::setExtensions(const QString& extensions, bool rescan)
{
    _grext = MakeExtensionList(extensions);
    if (rescan)
        setFolder(_strDir, false, 0);
}

bool QUBThumbListCtrl::isAllowed(const QString& path) const
{
    return IsExtensionAllowed(_grext, path);
}

void QUBThumbListCtrl::setBackColor(const platform::Color& color)
{
    _dwColor = color;
    // The colour is always remembered but shown only with kStyleBackColor; otherwise the palette's
    // button colour is used.
    const QColor background = (_dwStyle & kStyleBackColor) ? color.toQColor()
                                                           : QPalette().color(QPalette::Button);
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, background);
    viewport()->setPalette(palette);
    // Without auto fill a plain widget does not paint its Window colour. The matrix gets the same
    // treatment because it covers the viewport.
    viewport()->setAutoFillBackground(true);
    if (m_pThumbnailMatrix) {
        m_pThumbnailMatrix->setPalette(palette);
        m_pThumbnailMatrix->setAutoFillBackground(true);
    }
}

void QUBThumbListCtrl::setBorderColor(const platform::Color& color, std::uint32_t size)
{
    _dwBorderColor = color;
    _dwBorderSize = size;
}

// Only remembers the order; nothing is sorted here.
void QUBThumbListCtrl::setSortParam(const SortParam& param)
{
    m_nLastSortType = param.nSortType;
    m_bLastSortOrder = param.bAscending;
}

void QUBThumbListCtrl::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    if (m_pThumbnailMatrix)
        onResize();
}

void QUBThumbListCtrl::scrollContentsBy(int dx, int dy)
{
    // Tooltips belong to cells at their old places, so they are closed before the contents move.
    if (m_pThumbnailMatrix)
        m_pThumbnailMatrix->closeAllTooltips();
    QScrollArea::scrollContentsBy(dx, dy);
}

void QUBThumbListCtrl::onResize()
{
    const int columns = columnsForWidth(width());
    // Both numbers must match: iNumberOfColumns is what the width can hold, while the matrix may
    // have fewer columns when there are few items.
    if (columns == iNumberOfColumns && m_pThumbnailMatrix->numberOfColumns() == columns)
        return;
    // The grid of adjustThumbnailMatrix for the new width; cells keep their index, so only cells
    // that were not there before need their pictures.
    iNumberOfColumns = columns;
    const int count = getTotalCount();
    // With 10 items and room for 4 columns this gives 4 columns and (10 + 3) / 4 = 3 rows. With 3
    // items and room for 5 it gives one row of 3. An empty list keeps a single cell.
    const int shown = std::max(std::min(count, columns), 1);
    const int rows = std::max((count + columns - 1) / columns, 1);
    const int before = m_pThumbnailMatrix->reshape(rows, shown);
    m_pThumbnailMatrix->sizeToCellsWithMargin();
    // The grid is a full rectangle, so cells past the last item are disabled: for 10 items in 12
    // cells, the last two.
    disableCellsAfter(count);
    // Starts at the count reshape returned, so pictures already in place are not set again; if no
    // cells were added for items, the range is empty.
    reArrangeThumbnails(before, count - 1);
}

} // namespace thumbctrl
