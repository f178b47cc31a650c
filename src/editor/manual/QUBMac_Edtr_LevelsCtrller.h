// The levels dialog: the levels tool's controls with their own histogram object, on a reduced
// preview of the picture; the picture is changed only by OK.
#pragma once

#include "editor/manual/ToolDialog.h"

namespace editor {

class QUBMac_Edtr_LevelControl;

class QUBMac_Edtr_LevelsCtrller : public ToolDialog {
    Q_OBJECT
public:
    explicit QUBMac_Edtr_LevelsCtrller(QWidget* parent = nullptr);

    QUBMac_Edtr_LevelControl* levels() const { return m_levels; }

protected:
    ChannelTables currentTables() const override;
    bool textEdited() const override;
    void clearTextEdited() override;
    void prepareTool() override;

private:
    QUBMac_Edtr_LevelControl* m_levels = nullptr;
};

} // namespace editor
