#pragma once

#include "run/FieldSeriesVertical.h"

#include <QDialog>
#include <QPersistentModelIndex>

#include <functional>

class QLabel;
class QPushButton;
class QTableView;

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
    bool commitHeight(int column, const QString& text);
    bool commitCode(int row, int column, const QString& text);
    // The heights and the codes as the grids showed them, for keys typed on past a message.
    struct SeriesShown {
        common::GridArray heights;
        common::GridArray attempts;
    };
    void afterAnswer(const SeriesShown& before);
    // A height or code refused as another computer's: the cell shows what the meet holds (left
    // with a click), or both grids do (left with a key), the cursor going on from the cell when
    // keys were typed on past it.
    void storedElsewhere(QTableView* grid, int row, int column);
    // A cell of `grid` (its row of AttemptsArray, 1 for a height) shows what the arrays now hold.
    void showCell(QTableView* grid, int row, int column);
    // A cell of `grid` left with nothing typed into it.
    void leftAsItWas(QTableView* grid, const QModelIndex& index);
    void heightsMessage(int message);
    void attemptsMessage(int message);
    void setMoveFlags(int key, Qt::KeyboardModifiers modifiers);
    // A commit's follow-up (1 refused, 2 accepted, 0 a failure reported) for its grid's
    // message handling, run once the edit has closed.
    void postMessage(QTableView* grid, int message, const QModelIndex& refused);
    // A refused entry ended by a key that the official typed on past: posted as accepted from
    // that cell (true), so the keys waiting behind its message land where they were typed for.
    bool typedOnPast(int row, int column, QTableView* grid);
    void deliverMessage();
    // Message 1: the refused cell opens again with the text typed, all selected.
    void reopenRefused(QTableView* grid);
    void openEditor(QTableView* grid, const QModelIndex& index, const QString& text);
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
    QString m_refusedText;
    bool m_reopening = false;
    // The edit being ended by a navigation key, and the message its commit left.
    bool m_keyEnding = false;
    QTableView* m_messageGrid = nullptr;
    int m_message = -1;
    QPersistentModelIndex m_refusedCell;
    bool m_relayOut = false;
};

} // namespace velmora::run
