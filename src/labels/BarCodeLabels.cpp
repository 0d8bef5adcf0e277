/*
 * Prints sheets of bar code labels for competitor numbers and builds the list of running events
 * from which competitors can be chosen. PrintBarCodeLabels checks the choices, has
 * GatherBarCodeLabels collect, sort and sift the labels, encodes every number and then hands a
 * BarCodePages object to PrintPages for drawing. Labels and bar code symbols are two vectors
 * matched by index, so neither may change once the symbols are made. Positions and sizes are held
 * in twips, 1440 to the inch, until drawing scales them to the device.
 */
#include "labels/BarCodeLabels.h"

#include "common/EventList.h"
#include "common/FinalsEventList.h"
#include "common/MeetServices.h"
#include "common/Names.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/report/Barcode.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportErrors.h"
#include "platform/ui/Prompt.h"
#include "reports/ReportPrinting.h"
#include "platform/errors/WriteRefusal.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velmora::labels {

using namespace Qt::StringLiterals;
namespace col = common::EventListColumn;

namespace {

// Rounds instead of cutting: 12.7 becomes 13. The callers treat a result of 0 as "not given" for
// an upper age.
int wholeNumber(const QString& text) { return int(std::nearbyint(common::LeadingNumber(text.trimmed()))); }
// Makes capitals as well as fixing the width, so sort keys ignore case and their parts line up.
QString fixed(const QString& text, int width) { return (text.toUpper() + QString(width, u' ')).left(width); }

// The labels' pages: each label's bars, its number and its caption centred in its cell. The
// page is the whole sheet; laser sheets keep a quarter inch all round that no printer can reach.
class BarCodePages : public report::PageSource {
public:
    // `symbols`: each label's bar code, encoded once when the values were checked.
    BarCodePages(const BarCodeStock& stock, const std::vector<BarCodeLabel>& labels,
                 const std::vector<report::BarcodeSymbol>& symbols, int topOffset, bool a4)
        : m_stock(stock), m_labels(labels), m_symbols(symbols)
    {
        if (stock.dotMatrix) {
            // A dot-matrix page is one label, an inch high and with no margin. ExactMatch stops Qt
            // from replacing this size with a similar standard one.
            m_layout = QPageLayout(QPageSize(QSizeF(stock.pageWidthTwips / 1440.0, 1.0), QPageSize::Inch, QString(),
                                             QPageSize::ExactMatch),
                                   QPageLayout::Portrait, QMarginsF());
        } else {
            m_layout = QPageLayout(QPageSize(a4 ? QPageSize::A4 : QPageSize::Letter), QPageLayout::Portrait, QMarginsF());
            m_margin = UnprintableTwips;
        }
        const QSizeF points = m_layout.fullRect(QPageLayout::Point).size();
        // A point is 20 twips, so Letter paper of 612 by 792 points becomes 12240 by 15840.
        const QSize page(int(std::lround(points.width() * 20)), int(std::lround(points.height() * 20)));
        const QSize printable(page.width() - 2 * m_margin, page.height() - 2 * m_margin);
        // The cells are worked out once and serve every page.
        m_cells = BarCodeCells(stock, page, printable, BarCodePictureTwips(stock), topOffset);
    }

    QPageLayout pageLayout() const override { return m_layout; }
    // Zero until render has run, since pages are counted while they are drawn.
    int pageCount() const override { return m_pages; }

