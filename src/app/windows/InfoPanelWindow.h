// The window the three information panels share: a modal dialog of labelled read-only rows,
// each field sized by its panel's fit rules, and an OK button. The rows stack from the top, each
// as tall as its field, so a field that gained lines pushes the rows below it down.
#pragma once

#include <QPointer>
#include <QSize>
#include <QString>

#include <vector>

class QDialog;
class QLabel;
class QPushButton;
class QWidget;

namespace app::infopanel {

class InfoPanelWindow {
public:
    // The field column's left edge and the height of one row of text.
    static constexpr int kFieldLeft = 150;
    static constexpr int kRowHeight = 17;

    // The dialog is named after its panel (its interface file) and titled by the key.
    InfoPanelWindow(QWidget* parent, const QString& panelName, const QString& titleKey);
    ~InfoPanelWindow();
    InfoPanelWindow(const InfoPanelWindow&) = delete;
    InfoPanelWindow& operator=(const InfoPanelWindow&) = delete;

    // A row with its label (named when the panel has an outlet for it) and its field; fields
    // start fieldWidth wide and one row of text high.
    QLabel* addRow(const QString& labelKey, const char* fieldName, int fieldWidth,
                   const char* labelName = nullptr);
    QLabel* labelOf(const QLabel* field) const;
    void setRowShown(QLabel* field, bool shown);
    void setFieldSize(QLabel* field, QSize size);
    // Extra room above a row (its drop below the row over it).
    void setRowDrop(QLabel* field, int drop);
    // The window as wide as given and as tall as its rows need.
    void layOut(int windowWidth);
    // The window's size when every field is one row high: what the fit rules start from.
    QSize baseSize(int windowWidth) const;

    // The path as a field shows it: it may break after its folder separators when it takes
    // extra lines.
    static QString breakablePath(const QString& path);

    // Centres the window and runs it modally until OK or the close button ends it.
    void run();

    QDialog* dialog() const { return m_dialog; }
    QPushButton* okButton() const { return m_ok; }
    // m_blStopModal: the run was ended.
    bool stopped() const { return m_blStopModal; }

private:
    struct Row {
        QLabel* label = nullptr;
        QLabel* field = nullptr;
        int drop = 0;
        bool shown = true;
    };
    Row* rowOf(const QLabel* field);
    const Row* rowOf(const QLabel* field) const;
    int contentHeight() const;

    QPointer<QDialog> m_dialog;
    QPushButton* m_ok = nullptr; // owned by the dialog
    std::vector<Row> m_rows;
    bool m_blStopModal = false;
};

} // namespace app::infopanel
