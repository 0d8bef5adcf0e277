#pragma once

#include "platform/ui/Prompt.h"
#include "roster/screens/DialogKeys.h"

#include <QList>
#include <QString>

#include <optional>

class QComboBox;
class QLineEdit;
class QLabel;
class QPushButton;

namespace velmora::ui {
class TypedForm;
}

namespace velmora::roster {

// The relay designator: the letter of a relay about to be added and, when the caller asks for
// them, its sex and age. It stores nothing; the caller reads the answers after it closes. It is
// made once and only hidden afterwards.
class frmRelLtr : public HidingAnswerDialog {
    Q_OBJECT
public:
    explicit frmRelLtr(ui::Prompt& prompt, QWidget* parent = nullptr);

    // Blank: not asked (the box is hidden).
    void setRelSex(const QString& sex) { m_relSex = sex; }
    QString RelSexNew() const { return m_relSex; }
    void setRelAge(const QString& age) { m_relAge = age; }
    QString RelAgeNew() const { return m_relAge; }
    void setRage(const QList<int>& ages) { m_ages = ages; }

    // The letter offered when the dialog shows ("A" when empty), and whether it was cancelled.
    QString ProposedRelayLetter;
    bool RelayLetterCancelled = false;

    // The chosen letter.
    QString letter() const;

    // Only the letter is asked: sex and age are set blank, so an earlier caller's values
    // cannot be asked for again.
    std::optional<QString> askLetter(const QString& proposed);

    void cmdOk_Click();
    void cmdCancel_Click() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ui::Prompt& m_prompt;
    QString m_relSex;
    QString m_relAge;
    QList<int> m_ages;
    QLineEdit* m_letter;
    QLineEdit* m_sex;
    QComboBox* m_age;
    QLabel* m_sexLabel;
    QLabel* m_ageLabel;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    // The fields as the official types into them; OK refused gives the keyboard back to one.
    ui::TypedForm* m_typing = nullptr;
};

} // namespace velmora::roster
