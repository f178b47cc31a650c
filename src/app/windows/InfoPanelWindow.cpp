// The information panels' window: rows stacked from the top, the OK button, the modal run.
#include "app/windows/InfoPanelWindow.h"

#include "app/windows/InfoPanelFit.h"

#include "platform/Strings.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace app::infopanel {

namespace {

constexpr int kMargin = 16;
constexpr int kRowGap = 6;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 26;

} // namespace

// The dialog lives in a QPointer, which turns null if the Qt parent destroys it first. The button
// and the rows' labels are its children, held as plain pointers.
InfoPanelWindow::InfoPanelWindow(QWidget* parent, const QString& panelName, const QString& titleKey)
    : m_dialog(new QDialog(parent))
{
    m_dialog->setObjectName(panelName);
    // The texts show in the font they are measured in, so a fitted field holds its text.
    m_dialog->setFont(panelFont());
    m_dialog->setWindowTitle(platform::Strings::localized(titleKey));
    m_ok = new QPushButton(platform::Strings::localized(QStringLiteral("OK")), m_dialog);
    m_ok->setObjectName(QStringLiteral("otlOkButton"));
    m_ok->setDefault(true);
    // onOkClick: and windowWillClose: both end the run.
    QObject::connect(m_ok, &QPushButton::clicked, m_dialog, [this] {
        m_blStopModal = true;
        m_dialog->accept();
    });
    // Closing from the title bar or with Escape bypasses the button but still emits finished, so
    // the flag is set on that way out too.
    QObject::connect(m_dialog, &QDialog::finished, m_dialog, [this] { m_blStopModal = true; });
}

InfoPanelWindow::~InfoPanelWindow()
{
    // Deleting a null pointer does nothing, so a dialog already destroyed by its parent is not
    // deleted twice.
    delete m_dialog.data();
}

// The returned field is the key by which the other calls find this row again. Nothing is
// positioned until layOut runs.
QLabel* InfoPanelWindow::addRow(const QString& labelKey, const char* fieldName, int fieldWidth,
                                const char* labelName)
{
    Row row;
    row.label = new QLabel(platform::Strings::localized(labelKey), m_dialog);
    row.label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    if (labelName)
        row.label->setObjectName(QString::fromLatin1(labelName));
    row.field = new QLabel(m_dialog);
    row.field->setObjectName(QString::fromLatin1(fieldName));
    row.field->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    row.field->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row.field->resize(fieldWidth, kRowHeight);
    m_rows.push_back(row);
    return row.field;
}

// The result points into m_rows, so a later addRow may invalidate it; use it at once and don't
// keep it. An unknown field gives null, which the setters ignore.
InfoPanelWindow::Row* InfoPanelWindow::rowOf(const QLabel* field)
{
    const auto found = std::find_if(m_rows.begin(), m_rows.end(),
                                    [field](const Row& row) { return row.field == field; });
    return found == m_rows.end() ? nullptr : &*found;
}

const InfoPanelWindow::Row* InfoPanelWindow::rowOf(const QLabel* field) const
{
    return const_cast<InfoPanelWindow*>(this)->rowOf(field);
}

QLabel* InfoPanelWindow::labelOf(const QLabel* field) const
{
    const Row* row = rowOf(field);
    return row ? row->label : nullptr;
}

// Only the flag changes here. Visibility follows at the next layOut, and baseSize counts shown
// rows, so set it before the fit rules start.
void InfoPanelWindow::setRowShown(QLabel* field, bool shown)
{
    if (Row* row = rowOf(field))
        row->shown = shown;
}

void InfoPanelWindow::setFieldSize(QLabel* field, QSize size)
{
    field->resize(size);
    // Only a field given extra lines breaks its text; a one-line field keeps it on its line.
    field->setWordWrap(size.height() > kRowHeight);
}

void InfoPanelWindow::setRowDrop(QLabel* field, int drop)
{
    if (Row* row = rowOf(field))
        row->drop = drop;
}

// Walks the rows with the same steps as layOut, and the two must stay in agreement. Two plain rows
// give 16 + 2 * (17 + 6) = 62, then 16 + 26 + 16 for the button and its margins, 120 in all.
int InfoPanelWindow::contentHeight() const
{
    int y = kMargin;
    for (const Row& row : m_rows) {
        if (row.shown)
            y += row.drop + std::max(row.field->height(), kRowHeight) + kRowGap;
    }
    return y + kMargin + kButtonHeight + kMargin;
}

// Leaves out drops and grown fields, so fitting again does not start from an already enlarged
// window. For two shown rows it gives the same 120 as contentHeight.
QSize InfoPanelWindow::baseSize(int windowWidth) const
{
    int shown = 0;
    for (const Row& row : m_rows)
        shown += row.shown ? 1 : 0;
    return {windowWidth, kMargin + shown * (kRowHeight + kRowGap) + 2 * kMargin + kButtonHeight};
}

void InfoPanelWindow::layOut(int windowWidth)
{
    int y = kMargin;
    for (const Row& row : m_rows) {
        row.label->setVisible(row.shown);
        row.field->setVisible(row.shown);
        // A hidden row takes no height, so the rows below close up.
        if (!row.shown)
            continue;
        y += row.drop;
        // The label stands beside the first line of its field.
        row.label->setGeometry(kMargin, y, kFieldLeft - kMargin - 8, kRowHeight);
        row.field->move(kFieldLeft, y);
        y += std::max(row.field->height(), kRowHeight) + kRowGap;
    }
    const int height = contentHeight();
    // The button is anchored to the bottom right corner: in a 400 by 120 window it sits at x 294,
    // y 78.
    m_ok->setGeometry(windowWidth - kMargin - kButtonWidth, height - kMargin - kButtonHeight,
                      kButtonWidth, kButtonHeight);
    m_dialog->setFixedSize(windowWidth, height);
}

QString InfoPanelWindow::breakablePath(const QString& path)
{
    QString text = path;
    // A zero-width space after each slash gives word wrap a place to break without showing in the
    // text.
    return text.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
}

void InfoPanelWindow::run()
{
    if (!m_dialog)
        return;
    // Cleared for each run, so the same window can be run again.
    m_blStopModal = false;
    if (const QScreen* screen = m_dialog->screen() ? m_dialog->screen()
                                                   : QApplication::primaryScreen()) {
        // Centring uses the dialog's present size, so layOut has to come before run.
        QRect frame(QPoint(0, 0), m_dialog->size());
        frame.moveCenter(screen->availableGeometry().center());
        m_dialog->move(frame.topLeft());
    }
    m_dialog->exec();
    m_blStopModal = true;
}

} // namespace app::infopanel
