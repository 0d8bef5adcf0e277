#pragma once

#include <QString>
#include <QStringList>

namespace velmora::ui {
class Prompt;
}

namespace velmora::run {

// The run screen's results-list preferences, runrptpref.mem in the program folder: sixteen
// lines, one value each. The lines mirror the dialog's controls; the answers are what the list,
// Score and the cross-country screen read. Option choices reach the answers at once, the boxes
// and the relay-names field at close.
class RunResultsPreferences {
public:
    static constexpr int LineCount = 16;
    RunResultsPreferences();

    // Defaults, then the file's lines (trimmed); a missing file is written with the defaults. A
    // line naming no option, or a relay-names count outside 0 to 8, falls back to its default
    // (8 for a count above 8). False, with the reason, when the file cannot be read or written.
    bool load(const QString& path, QString* error = nullptr);
    // Close: the answers from the boxes, the relay names from the field's text, then the file.
    bool close(const QString& relayNamesText, const QString& path, QString* error = nullptr);

    void chooseColumn(int index);   // optColumn 0 to 3
    void chooseDateTime(int index); // optDateTime 0 to 2
    void tick(int index, bool ticked); // chkPref 1 to 6, 10 to 15
    bool ticked(int index) const;
    int columnIndex() const { return Columns - 1; }
    int dateTimeIndex() const; // -1 when none
    const QStringList& lines() const { return m_lines; }

    static QString fileName() { return QStringLiteral("runrptpref.mem"); }
    static const QList<int>& boxes(); // 1 to 6, 10 to 15

    qint16 Columns = 1;
    QString DateTime = QStringLiteral("B");
    qint16 NumRelNames = 4;
    bool InclRecords = false;
    bool InclTimeStds = false;
    bool InclQuals = false;
    bool InclEventComments = false;
    bool InclNoShows = true;
    bool InclPriorResults = true;
    bool InclByHeat = true;
    bool ShowSeedTimes = false;
    bool ShowAvgMile = false;
    bool ExcludeNoData = false;
    bool InclAdvFormula = false;
    bool InclFieldSeries = false;

private:
    void answersFromBoxes();
    QStringList m_lines;
};

// The run screen's award-label preferences, runlabelpref.mem in the program folder: six lines.
class RunAwardPreferences {
public:
    static constexpr int LineCount = 6;
    RunAwardPreferences();

    // As the results preferences; a stock outside 0 to 5 or a print method or award type that
    // names no option falls back to 0, a relay-names count above 8 to 8, a negative one to 4.
    bool load(const QString& path, QString* error = nullptr);
    bool close(const QString& relayNamesText, const QString& path, QString* error = nullptr);

    void chooseLabelType(int index);   // 0 to 5
    void choosePrintMethod(int index); // 0 direct, 1 preview: preview clears both page-full boxes
    void chooseAwardType(int index);   // 0 standard, 1 by heat
    // Ticking a page-full box: refused, with its message, while previewing or on dot-matrix stock.
    // Gives the box's state afterwards.
    bool tickPageFull(bool ticked, ui::Prompt& prompt);
    bool tickWarnPageFull(bool ticked, ui::Prompt& prompt);
    bool pageFullTicked() const { return m_lines.at(3) != QStringLiteral("0"); }
    bool warnPageFullTicked() const { return m_lines.at(4) != QStringLiteral("0"); }
    const QStringList& lines() const { return m_lines; }

    static QString fileName() { return QStringLiteral("runlabelpref.mem"); }
    static bool isDotMatrix(int labelType) { return labelType == 3 || labelType == 5; }

    qint16 AwardType = 0;
    qint16 LabelType = 0;
    qint16 NumRelNames = 4;
    qint16 PrintMethod = 0;
    bool PageFull = false;
    bool WarnPageFull = true;

private:
    bool tickBox(int line, bool ticked, const QString& previewText, const QString& dotMatrixText, ui::Prompt& prompt);
    QStringList m_lines;
};

// The relay-names count of a preference line or the dialog's field: the number the text begins
// with, rounded; empty text 0; negative `negative`; above 8 held to 8.
qint16 RelayNamesCount(const QString& text, qint16 negative);

} // namespace velmora::run