    void render(QPagedPaintDevice& device) override
    {
        // Starts the count again, so a second drawing does not add to the first.
        m_pages = 0;
        QPainter painter;
        if (!painter.begin(&device))
            throw report::ReportError(report::err::PrintFailed, u"The printer refused the labels"_s);
        // Device units per twip: at 600 dots per inch, 1440 twips become 600 units.
        const double scale = device.logicalDpiX() / 1440.0;
        const QSize picture = BarCodePictureTwips(m_stock);
        QFont font(u"Arial"_s);
        font.setStyleHint(QFont::SansSerif);
        font.setPointSizeF(8);
        QFont bold = font;
        bold.setBold(true);
        bold.setPointSizeF(9);
        painter.setPen(Qt::black);
        m_pages = 1;
        try {
            for (std::size_t i = 0; i < m_labels.size(); ++i) {
                // The cell repeats from sheet to sheet. The division needs at least one cell, so a
                // stock must have one row and one column or more.
                const std::size_t cell = i % m_cells.size();
                // On a 20-label sheet the new page comes before the 21st label. The test for i > 0
                // prevents an empty first page.
                if (cell == 0 && i > 0) {
                    device.newPage();
                    ++m_pages;
                }
                // Cells are measured from the printable area; adding the margin turns them into
                // positions on the whole sheet.
                const QPoint at = m_cells[cell] + QPoint(m_margin, m_margin);
                const QRectF bars(at.x() * scale, at.y() * scale, picture.width() * scale,
                                  m_stock.barHeight * 36 * scale);
                m_symbols[i].draw(painter, bars);
                // The number under its bars, for the eye; then the caption.
                const QRectF number(bars.left(), bars.bottom() + 40 * scale, bars.width(), 200 * scale);
                painter.setFont(bold);
                painter.drawText(number, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, m_labels[i].number);
                // A fifth wider than the bars and started a tenth further left, which keeps it
                // centred while giving long names more room.
                const QRectF caption(bars.left() - bars.width() * 0.1, number.bottom(), bars.width() * 1.2, 200 * scale);
                painter.setFont(font);
                painter.drawText(caption, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                                 m_labels[i].name.trimmed() + u" - "_s + m_labels[i].team.trimmed());
            }
        } catch (...) {
            // Painting ends before the error travels on, so the device is not left with an active
            // painter.
            painter.end();
            throw;
        }
        painter.end();
    }

private:
    static constexpr int UnprintableTwips = 360;
    BarCodeStock m_stock;
    // The labels and symbols are references, so the caller must keep both vectors alive and
    // unchanged until printing is over.
    const std::vector<BarCodeLabel>& m_labels;
    const std::vector<report::BarcodeSymbol>& m_symbols;
    int m_margin = 0;
    QPageLayout m_layout;
    std::vector<QPoint> m_cells;
    int m_pages = 0;
};

} // namespace

RunningEventQuery RunningEventsQuery(int sex, const QString& lowAge, const QString& highAge)
{
    RunningEventQuery q;
    q.sql = u"SELECT * FROM event "_s;
    if (sex == 1)
        q.sql += u"WHERE event_gender = 'F' "_s;
    else if (sex == 2)
        q.sql += u"WHERE event_gender = 'M' "_s;
    const int low = wholeNumber(lowAge);
    int high = wholeNumber(highAge);
    // An upper age left at 0 means no limit.
    if (high == 0)
        high = 109;
    // The full range of 0 to 109 needs no condition, and a reversed one, such as 18 to 13, is
    // ignored. Otherwise the event must lie wholly inside: with 11 to 14 chosen, a 13-14 event is
    // listed and a 13-18 event is not.
    if ((low != 0 || high != 109) && low <= high) {
        // The joining word depends on whether the sex condition has already opened the WHERE
        // clause. The values are added in the order of their question marks.
        q.sql += (sex == 1 || sex == 2 ? u"AND "_s : u"WHERE "_s) + u"low_age >= ? AND high_age <= ? "_s;
        q.values << low << high;
    }
    q.sql += u"ORDER BY event_no, event_ltr"_s;
    return q;
}

void LoadRunningEvents(db::Database& meet, const common::MeetServices& services, int sex, const QString& lowAge,
                       const QString& highAge, common::GridArray& list)
{
    const RunningEventQuery q = RunningEventsQuery(sex, lowAge, highAge);
    common::EventListTables tables;
    tables.sessionItems = meet.select(u"SELECT * FROM Sessitem ORDER BY Sess_order"_s);
    list = common::GridArray();
    qint32 count = 0;
    for (const db::Row& event : meet.select(q.sql, q.values)) {
        // Only individual track events with a single round are listed.
        if (event.text(u"Ind_rel"_s) != u"I"_s || event.text(u"Trk_Field"_s) != u"T"_s || event.toInt(u"Event_rounds"_s) != 1)
            continue;
        // Stroke "C" qualifies at any distance; other strokes need a distance of at least 1000.
        if (event.text(u"Event_stroke"_s) != u"C"_s && event.toDouble(u"Event_dist"_s) < 1000)
            continue;
        // The first event creates the table and each later one adds a row before it is filled. The
        // loop relies on BuildEventList to advance `count`, as nothing else here does.
        if (count == 0)
            list = common::GridArray(1, 1, 0, 29);
        else
            list.redimPreserve(count + 1);
        common::BuildEventList(count, event.text(u"Event_stat"_s), 1, QString(), event, list, tables, false, false, true,
                               false, 0, u"X"_s, false, services);
    }
    if (count == 0) {
        common::WriteEventListPlaceholder(list, QStringLiteral("No eligible running events found"));
        return;
    }
    // Removes a row that was added but not counted, so that it does not take part in the sort.
    if (list.lastRow() > count)
        list.redimPreserve(count);
    common::XArraySort().Sort(list, col::SortKey);
}

