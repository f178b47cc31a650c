// The designer's settings object: gallery category groups, album page sizes, last-used records
// and the preference and last-selection dictionaries, kept in "settings.cfg".
#pragma once

#include "QUBArchiving/CAlbumPgInfoGrp.h"
#include "effects/AppServices.h"
#include "effects/services/CLastRulerInfo.h"
#include "settings/CAlbmPrjInfo.h"
#include "settings/CCategoryInfoGrp.h"
#include "settings/CLastBgInfo.h"
#include "settings/CLastTextBlockInfo.h"
#include "settings/CLastTextInfo.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// The controller owns one CAppInfo for the life of the program (GUI thread only). Its file is
// "settings.cfg" in the user's settings folder: an archive whose root is an array of exactly
// kArchiveCount objects in the order of ArchiveIndex.
class CAppInfo : public IAppInfo {
public:
    // Gallery content kinds (getCategoryGrp).
    enum ContentKind {
        kBackgrounds = 2,
        kPhotos = 3,
        kCliparts = 4,
        kTextures = 6,
        kMasks = 7,
        kFrames = 8,
        kProjects = 11,
        kSlideShows = 12,
    };
    // Positions of the objects in the archive's root array.
    enum ArchiveIndex {
        kPreferenceInfo = 0,
        kPhotosGrp = 1,
        kBrushesGrp = 2,
        kFramesGrp = 3,
        kAlphaShapesGrp = 4,
        kBgGrp = 5,
        kTextureGrp = 6,
        kAlbumPgsGrp = 7,
        kLastPrjInfo = 8,
        kPrjsGrp = 9,
        kLastTextInfo = 10,
        kLastSelInfo = 11,
        kSlideShowGrp = 12,
        kLastTextBlockInfo = 13,
        kArchiveCount = 14,
    };
    static constexpr int kDefaultToleranceLevel = 40;

    // init: empty groups, new records, empty dictionaries, flags off, tolerance 40.
    CAppInfo();
    ~CAppInfo() override;
    CAppInfo(const CAppInfo&) = delete;
    CAppInfo& operator=(const CAppInfo&) = delete;

    // An instance of its own, made on first use; not the controller's and without archived
    // settings.
    static CAppInfo& sharedAppInfo();

    // "<user settings folder>/settings.cfg"; empty when that folder cannot be made private (the
    // settings then keep their defaults and are not written).
    static QString settingsFilePath();

    // Takes the objects of the archive file (when it holds a non-empty array; an object that is
    // missing, of another class or damaged leaves that field as it was), drops categories whose
    // folder is gone, then reads the grid, cursor and snap flags from the profile of the installed
    // controller and seeds the default colours into its settings object. True when the file's
    // objects were taken.
    bool readAppSettings();
    bool readAppSettings(const QString& path);
    // Replaces the archive file atomically (mode 0600). False when it could not be written; the
    // previous file is then untouched.
    bool writeAppSettings() const;
    bool writeAppSettings(const QString& path) const;

    // The archive's bytes, and taking the objects of such bytes (what the two above do with files).
    QByteArray archiveSettings() const;
    bool unarchiveSettings(const QByteArray& archive);

    // The group of a content kind, null for any other kind.
    CCategoryInfoGrp* getCategoryGrp(int kind);

    CLastBgInfo* getLastBgInfo() { return &m_LastBgInfo; }
    CLastTextInfo* getLastTextInfo() { return &m_LastTextInfo; }
    CLastTextBlockInfo* getLastTextBlockInfo() { return &m_LastTextBlockInfo; }
    CAlbmPrjInfo* getLastPrjInfo() { return &m_LastPrjInfo; }
    // Copies the project fields of info into the last project record; null is ignored.
    void setLastPrjInfo(const CAlbmPrjInfo* info);

    // IAppInfo: the preference dictionary (an invalid QVariant for a missing key).
    QVariant getPrefrenceInfo(const QString& key) const override;
    void setPrefrenceInfo(const QString& key, const QVariant& value) override;
    void setPrefrenceInfo(const QString& key, int val);
    // IAppInfo: the ruler settings m_LastRuler.
    CLastRulerInfo lastRulerInfo() const override { return m_LastRuler; }
    bool gridShown() const override { return blGridShow != 0; }
    bool snapToGridOn() const override { return blSnapToGrid != 0; }
    int toleranceLevel() const override { return iToleranceLevel; }

    QVariant getLastSelInfo(const QString& key) const;
    void setLastSelInfo(const QString& key, const QVariant& value);
    void setLastSelInfo(const QString& key, int value);

    int m_nVersion = 0;
    bool m_blIsChanged = false;
    bool m_blIsBackedUp = false;
    CCategoryInfoGrp m_FramesCatGrp;
    CCategoryInfoGrp m_BrushesCatGrp;
    CCategoryInfoGrp m_PhotosCatGrp;
    CCategoryInfoGrp m_TextureCatGrp;
    CCategoryInfoGrp m_PrjsCatGrp;
    CCategoryInfoGrp m_SlideShowCatGrp;
    CCategoryInfoGrp m_AlphaShapesCatGrp;
    CCategoryInfoGrp m_BgCatGrp;
    CLastBgInfo m_LastBgInfo;
    CLastTextInfo m_LastTextInfo;
    CLastTextBlockInfo m_LastTextBlockInfo;
    CAlbmPrjInfo m_LastPrjInfo;
    CAlbumPgInfoGrp m_AlbumPgsGrp;
    CLastRulerInfo m_LastRuler;
    QVariantMap m_MapPreferenceInfo;
    QVariantMap m_MapLastSelInfo;
    char blGridShow = 0;
    char blGridValues = 0;
    char blSnapToGrid = 0;
    int iToleranceLevel = kDefaultToleranceLevel;

private:
    void takeArchivedObjects(platform::ArchiveReader& root);
    void readProfileFlags();
};
