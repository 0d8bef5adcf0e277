#pragma once

#include "common/GridArray.h"
#include "common/screens/OrderGridDialog.h"

class QPushButton;

namespace velmora::common {

// The waterfall start positions of the 160 ranks or, for CustomType "A", the custom alley
// names of one event. The caller sets the inputs and shows it through showPositions(); OK
// stores the table itself. It exists once and is only hidden.
class frmWaterfall : public OrderGridDialog {
    Q_OBJECT
public:
    frmWaterfall(db::Database& meet, ui::Prompt& prompt, QWidget* parent = nullptr);

    // --- inputs, kept until the next showing ---
    QString CustomType = QStringLiteral("L"); // "A" custom alleys, anything else waterfall
    qint64 EventPtr = 0;                      // the event of the custom alleys

    int showPositions();

public slots:
    void cmdOk_Click() override;

private:
    bool customAlleys() const { return CustomType == QLatin1String("A"); }
    void Form_Load();
    void Form_Activate();
    void ConfigWaterFall();

    // The ranks as the screen read them: OK writes only the ones the official changed since.
    GridArray m_read;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace velmora::common
