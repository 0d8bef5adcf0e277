#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace velmora::ui {
class Prompt;
class TypedForm;
}

namespace velmora::run {

// The lane (or position) dialog of the heat grid. The caller sets LowLane, HighLane, TitleType
// ("C" insert an athlete into an empty lane, "A" scratch from a lane) and TrkField ("T" lanes,
// "F" positions), shows it modally and reads Accept and LaneChoice.
class frmRunLaneSelect : public QDialog {
    Q_OBJECT
public:
    explicit frmRunLaneSelect(ui::Prompt& prompt, QWidget* parent = nullptr);

    qint16 LowLane = 1;
    qint16 HighLane = 1;
    QString TitleType = QStringLiteral("C");
    QString TrkField = QStringLiteral("T");
    bool Accept = false;
    qint16 LaneChoice = 0;

    void showLaneSelect();

private:
    void ok();
    bool positions() const { return TrkField == QLatin1String("F"); }
    ui::Prompt& m_prompt;
    QLabel* m_heading = nullptr;
    QLabel* m_label = nullptr;
    QLineEdit* m_lane = nullptr;
    ui::TypedForm* m_typing = nullptr;
};

} // namespace velmora::run
