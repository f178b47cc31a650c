#include "export/ExportProgress.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

void advance(QProgressBar* bar)
{
    bar->setValue(qMin(bar->value() + 1, bar->maximum()));
}

} // namespace

void ExportProgress::setPageMaximum(int maximum)
{
    // A run starts the bar at 0: each step then moves it on (a bar never used stands below its
    // minimum, and the first step would only bring it to 0).
    m_c.pageBar->setRange(0, maximum);
    m_c.pageBar->setValue(0);
}

void ExportProgress::setStopShown(bool shown)
{
    m_c.stop->setVisible(shown);
    m_c.start->setVisible(!shown);
}

void ExportProgress::beginPage(int steps, const QString& text)
{
    m_c.totalBar->setMaximum(steps);
    m_c.totalBar->setValue(0);
    m_c.pageText->setText(text);
}

void ExportProgress::advancePage()
{
    advance(m_c.pageBar);
}

void ExportProgress::resetWithinPage()
{
    m_c.totalBar->setValue(0);
}

void ExportProgress::stepWithinPage()
{
    advance(m_c.totalBar);
    showPercent();
}

void ExportProgress::showPercent()
{
    const int maximum = m_c.totalBar->maximum();
    const int percent = maximum > 0 ? int(double(m_c.totalBar->value()) / maximum * 100) : 0;
    m_c.totalText->setText(QStringLiteral("%1%").arg(percent));
}

void ExportProgress::end()
{
    setStopShown(false);
    m_c.pageText->clear();
    m_c.totalText->clear();
    m_c.pageBar->setValue(0);
    m_c.totalBar->setValue(0);
}

void ExportProgress::finish()
{
    setStopShown(false);
    m_c.pageText->clear();
    for (QProgressBar* bar : {m_c.pageBar, m_c.totalBar})
        bar->setValue(bar->maximum());
    showPercent();
}
