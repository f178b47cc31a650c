// The viewer's window as its tests drive it: started on a folder as its preference names it, the
// list's pictures selected by name, and the file panels answered while their command runs.
#pragma once

#include "viewer/QUBMac_Vr_WinCtrller.h"
#include "viewer/ViewerAssembly.h"

#include "platform/PreferencesStore.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include <QDialog>
#include <QFileInfo>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace jorv::test::viewerui {

// A new viewer on the folder, as the preference the export writes names it: its window shown at
// 1200 x 800, start-up finished (the first picture previewed). Null when it did not start.
inline std::unique_ptr<viewer::ViewerAssembly> openViewerOn(const QString& folder)
{
    platform::PreferencesStore::shared().setValue("com.Jorv", "XOL Viewer",
                                                  QJsonObject{{"LastSelectedPath", folder}});
    auto assembly = std::make_unique<viewer::ViewerAssembly>();
    if (!assembly->init())
        return nullptr;
    viewer::QUBMac_Vr_WinCtrller& window = assembly->window();
    window.resize(1200, 800);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return nullptr;
    window.deferPreview();
    return assembly;
}

// The paths of the list's pictures, in list order.
inline QStringList listedPaths(const thumbctrl::QUBThumbListCtrl& list)
{
    QStringList paths;
    for (int i = 0; i < list.getTotalCount(); ++i) {
        QString path;
        list.getItemText(i, &path);
        paths.append(path);
    }
    return paths;
}

// Selects the pictures of those file names alone; answers how many it selected.
inline int selectNames(thumbctrl::QUBThumbListCtrl& list, const QStringList& names)
{
    list.deSelectAll();
    const QStringList paths = listedPaths(list);
    for (int i = 0; i < int(paths.size()); ++i) {
        if (names.contains(QFileInfo(paths[i]).fileName()))
            list.selectItem(i, -1, false);
    }
    return list.getSelectedItemCount();
}

// Runs the command, which opens one of the window's file panels; `inside` acts on the open panel
// (once it shows). Answers whether it did.
inline bool withPanel(viewer::QUBMac_Vr_WinCtrller& window,
                      QDialog* (viewer::QUBMac_Vr_WinCtrller::*panel)() const,
                      void (viewer::QUBMac_Vr_WinCtrller::*command)(),
                      const std::function<void(QDialog*)>& inside)
{
    bool ran = false;
    std::function<void()> act;
    act = [&] {
        QDialog* open = (window.*panel)();
        if (!open || !open->isVisible()) {
            QTimer::singleShot(0, &window, act);
            return;
        }
        ran = true;
        inside(open);
    };
    QTimer::singleShot(0, &window, act);
    (window.*command)();
    return ran;
}

// Types into the open panel's field, replacing its text.
inline void typeInPanel(QDialog* panel, const QString& text)
{
    auto* field = panel->findChild<QLineEdit*>(QStringLiteral("field"));
    field->selectAll();
    QTest::keyClicks(field, text);
}

// Presses the panel's button "ok" or "cancel".
inline void pressInPanel(QDialog* panel, const char* button)
{
    panel->findChild<QPushButton*>(QString::fromLatin1(button))->click();
}

} // namespace jorv::test::viewerui
