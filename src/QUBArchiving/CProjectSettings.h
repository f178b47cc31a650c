// The project data of an album: where it lies and how it is named, how its pages are arranged,
// how many pages and copies it has, spine and binding width, album type, JPEG quality and the
// bar code. A plain value record held by the album.
#pragma once

#include "platform/ArchiveReader.h"
#include "platform/ArchiveWriter.h"

#include <QString>

#include <memory>

class CProjectSettings {
public:
    static constexpr const char* kClassName = "CProjectSettings";

    // init: empty path and name, every other field zero, NO or none.
    CProjectSettings();

    const QString& getProjPath() const { return m_szProjPath; }
    void setProjPath(const QString& path) { m_szProjPath = path; }
    const QString& getProjName() const { return m_szProjName; }
    void setProjName(const QString& name) { m_szProjName = name; }

    bool isFirstPagePosInRight() const { return m_bFirstPgPos; }
    void setFirstPagePos(bool right) { m_bFirstPgPos = right; }
    bool isPanaromic() const { return m_blIsPanaromic; }
    void setIsPanaromic(bool panoramic) { m_blIsPanaromic = panoramic; }
    bool hasCoverPage() const { return m_blHasCoverPage; }
    void setHasCoverPage(bool cover) { m_blHasCoverPage = cover; }

    int noOfPages() const { return iNoOfPages; }
    void setNoOfPages(int pages) { iNoOfPages = pages; }
    int noOfCopies() const { return iNoOfCopies; }
    void setNoOfCopies(int copies) { iNoOfCopies = copies; }

    float spineWidth() const { return fSpineWidth; }
    void setSpineWidth(float width) { fSpineWidth = width; }
    float bindWidth() const { return fBindWidth; }
    void setBindWidth(float width) { fBindWidth = width; }
    float fJPEGQuality() const { return m_fJPEGQuality; }
    void setfJPEGQuality(float quality) { m_fJPEGQuality = quality; }
    float barCodeX() const { return m_barCodeX; }
    void setBarCodeX(float x) { m_barCodeX = x; }
    float barCodeY() const { return m_barCodeY; }
    void setBarCodeY(float y) { m_barCodeY = y; }
    float barCodeWidth() const { return m_barCodeWidth; }
    void setBarCodeWidth(float width) { m_barCodeWidth = width; }
    float barCodeHeight() const { return m_barCodeHeight; }
    void setBarCodeHeight(float height) { m_barCodeHeight = height; }

    // Empty until set.
    QString albumType() const { return m_albumType; }
    void setAlbumType(const QString& type) { m_albumType = type; }
    QString barCodePath() const { return m_barCodePath; }
    void setBarCodePath(const QString& path) { m_barCodePath = path; }

    // The path, the name and the first-page flag, in this order; nothing else is archived.
    void encodeWithCoder(platform::ArchiveWriter& coder) const;
    // init, then the three values. Null when they cannot be read.
    static std::unique_ptr<CProjectSettings> initWithCoder(platform::ArchiveReader& coder);

    friend bool operator==(const CProjectSettings&, const CProjectSettings&) = default;

private:
    QString m_szProjPath;
    QString m_szProjName;
    bool m_bFirstPgPos = false;
    bool m_blIsPanaromic = false;
    int iNoOfPages = 0;
    int iNoOfCopies = 0;
    float fSpineWidth = 0.0f;
    float fBindWidth = 0.0f;
    QString m_albumType;
    float m_fJPEGQuality = 0.0f;
    float m_barCodeX = 0.0f;
    float m_barCodeY = 0.0f;
    float m_barCodeWidth = 0.0f;
    float m_barCodeHeight = 0.0f;
    QString m_barCodePath;
    bool m_blHasCoverPage = false;
};
