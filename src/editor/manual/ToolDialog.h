// What the three manual tools' dialogs share: the picture handed in, its reduced copy shown
// before and after the tool's tables, and OK and Cancel. OK while a field is being edited only
// ends the editing (the field applies its value to the preview); otherwise OK corrects the photo
// shown with the tool's tables, on top of its manual corrections. Cancel leaves the document as
// it was.
#pragma once

#include <QDialog>
#include <QImage>

#include <memory>

class QVBoxLayout;
class QPushButton;
class QUBMacCMBitmap;

namespace editor {

class ChannelTables;

// A picture centred in a fixed frame, at its own size.
class PreviewView : public QWidget {
    Q_OBJECT
public:
    PreviewView(const QSize& frame, QWidget* parent);
    void setPicture(const QUBMacCMBitmap* picture);
    // Where the picture lies in the frame.
    QRect pictureRect() const;
    const QImage& picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};

class ToolDialog : public QDialog {
    Q_OBJECT
public:
    // The preview frames' size.
    static constexpr int kPreviewWidth = 400;
    static constexpr int kPreviewHeight = 300;

    ToolDialog(const QString& name, QWidget* parent);
    ~ToolDialog() override;

    // setDocImage: the picture to reduce (the photo shown, which OK corrects).
    void setDocImage(const QUBMacCMBitmap& picture);
    // Prepares the previews and the tool for the picture handed in (onDialogEdit).
    void onDialogEdit();
    // Opens the dialog for the document's active image and runs it modally; true when OK
    // changed the document.
    bool runFor(const QUBMacCMBitmap& picture);

    void onOk();
    void onCancel();

    // The reduced picture (the preview source) and the preview after the tables.
    const QUBMacCMBitmap* reducedImage() const { return m_pImage.get(); }
    const QUBMacCMBitmap* previewImage() const { return m_pPreviewImage.get(); }
    PreviewView* otlBefore() const { return m_otlBefore; }
    PreviewView* otlAfter() const { return m_otlAfter; }
    QPushButton* otlOk() const { return m_otlOk; }
    QPushButton* otlCancel() const { return m_otlCancel; }

protected:
    // Places the tool's controls above OK and Cancel.
    void setTool(QWidget* tool);
    // The preview made from the reduced picture with the tables.
    void ApplyOnPreview(const ChannelTables& tables);

    // The tool's part.
    virtual ChannelTables currentTables() const = 0;
    virtual bool textEdited() const = 0;
    virtual void clearTextEdited() = 0;
    // The tool's controls and settings back to neutral for a new picture; the preview follows.
    virtual void prepareTool() = 0;
    virtual void toolClosed() {}

    void done(int result) override;

private:
    std::unique_ptr<QUBMacCMBitmap> m_pImage;
    std::unique_ptr<QUBMacCMBitmap> m_pPreviewImage;
    std::unique_ptr<QUBMacCMBitmap> m_pImageToResize;
    PreviewView* m_otlBefore = nullptr;
    PreviewView* m_otlAfter = nullptr;
    QPushButton* m_otlOk = nullptr;
    QPushButton* m_otlCancel = nullptr;
    QVBoxLayout* m_toolColumn = nullptr;
};

} // namespace editor
