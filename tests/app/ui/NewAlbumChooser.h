// Answers the new-album dialog as a user does once it shows, for tests that start an album
// through File > New Album.
#pragma once

#include "albumsetup/DlgAlbumPageController.h"
#include "albumsetup/QUBSelectFormatButton.h"

#include "panels/widgets/QUBuBitmapButton.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QtTest>

namespace jorv::test::designerui {

// Chooses in the new-album dialog as a user does once it shows: the format (in its group of
// formats), the cover type, the page count, then OK. Each step waits for the dialog's answer to
// the one before.
class NewAlbumChooser : public QObject {
public:
    NewAlbumChooser(QString format, QString coverType, QString pages)
        : m_format(std::move(format))
        , m_coverType(std::move(coverType))
        , m_pages(std::move(pages))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { step(); });
        m_timer.start(10);
    }

    bool formatPageSeen = false;
    bool coverTypePageSeen = false;
    bool okPressed = false;

private:
    static QUBSelectFormatButton* named(const QList<QUBSelectFormatButton*>& buttons,
                                        const QString& name)
    {
        for (QUBSelectFormatButton* button : buttons)
            if (button->accessibleName() == name)
                return button;
        return nullptr;
    }

    void step()
    {
        auto* dialog = qobject_cast<DlgAlbumPageController*>(QApplication::activeModalWidget());
        if (!dialog || okPressed)
            return;
        if (dialog->onFormatPage()) {
            formatPageSeen = true;
            if (QUBSelectFormatButton* format = named(dialog->formatButtons(), m_format)) {
                QTest::mouseClick(format, Qt::LeftButton);
            } else {
                // A format of the other group (printed on paper, or photo books) shows after
                // that group's button.
                const bool paper = m_groupTried % 2 == 0;
                ++m_groupTried;
                QTest::mouseClick(dialog->findChild<QUBuBitmapButton*>(
                                      paper ? QStringLiteral("m_btnPhotobookOnPepr")
                                            : QStringLiteral("m_btnPhotobook")),
                                  Qt::LeftButton);
            }
            return;
        }
        coverTypePageSeen = true;
        auto* pages = dialog->findChild<QComboBox*>(QStringLiteral("m_popNoOfPages"));
        if (pages->count() == 0) {
            if (QUBSelectFormatButton* type = named(dialog->coverTypeButtons(), m_coverType))
                QTest::mouseClick(type, Qt::LeftButton);
            return;
        }
        pages->setCurrentIndex(pages->findText(m_pages));
        okPressed = true;
        QTest::mouseClick(dialog->findChild<QUBuBitmapButton*>(QStringLiteral("m_btnOK")),
                          Qt::LeftButton);
    }

    QString m_format, m_coverType, m_pages;
    int m_groupTried = 0;
    QTimer m_timer;
};

} // namespace jorv::test::designerui
