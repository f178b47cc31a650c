#include "panels/widgets/QUB_Mac_OpenPanel.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>

namespace {

// The shared panel lives until the program quits; a panel destroyed earlier clears its slot.
template <typename Panel>
Panel* shared(QPointer<Panel>& slot, std::unique_ptr<Panel> (*make)())
{
    if (!slot) {
        slot = make().release();
        if (QCoreApplication* application = QCoreApplication::instance())
            QObject::connect(application, &QCoreApplication::aboutToQuit, slot.data(),
                             &QObject::deleteLater);
    }
    return slot.data();
}

// The completion list of the panel's name field goes with the panel and stays away. A name that
// matched no file (a new name to save under) leaves the completion waiting for the folder's
// listing: the folder listed anew, as the file saved under that name changes it, would bring the
// list back over the closed panel. An empty prefix waits for no folder.
void closeCompletionList(const QFileDialog& panel)
{
    const auto* name = panel.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QCompleter* completer = name ? name->completer() : nullptr;
    if (!completer)
        return;
    if (completer->popup()->isVisible())
        completer->popup()->hide();
    completer->setCompletionPrefix(QString());
}

} // namespace

QUB_Mac_OpenPanel::QUB_Mac_OpenPanel()
{
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
}

void QUB_Mac_OpenPanel::done(int result)
{
    closeCompletionList(*this);
    QFileDialog::done(result);
}

QUB_Mac_OpenPanel* QUB_Mac_OpenPanel::sharedOpenPanel()
{
    static QPointer<QUB_Mac_OpenPanel> panel;
    return shared(panel, &openPanel);
}

std::unique_ptr<QUB_Mac_OpenPanel> QUB_Mac_OpenPanel::openPanel()
{
    return std::unique_ptr<QUB_Mac_OpenPanel>(new QUB_Mac_OpenPanel);
}

QUB_Mac_SavePanel::QUB_Mac_SavePanel()
{
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
}

void QUB_Mac_SavePanel::done(int result)
{
    closeCompletionList(*this);
    QFileDialog::done(result);
}

QUB_Mac_SavePanel* QUB_Mac_SavePanel::sharedSavePanel()
{
    static QPointer<QUB_Mac_SavePanel> panel;
    return shared(panel, &savePanel);
}

std::unique_ptr<QUB_Mac_SavePanel> QUB_Mac_SavePanel::savePanel()
{
    return std::unique_ptr<QUB_Mac_SavePanel>(new QUB_Mac_SavePanel);
}
