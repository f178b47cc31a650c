// The new-album dialog's album type: the record of the chosen format and cover type, its page
// counts, cover styles with the chosen style's picture, and the measurements in the drawer.
#include "albumsetup/DlgAlbumPageController.h"

#include "albumsetup/ConfigText.h"
#include "albumsetup/NewAlbumChoices.h"

#include "platform/Places.h"
#include "platform/Strings.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>

namespace {

// Shows one album type of the configuration in the new-album dialog. callToGraficalFillAlbumType
// picks the record for the format and cover type, sets the group box title and hands the record's
// KEY to setAlbumTypeViewData, which fills the page counts and leaves cover styles and
// measurements to displayInfo. The title is shared state: onChangePageNo finds the record again by
// comparing descriptions with it, so it has to be set before the measurements are filled. Both of
// those lookups stop at the first matching record.
QString value(const ConfigRecord& record, const char* key)
{
    return record.value(QLatin1String(key));
}

} // namespace

// Returns false only when no album fits the format and cover type; the view and m_iAlbumArrayIndex
// then keep their earlier values, but m_maintainIndex is already empty.
bool DlgAlbumPageController::callToGraficalFillAlbumType(const QString& coverTypeName)
{
    m_maintainIndex.clear();
    const int index = albumsetup::NewAlbumChoices(m_config).albumFor(m_strFormatName,
                                                                     coverTypeName);
    if (index < 0)
        return false;
    m_iAlbumArrayIndex = index;
    const ConfigRecord& record = m_config.albumArray().at(index);
    // While page info is being modified the measurements are not refilled. If differsFromOpenAlbum
    // answers true, the title stays too and m_maintainIndex remains empty; otherwise just those
    // two are set.
    if (m_host.modifyPageInfo && m_host.modifyPageInfo()) {
        const bool panoramic = albumsetup::configInt(value(record, "AlbumRepresentation")) == 0;
        const int start = albumsetup::configInt(value(record, "StartPage"));
        if (m_host.differsFromOpenAlbum && m_host.differsFromOpenAlbum(panoramic, start))
            return true;
        albumType->setTitle(value(record, "KEY") + QStringLiteral(" : ")
                            + value(record, "Album-Description"));
        // Filed under the fixed key 0 here, but under the record's index on the normal path below,
        // such as 3 for the fourth record.
        m_maintainIndex.insert(QStringLiteral("0"), value(record, "KEY"));
        return true;
    }
    // The bare description is needed here, because onChangePageNo, reached through
    // setAlbumTypeViewData, compares it with the records.
    albumType->setTitle(value(record, "Album-Description"));
    m_maintainIndex.insert(QString::number(index), value(record, "KEY"));
    setAlbumTypeViewData(value(record, "KEY"));
    return true;
}

// A code that no record carries leaves the view and m_albumTypeShown as they were.
void DlgAlbumPageController::setAlbumTypeViewData(const QString& albumCode)
{
    for (const ConfigRecord& record : m_config.albumArray()) {
        if (value(record, "KEY") != albumCode)
            continue;
        ++m_albumTypeShown;
        m_szNumberOfPage = value(record, "NoOfPage");
        m_szEditTextDescription = value(record, "Album-Description");
        // Must come before displayInfo, which only selects among the counts already in the combo.
        FillNoOfPagesCombo(m_szNumberOfPage);
        displayInfo(record);
        return;
    }
}

void DlgAlbumPageController::resetAlbumTypeView()
{
    // Labels are found by name at any depth, so a new measurement label is cleared only if its
    // name starts with otlTxt.
    for (QLabel* field : otlContentView->findChildren<QLabel*>()) {
        if (field->objectName().startsWith(QLatin1String("otlTxt")))
            field->clear();
    }
    albumType->setTitle(QString());
    m_popNoOfPages->clear();
    m_popCoverStyle->clear();
    m_mapCoverStyle.clear();
    // The picture is hidden rather than dropped; drawCoverStyleImage shows the view again.
    if (!coverStyleView->pixmap().isNull())
        coverStyleView->hide();
}

// Drops every asterisk and keeps the rest in order, so 20*;30 becomes 20;30.
QString DlgAlbumPageController::callToStarProcess(const QString& text)
{
    QString plain = text;
    plain.remove(QLatin1Char('*'));
    return plain;
}

void DlgAlbumPageController::FillNoOfPagesCombo(const QString& noOfPage)
{
    m_popNoOfPages->clear();
    m_popNoOfPages->addItems(albumsetup::NewAlbumChoices::pageCounts(noOfPage));
}

