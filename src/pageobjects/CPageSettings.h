// The page and cover geometry of an album and of every page canvas: page size, DPI, display
// unit, margins, outline, description, cover size and margins, cover style and type, the
// is-cover-page flag and the album code. A plain value record; lengths are pixels at the
// album's DPI. It lives with the page objects because every page canvas record holds one.
#pragma once

#include "platform/ArchiveReader.h"
#include "platform/ArchiveWriter.h"
#include "platform/Color.h"

#include <QString>

#include <memory>

class CPageSettings {
public:
    // The class name under which the record is archived as an object.
    static constexpr const char* kClassName = "CPageSettings";

    // init: empty description and album code, red outline colour with alpha 0, album-code
    // position (430.02, 307.0), everything else zero, NO or none.
    CPageSettings();

    int getWidth() const { return m_iWidth; }
    void setWidth(int width) { m_iWidth = width; }
    int getHeight() const { return m_iHeight; }
    void setHeight(int height) { m_iHeight = height; }
    // 0 pixel, 1 inch, 2 millimetre, 3 centimetre.
    int getUnit() const { return m_iUnit; }
    void setUnit(int unit) { m_iUnit = unit; }
    int getDPI() const { return m_iDPI; }
    void setDPI(int dpi) { m_iDPI = dpi; }

    int getOutlineWidth() const { return m_iOutlineSize; }
    void setOutlineWidth(int width) { m_iOutlineSize = width; }
    long getLeftMargin() const { return m_iLeftMargin; }
    void setLeftMargin(long margin) { m_iLeftMargin = margin; }
    long getTopMargin() const { return m_iTopMargin; }
    void setTopMargin(long margin) { m_iTopMargin = margin; }

    const platform::Color& getOutlineColor() const { return m_clrOutline; }
    void setOulineColor(const platform::Color& color) { m_clrOutline = color; }

    // The text setters ignore a null QString (the platform's nil).
    const QString& getPageDesc() const { return m_szPageDesc; }
    void setPageDesc(const QString& text);
    const QString& getAlbmCode() const { return m_strAlbmCode; }
    void setAlbmCode(const QString& code);

    float coverPageWidth() const { return m_nCoverPgWidth; }
    void setCoverPageWidth(float width) { m_nCoverPgWidth = width; }
    float coverPageHeight() const { return m_nCoverPgHeight; }
    void setCoverPageHeight(float height) { m_nCoverPgHeight = height; }
    int coverPageLeftMargin() const { return m_nCoverPgLeftMargin; }
    void setCoverPageLeftMargin(int margin) { m_nCoverPgLeftMargin = margin; }
    int coverPageTopMargin() const { return m_nCoverPgTopMargin; }
    void setCoverPageTopMargin(int margin) { m_nCoverPgTopMargin = margin; }
    int centerMargin() const { return m_nCenterMargin; }
    void setCenterMargin(int margin) { m_nCenterMargin = margin; }

    // Empty until set.
    QString getCoverPageStyle() const { return m_strCoverPageStyle; }
    void setCoverPageStyle(const QString& style);
    QString getCoverPageType() const { return m_strCoverPageType; }
    void setCoverPageType(const QString& type);

    bool isCoverPage() const { return m_blIsCoverPage; }
    void setIsCoverPage(bool cover) { m_blIsCoverPage = cover; }

    float getAlbmPosX1() const { return m_iAlbmPosX1; }
    void setAlbmPosX1(float x) { m_iAlbmPosX1 = x; }
    float getAlbmPosY1() const { return m_iAlbmPosY1; }
    void setAlbmPosY1(float y) { m_iAlbmPosY1 = y; }

    // A new record with this one's description, size, unit, DPI, margins, outline and album
    // code; the cover fields, the cover flag and the album-code position are those of init.
    CPageSettings Clone1() const;

    // Description, width, height, unit, DPI, top margin, left margin, outline colour, outline
    // width, album code, in this order.
    void encodeWithCoder(platform::ArchiveWriter& coder) const;
    // Starts from all-zero fields (not from init) and reads the same ten values; every other
    // field stays zero or none. Null when the values cannot be read.
    static std::unique_ptr<CPageSettings> initWithCoder(platform::ArchiveReader& coder);

    friend bool operator==(const CPageSettings&, const CPageSettings&) = default;

private:
    QString m_szPageDesc;
    int m_iWidth = 0;
    int m_iHeight = 0;
    int m_iUnit = 0;
    int m_iDPI = 0;
    platform::Color m_clrOutline;
    int m_iOutlineSize = 0;
    long m_iTopMargin = 0;
    long m_iLeftMargin = 0;
    float m_nCoverPgWidth = 0.0f;
    float m_nCoverPgHeight = 0.0f;
    int m_nCoverPgLeftMargin = 0;
    int m_nCoverPgTopMargin = 0;
    int m_nCenterMargin = 0;
    QString m_strCoverPageStyle;
    QString m_strCoverPageType;
    bool m_blIsCoverPage = false;
    QString m_strAlbmCode;
    float m_iAlbmPosX1 = 0.0f;
    float m_iAlbmPosY1 = 0.0f;
};
