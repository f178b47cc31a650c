// The About window the programs share: the program's picture, named by the string table's
// "ABT_FILE_PATH" after the folder of the programs, with "Ver " and the program's version under it;
// a program adds its own rows below.
#pragma once

#include <QDialog>

class QLabel;
class QVBoxLayout;

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    // A window titled by the localized title key, owned by parent (a window of the program).
    AboutWindow(const QString& titleKey, QWidget* parent);

    // The picture's file: the folder of the programs followed directly by the localized value of
    // "ABT_FILE_PATH" (a path below that folder, as a path inside the program's bundle was).
    static QString picturePath();

    // Shows the picture at its own size; a missing or unreadable file leaves the picture out.
    void setPicture(const QString& path);
    // "Ver " and the version of the bundle name ("Jorv Editor.app"); a name outside the family
    // leaves the text as it was.
    void setVersion(const QString& bundleName);
    // Where a program adds rows below the version.
    QVBoxLayout& rows() const { return *m_rows; }

    // Centred on the main screen, in front and active.
    void present();

    QLabel* otlAboutImage = nullptr;
    QLabel* otlVersion = nullptr;

private:
    QVBoxLayout* m_rows = nullptr;
};