void GetBarCodeLabelData(std::vector<BarCodeLabel>& labels, const db::Row* team, const db::Row& a, int sortBy,
                         const common::MeetSettingsRecord& s)
{
    const double comp = common::LeadingNumber(a.text(u"Comp_no"_s));
    // A competitor without a number gets no label.
    if (comp == 0)
        return;
    BarCodeLabel label;
    label.athNo = a.toLong(u"Ath_no"_s);
    // Going through a number drops leading zeros, so "0123" becomes "123". BarCodeValue puts zeros
    // back when they are wanted.
    label.number = QString::number(qint64(comp));
    const QString name = common::FormatAthleteName(a.text(u"Last_name"_s), a.text(u"First_name"_s), a.text(u"Initial"_s),
                                                   a.text(u"Pref_name"_s), s.Lastname_first, a.text(u"Ath_stat"_s), s);
    const QDate born = a.date(u"Birth_date"_s);
    // These meet classes show the last two digits of the birth year in brackets. Without a valid
    // birth date, or in other classes, the school year or age column is used.
    if (!a.isNull(u"Birth_date"_s) && born.isValid() && (s.Meet_class == 3 || s.Meet_class == 5))
        label.name = name + u" ("_s + QString::number(born.year()).right(2) + u")"_s;
    else
        label.name = name + u" "_s + common::FormatAgeColumn(a.text(u"Schl_yr"_s), a.toInt(u"Ath_age"_s), born, false, s);
    QString teamName = u" "_s;
    label.team = u" "_s;
    // Without a team both names stay a single space. With one, the short name is used, or the
    // abbreviation if the short name is blank.
    if (team) {
        const QString abbr = team->text(u"Team_abbr"_s); // no abbreviation reads as blank
        teamName = common::CaseName(team->text(u"Team_name"_s), true, false).trimmed();
        label.team = common::CaseName(team->text(u"Team_short"_s), true, false).trimmed();
        if (label.team.trimmed().isEmpty())
            label.team = abbr;
    }
    const QString names = fixed(a.text(u"Last_name"_s), 20) + fixed(a.text(u"First_name"_s), 20);
    // Padding lets numbers of up to six digits sort by value: 42 becomes "000042". The names
    // follow to settle ties. Any other sort choice leaves the key empty, and the stable sort in
    // GatherBarCodeLabels then keeps the order of collection.
    if (sortBy == BarCodeByCompetitor)
        label.key = (u"00000"_s + label.number).right(6) + names;
    else if (sortBy == BarCodeByName)
        label.key = names;
    else if (sortBy == BarCodeByTeam)
        label.key = fixed(teamName, 25) + names;
    labels.push_back(label);
}

BarCodeStock BarCodeStockOf(int index)
{
    BarCodeStock s;
    switch (index) {
    case 1: s.columns = 2; s.rows = 10; break;
    case 2: s.columns = 2; s.rows = 8; break;
    case 3: s.columns = 3; s.rows = 11; break;
    // The paper widths are in twips: 5040 is 3.5 inches and 5760, in the next case, is 4 inches.
    case 4: s = {1, 1, true, 18, 3.0, 5040}; break;
    case 5: s = {1, 1, true, 15, 3.0, 5760}; break;
    default: break;
    }
    return s;
}

// Render draws with the same 36, 40 and 200, so a change must be made in both places. A bar height
// of 18 gives 648 + 40 + 400 = 1088 twips, which fits the one-inch dot-matrix page.
QSize BarCodePictureTwips(const BarCodeStock& stock)
{
    // 2.2 inches across; the bars, a gap, the number as read and the caption, a line of 10
    // points each.
    return {3168, stock.barHeight * 36 + 40 + 2 * 200};
}

// An empty result means the number doesn't fit. With 6 digits, 123 becomes "000123" with leading
// zeros and "..123." without. The closing dot takes one place, so the second form holds one digit
// less.
QString BarCodeValue(const QString& number, int digits, bool leadingZeroes)
{
    if (leadingZeroes)
        return number.size() > digits ? QString() : (QString(15, u'0') + number).right(digits);
    return number.size() > digits - 1 ? QString() : (QString(15, u'.') + number + u"."_s).right(digits);
}

