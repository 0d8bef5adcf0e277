#pragma once

#include "common/MeetServices.h"

#include <QString>
#include <QStringList>

#include <array>

namespace velmora::reports {
class MainLanguageLabels;
}

namespace velmora::labels {

// The three layouts of the label stocks: lines per label.
enum class CardLayout { Tag = 5, Card14 = 14, Card8 = 8 };

// The layout a stock index (0 to 10) prints filled entry cards with.
CardLayout EntryCardLayout(int stock);

// What one entry card shows of its entry.
struct EntryCardValues {
    int heat = 0; // 0: no heat and lane on the card
    int lane = 0;
    QString seedMark = QStringLiteral("0.00");
    QString seedCourse = QStringLiteral(" ");
    QString athlete;
    QString regNo;
    QString team;
    QString relayLetter;
    QString relaySex = QStringLiteral(" ");
    int relayAge = 0;
    std::array<QString, 8> legs;
    std::array<QString, 8> legNumbers;
};

// What every card of a round shares.
struct EntryCardRound {
    int stock = 0;
    bool relay = false;
    bool includeMark = false;
    int relayNames = 4;
    QString sessionDate;
    QString eventNumber;
    QString eventTitle;
    QString roundWord;
    QString kindCode;   // Event_stroke
    QString trkField;   // T, F or M
    QString measure;    // Res_meas
    bool multiAge = false;
};

// The texts every card of a round prints alike, made once for the round.
struct EntryCardTexts {
    QString heatWord, laneWord, noHeatLane; // "Heat:  ", "   Lane:  ", and both without numbers
    QString seedWord;                       // before the seed mark
    QString classLabel, idWord;
    QString eventLine;
    QString firstLine, lastLine; // the heading line and the timers' line of the cards
};
EntryCardTexts EntryCardTextsOf(const EntryCardRound& round, const common::MeetServices& services,
                                const reports::MainLanguageLabels& labels);

// The lines of a filled card (5, 14 or 8 of them by the stock's layout), before the row
// writer fits them to the stock's width.
QStringList BuildEntryCardLines(const EntryCardRound& round, const EntryCardValues& card,
                                const common::MeetServices& services, const reports::MainLanguageLabels& labels);
// The same with the round's texts made already.
QStringList BuildEntryCardLines(const EntryCardRound& round, const EntryCardTexts& texts, const EntryCardValues& card,
                                const common::MeetServices& services);

// The lines of one blank card for the stock (individual, or relay with indRel other than
// "I"), fitted to the width; empty for stocks that have no blank layout. A label text too
// long for its underscores throws.
QStringList BuildBlankEntryCardLines(int stock, const QString& indRel, int relayNames, int width, bool includeMark,
                                     const common::MeetServices& services, const reports::MainLanguageLabels& labels);

// A line as it goes into a work table: padded to the width, cut there, trailing blanks
// dropped, one blank when nothing is left.
QString FitLabelLine(const QString& text, int width);

// The mark part of an entry card's sort key: best first unless worstFirst, entries without a
// mark last (first with worstFirst).
QString EntryMarkKey(const QString& seedMark, bool track, bool worstFirst, const common::SystemFormats& formats);

} // namespace velmora::labels
