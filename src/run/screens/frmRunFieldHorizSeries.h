#pragma once

#include "platform/ui/screens/ButtonStore.h"
#include "run/FieldSeriesHorizontal.h"

#include <QDialog>
#include <QPersistentModelIndex>

class QKeyEvent;
class QLabel;
class QModelIndex;
class QPushButton;
class QTableView;

namespace velmora::ui {
class CellAnswer;
}

namespace velmora::run {

class HorizSeriesModel;
class HorizSeriesDelegate;

// "Field Series" of a long or triple jump or a throw: six attempts per athlete of one flight,
// each a mark, P, F or N (with its wind in the long and triple jump), stored as it is accepted.
// The caller sets the inputs and the store, shows it modally and reads Accept (an attempt was
// stored). Close takes the attempt still open, then has the store make the best attempts the
// round's results while the window is open: refused, it stays open as typed.
class frmRunFieldHorizSeries : public QDialog {
    Q_OBJECT
public:
    frmRunFieldHorizSeries(db::Database& meet, const common::MeetServices& services, ui::Prompt& prompt,
                           QWidget* parent = nullptr);
    ~frmRunFieldHorizSeries() override;

    common::GridArray HeatLanes;
    qint32 EvtPtr = 0;
    qint32 MultiPtr = 0;
    QString EvtName;
    QString RndLtr = QStringLiteral("F");
    QString Abbr;
    QString Measure = QStringLiteral("M");
    bool WindPerAttempt = false;
    int Distance = 0;
    // Refuses a write once this user no longer holds the round's lock (inside the write).
    std::function<void()> RoundLockCheck;
    bool Accept = false;
    // What Close makes of the attempts stored (the results, the round placed), run while the
    // window is open when any was; false when refused (and said). Kept for one showing.
    ui::ButtonStore store;

    void showSeries();
    void cmdClose_Click();

    const HorizontalSeries& series() const { return m_series; }
    QTableView* grid() const { return m_grid; }

protected:
    void reject() override;

private:
    friend class HorizSeriesModel;
    enum class Commit { Stored, Refused, Failed, StoredElsewhere };
    Commit commit(int row, int column, const QString& text);
    // What the text an attempt cell was left with comes to, for the grid's cell editor.
    ui::CellAnswer checkAttempt(const QModelIndex& cell, const QString& text);
    void layOutGrid();
    // Widens the columns a mark or wind would be cut in, and the window with them.
    void fitColumns();
    // The key that ended an edit, or was pressed on the grid itself: where it points, if anywhere.
    static bool moveOfKey(int key, Qt::KeyboardModifiers modifiers, HorizontalSeries::Move& move);
    // Makes a cell current and opens it for typing.
    void goTo(const HorizontalSeries::Cell& cell);
    // A key pressed on the grid with no cell open; true when it was handled here.
    bool gridKey(QKeyEvent* key);
    bool eventFilter(QObject* watched, QEvent* event) override;

    HorizontalSeries m_series;
    // The attempts as the grid showed them when keys typed on past a message were typed.
    common::TypedBeforeReload<common::GridArray> m_typedBefore;
    ui::Prompt& m_prompt;
    const common::MeetServices& m_services;
    HorizSeriesModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    HorizSeriesDelegate* m_delegate = nullptr;
    QLabel* m_caption = nullptr;
    QPushButton* m_close = nullptr;
    QLabel* m_refusal = nullptr;
    // The cell the refusal shown names the characters typed on, and those characters.
    QPersistentModelIndex m_refusedAt;
    QString m_refusedTyped;
};

} // namespace velmora::run
