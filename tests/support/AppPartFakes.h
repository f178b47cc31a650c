// Fakes of the parts the designer's controller drives, for the tests of the application library.
#pragma once

#include "app/InformationParts.h"

#include <QString>
#include <QStringList>

#include <utility>

namespace jorv::test {

// The album save panel: records the folder each run starts in and answers as told (a null text is
// Cancel).
class FakeAlbumSavePanel : public IAlbumSavePanel {
public:
    FakeAlbumSavePanel() = default;
    explicit FakeAlbumSavePanel(QString chosen)
        : answer(std::move(chosen))
    {
    }

    QString runModal(const QString& directory) override
    {
        directories << directory;
        return answer;
    }
    int runs() const { return int(directories.size()); }

    QString answer;
    QStringList directories;
};

} // namespace jorv::test
