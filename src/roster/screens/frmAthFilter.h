#pragma once

#include "roster/screens/DialogKeys.h"

#include <QList>
#include <QStringList>

class QComboBox;
class QLineEdit;

namespace velmora::shell {
struct ProgramContext;
}

namespace velmora::ui {
class TypedForm;
}

namespace velmora::roster {

class frmAthlete;
struct RosterFlags;

// "Filter Athletes": narrows the roster by gender, age range and team. It answers through the
// shared AthFilterApply and AthFilterWhere, and keeps its last accepted values while it lives.
class frmAthFilter : public HidingAnswerDialog {
    Q_OBJECT
public:
    frmAthFilter(shell::ProgramContext& program, RosterFlags& flags, frmAthlete& roster, QWidget* parent = nullptr);

    // Gender, low age, high age and team text last accepted with OK.
    QStringList SavedFilterValues{QString(), QString(), QString(), QString()};

public slots:
    void cmdOk_Click();
    void cmdCancel_Click() override;
    void cmdClearFilt_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool CheckAge(int box, const QString& message);
    // The team number of the text shown in the team box when it names a team, else 0.
    qint64 FindFilterTeam() const;
    void fillTeams();
    // OK refused: the keyboard back to `field`.
    void refusedAt(QWidget* field);

    shell::ProgramContext& m_program;
    RosterFlags& m_flags;
    frmAthlete& m_roster;
    QList<QLineEdit*> m_data;
    QComboBox* m_team = nullptr;
    bool m_filled = false;
    bool m_leaving = false;
    bool m_checking = false;
    ui::TypedForm* m_typing = nullptr;
};

} // namespace velmora::roster
