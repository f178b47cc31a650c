// What the helpers of this library ask of the application controller, its settings object and
// the open album (the designer's QUBController, CAppInfo, CAlbumManager), as narrow interfaces
// that the application installs once it exists.
#pragma once

#include "effects/services/CLastRulerInfo.h"

#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Strings.h"

#include <QString>
#include <QVariant>

#include <memory>

class QWidget;

// The album's size-photo panel (QUBMacInfoPanelController).
class IInfoPanelController {
public:
    virtual ~IInfoPanelController() = default;
    // The state of the panel's keep-proportion check box.
    virtual bool getProportionCheck() const = 0;
    // Refreshes the panel from the current selection, or clears it without one
    // (setInitialValues:lp: with nil and nil).
    virtual void setInitialValues() = 0;
    // Refreshes the panel while the mouse tools drag, with the pointer's page position
    // (setInitialValues:lp: with x and y).
    virtual void setInitialValues(const platform::Point& point) = 0;
    // Empties the panel's fields (setEditToZero) when no object or guide is current.
    virtual void setEditToZero() = 0;
    virtual void enableControls(bool enable) = 0;
    // Hides the panel's window (orderOut:) or brings it to the front (orderFront:); closing the
    // album closes it (close).
    virtual void orderOut() = 0;
    virtual void orderFront() = 0;
    virtual void close() = 0;
    // The panel's window (null where there is none); placing it at the top-right corner of the
    // storyboard (setControlPosition); X, Y, W and H showing 0 (setEditToZero); the close button
    // (onCancel:).
    virtual QWidget* window() const = 0;
    virtual void setControlPosition() = 0;
    virtual void onCancel() = 0;
};

// The open album (CAlbumManager).
class IAlbumManager {
public:
    virtual ~IAlbumManager() = default;
    // The album's size-photo panel, or null when it has none. The album keeps ownership.
    virtual IInfoPanelController* oDlgSizePhoto() const = 0;

    // The folder that holds the album file (get_LBM_ParentPath) and the project name, which
    // also names the folder of page files inside it (getProjectName).
    virtual QString get_LBM_ParentPath() const = 0;
    virtual QString getProjectName() const = 0;
    // The page outline width of the album (getAlbumOutlineWidth).
    virtual int getAlbumOutlineWidth() const = 0;
    // The page outline colour of the album (getAlbumOutlineColor).
    virtual platform::Color getAlbumOutlineColor() const = 0;
    // The album has a cover page at index 0 (hasCoverPage of its project settings), and the cover
    // size of its page settings (coverPageWidth, coverPageHeight).
    virtual bool hasCoverPage() const = 0;
    virtual float coverPageWidth() const = 0;
    virtual float coverPageHeight() const = 0;
    // The first page lies on the right (isFirstPagePosInRight) and the binding width
    // (bindWidth) of its project settings.
    virtual bool isFirstPagePosInRight() const = 0;
    virtual float bindWidth() const = 0;
};

// The settings object of the controller (CAppInfo): its preference dictionary.
class IAppInfo {
public:
    virtual ~IAppInfo() = default;
    // The value stored under key, or an invalid QVariant when there is none.
    virtual QVariant getPrefrenceInfo(const QString& key) const = 0;
    // Stores a value under key (setPrefrenceInfo:mode:, key first).
    virtual void setPrefrenceInfo(const QString& key, const QVariant& value) = 0;
    // Guide lines are shown (the field blGridShow; named apart so the field cannot hide it).
    virtual bool gridShown() const = 0;
    // The ruler settings (the field m_LastRuler).
    virtual CLastRulerInfo lastRulerInfo() const = 0;
    // Snapping to the guides (blSnapToGrid) and its distance in page units (iToleranceLevel).
    virtual bool snapToGridOn() const = 0;
    virtual int toleranceLevel() const = 0;
};

// The application controller (QUBController) as the effects and the page objects ask it: the
// profile store it fronts, the folder of the programs, the picture search, the open album and
// settings, and the few modes and flags they read. The floors above declare their own questions
// (QUBArchiving/AlbumHost.h, pageview/DocumentServices.h, pageview/PageViewHost.h). Calls come
// from the GUI thread, and the profile calls also from the export thread, so an implementation
// keeps its profile store thread-safe.
class IAppController {
public:
    virtual ~IAppController() = default;

    // The profile store: entries by section and name, the default when absent.
    virtual int getProfileInt(const QString& section, const QString& entry, int defaultVal) = 0;
    virtual QString getProfileString(const QString& section, const QString& entry,
                                     const QString& defaultString)
        = 0;
    virtual bool writeProfileInt(const QString& section, const QString& entry, int value) = 0;
    virtual bool writeProfileString(const QString& section, const QString& entry,
                                    const QString& string)
        = 0;

    // The folder of the programs and what they ship, only read (writes go to platform::Places).
    virtual QString getApplicationPath() = 0;
    // The path under which the picture can be loaded: the path itself when the file exists,
    // otherwise what the controller's search for the missing picture finds.
    virtual QString browseImageFile(const QString& path, unsigned flag, const platform::Size& size,
                                    const QString& tempFileName, bool isProjectLoading)
        = 0;

    // m_blIsTemplateMode, bChangeModeForFlip and oFlagOpen.
    virtual bool isTemplateMode() const = 0;
    virtual bool changeModeForFlip() const = 0;
    virtual bool flagOpen() const = 0;
    // m_nCurrentAlbIdx: the index of the album page whose view was activated last.
    virtual int currentAlbIdx() const = 0;
    // m_blExportOn (bExportIsOn): an export run is in progress.
    virtual bool exportOn() const = 0;
    // m_ptrAlbumData (the open album) and m_AppInfo (the settings object), or null. The
    // controller keeps ownership.
    virtual IAlbumManager* albumData() const = 0;
    virtual IAppInfo* appInfo() const = 0;
    // The effects panel (QUBEffectsBoxController's shared instance) clears its effect buttons
    // (deselect); nothing while there is no panel.
    virtual void deselectEffectsBox() = 0;
};

// The installed controller. Before the application has installed one (the helper objects are
// built during program load), every question gets the answer of a missing controller: profile
// defaults, the folder of the programs, the path itself, NO. Thread-safe.
class AppServices {
public:
    // Installs the controller (null removes it).
    static void install(std::shared_ptr<IAppController> controller);
    // The installed controller, or null.
    static std::shared_ptr<IAppController> controller();

    // The controller's answers, or those of a missing controller.
    static int getProfileInt(const QString& section, const QString& entry, int defaultVal);
    static QString getProfileString(const QString& section, const QString& entry,
                                    const QString& defaultString);
    // False when no controller is installed.
    static bool writeProfileInt(const QString& section, const QString& entry, int value);
    // platform::Fs::programsFolder() without a controller.
    static QString getApplicationPath();
    // The configuration folder: the profile entry "Dorvain" / "ConfigPath", or the per-user cache
    // folder when that is empty, so working copies never land in the folder of the programs.
    static QString getConfigurationFolder();
    // The path itself without a controller.
    static QString browseImageFile(const QString& path, unsigned flag, const platform::Size& size,
                                   const QString& tempFileName, bool isProjectLoading);
};
