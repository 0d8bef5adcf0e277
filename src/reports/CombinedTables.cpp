/*
 * Builds the printed points table of one combined event: scoring coefficients are turned into rows
 * of mark and points, laid out in six columns and stored in `multitables` for the report.
 * RunMultiTables drives the run: it checks the input, fetches a, b and c, picks one of three row
 * builders, and passes the rows through CombinedTablePages to the database and the printout. The
 * track and field builders step down through the points and solve for the mark, while the midget
 * hurdles builder steps up through times and computes the points. Marks are cut and compared as
 * decimal text, so binary fractions do not shift a hundredth.
 */
#include "reports/CombinedTables.h"

#include "common/CombinedPoints.h"
#include "common/Decimal.h"
#include "common/EventTitles.h"
#include "common/MarkDisplay.h"
#include "common/TextHelpers.h"
#include "reports/ReportRowWriter.h"
#include "platform/errors/WriteRefusal.h"

#include <QFile>

#include <cmath>

namespace velmora::reports {

using namespace Qt::StringLiterals;

namespace {

// A double as the tables write it: 15 significant digits, no trailing zeros, a point.
QString decimalText(double value, int digits)
{
    // The decimals follow from the size of the value: 12.5 with 15 digits has floor(log10) = 1 and
    // gets 13 decimals. The 1e-300 floor keeps log10 finite for zero, whose long run of zeros is
    // trimmed below to "0".
    QString text = QString::number(value, 'f', std::max(0, digits - 1 - int(std::floor(std::log10(std::max(std::fabs(value), 1e-300))))));
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    if (text == u"-0"_s)
        text = u"0"_s;
    return text;
}

common::Decimal exact(const QString& text)
{
    // Text that does not parse becomes the default decimal, so callers need no failure path.
    return common::Decimal::parse(text).value_or(common::Decimal());
}

QString rightIn(const QString& text, int n)
{
    // Longer text loses its left end, which keeps the column width fixed.
    return text.size() > n ? text.right(n) : text.rightJustified(n, u' ');
}

QString trackMark(float value, const QString& code, const common::MeetServices& services)
{
    return common::FormatMark(value, u"T"_s, u"M"_s, code, u"Y"_s, false, false, false, false, services);
}

} // namespace

// The order matters, since RunMultiTables receives an index into this list. Indexes 0 to 15 are
// the same for both sexes; from 16 on they differ, because the men have three more hurdles entries
// and the women one.
QList<CombinedTableEvent> CombinedTableEvents(bool men, const MainLanguageLabels& labels,
                                              const common::MeetServices& services)
{
    const QString meter = labels.label(u"l_meter"_s);
    const auto name = [&services](const char* code) { return common::GetEventName(QString::fromLatin1(code), services); };
    const QString hurdles = name("E");
    QList<CombinedTableEvent> list;
    for (int d : {50, 55, 60, 75, 100, 200, 300, 400})
        list.append({QString::number(d) + u' ' + meter, d, u"A"_s});
    for (int d : {800, 1000, 1500})
        list.append({QString::number(d) + u' ' + meter, d, u"B"_s});
    list.append({u"50 "_s + hurdles, 50, u"E"_s});
    list.append({u"55 "_s + hurdles + u" All Orgs"_s, 55, u"E"_s});
    list.append({u"60 "_s + hurdles, 60, u"E"_s});
    list.append({u"80 "_s + hurdles + u" IAAF"_s, 80, u"E"_s});
    list.append({u"80 "_s + hurdles + u" USATF/AAU Midget and Sub-Midget"_s, 80, u"E"_s, u"MIDGET"_s});
    if (men) {
        list.append({u"100 "_s + hurdles + u" IAAF"_s, 100, u"E"_s});
        // Same distance and code as the entry before; the age class alone tells the two tables
        // apart.
        list.append({u"100 "_s + hurdles + u" USATF/AAU Youth Division"_s, 100, u"E"_s, u"YOUTH"_s});
        list.append({u"110 "_s + hurdles, 110, u"E"_s});
    } else {
        list.append({u"100 "_s + hurdles, 100, u"E"_s});
    }
    for (const char* code : {"K", "L", "M", "N", "R", "O", "P", "Q", "S"})
        list.append({name(code), 0, QString::fromLatin1(code)});
    return list;
}

std::optional<int> ReadStartPoints(const QString& text)
{
    const double value = common::LeadingNumber(text.trimmed());
    // Written as a negated range so that a NaN is refused too. The range is tested before
    // rounding: 199.6 is refused although it would round to 200.
    if (!(value >= 200 && value <= 1500))
        return std::nullopt;
    // 250.5 gives 250 and 251.5 gives 252.
    return int(std::nearbyint(value)); // the default rounding takes halves to even
}

QString CutToHundredths(double value)
{
    // Cutting the 15-digit text rather than the double keeps a value stored just under 10.85 from
    // becoming 10.84.
    const QString text = decimalText(value, 15);
    const qsizetype point = text.indexOf(u'.');
    if (point < 0)
        return text + u".00"_s;
    // "10.5" has its point at 2, so five characters are kept and padded to "10.50".
    return text.left(point + 3).leftJustified(point + 3, u'0');
}

QList<CombinedTableRow> TrackTableRows(float a, float b, float c, int start, const QString& code,
                                       const common::MeetServices& services)
{
    QList<CombinedTableRow> rows;
    common::Decimal last; // 0
    // Starting above `start` matters when start + 1 has the same cut time as start: that time is
    // then already in `last`, and no row shows it with too few points.
    for (int pts = start + 5; pts >= 1; --pts) {
        // Solves points = a * (b - t)^c for t, so times grow as the points fall.
        const double t = double(b) - std::pow(double(pts) / double(a), 1.0 / double(c));
        const QString mark = CutToHundredths(t);
        // Compared as the exact decimals the texts are: a cut time repeated for lower points
        // gives no row.
        const common::Decimal value = exact(mark);
        // As `last` begins at 0, a zero or negative time gives no row either.
        if (!(value > last))
            continue;
        last = value;
        if (pts <= start)
            rows.append({trackMark(mark.toFloat(), code, services), QString::number(pts)});
    }
    return rows;
}

QList<CombinedTableRow> FieldTableRows(float a, float b, float c, int start, const QString& code, bool evenCentimetres)
{
    // The empty check is needed because contains() is true for an empty string.
    const bool centimetres = QStringView(u"KLMN").contains(code.left(1)) && !code.isEmpty();
    const bool throw_ = !code.isEmpty() && QStringView(u"OPQS").contains(code.at(0));
    QList<CombinedTableRow> rows;
    common::Decimal last = common::Decimal::fromInt(99999);
    for (int pts = start + 5; pts >= 1; --pts) {
        // Solves points = a * (d - b)^c for d; marks shrink as the points fall, hence the high
        // first value of `last`.
        double d = double(b) + std::pow(double(pts) / double(a), 1.0 / double(c));
        if (centimetres)
            d /= 100;
        // The hundredth at or above the exact mark.
        const common::Decimal raised = exact(decimalText(d, 15)) + common::Decimal(999999, 8);
        QString mark = CutToHundredths(raised.toText().toDouble());
        // An odd last digit goes up, not down, so the mark still earns its points: 45.67 becomes
        // 45.68.
        if (throw_ && evenCentimetres && QStringView(u"13579").contains(mark.back()))
            mark = CutToHundredths((exact(mark) + common::Decimal(1, 2)).toText().toDouble());
        const common::Decimal value = exact(mark);
        if (value < last) {
            last = value;
            if (pts <= start)
                rows.append({mark, QString::number(pts)});
        }
    }
    return rows;
}

QList<CombinedTableRow> MidgetHurdlesRows(float a, float b, float c, int start, bool men,
                                          const common::MeetServices& services)
{
    const double factor = men ? 1.13 : 1.07;
    QList<CombinedTableRow> rows;
    // One above the start, so the first row is the fastest time worth `start` points or fewer.
    qint64 target = start + 1;
    // `i` is the unscaled time in hundredths, 5.00 to 60.00.
    for (int i = 500; i <= 6000; ++i) {
        const float scaled = float(i * factor / 100);
        QString text = decimalText(double(scaled), 7);
        const qsizetype point = text.indexOf(u'.');
        if (point >= 0)
            text = text.left(point + 3);
        // The scaled time is cut to hundredths before scoring: for men, 12.34 * 1.13 = 13.9442
        // counts as 13.94.
        const double m = text.toDouble();
        const double base = double(b) - m;
        // Slower times can earn nothing more, and pow() of a negative base with a fractional
        // exponent would be NaN.
        if (base <= 0)
            break;
        const double points = std::floor(double(a) * std::pow(base, double(c)));
        if (points < 1)
            break;
        if (points < double(target)) {
            target = qint64(points);
            rows.append({trackMark(float(i) / 100.0f, u"E"_s, services), QString::number(target)});
        }
    }
    return rows;
}

QString CombinedTableCell(const CombinedTableRow& row)
{
    return rightIn(row.mark, 7) + rightIn(row.points, 6);
}

QList<CombinedTableLine> CombinedTablePages(const QList<CombinedTableRow>& rows)
{
    // 57 lines of six cells.
    constexpr int PageRows = 342;
    const int r = int(rows.size());
    QList<CombinedTableLine> lines;
    // Six pages hold 2052 rows; a start of at most 1500 gives no more than 1500, as no points
    // value is listed twice.
    for (int page = 1; page <= 6; ++page) {
        const bool full = r > page * PageRows;
        const int lineCount = full ? 57 : (r - (page - 1) * PageRows + 5) / 6;
        for (int line = 1; line <= lineCount; ++line) {
            CombinedTableLine out;
            out.page = page;
            const int base = (page - 1) * PageRows + line;
            for (int k = 0; k < 6; ++k) {
                const int row = base + k * lineCount;
                out.cells[size_t(k)] = row <= r ? CombinedTableCell(rows.at(row - 1)) : u" "_s;
            }
            lines.append(out);
        }
        if (!full)
            break;
    }
    return lines;
}

MultiTablesOutcome RunMultiTables(const MultiTablesInputs& in, int* rowCount)
{
    ui::Prompt& prompt = *in.prompt;
    const QString templatePath = reportTemplatePath(u"zorvmultitables"_s);
    if (!QFile::exists(templatePath)) {
        prompt.message(u"Can't find "_s + templatePath);
        return MultiTablesOutcome::TemplateMissing;
    }
    const std::optional<int> start = ReadStartPoints(in.startText);
    if (!start) {
        prompt.message(u"Please enter a number from 200 to 1500 for starting point."_s);
        return MultiTablesOutcome::BadStart;
    }
    if (in.entry < 0 || in.entry >= in.events->size())
        return MultiTablesOutcome::NoChoice;
    const CombinedTableEvent& event = in.events->at(in.entry);
    const QString sex = in.men ? u"M"_s : u"F"_s;
    const QString trackOrField = QStringView(u"ABE").contains(event.code.left(1)) ? u"T"_s : u"F"_s;
    // The midget and youth tables go by the class of USATF meets: a copy of the settings carries
    // it, the meet's own settings stay as they are.
    common::MeetSettingsRecord settings = *in.settings;
    // A single blank is the default age class and means the ordinary table.
    if (event.ageClass != u" "_s)
        settings.Meet_class = 3;
    float a = 0, b = 0, c = 0;
    if (!common::GetCombinedTableParams(a, b, c, sex, trackOrField, event.distance, event.code, event.ageClass, settings))
        return MultiTablesOutcome::NoTable;
    const QString title = event.text + u' ' + in.labels->label(in.men ? u"l_men"_s : u"l_women"_s);
    ReportBusyForm& form = *in.form;
    bool busy = false;
    // Clears the busy text on the way out, and does nothing if the run ends before that text was
    // shown.
    const auto restore = [&] {
        if (busy) {
            form.showBusy(QString());
            form.processEvents();
        }
    };
    try {
        db::Database& reports = *in.reports;
        db::Transaction transaction(reports);
        {
            ParametersRow parameters(reports);
            if (!FillReportParameters(parameters, u"B"_s, 11, in.header, *in.labels)) {
                prompt.message(u"Problem entering report parameters !"_s);
                return MultiTablesOutcome::ParametersFailed;
            }
            // Set after the fill, so these values stand whatever the fill wrote.
            parameters.set(u"rept_title"_s, title);
            parameters.set(u"sep_pages"_s, false);
            parameters.save();
        }
        form.showBusy(u"Creating Report...Please wait..."_s);
        form.processEvents();
        busy = true;
        reports.execute(u"DELETE FROM multitables"_s);
        QList<CombinedTableRow> rows;
        // The youth hurdles take the ordinary track path; the midget ones need their times scaled
        // before scoring.
        if (trackOrField == u"T"_s && event.ageClass != u"MIDGET"_s)
            rows = TrackTableRows(a, b, c, *start, event.code, *in.services);
        else if (trackOrField == u"T"_s)
            rows = MidgetHurdlesRows(a, b, c, *start, in.men, *in.services);
        else
            rows = FieldTableRows(a, b, c, *start, event.code, in.settings->rounddown_toevencentimeter);
        // Earlier returns leave the caller's count untouched.
        if (rowCount)
            *rowCount = int(rows.size());
        if (rows.isEmpty()) {
            // Committed even without rows, so the emptied table and the saved parameters are kept.
            transaction.commit();
            prompt.message(u"Unable to calculate the points."_s);
            restore();
            return MultiTablesOutcome::NoRows;
        }
        ReportRowWriter writer(reports, u"multitables"_s);
        for (const CombinedTableLine& line : CombinedTablePages(rows)) {
            writer.start();
            writer.setValue(u"Page_no"_s, line.page);
            for (int k = 0; k < 6; ++k)
                writer.setText(u"points_%1"_s.arg(k + 1), line.cells[size_t(k)]);
            writer.store();
        }
        // The rows are committed before printing starts, so a failed printout leaves them in the
        // table.
        transaction.commit();
        const bool printed = PrintRunRows(in, {.templateName = u"zorvmultitables"_s,
                                               .windowTitle = u"Combined Event Table"_s}, prompt);
        restore();
        return printed ? MultiTablesOutcome::Printed : MultiTablesOutcome::PrintFailed;
    } catch (const std::exception& e) {
        prompt.message(u"Error: "_s + errors::failureOfCommand(u"Combined Event Tables"_s, e));
        restore();
        return MultiTablesOutcome::Failed;
    }
}

} // namespace velmora::reports
