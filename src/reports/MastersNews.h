#pragma once

#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "reports/ReportTextFiles.h"
#include "reports/ResultsReportForm.h"

#include <QString>
#include <QStringList>

#include <array>

namespace velmora::reports {

// The masters news format's remembered answers, resultsmasterspref.mem in the program folder:
// seven lines, one value each: the five boxes ("-1" ticked, "0" not; any text but "0" reads as
// ticked), then the federation (0 WMA, 1 U.S. Masters) and the output (0 disk file, 1 report for
// printing). A first use offers nothing included, WMA and a disk file.
class MastersNewsPreferences {
public:
    static constexpr int LineCount = 7;
    static constexpr int FederationLine = 5;
    static constexpr int OutputLine = 6;
    static QString fileName() { return QStringLiteral("resultsmasterspref.mem"); }
    static QString path();

    MastersNewsPreferences();

    // Defaults, then the file's lines (trimmed); a missing file is written with the defaults. A
    // federation or output line that names no option reads as the first option. False, with the
    // reason, when the file can be neither read nor made (the answers are then what was read).
    bool load(const QString& path, QString* error = nullptr);
    // Writes the seven lines. False, with the reason, when the file cannot be written.
    bool save(const QString& path, QString* error = nullptr) const;

    bool ticked(int box) const { return Answers.at(box) != QStringLiteral("0"); }
    void tick(int box, bool ticked) { Answers[box] = ticked ? QStringLiteral("-1") : QStringLiteral("0"); }
    int federation() const { return option(FederationLine); }
    int output() const { return option(OutputLine); }
    void chooseFederation(int index) { Answers[FederationLine] = QString::number(index); }
    void chooseOutput(int index) { Answers[OutputLine] = QString::number(index); }

    QStringList Answers;

private:
    int option(int line) const;
};

// The answers the dialog's controls give at OK (Accepted left false).
MastersNewsAnswers MastersNewsAnswersFrom(const std::array<bool, 5>& boxes, bool wmaChosen, bool diskFileChosen);

// A tab-delimited file cannot be printed: the dialog refuses OK with this text and chooses the
// disk file for the user.
bool MastersNewsNeedsDiskFile(const MastersNewsAnswers& answers);
QString MastersNewsDiskFileText();

// Where the masters news file goes when written to disk.
struct MastersNewsSaving {
    QString& folder;         // the form's remembered folder; updated when the file is saved
    SaveFileChooser chooser; // the Save As dialog
};

// Writes the `results` rows of a masters news report: an event title line where the title
// changes and one line per listed competitor, fixed-width or tab-delimited, with the options'
// columns. To a disk file (tempusnews.txt in the program folder, then offered for saving as
// MastersResults.txt) or, for printing, as `resultsplain` rows. An athlete of the USA (or of no
// country) with a home state shows the state in the team column unless the WMA layout is chosen.
// False after a failure during the walk, which is told ("Error: " and its text); lines written
// until then stay. A disk file that is not saved afterwards is no failure.
bool WriteMastersNewsResults(db::Database& reports, db::Database& meet, const MastersNewsAnswers& answers,
                             const QString& prelimsLabel, const MastersNewsSaving& saving, ui::Prompt& prompt);

} // namespace velmora::reports
