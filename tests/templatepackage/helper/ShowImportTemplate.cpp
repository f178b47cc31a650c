// The import-template dialog over a folder of packages, to look at under a virtual screen:
// show_import_template <folder> writes three packages there and shows the dialog listing them
// until it is closed.
#include "../PackageBuilder.h"

#include "gallery/package/ImportTemplateDlgController.h"
#include "platform/Fs.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: show_import_template <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    folder.mkpath(QStringLiteral("."));
    const std::pair<const char*, std::u16string> packages[] = {
        {"Spring Flowers.exe", u"Spring Flowers"},
        {"Wedding Frames.exe", u"Wedding Frames"},
        {"Travel Pages.exe", u"Travel Pages"},
    };
    for (const auto& [file, volume] : packages) {
        packagetest::Package package;
        package.volume = volume;
        package.brushes = 12;
        package.borders = 4;
        package.diskSpace = u"12.5 MB";
        package.records = {{17, u"cliparts\\rose.png", QByteArray("rose")}};
        if (!packagetest::writePackage(folder.filePath(QString::fromLatin1(file)), package))
            return 1;
    }
    gallery::package::ImportTemplateHost host;
    host.albumFolder = [] { return QDir::homePath(); };
    host.freeBytes = [](const QString& path) { return platform::Fs::freeBytes(path); };
    ImportTemplateDlgController dialog(std::move(host));
    dialog.move(40, 40);
    dialog.setImportPath(folder.path());
    dialog.runModal();
    return 0;
}
