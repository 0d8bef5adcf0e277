#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

namespace velmora::db {
class Database;
} // namespace velmora::db

namespace velmora::ui {
class Prompt;
} // namespace velmora::ui

namespace velmora::common {

class OrderGridDelegate;
class OrderGridModel;

// The waterfall start positions of the 160 ranks or, for CustomType "A", the custom alley
// names of one event. The caller sets the inputs and shows it through showPositions(); OK
// stores the table itself. It exists once and is only hidden.
class frmWaterfall : public QDialog {
    Q_OBJECT
public:
    frmWaterfall(db::Database& meet, ui::Prompt& prompt, QWidget* parent = nullptr);

    // --- inputs, kept until the next showing ---
    QString CustomType = QStringLiteral("L"); // "A" custom alleys, anything else waterfall
    qint64 EventPtr = 0;                      // the event of the custom alleys

    int showPositions();

    bool changed() const { return m_changed; }

public slots:
    void cmdOk_Click();
    void cmdCancel_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool customAlleys() const { return CustomType == QLatin1String("A"); }
    void Form_Load();
    void Form_Activate();
    void ConfigWaterFall();
    void cellAccepted(int row, int column);

    db::Database& m_meet;
    ui::Prompt& m_prompt;
    bool m_changed = false;
    QTableView* m_grid = nullptr;
    OrderGridModel* m_model = nullptr;
    OrderGridDelegate* m_delegate = nullptr;
    QLabel* m_help = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace velmora::common
