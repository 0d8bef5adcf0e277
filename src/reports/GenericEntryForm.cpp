/*
 * Fills the work table genericentryform with the rows of blank meet entry forms and hands the
 * report to PrintReport. The group builders turn divisions, or the events' age groups, into a
 * selectable list; BuildGenericEntryForms reads its keys back, makes a pass of each chosen group
 * and a women's and a men's form of each pass. A form's event list is laid out before its entry
 * lines are counted, because the list takes room from them. PrintGenericEntryForm must fill the
 * parameters row before building any forms, since the headings found there decide how many lines a
 * form starts with.
 */
#include "reports/GenericEntryForm.h"

#include "common/EventTitles.h"
#include "common/MeetSettingsRecord.h"
#include "common/TextHelpers.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "reports/ReportParameters.h"
#include "reports/ReportPrinting.h"
#include "platform/errors/WriteRefusal.h"

#include <QFileInfo>

#include <algorithm>

namespace velmora::reports {

using namespace Qt::StringLiterals;
namespace sess = common::SessionEventColumn;

namespace {

// The code of the all row; as a selection it stands for the groups listed after that row.
const QString AllCode = u"--"_s;
// What AgeGroupKey(0, 0) yields, so an event without age limits lands on the open group.
const QString OpenKey = u"000109"_s;

// The zero padding lets keys be compared as text: 9 becomes "009" and sorts before "011", where a
// bare "9" would sort after "11".
QString three(int age) { return QStringLiteral("%1").arg(age, 3, 10, QLatin1Char('0')); }

// keyLow and keyHigh undo AgeGroupKey: "011012" gives 11 and 12. An empty key gives 0 for both,
// because toInt yields 0 for empty text.
int keyLow(const QString& key) { return key.left(3).toInt(); }
int keyHigh(const QString& key) { return key.mid(3, 3).toInt(); }

// The cell of one listed event: its number right-aligned in five, ". ", its title in 25.
QString eventCell(const QString& number, const QString& title)
{
    // A number longer than five characters keeps its last five, so that the titles of a column
    // still line up.
    const QString shownNumber = number.size() > 5 ? number.right(5) : number.rightJustified(5);
    // The final true makes leftJustified cut a title longer than 25 as well as pad a shorter one,
    // so the cell has a fixed width of 32 characters.
    return shownNumber + u". "_s + title.leftJustified(25, QLatin1Char(' '), true);
}

// Joining first means that one test covers the pair: the result is true only when both texts are
// blank.
bool blankJoined(const QString& a, const QString& b) { return (a + b).trimmed().isEmpty(); }

} // namespace

QString AgeGroupKey(int lowAge, int highAge)
{
    // Ages 11 and 12 give "011012"; ages 13 and 0 give "013109". The high half is never "000", so
    // no real group can equal the "000000" key of the all row.
    return three(lowAge) + three(highAge == 0 ? 109 : highAge);
}

EntryFormGroups BuildDivisionGroups(db::Database& meet)
{
    EntryFormGroups list{{AllCode, u"0"_s, u"All Divisions"_s}};
    db::Query rows = meet.query(u"SELECT * FROM Divisions ORDER BY Div_name"_s);
    while (rows.next()) {
        const db::Row& row = rows.row();
        const QString abbreviation = row.text(u"Div_abbr"_s);
        // The abbreviation is the code by which a selection is matched later, so a division
        // without one could not be chosen and is left out.
        if (abbreviation.trimmed().isEmpty())
            continue;
        list.append({abbreviation, QString::number(row.toLong(u"Div_no"_s)), row.text(u"Div_name"_s)});
    }
    return list;
}

bool BuildAgeGroupList(db::Database& meet, EntryFormGroups& list)
{
    list = {{AllCode, u"000000"_s, u"All Age Groups"_s}};
    bool open = false;
    // Adds a group once, however many events share it. The open group is noted on the way, because
    // alone it does not count as a choice.
    const auto add = [&](int low, int high) {
        const QString key = AgeGroupKey(low, high);
        if (std::any_of(list.cbegin(), list.cend(), [&key](const EntryFormGroup& g) { return g.key == key; }))
            return;
        if (key == OpenKey)
            open = true;
        const QString code = key == OpenKey ? u"Open"_s
                                            : QString::number(keyLow(key)) + u"-"_s + QString::number(keyHigh(key));
        // The name stays blank for age groups; BuildGenericEntryForms then uses the code, such as
        // "11-12", in the form title.
        list.append({code, key, u" "_s});
    };
    // The events are fetched whole with all() before the loop, as the body runs further queries on
    // the same database.
    for (const db::Row& event : meet.query(u"SELECT * FROM Event ORDER BY Event_ptr"_s).all()) {
        // The event's own range is added even when it is a multi-age event; its Multiage rows come
        // on top of it.
        add(event.toInt(u"Low_age"_s), event.toInt(u"High_Age"_s));
        if (!event.toBool(u"Multi_age"_s))
            continue;
        for (const db::Row& group :
             meet.query(u"SELECT * FROM Multiage WHERE event_ptr = ?"_s, {event.toLong(u"Event_ptr"_s)}).all())
            add(group.toInt(u"low_age"_s), group.toInt(u"high_age"_s));
    }
    // Two rows are the all row and one group: a single 11-12 group is a choice, the open group
    // alone is not. Without a choice there is at most one group, so skipping the sort loses
    // nothing.
    const bool choice = list.size() > 2 || (list.size() == 2 && !open);
    if (choice)
        std::stable_sort(list.begin() + 1, list.end(),
                         [](const EntryFormGroup& a, const EntryFormGroup& b) { return a.key < b.key; });
    return choice;
}

int BuildEntryEventList(const std::vector<db::Row>& events, const common::SessionEventList& sessions, bool alternate,
                        const common::MeetServices& services, EntryEventCells& cells)
{
    struct Listed {
        QString number;
        QString title;
        QString sortKey;
    };
    std::vector<Listed> listed;
    for (const db::Row& event : events) {
        QString number = QString::number(event.toLong(u"Event_no"_s));
        const QString storedLetter = event.text(u"Event_ltr"_s);
        // A missing letter becomes a blank, which sorts before any letter: "00012 " comes before
        // "00012A".
        QString letter = storedLetter.isEmpty() ? u" "_s : storedLetter.left(1);
        if (alternate) {
            // The alternate number of the event's first round, from the first session item of it.
            const QString round = event.toInt(u"Event_rounds"_s) == 1 ? u"F"_s : u"P"_s;
            const qint64 eventPtr = event.toLong(u"Event_ptr"_s);
            for (int r = sessions.firstRow(); r <= sessions.lastRow(); ++r) {
                if (qint64(common::LeadingNumber(sessions.text(r, sess::EventPtr))) != eventPtr
                    || sessions.text(r, sess::Round) != round)
                    continue;
                // A blank alternate number leaves the event's own number and letter in place. The
                // search still ends here, as only the first matching session item counts.
                if (!sessions.text(r, sess::AltEventNo).trimmed().isEmpty()) {
                    number = sessions.text(r, sess::AltEventNo);
                    letter = sessions.text(r, sess::AltEventLetter);
                }
                break;
            }
        }
        const QString title = common::FormatEventTitle(
            event.text(u"Event_sex"_s), float(event.toDouble(u"Event_dist"_s)), event.text(u"Event_stroke"_s),
            event.toInt(u"Low_age"_s), event.toInt(u"High_Age"_s), 0, event.text(u"Res_Meas"_s),
            event.text(u"event_note"_s), event.text(u"Event_Type"_s), event.text(u"Ind_rel"_s),
            event.toInt(u"Relay_size"_s), true, true, true, services);
        // The cell shows the letter trimmed, while the sort key keeps it as stored. Padding the
        // number to five digits puts event 9 ("00009") before event 12 ("00012").
        listed.push_back({number + letter.trimmed(), title, (u"00000"_s + number).right(5) + letter});
    }
    // Done before the early return, so that cells without an event, in an empty list too, hold a
    // blank and not text from an earlier use.
    cells.fill(u" "_s);
    if (listed.empty())
        return 0;
    std::stable_sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) { return a.sortKey < b.sortKey; });
    // Events after the fortieth in sorted order are dropped, as the form has only 40 cells.
    const int n = std::min<int>(int(listed.size()), 40);
    // Rounds up to whole lines of four: 10 events take 3 lines, 40 take 10.
    const int lines = (n + 3) / 4;
    for (int i = 1; i <= lines; ++i) {
        for (int j = 0; j < 4; ++j) {
            // Positions run down the columns while cells are stored line by line. With 10 events
            // on 3 lines, the first line holds events 1, 4, 7 and 10, the second 2, 5 and 8;
            // position 11 is past the end and its cell stays blank.
            const int position = i + lines * j;
            if (position <= n)
                cells[(i - 1) * 4 + j] = eventCell(listed[position - 1].number, listed[position - 1].title);
        }
    }
    return lines;
}

