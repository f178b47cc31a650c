// The progress area that the export and e-mail dialogs share: a bar over the pages (units), a bar
// within the page in hand with its percentage, and the start and stop buttons that take turns.
#pragma once

#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

class ExportProgress {
public:
    // The dialog's own controls; the dialog owns them and outlives this record.
    struct Controls {
        QProgressBar* pageBar = nullptr;
        QLabel* pageText = nullptr;
        QProgressBar* totalBar = nullptr;
        QLabel* totalText = nullptr;
        QPushButton* start = nullptr;
        QPushButton* stop = nullptr;
    };

    ExportProgress() = default;
    explicit ExportProgress(Controls controls)
        : m_c(controls)
    {
    }

    void setPageMaximum(int maximum);
    // The stop button shown and the start button hidden, or the other way round.
    void setStopShown(bool shown);
    // A page begins: the bar within the page counts its steps from 0; the page text shows text.
    void beginPage(int steps, const QString& text);
    // The bar over the pages moves on by one (never past its maximum).
    void advancePage();
    // The bar within the page goes back to 0.
    void resetWithinPage();
    // One step within the page: the bar moves on by one and its text shows the percentage.
    void stepWithinPage();
    // The percentage of the bar within the page, truncated, followed by "%".
    void showPercent();
    // The end of a run: start shown, both texts empty, both bars at 0.
    void end();
    // A run that did all its work: start shown, both bars full, the percentage "100%".
    void finish();

private:
    Controls m_c;
};
