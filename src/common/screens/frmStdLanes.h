#pragma once

#include "common/LanePreferences.h"

#include "common/screens/OrderGridDialog.h"

class QPushButton;

namespace velmora::common {

// The lane and alley preferences: the meet's standard lane orders, its standard alley orders or
// the custom lane orders of one event, one order for each number of lanes from 1 to 10. The
// caller sets the inputs and shows it through showLanes(); OK stores the table itself. It
// exists once and is only hidden.
class frmStdLanes : public OrderGridDialog {
    Q_OBJECT
public:
    frmStdLanes(db::Database& meet, ui::Prompt& prompt, QWidget* parent = nullptr);

    // --- inputs, kept until the next showing ---
    QString LaneOrAlley = QStringLiteral("L"); // "L" lanes, anything else alleys
    bool CustomLanes = false;                  // the custom lanes of EvtPtr; always lanes
    QString EvtNumLtr;
    qint64 EvtPtr = 0;
    int PreLaneSize = 0;
    int FinLaneSize = 0;

    // Loads the orders and shows the screen modally.
    int showLanes();

public slots:
    void cmdDefault_Click();
    void cmdOk_Click() override;

private:
    LaneOrderTarget target() const;
    void Form_Load();
    void Form_Activate();
    void ConfigStdLanes();

    // The orders as the screen read them: OK writes only the rows the official changed since.
    GridArray m_read;
    QPushButton* m_default = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace velmora::common
