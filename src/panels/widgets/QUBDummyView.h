// The empty view of the designer's backdrop: it takes no drops, and while a "Cover" drag is over
// it the deny cursor shows that the thumbnail cannot be dropped there.
#pragma once

#include <QWidget>

#include <functional>

class QCursor;

class QUBDummyView : public QWidget {
    Q_OBJECT
public:
    // The application's cursor table (getCursor:); index 8 is the deny cursor.
    using CursorTable = std::function<const QCursor*(int)>;
    static constexpr int kDenyCursor = 8;

    explicit QUBDummyView(CursorTable cursors, QWidget* parent = nullptr);
    ~QUBDummyView() override;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void restoreCursor();

    CursorTable m_cursors;
    // The deny cursor is on the application's cursor stack.
    bool m_denying = false;
};