std::vector<QPoint> BarCodeCells(const BarCodeStock& stock, QSize page, QSize printable, QSize picture, int topOffset)
{
    const auto round = [](double v) { return int(std::nearbyint(v)); };
    double sw = printable.width(), sh = printable.height();
    int top = 0;
    if (!stock.dotMatrix) {
        // Brings the top margin to half an inch, counting what the printable area already leaves
        // out. On Letter with 360 twips lost on each edge, (1440 - 720) / 2 adds another 360, and
        // 14400 twips remain for the rows.
        top = std::max(0, round((1440.0 - (page.height() - sh)) / 2));
        sh -= 2 * top;
        const int left = std::max(0, round((720.0 - (page.width() - sw)) / 2));
        sw -= 2 * left;
    }
    std::vector<QPoint> cells;
    // Cells run left to right and then down, which is the order the labels fill the sheet.
    for (int r = 1; r <= stock.rows; ++r)
        for (int c = 1; c <= stock.columns; ++c) {
            // Centres the picture in its column. On Letter with two columns, 11520 twips wide, the
            // first starts at 5760 - 2880 - 1584 = 1296.
            int x = round(sw / stock.columns * c - sw / (2.0 * stock.columns) - picture.width() / 2.0);
            // Each further column moves right by another tenth of an inch; the second one above
            // goes from 7056 to 7200.
            if (!stock.dotMatrix && c >= 2)
                x = round(x + 144.0 * (c - 1));
            // The top offset moves laser sheets only; a dot-matrix label stays centred on its
            // page.
            const int y = stock.dotMatrix
                              ? round(sh / stock.rows * r - sh / (2.0 * stock.rows) - picture.height() / 2.0)
                              : round(topOffset + top + sh / stock.rows * r - sh / (2.0 * stock.rows) - picture.height() / 2.0);
            cells.emplace_back(x, y);
        }
    return cells;
}

std::vector<BarCodeLabel> GatherBarCodeLabels(db::Database& meet, const common::MeetSettingsRecord& s,
                                              const BarCodeChoices& o, const common::GridArray& eventList,
                                              QStringList& unfit)
{
    const BarCodeStock stock = BarCodeStockOf(o.stock);
    std::vector<BarCodeLabel> labels;
    // Fills one sheet with samples and reads nothing from the meet. They skip the digit check
    // below, but their four digits fit even a five-digit code with its closing dot.
    if (o.method == TestPage) {
        for (int i = 1; i <= stock.columns * stock.rows; ++i)
            labels.push_back({QString::number(1000 + i), u"LastName, FN"_s + QString::number(i), u"Team Name"_s, QString()});
        return labels;
    }
    const int lowAge = wholeNumber(o.lowAge);
    int highAge = wholeNumber(o.highAge);
    if (highAge == 0)
        highAge = 109;
    const QString sex = o.sex == 1 ? u"F"_s : o.sex == 2 ? u"M"_s : u"B"_s;
    QHash<qint64, db::Row> teams;
    for (db::Row& t : meet.select(u"SELECT * FROM Team"_s))
        teams.insert(t.toLong(u"Team_no"_s), std::move(t));
    // One test for both sources, roster and events. The number and age limits are inclusive, and a
    // team number below 1 admits every team.
    const auto admitted = [&](const db::Row& a) {
        const double comp = common::LeadingNumber(a.text(u"Comp_no"_s));
        if (comp < common::LeadingNumber(o.compLow.trimmed()) || comp > common::LeadingNumber(o.compHigh.trimmed()))
            return false;
        if (o.teamNo >= 1 && a.toLong(u"Team_no"_s) != o.teamNo)
            return false;
        const int age = a.toInt(u"Ath_age"_s);
        if (age < lowAge || age > highAge)
            return false;
        return sex == u"B"_s || a.text(u"Ath_sex"_s) == sex;
    };
    const auto add = [&](const db::Row& a) {
        const auto team = teams.constFind(a.toLong(u"Team_no"_s));
        GetBarCodeLabelData(labels, team == teams.cend() ? nullptr : &team.value(), a, o.sortBy, s);
    };
    if (o.method == AthleteRoster) {
        for (const db::Row& a : meet.select(u"SELECT * FROM Athlete ORDER BY Ath_no"_s))
            if (admitted(a))
                add(a);
    } else {
        // Loaded once, so the entries of each ticked event need no further athlete queries.
        QHash<qint64, db::Row> athletes;
        for (db::Row& a : meet.select(u"SELECT * FROM Athlete"_s))
            athletes.insert(a.toLong(u"Ath_no"_s), std::move(a));
        for (int r = 1; eventList.rowCount() > 0 && r <= eventList.lastRow(); ++r) {
            if (!eventList.boolean(r, col::Tick))
                continue;
            const qint64 eventPtr = qint64(common::LeadingNumber(eventList.text(r, col::EventPtr)));
            for (const db::Row& entry : meet.select(u"SELECT * FROM Entry WHERE Event_ptr = ?"_s, {eventPtr})) {
                if (entry.toBool(u"Scr_stat"_s))
                    continue;
                const auto a = athletes.constFind(entry.toLong(u"Ath_no"_s));
                // Runs once per entry, so an athlete entered in two ticked events gets two labels.
                if (a != athletes.cend() && admitted(*a))
                    add(*a);
            }
        }
    }
    std::stable_sort(labels.begin(), labels.end(), [](const BarCodeLabel& x, const BarCodeLabel& y) { return x.key < y.key; });
    // A number cut to the digits would scan as another athlete: such labels are not printed.
    int digits = wholeNumber(o.digits);
    // Anything but 5 or 6 counts as 6. PrintBarCodeLabels applies the same rule, and the two must
    // agree, or a number accepted here could come out empty when it is encoded.
    if (digits != 5 && digits != 6)
        digits = 6;
    QList<qint64> named;
    std::erase_if(labels, [&](const BarCodeLabel& l) {
        if (!BarCodeValue(l.number, digits, o.leadingZeroes).isEmpty())
            return false;
        // An athlete with several labels is reported once, though all of those labels are removed.
        if (!named.contains(l.athNo)) {
            named << l.athNo;
            unfit << l.name.trimmed() + u" (#"_s + l.number + u")"_s;
        }
        return true;
    });
    return labels;
}

