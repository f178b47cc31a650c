// A named page size (description, size, DPI, unit, margins), kept in the application settings'
// page-size group.
#pragma once

#include "platform/ArchiveReader.h"
#include "platform/ArchiveWriter.h"

#include <QString>

#include <memory>

class CAlbumPgInfo {
public:
    static constexpr const char* kClassName = "CAlbumPgInfo";

    // init: empty description, everything else 0.
    CAlbumPgInfo();
    // initWithDesc:weight:height:dpi:units:topMargin:leftMargin: (weight is the width).
    CAlbumPgInfo(const QString& desc, long weight, long height, int dpi, int units, long topMargin,
                 long leftMargin);

    const QString& getDescription() const { return m_szDescription; }
    void setDescription(const QString& description) { m_szDescription = description; }
    long getWidth() const { return m_nWidth; }
    long getHeight() const { return m_nHeight; }
    int getDpi() const { return m_nDpi; }
    int getUnits() const { return m_nUnits; }
    long getTopMargin() const { return m_nTopMargin; }
    long getLeftMargin() const { return m_nLeftMargin; }

    // Description, width, height, DPI, unit, top margin, left margin, in this order.
    void encodeWithCoder(platform::ArchiveWriter& coder) const;
    // Null when the values cannot be read.
    static std::unique_ptr<CAlbumPgInfo> initWithCoder(platform::ArchiveReader& coder);

    friend bool operator==(const CAlbumPgInfo&, const CAlbumPgInfo&) = default;

private:
    QString m_szDescription;
    long m_nWidth = 0;
    long m_nHeight = 0;
    int m_nDpi = 0;
    int m_nUnits = 0;
    long m_nTopMargin = 0;
    long m_nLeftMargin = 0;
};
