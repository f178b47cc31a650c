// The window's commands that hand the selection to the other programs.
#include "viewer/QUBMac_Vr_WinCtrller.h"

#include "viewer/LaunchTable.h"

#include "thumbctrl/QUBThumbListCtrl.h"

namespace viewer {

// Each launch command pairs its own row of the launch table with the files selected at that
// moment, so a command differs from its neighbours by the row alone.
void QUBMac_Vr_WinCtrller::onXOLFTP()
{
    LaunchTable::launchWithHandOver(kFtpRow, getSelectedFiles());
}

void QUBMac_Vr_WinCtrller::onXOLMailer()
{
    LaunchTable::launchWithHandOver(kMailerRow, getSelectedFiles());
}

void QUBMac_Vr_WinCtrller::onXOLContactsheet()
{
    LaunchTable::launchWithHandOver(kContactsheetRow, getSelectedFiles());
}

void QUBMac_Vr_WinCtrller::onXOLEditor()
{
    LaunchTable::launchWithHandOver(kEditorRow, getSelectedFiles());
}

void QUBMac_Vr_WinCtrller::onXOLConverter()
{
    LaunchTable::launchWithHandOver(kConverterRow, getSelectedFiles());
}

void QUBMac_Vr_WinCtrller::onQUBGold()
{
    LaunchTable::switchToDesigner();
}

// Tests the list before passing on to onXOLEditor, so without a list or a selection nothing is
// launched; onXOLEditor itself makes no such test.
void QUBMac_Vr_WinCtrller::onFileOpen()
{
    if (m_ThumbCtrl && m_ThumbCtrl->getSelectedItemCount() > 0)
        onXOLEditor();
}

} // namespace viewer
