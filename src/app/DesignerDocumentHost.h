// What the page document asks of the designer (its counters, the album, the storyboard, the
// profile and the export logs), answered by the application controller.
#pragma once

#include "pageview/DocumentServices.h"

class QUBController;

class DesignerDocumentHost : public IDocumentHost {
public:
    // The controller must outlive the host (it installs and removes it).
    explicit DesignerDocumentHost(QUBController& controller) : m_controller(controller) {}

    int docCounter() const override { return m_nDocCounter; }
    void setDocCounter(int count) override { m_nDocCounter = count; }
    bool isNew() const override;
    void setIsNew(bool isNew) override;
    void setCurrentAlbIdx(int index) override;
    bool fullScreenMode() const override;
    void setTemplateFlagOn(bool on) override { m_blTemplateFlagOn = on; }
    void closeDocWhenVirtualMemoryIsLow() override;
    bool writeProfileString(const QString& section, const QString& entry, const QString& value) override;
    void updateFilListFromUndoManager(CPaintObj* pNewObj, bool blDelete) override;
    void calculatePageDimensions() override;
    void closeAlbum() override;
    bool shouldCloseAlbum() const override;
    IPageDocument* getActiveDoc() override;
    IThumbListCtrl* albumPagesList() override { return nullptr; }
    IThumbListCtrl* templateList() override { return nullptr; }
    void refreshStoryBoard() override;
    void onUpdateprjCatalog(PageThumbHandover& handover) override;
    void setFileMissing(bool missing) override { m_blIsFilemissing = missing; }
    bool fileMissing() const override { return m_blIsFilemissing; }
    void setMissingFile(const QString& text) override { m_szMissingFile = text; }
    QString reportFolder() const override { return m_szFilePath; }
    // m_blWaterMarkOn of the controller.
    bool waterMarkOn() const override;
    // Page reports: "<report folder>/<page>.inf", lines ending in a carriage return.
    void notifyPageLog(const QString& pageName, const QString& pageInfo, const QString& fileMode) override;
    // "Export.log" in the folder of the programs, lines ending in a line feed.
    void notifyExportLog(const QString& text, bool found) override;

    QString missingFile() const { return m_szMissingFile; }
    void setReportFolder(const QString& folder) { m_szFilePath = folder; }

private:
    QUBController& m_controller;
    int m_nDocCounter = 0;
    bool m_blTemplateFlagOn = false;
    bool m_blIsFilemissing = false;
    QString m_szMissingFile;
    QString m_szFilePath;
};
