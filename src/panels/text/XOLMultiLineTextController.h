// The multi-line text dialog of the gallery panel: a text view and the font, style, size,
// alignment and colour of the text blocks among the selected objects. Typing edits the selected
// blocks live, or makes a new block when none is selected (or after New); every change is one undo
// step and is remembered in the last text block settings, from which new blocks take theirs.
#pragma once

#include "UndoManager/IUndoPageView.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class CEditAction;
class CPaintMultiLineText;
class QComboBox;
class QPlainTextEdit;
class QUBuBitmapButton;
class Stepper;
class TextField;

// A view the gallery panel embeds; every command looks up the current document again and does
// nothing without one. GUI thread only.
class XOLMultiLineTextController : public QWidget {
    Q_OBJECT
public:
    // Alignment codes of text blocks.
    static constexpr int kAlignLeft = 0;
    static constexpr int kAlignRight = 1;
    static constexpr int kAlignCentre = 2;

    explicit XOLMultiLineTextController(QWidget* parent = nullptr);
    ~XOLMultiLineTextController() override;

    // ---- Calls of the gallery panel ----
    // Loads a text block into the controls; other objects are ignored.
    void setValue(const CPaintObj* object);
    void setControls(bool enable);
    void EnableControls(bool enable);
    void setInitialValues();
    QPlainTextEdit* otlMultiLineTextView() const { return m_otlMultiLineTextView; }
    // Empties the text view without counting as the user's change.
    void clearText() { showText(QString()); }

    // ---- Actions of the controls ----
    void onSelchangeTextCmbFName();
    void onChangeFontStyle();
    void onChangeFontSizeClk(float size);
    void btnLeftAllign() { align(kAlignLeft); }
    void btnRightAllign() { align(kAlignRight); }
    void btnCenterAllign() { align(kAlignCentre); }
    void onBtnNewClk();
    void onApplyTextColorClk();
    // The text view changed by the user.
    void textDidChange();

    // ---- Internal steps ----
    void applyText();
    // The list is the selection, or none when the page has no objects.
    void btnApplyClk(IUndoPageView& view, const undo::PaintObjList* list);
    void btnNewClk(IUndoPageView& view);

    // ---- Fields, in the controller's order ----
    QString m_strCurrentFontStyle = QStringLiteral("Regular");
    QString m_strCurrentFontName = QStringLiteral("Arial");
    float m_fFontSize = 24.0f;
    QString m_strText;
    bool m_bShCrtNewObj = false;
    QPlainTextEdit* m_otlMultiLineTextView = nullptr;
    TextField* m_otlEditFontSize = nullptr;
    Stepper* m_otlStepperFontSize = nullptr;
    QComboBox* m_otlFontName = nullptr;
    QComboBox* m_otlFontStyle = nullptr;
    QUBuBitmapButton* otlLeftAllign = nullptr;
    QUBuBitmapButton* otlCenterAllign = nullptr;
    QUBuBitmapButton* otlRightAllign = nullptr;
    QUBuBitmapButton* otlNewText = nullptr;
    QUBuBitmapButton* otlFillText = nullptr;

private:
    // The text view's least height: about four lines of text.
    static constexpr int kTextViewHeight = 76;

    void buildControls();
    void awakeFromNib();
    void onInitDialog();
    void showAlignment(int alignment);
    void showSize();
    void align(int alignment);
    // The common change: one undo step over the whole selection; the blocks among it change.
    // The step's edit actions go to recorded when it is given. False without a page.
    bool commonChange(const std::function<void(CPaintMultiLineText&)>& change,
                      std::vector<CEditAction*>* recorded = nullptr);
    // Shows the words in the text view without counting as the user's change.
    void showText(const QString& words);

    // The undo step that a run of typing makes: the add of the new block, or the edits of the
    // selected blocks. What is typed next joins it, so that one undo takes back the whole run.
    struct TypingStep {
        IUndoPageView* view = nullptr;
        // Newest last.
        std::vector<CMAction*> actions;
        undo::PaintObjList blocks;
    };
    // Whether the text typed into these blocks joins the typing step: nothing was done or undone
    // since (its actions are the newest of the page and the last one is still the view's pending
    // action), and it holds the same blocks.
    bool typingGoesOn(IUndoPageView& view, const undo::PaintObjList& blocks) const;
    std::optional<TypingStep> m_typing;
};