int EntryLinesPerForm(int paperSize, bool twoHeadingsBlank)
{
    // Sizes other than 1 and 2 all get the 13 lines of letter paper.
    const int lines = paperSize == 1 ? 19 : paperSize == 2 ? 14 : 13;
    return lines + (twoHeadingsBlank ? 1 : 0);
}

std::vector<EntryFormRow> BuildGenericEntryForms(db::Database& meet, const common::MeetSettingsRecord& settings,
                                                 const common::MeetServices& services, const EntryFormGroups& groups,
                                                 bool divisionFilter, const EntryFormChoices& choices,
                                                 int entryLines, const common::SessionEventList& sessions)
{
    const bool byDivision = settings.Meet_meettype == 2;
    QString selection = choices.comboText;
    // A division's abbreviation is looked for in the first three characters only. Age-group codes
    // such as "11-12" are longer, so there the whole text is used, with anything that starts with
    // "--" reduced to the bare code.
    if (byDivision) {
        selection = selection.left(3).trimmed();
    } else {
        selection = selection.trimmed();
        if (selection.startsWith(AllCode))
            selection = AllCode;
    }
    if (selection.isEmpty())
        selection = AllCode;

    // What one round of the form loop needs: `division` filters events in a meet by division,
    // `key` gives the age limits otherwise, and `name` goes into the title.
    struct Pass {
        int division = 0;
        QString name;
        QString key;
    };
    std::vector<Pass> passes;
    if (selection == AllCode && divisionFilter) {
        // Starts at 1 to skip the all row. When the list holds nothing else, no pass and so no row
        // results, which PrintGenericEntryForm reports to the user.
        for (int row = 1; row < groups.size(); ++row) {
            const EntryFormGroup& g = groups.at(row);
            passes.push_back({int(common::LeadingNumber(g.key)), g.name.trimmed().isEmpty() ? g.code.trimmed() : g.name.trimmed(),
                              g.key});
        }
    } else {
        // Without a division filter this pass keeps its empty name, and the title carries no
        // group.
        Pass pass;
        if (divisionFilter) {
            for (const EntryFormGroup& g : groups) {
                if (g.code.trimmed() != selection)
                    continue;
                pass = {int(common::LeadingNumber(g.key)), g.name.trimmed().isEmpty() ? selection : g.name.trimmed(), g.key};
                break;
            }
        }
        passes.push_back(pass);
    }

    std::vector<EntryFormRow> rows;
    int p = 0;
    for (const Pass& pass : passes) {
        ++p;
        // Women's forms are numbered 1, 2, 3 and men's 100, 200, 300 by pass, which gives the two
        // forms of a pass different numbers.
        for (const auto& [gender, word, formNo] :
             {std::tuple{u"F"_s, u"Women"_s, p}, std::tuple{u"M"_s, u"Men"_s, p * 100}}) {
            if (choices.gender != u"B"_s && choices.gender != gender)
                continue;
            EntryEventCells cells;
            cells.fill(u" "_s);
            int lines = entryLines;
            if (choices.eventList) {
                // Events of gender X are listed on the women's and on the men's form.
                QString sql = u"SELECT * FROM Event WHERE (Event_gender = ? OR Event_gender = 'X')"_s;
                // The values must be added in the order of the question marks: gender first, then
                // the division or the two ages.
                QVariantList params{gender};
                if (byDivision) {
                    sql += u" AND Div_no = ?"_s;
                    params << pass.division;
                } else if (divisionFilter) {
                    // The stored ages have to enclose the group: for key "011012" an event of 11
                    // to 14 is listed, one of 12 to 14 is not.
                    sql += u" AND Low_age <= ? AND High_Age >= ?"_s;
                    params << keyLow(pass.key) << keyHigh(pass.key);
                }
                const int listLines = BuildEntryEventList(meet.query(sql + u" ORDER BY Event_ptr"_s, params).all(),
                                                          sessions, settings.showAlternate_EventNumbers, services, cells);
                // Integer division rounding up: a full list of 10 lines costs 4 entry lines, so 13
                // become 9; an empty list costs none.
                lines -= (listLines + 2) / 3; // a line of the form for every three of the list
            }
            QString title = u"Events for "_s + word;
            if (divisionFilter)
                title += u" - "_s + pass.name;
            // Each entry line repeats the same title and the whole event list.
            for (int line = 0; line < lines; ++line)
                rows.push_back({qint32(formNo), u"I"_s, title, cells});
            for (int relay = 0; relay < 3; ++relay)
                rows.push_back({qint32(formNo), u"R"_s, title, {}});
        }
    }
    return rows;
}

