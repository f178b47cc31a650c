// The open-album dialog in the real designer as a user answers it: a category of the Projects
// group for a folder of projects, and an answerer that picks a project and its pages and presses
// OK (or Cancel) whenever the dialog shows.
#pragma once

#include "../../gallerycategories/ListBoxSupport.h"

#include "app/controller/QUBController.h"
#include "settings/CAppInfo.h"
#include "settings/CCategoryInfoGrp.h"

#include "albumsetup/CDlgOpenAlbum.h"
#include "gallery/categories/CSelectableMatrix.h"
#include "gallery/categories/CuFolderListBox.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

namespace jorv::test::designerui {

// Adds the folder to the designer's Projects categories under the name.
inline bool addProjectsCategory(QUBController& controller, const QString& name,
                                const QString& folder)
{
    CCategoryInfoGrp* projects = controller.settings().getCategoryGrp(CAppInfo::kProjects);
    return projects
        && projects->insertCatInfo(name, folder, QStringLiteral("xlb"), false, false)
        == CCategoryInfoGrp::Valid;
}

// Clicks the item of the category list as the user clicks it (a right click opens its menu).
inline void clickCategory(CuFolderListBox& categories, int index,
                          Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(categories.getCategoryListMatrix(), button, {},
                      jorv::test::categories::cellCentre(categories, index));
}

// Answers every open-album dialog that shows: the category chosen, the project's row selected,
// the page thumbnails given selected, `look` run on the dialog, then OK (Cancel without a
// project).
class OpenAlbumAnswerer : public QObject {
public:
    OpenAlbumAnswerer(QString category, QString project, QList<int> pages = {0})
        : m_category(std::move(category))
        , m_project(std::move(project))
        , m_pages(std::move(pages))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { answer(); });
        m_timer.start(10);
    }
    int shown = 0;
    std::function<void(CDlgOpenAlbum&)> look;

private:
    void answer()
    {
        auto* dialog = qobject_cast<CDlgOpenAlbum*>(QApplication::activeModalWidget());
        if (!dialog || dialog == m_answered || !dialog->isVisible())
            return;
        m_answered = dialog;
        ++shown;
        CuFolderListBox* categories = dialog->categoryList();
        const int category = categories->indexForItem(m_category);
        if (category >= 0 && category != categories->selectedItemIndex())
            clickCategory(*categories, category);
        const int row = dialog->albumNames().indexOf(m_project);
        if (row < 0) {
            dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
            return;
        }
        dialog->albumListTable()->selectRow(row);
        thumbctrl::QUBThumbListCtrl* thumbs = dialog->thumbnails();
        thumbs->deSelectAll();
        for (int page : m_pages)
            thumbs->selectItem(page, page, false);
        if (look)
            look(*dialog);
        dialog->okButton()->click();
    }

    QString m_category;
    QString m_project;
    QList<int> m_pages;
    QTimer m_timer;
    QPointer<CDlgOpenAlbum> m_answered;
};

} // namespace jorv::test::designerui