void DlgAlbumPageController::fillCoverStyleCombo(const QString& coverStyle)
{
    m_popCoverStyle->clear();
    for (const albumsetup::CoverStyleChoice& style :
         albumsetup::NewAlbumChoices::coverStyles(coverStyle)) {
        m_popCoverStyle->addItem(style.name);
        m_mapCoverStyle.insert(style.name, style.entry);
    }
    // An empty list gets -1, which is Qt's value for no selection.
    m_popCoverStyle->setCurrentIndex(m_popCoverStyle->count() > 0 ? 0 : -1);
}

QString DlgAlbumPageController::displayUnits(int units)
{
    return albumsetup::NewAlbumChoices::displayUnits(units);
}

// Gives a text key, not translated words: 0 is panoramic, every other number single duplex.
QString DlgAlbumPageController::displayAlbumRepresentation(int singlePages)
{
    return singlePages != 0 ? QStringLiteral("IDS_DLGNEW_SINGLEDUPLEX")
                            : QStringLiteral("IDS_DLGNEW_PANOROMIC");
}

void DlgAlbumPageController::displayInfo(const ConfigRecord& record)
{
    if (m_host.writeConfigVersion)
        m_host.writeConfigVersion(m_config.jorvVerNo());
    m_szEditTextDescription = value(record, "Album-Description");
    // The cast cuts off decimals, so 0.6 would still count as 0 and read as panoramic; StartPage
    // below is treated alike.
    const bool panoramic = int(albumsetup::configFloat(value(record, "AlbumRepresentation"))) == 0;
    const QString representation = platform::Strings::localized(
        panoramic ? QStringLiteral("Panaromic") : QStringLiteral("Single Page Duplex"));
    const bool startLeft = int(albumsetup::configFloat(value(record, "StartPage"))) == 0;
    const QString start = platform::Strings::localized(startLeft ? QStringLiteral("Left")
                                                                 : QStringLiteral("Right"));

    const QStringList counts = albumsetup::NewAlbumChoices::pageCounts(value(record, "NoOfPage"));
    // The index is worked out from this record's NoOfPage, so it fits only while the combo was
    // filled from the same text.
    if (m_popNoOfPages->count() > 0)
        m_popNoOfPages->setCurrentIndex(albumsetup::NewAlbumChoices::preselectedPageCount(counts));
    fillCoverStyleCombo(value(record, "CoverStyle"));

    otlTxtVersionNo->setText(m_config.jorvVerNo());
    otlTxtBW->setText(value(record, "BindWidth"));
    otlTxtAlbmRep->setText(representation);
    otlTxtStartPage->setText(start);
    otlTxtWidth->setText(value(record, "PageWidth"));
    otlTxtHeight->setText(value(record, "PageHeight"));
    otlTxtDPI->setText(value(record, "DPI"));
    otlTxtUnit->setText(displayUnits(albumsetup::configInt(value(record, "Units"))));
    otlTxtLRMargin->setText(value(record, "PageSafeAreaLeftRight"));
    otlTxtTBMargin->setText(value(record, "PageSafeAreaTopBottom"));
    otlTxtCenterMargin->setText(value(record, "PageSafeAreaCenter"));
    otlTxtCPWidth->setText(value(record, "CoverPageWidth"));
    // The key is looked up with this capital A; the settings dialog reads it with the same
    // spelling.
    otlTxtCPHeight->setText(value(record, "CoverPAgeHeight"));
    otlTxtCPCoverType->setText(value(record, "CoverType"));
    otlTxtCPLRMargin->setText(value(record, "CoverPageSafeAreaLeftRight"));
    otlTxtCPTBMargin->setText(value(record, "CoverPageSafeAreaTopBottom"));
    // Comes last because the spine width depends on the page count selected above.
    onChangePageNo();
}

// Picks the spine width by the position of the selected page count, not by its number: the third
// count takes position 2. Without a record matching the title the old text stays.
void DlgAlbumPageController::onChangePageNo()
{
    for (const ConfigRecord& record : m_config.albumArray()) {
        if (value(record, "Album-Description") != albumType->title())
            continue;
        otlTxtCPSW->setText(albumsetup::NewAlbumChoices::spineWidthAt(
            value(record, "SpineWidth"), m_popNoOfPages->currentIndex()));
        return;
    }
}

void DlgAlbumPageController::drawCoverStyleImage()
{
    const QString file = albumsetup::NewAlbumChoices(m_config).coverStylePicture(
        m_popCoverStyle->currentText());
    // A style without a picture file skips the search and ends in a null pixmap, which clears the
    // previous style's picture.
    const QString path = file.isEmpty()
        ? QString()
        : platform::Places::find(platform::Place::AlbumConfiguration,
                                 QStringLiteral("CoverStyleIcon/") + file);
    coverStyleView->setPixmap(path.isEmpty() ? QPixmap() : QPixmap(path));
    coverStyleView->setFrameShape(QFrame::NoFrame);
    coverStyleView->show();
    coverStyleView->update();
}
