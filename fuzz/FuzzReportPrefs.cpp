// The results screen's remembered options, read from the lines of resultsprefs.mem: whatever a
// damaged or hand-edited file holds, every option names one of its group's choices and Close
// writes its 22 lines back.
#include "FuzzSupport.h"

#include "reports/ResultsReportForm.h"
#include "reports/ResultsReportPreferences.h"

using namespace velmora;

namespace {

// Lays the input's lines over the default option values, applies them to a form and checks that
// the resulting choices lie in their ranges. The form's boxes are then stored into the same list,
// which is checked for its length and its two numeric lines. Form supplies overrides that do
// nothing or return default answers, since only its options matter here.
class Form : public reports::ResultsReportForm {
public:
    bool provides(Procedure) const override { return false; }
    void BuildResultsEventTitle(db::Database&, common::GridArray&, int&, bool, bool, int&) override {}
    void InsertRunningTeamScores(db::Database&, const reports::TeamScoreCall&, qint64&) override {}
    void WriteFlatHtmlResults(db::Database&, bool) override {}
    reports::ApNewsAnswers askApNews() override { return {}; }
    void WriteApNewsResults(db::Database&, bool, bool) override {}
    reports::MastersNewsAnswers askMastersNews() override { return {}; }
    void WriteMastersNewsResults(db::Database&, db::Database&, const reports::MastersNewsAnswers&) override {}
};

// Accepts empty text or a whole number above 0, so "12" passes while "0", "-3" and "abc" fail.
bool numberOrBlank(const QString& text)
{
    if (text.isEmpty())
        return true;
    bool ok = false;
    // The conversion stands left of && so that ok is set before it is read.
    return text.toLongLong(&ok) > 0 && ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Input in = fuzz::split(data, size);
    QStringList values = reports::DefaultResultsPrefValues();
    const QStringList lines = in.text.split(QLatin1Char('\n'));
    // Three input lines replace values 0 to 2 and the rest keep their defaults; lines past the
    // count are ignored. Trimming also drops the carriage return that splitting at the line feed
    // leaves behind.
    for (int i = 0; i < reports::ResultsPrefLineCount && i < lines.size(); ++i)
        values[i] = lines.at(i).trimmed();

    Form form;
    reports::ApplyResultsPrefValues(values, form);
    const reports::ResultsReportOptions& o = form.options;
    fuzz::check(o.optColumn >= 0 && o.optColumn <= 6, in.text, "a column choice of the group");
    fuzz::check(o.optStyle >= 0 && o.optStyle <= 2, in.text, "a style of the group");
    fuzz::check(o.optFormat >= 0 && o.optFormat <= 2, in.text, "an order of the group");
    fuzz::check(o.optDateTime >= 0 && o.optDateTime <= 2, in.text, "a time stamp of the group");
    fuzz::check(numberOrBlank(o.txtTopHowMany), in.text, "Top How Many is a number or blank");
    fuzz::check(numberOrBlank(o.txtNumRelNames), in.text, "Relay Names is a number or blank");

    reports::StoreResultsPrefBoxes(values, form);
    fuzz::check(values.size() == reports::ResultsPrefLineCount, in.text, "Close writes 22 lines");
    bool ok = false;
    // Stricter than numberOrBlank about blanks: empty text sets ok to false, so a blank box has to
    // come back as digits. The number itself is not looked at, and 0 passes.
    values.at(5).toLongLong(&ok);
    fuzz::check(ok, in.text, "Top How Many is written as a number");
    values.at(6).toLongLong(&ok);
    fuzz::check(ok, in.text, "Relay Names is written as a number");
    return 0;
}
