#pragma once

#include "common/GridArray.h"
#include "common/HeatArray.h"
#include "common/MeetServices.h"
#include "common/Names.h"
#include "common/Qualifiers.h"
#include "run/RunRound.h"

#include <QHash>
#include <QString>

#include <array>

namespace velmora::db {
class Database;
class NewRow;
class Row;
} // namespace velmora::db

namespace velmora::reports {
class MainLanguageLabels;
}

namespace velmora::run {

// A race's distance in miles: a mile run (stroke "C") is measured in miles, yards by 1760 to
// the mile, anything else in metres.
double DistanceInMiles(const QString& stroke, const QString& measure, double distance);

// The round whose marks a list of `roundLetter` shows beside its own: the preliminaries before a
// quarter-final, a three-round semi-final and a two-round final, the quarter-finals before a
// four-round semi-final, the semi-finals before a final of three or four rounds; empty for none.
QString PriorRoundLetter(const QString& roundLetter, int rounds);

// The heading and the fields of each row of the run screen's results list for the open round.
// One object serves one listing: it reads the event's measure and qualifier counts and the
// round's competitors (sex, relay age, the round's note) once, so a listing of thousands of
// rows does not go back to the meet database per row.
//
// Every procedure reads a row of the heat array the list command hands in (its sorted copy,
// column 0 holding the list key). Failures (a row or group outside its array, a database
// error) reach the caller, which reports them and stops the list.
class ResultsRows {
public:
    ResultsRows(db::Database& meet, const OpenRound& round, const common::MeetServices& services,
                const reports::MainLanguageLabels& labels);

    // The event's result measure ("M" or "E") and who goes on from the open round.
    const QString& measure() const { return m_measure; }
    const common::AdvancementRule& advancement() const { return m_advancement; }

    // The heading of the row's group: division text, age-group words, the Results word when asked
    // and, for a mixed event, the gender word. A single blank and group 0 when there is no group
    // to name.
    void BuildResultsListHeading(const common::HeatArray& rows, int row, bool withResultsWord, QString& heading,
                                 int& group) const;

    // A mixed event whose places were given to each sex apart (a road race's women and men both
    // have a first place): the overall list prints each sex as a block of its own, women first,
    // under the women's or men's word, so places never interleave. The block of a row: 1 women,
    // 2 men, 3 a competitor of neither.
    bool PlacedBySex(const common::HeatArray& rows) const;
    int SexBlock(const common::HeatArray& rows, int row) const;
    // While set, the heading of an event otherwise ungrouped is the row's sex block.
    void SetSexBlocks(bool on) { m_sexBlocks = on; }

    // The athlete's name, number and age text; with ages suppressed only a leading M, F or W stays.
    void GetResultsRowAthlete(const common::HeatArray& rows, int row, QString& name, qint64& athNo,
                              QString& ageText) const;
    // The relay's team text (the abbreviation in a report of 2 or 3 columns), team number, letter,
    // relay number and the team's name texts.
    void GetResultsRowRelay(const common::HeatArray& rows, int row, int reportColumns, QString& teamText,
                            qint64& teamNo, QString& relayLetter, qint64& relayNo, common::TeamNameTexts& team) const;
    // rname_1 to rname_8 of the results row: the runners of the row's relay and round, at most
    // numberOfNames of them, each cut to 44. Left as they are when the legs cannot be read.
    void SetResultsRowRelayLegs(db::NewRow& results, const common::HeatArray& rows, int row,
                                std::array<QString, 8>& legNames, int numberOfNames) const;

    // The mark text of the open round ("No Data", "DQ", a status word or the formatted mark), the
    // mark converted to toUnit for field events (" " otherwise), the record tag of the first record
    // the mark equals or betters with a legal wind (" " when none) and the mark value.
    // records: rows from 1, columns 0 low age, 1 high age, 2 tag, 3 mark, 5 gender.
    void FormatResultsRowMark(const common::HeatArray& rows, int row, const QString& toUnit, bool includeRecords,
                              bool recordsPresent, qint64 relayNo, qint64 athNo, const common::GridArray& records,
                              QString& recordTag, QString& markText, QString& converted, float& markValue) const;
    // The tag of the first time standard the mark meets for the competitor's sex and age; " " when
    // none. standards: rows from 1, columns 0 tag, 2 low age, 3 high age, 6 mark as shown, 7 gender.
    QString FindResultsRowStandard(const common::HeatArray& rows, int row, const QString& markText,
                                   const common::GridArray& standards, qint64 athNo) const;

    // Blanks the round columns and the note, then fills the column of the round before the open
    // one (the seed column for a first round, only with showSeed).
    void SetResultsRowPriorRound(db::NewRow& results, bool showSeed, const common::HeatArray& rows, int row) const;
    // The open round's column: the mark with its J, x, X letters (and the record tag in front for
    // an earlier round), Q or q on exactly the competitors of `rows` (the whole round) who go on,
    // the standard tag, age grade, average per mile and points. markText comes back with its
    // letters.
    void SetResultsRowRound(db::NewRow& results, const common::HeatArray& rows, int row, const QString& standardTag,
                            const QString& recordTag, QString& markText, bool showAverageMile, float markValue,
                            double distanceMiles) const;
    // res_note: the competitor's note of the open round, trimmed; " " when none.
    void SetResultsRowNote(db::NewRow& results, qint64 athNo, qint64 relayNo) const;

private:
    struct Known {
        QString sex;
        int age = 0;
        QString note;
    };
    const Known* athlete(qint64 athNo) const;
    const Known* relay(qint64 relayNo) const;
    double number(const QString& text) const;
    qint64 competitorKey(const common::HeatArray& rows, int row) const;
    QString qualifierMark(const common::HeatArray& rows, int row) const;
    void readPriorRoundMarks(const db::Row& event);
    double cell(const common::HeatArray& rows, int row, int column) const;

    db::Database& m_meet;
    const OpenRound& m_round;
    const common::MeetServices& m_services;
    const reports::MainLanguageLabels& m_labels;
    QString m_measure = QStringLiteral("M");
    common::AdvancementRule m_advancement;
    mutable const common::HeatArray* m_markedRows = nullptr;
    mutable int m_markedCount = -1;
    mutable QHash<qint64, QString> m_marks;
    QHash<qint64, QString> m_priorMarks; // the round before's Q and q by athlete or relay number
    bool m_sexBlocks = false;
    QHash<qint64, Known> m_athletes;
    QHash<qint64, Known> m_relays;
};

} // namespace velmora::run
