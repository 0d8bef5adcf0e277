#pragma once

#include <QDialog>

class QLineEdit;

namespace velmora::ui {
class Prompt;
class TypedForm;
} // namespace velmora::ui

namespace velmora::roster {

class frmAthlete;

// "Athlete Search": moves the roster to the first athlete whose last name, team name or
// competitor number fits what is typed, at every key.
class frmAthSearch : public QDialog {
    Q_OBJECT
public:
    frmAthSearch(frmAthlete& roster, ui::Prompt& prompt, QWidget* parent = nullptr);
    // "A" last name, "T" team name, "C" competitor number.
    QString SearchType;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TxtSearch_Change(const QString& text);
    frmAthlete& m_roster;
    QLineEdit* m_text = nullptr;
    ui::TypedForm* m_typing = nullptr;
};

} // namespace velmora::roster
