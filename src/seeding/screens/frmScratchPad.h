#pragma once

#include "common/GridArray.h"
#include "platform/ui/screens/ButtonStore.h"
#include "platform/ui/screens/GridMessages.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTableView;

namespace velmora::database {
class MeetSession;
}

namespace velmora::seeding {

class PadGridModel;
class DeclarationCellEditor;

// What the pad reaches outside its own area; each may be left empty.
struct ScratchPadLinks {
    // Opens the athlete roster.
    std::function<void()> athleteMenu;
    // The number prompt of Scratch Back: kind "S" or "T", the proposed rank; the last rank kept
    // and (kind "S") the alternates after it. False when cancelled.
    std::function<bool(const QString& kind, int proposed, int& keep, int& alternates)> askRank;
    // The late-entries dialog: the event and the pad's rows (competitor and athlete numbers);
    // the entries typed, or nothing when none were kept.
    std::function<std::optional<common::GridArray>(qint64 eventPtr, const common::GridArray& oldList)> addEntries;
};

// "Scratch Pad": the entries of one round before it is seeded, marked as scratched, alternate or
// exhibition (kind "S"), given declaration letters ("D"), ticked for copying ("T") or as break
// points ("P"). The caller's array is edited in place; Accept stores it through the caller's
// store while the pad is still open, and a refused write leaves the pad open as marked.
class frmScratchPad : public QDialog {
    Q_OBJECT
public:
    // padSortOrder is the program's one, kept by the sort buttons for every pad.
    frmScratchPad(database::MeetSession& session, QString& padSortOrder, ScratchPadLinks links,
                  QWidget* parent = nullptr);
    ~frmScratchPad() override;

    // Inputs.
    void setHeatArray(common::GridArray& pad);
    int NumRnds = 1;
    QString TrkField = QStringLiteral("T");
    QString RndLtr = QStringLiteral("F");
    QString PadType = QStringLiteral("S");
    QString HeatNoteTitle = QStringLiteral(" ");
    // Stores the pad as marked (Accept, or Yes to keeping the changes on Close); false when
    // refused, having said so. None: the caller only reads the pad once it has closed.
    ui::ButtonStore store;

    // Outputs, readable after the dialog has closed.
    bool AcceptChanges = false;
    bool EntriesWereAdded = false;
    common::GridArray& NewHeat() { return *m_pad; }

    // Shows the pad modally until Accept or Close. A caption set before stays for kinds "T" and "P".
    void showPad();

    void cmdAccept_Click();
    void cmdClose_Click();
    void cmdSortByName_Click();
    void cmdSortByTeam_Click();
    void cmdSortByTime_Click();
    void cmdClearScratches_Click();
    void cmdScratchBack_Click();
    void cmdAddEntries_Click();

    // The pad's sort kind: "A" name, "B" team, "T" seed mark.
    QString sortKind() const { return m_sortKind; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void activate();
    void firstDisplay();
    void ConfigScrPad();
    void cellMoved(const QModelIndex& current);
    // A declaration cell left with `text`, by a key or a click elsewhere.
    void declarationCommitted(int row, const QString& text);
    // The declaration cell of the row opened for typing; it counts as a change.
    void openDeclarationEditor(int row);
    // F6: the declaration of the top row in view.
    void openTopDeclaration();
    void reread();
    void finish();
    void commitOpenEditor();
    bool declarationPad() const { return PadType == QLatin1String("D"); }

    database::MeetSession& m_session;
    QString& m_padSortOrder;
    ScratchPadLinks m_links;
    common::GridArray m_none;
    common::GridArray* m_pad = &m_none;
    PadGridModel* m_model = nullptr;
    DeclarationCellEditor* m_delegate = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_caption = nullptr;
    QPushButton* m_accept = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_athleteMenu = nullptr;
    QPushButton* m_addEntries = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_scratchBack = nullptr;
    QPushButton* m_sortByName = nullptr;
    QPushButton* m_sortByTeam = nullptr;
    QPushButton* m_sortByTime = nullptr;
    QString m_sortKind = QStringLiteral("A");
    bool m_relay = false;
    bool m_changed = false;
    bool m_result = false; // the changed flag as the pad was left
    bool m_accepted = false;
    bool m_firstDisplay = true;
    bool m_closingByCode = false;
    bool m_moving = false;
    // The box's cursor moved back to the Row cell, delivered as the last act of the key or click
    // that flipped it.
    ui::GridMessages m_posted{this};
    int m_lastDeclarationRow = 0;
};

} // namespace velmora::seeding