BarCodeOutcome PrintBarCodeLabels(BarCodeContext& c, const BarCodeChoices& o)
{
    ui::Prompt& prompt = c.session.prompt();
    // Both refusals come before the competitors are read, so they leave nothing to undo.
    if (o.method == TeamNumbers) {
        prompt.message(u"Printing Team Comp#'s bar codes not implemented yet !"_s);
        return BarCodeOutcome::Refused;
    }
    if (o.method == UseEventsAbove) {
        bool ticked = false;
        for (int r = 1; c.eventList.rowCount() > 0 && r <= c.eventList.lastRow() && !ticked; ++r)
            ticked = c.eventList.boolean(r, col::Tick);
        if (!ticked) {
            prompt.message(u"No events have been selected !"_s);
            return BarCodeOutcome::Refused;
        }
    }
    const BarCodeStock stock = BarCodeStockOf(o.stock);
    int digits = wholeNumber(o.digits);
    if (digits != 5 && digits != 6)
        digits = 6;
    std::vector<BarCodeLabel> labels;
    std::vector<report::BarcodeSymbol> symbols;
    QStringList unfit;
    try {
        // Database and encoding errors both end in the handler below, with one message and no page
        // printed.
        labels = GatherBarCodeLabels(c.session.MeetDatabase(), c.session.MeetSettings(), o, c.eventList, unfit);
        // Every value is encoded before anything prints; the pages draw these same symbols.
        symbols.reserve(labels.size());
        for (const BarCodeLabel& l : labels)
            symbols.emplace_back(BarCodeSymbology, BarCodeValue(l.number, digits, o.leadingZeroes));
    } catch (const std::exception& e) {
        prompt.message(u"Error: "_s + errors::failureOfCommand(u"Bar Code Competitor Labels"_s, e));
        return BarCodeOutcome::Failed;
    }
    // This only informs the user: the labels that do fit are still printed.
    if (!unfit.isEmpty())
        prompt.message(u"These competitor numbers have more digits than the bar codes carry; their labels are not "
                       u"printed:\r"_s
                       + unfit.join(u'\r'));
    // Tested after the message above, so a run whose numbers were all too long explains itself
    // first.
    if (labels.empty()) {
        prompt.message(u"No labels to print"_s);
        return BarCodeOutcome::NoLabels;
    }

    // Stocks 2 and 3 are A4 sheets, and the other laser stocks are Letter.
    BarCodePages pages(stock, labels, symbols, wholeNumber(o.topOffset), o.stock == 2 || o.stock == 3);
    reports::ReportRun run;
    run.windowTitle = u"Bar Code Competitor Labels"_s;
    run.useLabelPrinter = true;
    // Straight to the label printer; without one the preview offers the printers there are
    // and a PDF file.
    run.destination = report::Destination::Printer;
    run.pdfFile = c.pdfFile;
    if (!reports::PrintPages(c.control, c.printing, run, pages, prompt))
        return BarCodeOutcome::Failed;
    return BarCodeOutcome::Printed;
}

} // namespace velmora::labels
