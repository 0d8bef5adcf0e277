#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace velmora::database {
struct ProgramSettingsRecord;
}

namespace velmora::devices {

// One of the seven rows of the scoreboard layout dialog as the board shows it.
struct LayoutRow {
    bool shown = false;
    QString label;
    QString accepted; // the characters the field takes
    int length = 1;
};

// What the layout dialog offers for a board code: its top panel, rows 0 to 6, the Font Size
// list (empty: hidden) and the second list with its label (baud rates or clock fonts).
struct LayoutOfBoard {
    QString top;
    std::array<LayoutRow, 7> rows;
    QStringList fonts;
    QString secondLabel;
    QStringList second;
    bool teamAbbr = false;   // the team-abbreviation check box
    bool nameFrames = false; // the punctuation and athlete-name frames
    bool fontTyped = false;  // the font is shown as "7x5" text rather than a list position
};
LayoutOfBoard ScoreboardLayoutOf(const QString& boardCode);

// What the dialog's fields hold.
struct LayoutFields {
    std::array<QString, 7> rows;
    QString fontText;
    int fontIndex = -1; // from 0; -1 nothing chosen
    QString secondText;
    int secondIndex = -1;
    bool teamAbbr = false;
    int nameCase = -1; // the chosen option of each frame; -1 none
    int nameStyle = -1;
};
// The stored settings as the dialog shows them.
LayoutFields ScoreboardLayoutFields(const database::ProgramSettingsRecord& settings);

// OK: checks the fields in their order; the first failure gives its message and the field it
// names (a row 0 to 6, or 7 for the Font Size list) and stores nothing. Otherwise stores the
// board's settings in memory and gives an empty message.
struct LayoutCheck {
    QString message;
    int field = -1;
};
LayoutCheck StoreScoreboardLayout(const LayoutFields& fields, database::ProgramSettingsRecord& settings);

} // namespace velmora::devices
