// The slide-show library window: the slide-show categories (the target folders the maker
// registered and those the user added), the bundles and movies of the selected folder with their
// thumbnails, the selected show's information read from its archive, and Play, Delete and Close.
// A movie opens in the desktop's player; a bundle plays in our own full-screen window.
#pragma once

#include "SlideShow/SlideShowItems.h"

#include <QDialog>
#include <QObject>
#include <QVariantMap>

#include <functional>
#include <vector>

class CCategoryInfo;
class CCategoryInfoGrp;
class CuFolderListBox;
class QLabel;
class QWidget;
class QPushButton;

namespace thumbctrl {
class QUBThumbListCtrl;
}

namespace slideshow {

class CDlgSlideShowPlay : public QDialog {
    Q_OBJECT
public:
    // How a show is played; the defaults are the desktop's player for a movie and our own
    // full-screen window for a bundle.
    struct Players {
        std::function<bool(const QString& movie)> movie;
        std::function<bool(const QString& bundle)> bundle;
    };

    explicit CDlgSlideShowPlay(QWidget* parent = nullptr);
    ~CDlgSlideShowPlay() override;
    void setPlayers(Players players) { m_players = std::move(players); }

    void initializeDialog();
    void registerForNotifications();
    void onSelchangeLstCategoryList();
    void onClick(int index);
    void onSelectnChange(bool selected);
    void AddAppToListCtrl(const QString& folder, const QString& filter);
    void PopulateInformation();
    void onDlgSSPlayBtnPlay();
    void onDlgSSPlayBtnDelete();
    void onDlgSSPlayBtnCancel();

    // The items of the list, in its order.
    const std::vector<SlideShowItem>& items() const { return m_items; }

    CuFolderListBox* m_CategoryList = nullptr;
    QLabel* txtAlbumName = nullptr;
    QLabel* txtAlbumNoOfPages = nullptr;
    QLabel* txtAlbumNoOfPhotos = nullptr;
    QLabel* txtAlbumNoOfUniqPhotos = nullptr;
    QLabel* txtAlbumSize = nullptr;
    QLabel* txtSlideShowPath = nullptr;
    QLabel* txtSlideShowSize = nullptr;
    QPushButton* otlPlay = nullptr;
    QPushButton* otlMail = nullptr;
    QPushButton* otlClose = nullptr;
    QPushButton* otlDelete = nullptr;
    // The slide-show items in m_ThumbnailBox (owned by it).
    QWidget* m_ThumbnailBox = nullptr;
    thumbctrl::QUBThumbListCtrl* m_ctrl = nullptr;
    QString szExePath;
    QString albumSize;
    QString projectName;
    int nNoOfPages = 0;
    int nNoOfPhotos = 0;
    int nNoOfUnqPhotos = 0;
    CCategoryInfoGrp* m_ptrCatInfoGrp = nullptr;
    CCategoryInfo* m_ptrCatInfo = nullptr;

protected:
    void reject() override;

private:
    void buildWindow();
    void setItemButtonsEnabled(bool enabled);
    int selectedIndex() const;
    // The item index a matrix notification names; -1 for none.
    int itemIndex(const QVariantMap& info) const;

    std::vector<SlideShowItem> m_items;
    Players m_players;
    QObject m_observer;
};

} // namespace slideshow
