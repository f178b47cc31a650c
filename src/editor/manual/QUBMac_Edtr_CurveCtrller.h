// The curves dialog: the curves tool's four curves on a reduced preview of the picture; the
// picture is changed only by OK.
#pragma once

#include "editor/manual/ToolDialog.h"

namespace editor {

class QUBMac_Edtr_CurveControl;

class QUBMac_Edtr_CurveCtrller : public ToolDialog {
    Q_OBJECT
public:
    explicit QUBMac_Edtr_CurveCtrller(QWidget* parent = nullptr);

    QUBMac_Edtr_CurveControl* curves() const { return m_curves; }

protected:
    ChannelTables currentTables() const override;
    bool textEdited() const override { return false; }
    void clearTextEdited() override {}
    void prepareTool() override;
    void toolClosed() override;

private:
    QUBMac_Edtr_CurveControl* m_curves = nullptr;
};

} // namespace editor
