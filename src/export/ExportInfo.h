// The export run's parameter record (ExportInfo) and the progress record it hands to the
// dialogs (ExportProgressInfo).
#pragma once

#include "platform/Geometry.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class IPageDocument;

// Built by exportPages on the GUI thread and read by the worker; only blRunning changes during a
// run (a stop request from the GUI thread), so it is the one atomic field.
struct ExportInfo {
    std::int32_t nFileType = 0;
    bool blShouldExport = false;
    bool blCenterFold = false;
    std::int32_t nFoldSize = 0;
    QString strFileType;
    QString strPath;
    QString strExt;
    bool blContinueExport = false;
    bool blSave = false;
    // The page document current when the run started (GUI thread only; the page windows own it)
    // and its canvas size, taken at the start for the worker's space estimate.
    IPageDocument* pDoc = nullptr;
    platform::Size docCanvasSize;
    QStringList arrPageNames;
    bool blClose = false;
    std::atomic<bool> blRunning{true};
    bool blSplit = false;
    std::int32_t nDPI = 0;
    std::int32_t nListCount = 0;
    std::vector<int> arrPageSelected;

    // The list's entry of the page is selected (a page the list lacks is not).
    bool isPageSelected(int index) const
    {
        return index >= 0 && std::size_t(index) < arrPageSelected.size()
            && arrPageSelected[std::size_t(index)] != 0;
    }
    int selectedPageCount() const
    {
        return int(std::count_if(arrPageSelected.begin(), arrPageSelected.end(),
                                 [](int selected) { return selected != 0; }));
    }
};

// Progress of one page (code 2), passed by value to the GUI thread.
struct ExportProgressInfo {
    std::int32_t nSteps = 0;
    QString strStatus;
    QString strPageLabel;
};
