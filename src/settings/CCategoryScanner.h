// The controller's registration of gallery categories: the content folders beside the programs,
// the update folders named in the profile, and the built-in album page sizes.
#pragma once

#include <QString>

#include <set>

class CAppInfo;
class CProfileStore;

// Runs on the GUI thread during start-up and when content updates arrive. Missing or unreadable
// folders register nothing and report nothing.
class CCategoryScanner {
public:
    // Both must outlive the scanner.
    CCategoryScanner(CAppInfo& appInfo, CProfileStore& profile);

    // Registers the content folders ("Photos", "Borders", ...; names compared without regard to
    // case) found directly in folder, each with createEntries.
    void updateAllCategoriesForPath(const QString& folder);
    // Registers a content folder: itself for "Photos", "Texture" (createSelf) and "Projects";
    // "SlideShow" alone with the filter "*.app"; otherwise its whole folder tree, depth first.
    // An empty folder registers nothing.
    void createEntries(const QString& folder, const QString& categoryName, int categoryType,
                       bool createSelf);
    // Registers the update folders "Dorvain"/"Update<i>" of the profile (all of them up to
    // "UpdateCount" when that is below n, else only the n-th) and adds the page sizes for 1.
    void refreshRegistryEntries(int n);
    // With 1, appends the built-in page sizes whose description the page-size group lacks.
    void updatePresets(int n);

private:
    void createEntries(const QString& folder, const QString& categoryName, int categoryType,
                       bool createSelf, std::set<QString>& visited);

    CAppInfo& m_appInfo;
    CProfileStore& m_profile;
};
