#pragma once

#include "run/FieldSeriesVertical.h"

#include <QDialog>

#include <functional>
#include <optional>

class QKeyEvent;
class QLabel;
class QModelIndex;
class QPushButton;
class QTableView;

namespace velmora::ui {
class CellAnswer;
enum class CellMove;
}

namespace velmora::run {

class SeriesGridModel;
class SeriesDelegate;

// "High Jump Heights": the bar heights of one flight of a high jump or pole vault and every
// athlete's clearances, misses and passes at each height. Heights and codes are stored as they
// are accepted; Calc Best turns the codes into the round's results. The caller sets the inputs,
// shows it modally and reads Accept (something of the results changed).
class frmRunFieldVertSeries : public QDialog {
    Q_OBJECT
public:
    frmRunFieldVertSeries(db::Database& meet, const common::MeetServices& services, ui::Prompt& prompt,
                          QWidget* parent = nullptr);
    ~frmRunFieldVertSeries() override;

    // Inputs.
    bool IsJumpOff = false;
    common::GridArray HeatLanes;
    qint32 EvtPtr = 0;
    int FlightNo = 1;
    qint32 MultiPtr = 0;
    QString EvtName;
    QString RndLtr = QStringLiteral("F");
    QString Abbr = QStringLiteral("K");
    // Refuses a write once this user no longer holds the round's lock (inside the write).
    std::function<void()> RoundLockCheck;
    // Runs Calc Best through the program's rights table; empty: it simply runs.
    std::function<bool(const QString& command, const std::function<void()>& run)> guard;
    // Answer.
    bool Accept = false;

    // Loads the flight and shows the screen modally.
    void showSeries();

    void cmdCalcBest_Click();
    void cmdClose_Click();

    const VerticalSeries& series() const { return m_series; }
    QTableView* heightsGrid() const { return m_heights; }
    QTableView* attemptsGrid() const { return m_attempts; }

    // The navigation flags of the last key, and the last accepted cell.
    bool MoveRight = false;
    bool MoveLeft = false;
    bool MoveUp = false;
    bool MoveDown = false;
    int LastEditRow = 0;
    int LastEditColumn = 0;

protected:
    void reject() override;

private:
    friend class SeriesGridModel;
    friend class SeriesDelegate;
    void Form_Activate();
    void sizeForm();
    void LayoutHeightsGrid();
    void LayoutSeriesGrid();
    void reloadAll();
    // Runs a store; a failure is reported and the screen shows what is stored.
    bool guarded(const std::function<void()>& store);
    // What became of a height or code left in its cell.
    enum class Entered { Stored, Shown, Refused, Failed, StoredElsewhere };
    // The grids' cell editors: each grid's check, its keys and its moves.
    SeriesDelegate* setUpTyping(QTableView* grid, bool heights);
    std::optional<ui::CellMove> endingKey(QTableView* grid, const QKeyEvent& key);
    ui::CellAnswer checkCell(QTableView* grid, const QModelIndex& cell, const QString& text);
    // The cell the key's move (its flag) leads to from `from`; none where the cursor stays.
    QModelIndex nextCell(QTableView* grid, const QModelIndex& from, ui::CellMove move);
    Entered commitHeight(int column, const QString& text);
    Entered commitCode(int row, int column, const QString& text);
    // The heights and the codes as the grids showed them, for keys typed on past a message.
    struct SeriesShown {
        common::GridArray heights;
        common::GridArray attempts;
    };
    void afterAnswer(const SeriesShown& before);
    // A height or code refused as another computer's: the cell shows what the meet holds (left
    // with a click), or both grids do once the editor has closed (left with a key).
    void storedElsewhere(QTableView* grid, int row, int column);
    // A cell of `grid` (its row of AttemptsArray, 1 for a height) shows what the arrays now hold.
    void showCell(QTableView* grid, int row, int column);
    // A cell of `grid` left with nothing typed into it.
    Entered leftAsItWas(QTableView* grid, int row, int column);
    void setMoveFlags(int key, Qt::KeyboardModifiers modifiers);
    void enterCell(QTableView* grid);
    bool namedRow(int row) const;

    VerticalSeries m_series;
    common::TypedBeforeReload<SeriesShown> m_typedBefore;
    ui::Prompt& m_prompt;
    const common::MeetServices& m_services;
    SeriesGridModel* m_heightsModel = nullptr;
    SeriesGridModel* m_attemptsModel = nullptr;
    QTableView* m_heights = nullptr;
    QTableView* m_attempts = nullptr;
    QLabel* m_heightsCaption = nullptr;
    QLabel* m_attemptsCaption = nullptr;
    QPushButton* m_calcBest = nullptr;
    QPushButton* m_close = nullptr;
    bool m_firstActivation = true;
    bool m_smallScreen = false;
    // Wide enough for "9.99" in the grids' font.
    int m_heightColumnWidth = 650;
    SeriesDelegate* m_heightsDelegate = nullptr;
    SeriesDelegate* m_attemptsDelegate = nullptr;
    // A cell's check runs: a failed store has the grids laid out again once its editor has closed.
    bool m_checking = false;
    bool m_relayOut = false;
};

} // namespace velmora::run
