// The page view's hand-over of photos to the photo editor and to the enhancement tool, and the
// page edits that take their answers: the photos handed over are the ones replaced, whatever is
// selected when the answer comes, each answer one undo step.
#include "pageview/view/QUBDrawView.h"

#include "pageview/PageViewServices.h"
#include "pageview/view/EditorHandOver.h"

#include "UndoManager/CEditAction.h"
#include "UndoManager/UndoActionIds.h"
#include "pageobjects/CPaintPhoto.h"
#include "platform/Alert.h"
#include "platform/Document.h"
#include "platform/EnhancementTempFile.h"

#include <algorithm>

namespace {

constexpr const char* kEnhancementProgram = "Jorv Enhancement";

} // namespace

bool QUBDrawView::onOpenWithXOLEditor()
{
    std::vector<CPaintObj*> objects;
    for (const undo::PaintObjPtr& object : m_selection)
        objects.push_back(object.get());
    if (!EditorHandOver::onOpenWithXOLEditor(objects))
        return false;
    // The editor keeps every photo handed over during its run and answers for each one it saved,
    // so a hand-over adds to those handed over before: an earlier photo saved after a later
    // hand-over still comes back. Photos gone for good are forgotten.
    std::erase_if(m_photosAtEditor,
                  [](const std::weak_ptr<CPaintObj>& photo) { return photo.expired(); });
    for (const undo::PaintObjPtr& object : m_selection) {
        if (!object || !object->isPhotoOfType0() || !dynamic_cast<CPaintPhoto*>(object.get()))
            continue;
        const bool known = std::any_of(
            m_photosAtEditor.begin(), m_photosAtEditor.end(),
            [&object](const std::weak_ptr<CPaintObj>& photo) { return photo.lock() == object; });
        if (!known)
            m_photosAtEditor.push_back(object);
    }
    return true;
}

std::vector<QUBDrawView::PhotoReplacement> QUBDrawView::replaceHandedOverPhotos(
    const std::vector<PhotoReplacement>& replacements)
{
    std::vector<std::pair<undo::PaintObjPtr, QString>> changes;
    std::vector<PhotoReplacement> applied;
    for (const auto& [original, saved] : replacements) {
        bool used = false;
        for (const std::weak_ptr<CPaintObj>& handedOver : m_photosAtEditor) {
            undo::PaintObjPtr photo = handedOver.lock();
            // A photo the user removed from the page meanwhile stays removed.
            if (!photo || !pageEntry(*photo) || photo->getPhotoFileName() != original
                || original == saved)
                continue;
            // A photo handed over twice takes its first answer once.
            used = true;
            if (std::any_of(changes.begin(), changes.end(),
                            [&photo](const auto& change) { return change.first == photo; }))
                continue;
            changes.emplace_back(std::move(photo), saved);
        }
        if (used)
            applied.emplace_back(original, saved);
    }
    if (!changes.empty())
        replacePhotoFiles(changes);
    return applied;
}

bool QUBDrawView::awaitsEditor() const
{
    return std::any_of(m_photosAtEditor.begin(), m_photosAtEditor.end(),
                       [this](const std::weak_ptr<CPaintObj>& handedOver) {
                           const undo::PaintObjPtr photo = handedOver.lock();
                           return photo && pageEntry(*photo);
                       });
}

bool QUBDrawView::onLassoMode()
{
    if (m_selection.empty())
        return false;
    const undo::PaintObjPtr object = m_selection.back();
    if (QUBDocument* document = qubDocument())
        document->onFileSave();
    if (!object || !object->isPhoto())
        return false;
    // Started on an old hand-over file, the tool would retouch another photo than this one.
    IProgramRegistry* programs = PageViewServices::programRegistry();
    if (!platform::EnhancementTempFile::write(object->getPhotoFileName()) || programs == nullptr
        || !programs->launch(QString::fromLatin1(kEnhancementProgram), {})) {
        platform::Alert::message(platform::AlertStyle::Warning, QStringLiteral("Error"),
                                 QStringLiteral("Could not launch Jorv Enhancement"))
            .run();
        return false;
    }
    m_photoAtEnhancement = object;
    m_awaitsEnhancement = true;
    return true;
}

std::optional<QUBDrawView::PhotoReplacement> QUBDrawView::replaceEnhancedPhoto(
    const QString& savedPath)
{
    if (!std::exchange(m_awaitsEnhancement, false))
        return std::nullopt;
    const undo::PaintObjPtr photo = std::exchange(m_photoAtEnhancement, {}).lock();
    // A photo the user removed from the page meanwhile stays removed.
    if (savedPath.isEmpty() || !photo || !pageEntry(*photo)
        || !dynamic_cast<CPaintPhoto*>(photo.get()))
        return std::nullopt;
    const QString original = photo->getPhotoFileName();
    if (original != savedPath) {
        replacePhotoFiles({{photo, savedPath}});
    } else {
        // Saved over its own file: the page shows the new pixels, and its page file's picture
        // of the page is out of date.
        photo->m_bValueChanged = true;
        InvalObj(*photo);
        if (QUBDocument* document = qubDocument())
            document->updateChangeCount(platform::ChangeDone);
    }
    return PhotoReplacement{original, savedPath};
}

void QUBDrawView::replacePhotoFiles(
    const std::vector<std::pair<undo::PaintObjPtr, QString>>& changes)
{
    CMAction::beginStep(this, int(changes.size()));
    for (const auto& [photo, saved] : changes) {
        auto action = std::make_unique<CEditAction>(this, undo::actionids::kEdit, photo);
        static_cast<CPaintPhoto&>(*photo).setPhotoFileName(saved);
        photo->m_bValueChanged = true;
        CMAction::record(std::move(action));
        InvalObj(*photo);
    }
    if (QUBDocument* document = qubDocument())
        document->updateChangeCount(platform::ChangeDone);
}
