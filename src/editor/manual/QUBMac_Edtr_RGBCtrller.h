// The colour balance dialog: the colour balance tool's controls on a reduced preview of the
// picture; the picture is changed only by OK.
#pragma once

#include "editor/manual/ToolDialog.h"

namespace editor {

class QUBMac_Edtr_RGBControl;

class QUBMac_Edtr_RGBCtrller : public ToolDialog {
    Q_OBJECT
public:
    explicit QUBMac_Edtr_RGBCtrller(QWidget* parent = nullptr);

    QUBMac_Edtr_RGBControl* balance() const { return m_balance; }

protected:
    ChannelTables currentTables() const override;
    bool textEdited() const override;
    void clearTextEdited() override;
    void prepareTool() override;

private:
    QUBMac_Edtr_RGBControl* m_balance = nullptr;
};

} // namespace editor
