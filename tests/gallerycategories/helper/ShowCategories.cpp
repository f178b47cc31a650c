// A window with a category list and the new-category dialog over it, to look at under a virtual
// screen: show_categories <folder> makes a few category folders there and shows them until the
// windows are closed.
#include "gallery/categories/CSelectableMatrix.h"
#include "gallery/categories/CuFolderListBox.h"
#include "gallery/categories/DlgNewCategoryController.h"

#include "settings/CAppInfo.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QVBoxLayout>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: show_categories <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    CCategoryInfoGrp& photos = *CAppInfo::sharedAppInfo().getCategoryGrp(CAppInfo::kPhotos);
    for (const char* name :
         {"Holiday 2025", "Family", "Garden", "Birthday party of our grandmother", "Work", "Trips",
          "Snow", "Beach", "Museum", "Wedding", "Zoo"}) {
        folder.mkpath(name);
        photos.insertCatInfo(std::make_unique<CCategoryInfo>(name, folder.filePath(name), "*.JPG"));
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("Categories"));
    auto* column = new QVBoxLayout(&window);
    column->addWidget(new QLabel(QStringLiteral("Photos"), &window));
    auto* list = new CuFolderListBox(platform::Rect(0, 0, 400, 54), &window);
    list->setFixedSize(400, 54);
    column->addWidget(list);
    list->set_nThumbMode(1);
    list->populateDrawerFromSerialize();
    list->setSelectedByIndex(1);
    window.move(40, 40);
    window.show();

    DlgNewCategoryController& dialog = *DlgNewCategoryController::sharedInstance();
    dialog.setThumbMode(CAppInfo::kPhotos);
    dialog.setCategoryInfo("Family", folder.filePath("Family"), "*.JPG");
    dialog.blEditFlag = true;
    dialog.move(40, 200);
    dialog.show();
    dialog.initializeDialog();
    return app.exec();
}
