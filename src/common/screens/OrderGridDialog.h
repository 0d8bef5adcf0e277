#pragma once

// The frame of a dialog that has an order typed into an order grid (the lane and alley
// preferences, the waterfall positions): derive from it and name the grid, the help, the
// buttons and what OK stores.

#include <QDialog>

class QLabel;
class QTableView;
class QVBoxLayout;

namespace velmora::db {
class Database;
} // namespace velmora::db

namespace velmora::ui {
class Prompt;
} // namespace velmora::ui

namespace velmora::common {

class OrderGridDelegate;
class OrderGridModel;

// The grid in its area "vsTop", the sunken help "pnlBottext" and the bottom bar. Cancel, Esc and
// Alt+C ask before typed changes are lost; so does the close box, with `closeQuestion`.
class OrderGridDialog : public QDialog {
    Q_OBJECT
public:
    bool changed() const { return m_changed; }

public slots:
    virtual void cmdOk_Click() = 0;
    void cmdCancel_Click();

protected:
    OrderGridDialog(db::Database& meet, ui::Prompt& prompt, const QString& name, const QString& gridName,
                    const QString& closeQuestion, QWidget* parent);

    // The help text's label, not yet in a layout.
    QLabel* newHelpLabel(QWidget* parent);
    // A new showing: nothing typed yet.
    void startShowing();
    // Closes with `result` without the close box's question.
    void closeByCode(int result);

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    db::Database& m_meet;
    ui::Prompt& m_prompt;
    bool m_changed = false;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_top = nullptr; // holds the grid
    QTableView* m_grid = nullptr;
    OrderGridModel* m_model = nullptr;
    OrderGridDelegate* m_delegate = nullptr;
    QLabel* m_help = nullptr;

private:
    const QString m_closeQuestion;
    bool m_closingByCode = false;
};

} // namespace velmora::common
