// A folder typed into the viewer's path field: "~" stands for the home folder as in a shell, and
// what names no folder gets the reason the user reads.
#pragma once

#include <QString>

namespace viewer {

struct TypedFolder {
    // The folder to show; empty when refused or when nothing was typed.
    QString folder;
    // The string key of the reason when refused; its text takes the typed path as %@.
    QString refusalKey;
    // The typed path as the reason names it (the home folder put in for "~").
    QString typed;
};

TypedFolder resolveTypedFolder(const QString& text, const QString& home);

} // namespace viewer
