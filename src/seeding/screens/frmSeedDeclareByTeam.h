#pragma once

#include "common/GridArray.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QRadioButton;
class QTableView;

namespace velmora::database {
class MeetSession;
}

namespace velmora::seeding {

class TeamDeclarationModel;
class DeclarationCellEditor;

// "Declarations By Team": one team's entries and relays, by gender, each taking D, S, A or a
// blank, saved together. Made once from the seeding menu and shown again as it was left.
class frmSeedDeclareByTeam : public QDialog {
    Q_OBJECT
public:
    explicit frmSeedDeclareByTeam(database::MeetSession& session, QWidget* parent = nullptr);

    common::GridArray DeclarationArray;
    qint64 TeamNo = 0;
    QString TeamText = QStringLiteral(" ");
    bool Changed = false;
    int LastEditedRow = 0;

    void showScreen();
    void ChangeDeclarationTeam();
    void LoadTeamDeclarations();
    void SetupDeclarationGrid();
    QTableView* grid() const { return m_grid; }
    // A DEC cell typed and accepted.
    void acceptDec(int row, const QString& text);
    // A code written into a DEC cell, as typed into it: whether it was kept.
    bool typedIntoDec(const QModelIndex& cell, const QString& text);

public slots:
    void cmdOk_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Asks to save unsaved declarations; false when the user cancels (only with a Cancel button)
    // or the save was refused: the declarations stay as typed.
    bool askToSave(bool withCancel);
    // Saves the team's declarations: false when the write was refused (said once).
    bool save();
    void genderChanged();
    void decCellReached(const QModelIndex& current);
    void selectTeam(qint64 teamNo);

    database::MeetSession& m_session;
    QComboBox* m_team = nullptr;
    QLabel* m_teamName = nullptr;
    QRadioButton* m_sex[3] = {};
    QTableView* m_grid = nullptr;
    TeamDeclarationModel* m_model = nullptr;
    DeclarationCellEditor* m_delegate = nullptr;
    bool m_closing = false;
    // The gender whose declarations are shown (the option of m_sex).
    int m_shownSex = 0;
};

} // namespace velmora::seeding
