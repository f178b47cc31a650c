// The working-bitmap cache: reduced copies of picture files, made once, kept as DVF files in the
// configuration folder's "Temp" folder and reused while the picture is unchanged.
#pragma once

#include <QHash>
#include <QString>

#include <memory>
#include <mutex>

class CPaintObj;
class QUBMacCMBitmap;

// On screen the designer draws mask, frame, texture and photo pictures from these copies; the
// full pictures are decoded only for export. A copy measures 1 / factor of its picture in each
// direction; the factor is the preference "WorkingBitmapSize" (default 3), read when the cache
// is built and again by SetWorkingImageSize(), and every copy remembers the factor it was made
// with. Whoever maps coordinates between a picture and its copy asks GetWorkingBitmapFactor().
//
// Copies are named n.dvf with n counted by the profile entry "WorkingBitmapFileName" /
// "LastWorkingBitmapNo". The "Temp" folder is created private to the user (0700). Thread-safe;
// no lock is held while a picture loads.
class CExportDetails {
public:
    CExportDetails();
    virtual ~CExportDetails();
    CExportDetails(const CExportDetails&) = delete;
    CExportDetails& operator=(const CExportDetails&) = delete;

    // The working copy of the picture at path, owned by the caller, or null when the picture
    // cannot be loaded (also after the controller's search for a missing picture). A copy is made
    // when there is none, when the picture was modified after its copy (whole seconds), or when
    // the recorded copy is gone or unreadable. A copy is recorded only after its file was
    // written; when writing fails the reduced bitmap is still returned.
    std::unique_ptr<QUBMacCMBitmap> GetBitmap(const QString& path);
    // The same through a reference (the bitmap held there is released first); true when a
    // bitmap was obtained.
    bool GetBitmap(std::unique_ptr<QUBMacCMBitmap>& bitmap, const QString& path);

    // Deletes the copy recorded for path and, when that succeeded, forgets it.
    void RemoveWorkingBitmapEntries(const QString& path);
    // The same for a photo object's picture; other objects (and null) are ignored.
    void RemoveWorkingBitmapEntries(const CPaintObj* object);

    // Reads "WorkingBitmapSize" again for the copies made from now on (the application
    // controller calls it once its interface is loaded, when the preference can be read).
    void SetWorkingImageSize();
    // Does nothing and answers true.
    bool DeleteFileFromTempFolder(const QString& path);

    // The factor the copy of the picture at path was made with; for a picture without a copy,
    // the factor the next copy will use.
    int GetWorkingBitmapFactor(const QString& path) const;
    int GetWorkingBitmapFactor() const;
    // The path of the copy recorded for the picture, or an empty text.
    QString GetWorkingBitmapPath(const QString& path) const;

private:
    struct WorkingBitmap {
        QString file;
        int factor = 3;
    };

    // The factor of the preference: 3 when it is 0 or less.
    static int factorFromPreferences();
    // Makes, saves and records a new copy of the picture at path.
    std::unique_ptr<QUBMacCMBitmap> MakeWorkingBitmap(const QString& path);

    mutable std::mutex m_mutex;
    QHash<QString, WorkingBitmap> m_dictWorkingBitmaps;
    float m_fScale = 1.0f / 3.0f;
    int m_nFactor = 3;
    int m_nLastIssued = 0; // highest copy number handed out in this run
};

// The designer's one instance, built during program load.
extern CExportDetails g_ExportDetails;