bool PrintGenericEntryForm(const EntryFormPrint& in, const EntryFormGroups& groups, bool divisionFilter,
                           const EntryFormChoices& choices)
{
    const QString templateName = u"zorventryformgeneric"_s;
    const QString path = reportTemplatePath(templateName);
    if (!QFileInfo::exists(path)) {
        in.prompt.error(u"Can't find "_s + path);
        return false;
    }
    if (!in.printing.ReportDatabase || !in.printing.ReportDatabase->isOpen()) {
        in.prompt.error(u"Error: the report database is not open."_s);
        return false;
    }
    db::Database& reportDb = *in.printing.ReportDatabase;
    const QString title = in.printing.Labels.label(u"l_MeetEntryForm"_s);
    bool twoBlank = false;
    try {
        ParametersRow row(reportDb);
        if (!FillReportParameters(row, u"B"_s, 11, in.header, in.printing.Labels)) {
            in.prompt.error(u"Problem entering report parameters !"_s);
            return false;
        }
        // Read after FillReportParameters, which has to put the headings in the row first.
        const QString h1 = row.text(u"header_1"_s), h2 = row.text(u"header_2"_s), h3 = row.text(u"header_3"_s);
        // At least two of three headings are blank exactly when some pair is blank, so three tests
        // suffice.
        twoBlank = blankJoined(h1, h2) || blankJoined(h1, h3) || blankJoined(h2, h3);
        row.set(u"rept_title"_s, title);
        row.save();
    } catch (const errors::Error& e) {
        in.prompt.error(u"Problem entering report parameters !"_s);
        return false;
    }

    // Shows the caption for as long as the object lives. The destructor clears it on every way
    // out, early returns included, and only after PrintReport has come back. An unset showBusy is
    // skipped.
    struct Busy {
        const EntryFormPrint& in;
        explicit Busy(const EntryFormPrint& print) : in(print) { if (in.showBusy) in.showBusy(u"Creating Report...Please wait..."_s); }
        ~Busy() { if (in.showBusy) in.showBusy(QString()); }
    } busy(in);

    try {
        common::SessionEventList sessions;
        if (choices.eventList && in.settings.showAlternate_EventNumbers
            && !common::GetSessionEvents(in.meet, sessions, 0, 0, in.settings)) {
            // When no session events can be had, a single row with event pointer 0 gives the
            // search for alternate numbers a valid range to run over.
            sessions.redim(1, 1, 0, 8);
            sessions.set(1, sess::EventPtr, u"0"_s);
        }
        // Built in memory before the work table is touched, so a failing query leaves the old rows
        // alone.
        const std::vector<EntryFormRow> rows =
            BuildGenericEntryForms(in.meet, in.settings, in.services, groups, divisionFilter, choices,
                                   EntryLinesPerForm(in.header.PaperSize, twoBlank), sessions);
        if (rows.empty()) {
            // Divisions by event with none abbreviated: no form to print.
            in.prompt.message(u"No division has an abbreviation: there are no entry forms to print."_s);
            return false;
        }
        // Columns, marks and values have to stay in step: 3 fixed fields and events_1 to events_40
        // make 43 of each. Since cells are stored line by line, events_1 to events_4 are the first
        // line of the list.
        QStringList fields{u"form_no"_s, u"ind_rel"_s, u"event_title"_s};
        QStringList marks{u"?"_s, u"?"_s, u"?"_s};
        for (int i = 1; i <= 40; ++i) {
            fields << u"events_"_s + QString::number(i);
            marks << u"?"_s;
        }
        const QString insert = u"INSERT INTO genericentryform ("_s + fields.join(u", "_s) + u") VALUES ("_s
                               + marks.join(u", "_s) + u")"_s;
        // Clearing and refilling share one transaction, and commit is reached only after every
        // insert has succeeded.
        db::Transaction transaction(reportDb);
        reportDb.execute(u"DELETE FROM genericentryform"_s);
        for (const EntryFormRow& row : rows) {
            QVariantList values{row.formNo, row.indRel, row.title};
            for (const QString& cell : row.cells)
                values << (row.indRel == u"I"_s ? QVariant(cell) : QVariant());
            reportDb.execute(insert, values);
        }
        transaction.commit();
    } catch (const errors::Error& e) {
        in.prompt.error(u"Error: "_s + errors::failureOfCommand(u"Generic Entry Form"_s, e));
        return false;
    }
    ReportRun run;
    run.templateName = templateName;
    run.windowTitle = title;
    run.pdfFile = in.pdfFile;
    return PrintReport(in.control, in.printing, run, in.prompt);
}

} // namespace velmora::reports
