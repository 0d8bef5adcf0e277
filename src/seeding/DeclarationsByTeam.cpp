/*
 * Lists one team's entries and relays for declaring, and writes the edited declarations back to
 * the meet. Loading collects the rows in a plain list, copies them into the grid and sorts them
 * there by a key built for the purpose. Saving finds the database record of a row through the
 * Kind, Key and EventPtr cells that loading filled, so these must come back unchanged. It compares
 * the stored code with the Shown cell before it writes, and brings the grid up to date only after
 * the commit.
 */
#include "seeding/DeclarationsByTeam.h"

#include "common/EventTitles.h"
#include "common/MarkDisplay.h"
#include "common/MeetServices.h"
#include "common/Names.h"
#include "common/SortKeys.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"
#include "platform/db/Database.h"

#include <optional>

namespace velmora::seeding {

namespace Col = DeclarationColumn;

namespace {

// The blank for an empty text keeps the one-character parts of the sort key in place, and gives a
// missing declaration the same form as a stored blank.
QString firstOf(const QString& text)
{
    return text.isEmpty() ? QStringLiteral(" ") : text.left(1);
}

// Cuts or fills to exactly `width`, so the next part of a sort key begins at a fixed position.
// "Lee" at 20 becomes "LEE" and 17 blanks.
QString padded(const QString& text, int width)
{
    return text.toUpper().left(width).leftJustified(width, QLatin1Char(' '));
}

// The event number at a fixed width wide enough for any number, so 1000 sorts after 999.
QString eventKey(const db::Row& event)
{
    return common::EventNumberKey(event.toInt(QStringLiteral("Event_no")))
        + firstOf(event.text(QStringLiteral("Event_ltr")));
}

QString eventTitle(const db::Row& event, const common::MeetServices& services)
{
    return common::FormatEventTitle(event.text(QStringLiteral("Event_sex")), float(event.toDouble(QStringLiteral("Event_dist"))),
                                    event.text(QStringLiteral("Event_stroke")), event.toInt(QStringLiteral("Low_age")),
                                    event.toInt(QStringLiteral("High_Age")), event.toInt(QStringLiteral("Div_no")),
                                    event.text(QStringLiteral("Res_Meas")), event.text(QStringLiteral("event_note")),
                                    event.text(QStringLiteral("Event_Type")), event.text(QStringLiteral("Ind_rel")), event.toInt(QStringLiteral("Relay_size")), true,
                                    true, true, services);
}

// `row` may be an Entry or a Relay record; the converted seed is read from the same two column
// names in both.
QString seedMark(const db::Row& row, const QString& trackOrField, const db::Row& event, const common::MeetServices& services)
{
    return common::FormatMark(float(row.toDouble(QStringLiteral("ConvSeed_time"))), trackOrField,
                              row.text(QStringLiteral("ConvSeed_course")), event.text(QStringLiteral("Event_stroke")),
                              QStringLiteral(" "), false, false, false, false, services);
}

// Blanks go into all columns first so that no cell is left unset. The event pointer 0 is what
// IsDeclarationPlaceholder recognises.
void placeholder(common::GridArray& rows)
{
    rows.redim(1, 1, 0, Col::Last);
    for (int c = 0; c <= Col::Last; ++c)
        rows.set(1, c, QStringLiteral(" "));
    rows.set(1, Col::Name, QStringLiteral("No entries"));
    rows.set(1, Col::EventPtr, 0);
}

} // namespace

void LoadTeamDeclarations(db::Database& meet, common::GridArray& rows, qint64 teamNo, const QString& teamText,
                          DeclarationGender gender, const common::MeetServices& services)
{
    // Set before anything is read, so both early returns below leave a valid grid behind.
    placeholder(rows);
    if (teamNo == 0)
        return;
    // Many rows share an event, so each event is looked up once per load. An event that was not
    // found is remembered as well, as an empty optional, and its rows are skipped.
    QHash<qint64, std::optional<db::Row>> events;
    // The result refers to a value inside the hash, and a later insert can move it. Both loops
    // finish with the reference before they call eventOf again.
    auto eventOf = [&](qint64 ptr) -> const std::optional<db::Row>& {
        auto found = events.find(ptr);
        if (found == events.end())
            found = events.insert(ptr, meet.seek(QStringLiteral("Event"), QStringLiteral("eventptr"), {ptr}));
        return *found;
    };
    QList<QVariantList> listed;
    const common::MeetSettingsRecord& settings = services.settings();

    QString athletes = QStringLiteral("SELECT * FROM Athlete WHERE Team_no = ?");
    if (gender == DeclarationGender::Female)
        athletes += QStringLiteral(" AND Ath_Sex = 'F'");
    else if (gender == DeclarationGender::Male)
        athletes += QStringLiteral(" AND Ath_Sex = 'M'");
    athletes += QStringLiteral(" ORDER BY Last_name, First_name");
    for (const db::Row& athlete : meet.select(athletes, {teamNo})) {
        const qint64 athNo = athlete.toLong(QStringLiteral("Ath_no"));
        const std::vector<db::Row> entries = meet.seekAll(QStringLiteral("Entry"), QStringLiteral("entathno"), {athNo});
        if (entries.empty())
            continue;
        const QString name =
            common::FormatAthleteName(athlete.text(QStringLiteral("Last_name")), athlete.text(QStringLiteral("First_name")),
                                      athlete.text(QStringLiteral("Initial")), athlete.text(QStringLiteral("Pref_name")),
                                      settings.Lastname_first, athlete.text(QStringLiteral("Ath_stat")), settings)
            + common::FormatAgeColumn(athlete.text(QStringLiteral("Schl_yr")), athlete.toInt(QStringLiteral("Ath_age")),
                                      athlete.date(QStringLiteral("Birth_date")), false, settings);
        // Start of the sort key: "I" sorts before "R" and so puts athletes ahead of relays, then
        // come two name fields of 20 characters. Athletes who agree in both fields are ordered by
        // event, so their rows can mix.
        const QString nameKey = QStringLiteral("I") + padded(athlete.text(QStringLiteral("Last_name")), 20)
            + padded(athlete.text(QStringLiteral("First_name")), 20);
        for (const db::Row& entry : entries) {
            const qint64 eventPtr = entry.toLong(QStringLiteral("Event_ptr"));
            const std::optional<db::Row>& event = eventOf(eventPtr);
            if (!event)
                continue;
            const QString code = firstOf(entry.text(QStringLiteral("Dec_stat")));
            // The values stand in the order of DeclarationColumn, since they are copied by
            // position below; a new column needs its value here and in the relay list. The code
            // appears twice, once to be edited (Dec) and once as the state it was read in (Shown).
            listed.append({name, eventTitle(*event, services), code,
                           seedMark(entry, event->text(QStringLiteral("Trk_Field")), *event, services),
                           entry.text(QStringLiteral("entry_note")), code, athNo, QStringLiteral("I"),
                           eventPtr, nameKey + eventKey(*event) + QLatin1Char(' ')});
        }
    }

    for (const db::Row& relay :
         meet.select(QStringLiteral("SELECT * FROM Relay WHERE Team_no = ? ORDER BY Relay_no"), {teamNo})) {
        const qint64 eventPtr = relay.toLong(QStringLiteral("Event_ptr"));
        const std::optional<db::Row>& event = eventOf(eventPtr);
        if (!event)
            continue;
        const QString eventGender = event->text(QStringLiteral("Event_gender"));
        // Stays blank when one gender was asked for, as the word would then be the same on all
        // relay rows.
        QString word = QStringLiteral(" ");
        // With Female or Male chosen, only relays of exactly that gender pass, so a mixed relay
        // ("X") is listed under Both alone.
        if (gender == DeclarationGender::Female && eventGender != QLatin1String("F"))
            continue;
        if (gender == DeclarationGender::Male && eventGender != QLatin1String("M"))
            continue;
        if (gender == DeclarationGender::Both) {
            if (eventGender == QLatin1String("F"))
                word = services.keywordLabel(QStringLiteral("l_women"));
            else if (eventGender == QLatin1String("M"))
                word = services.keywordLabel(QStringLiteral("l_men"));
            else if (eventGender == QLatin1String("X"))
                word = services.keywordLabel(QStringLiteral("l_mixed"));
        }
        const QString letter = firstOf(relay.text(QStringLiteral("Team_ltr")));
        const QString code = firstOf(relay.text(QStringLiteral("Dec_stat")));
        // The 40 blanks stand where an athlete's two name fields are, so the event key starts at
        // the same position in both kinds of row. The relay letter closes the key and separates a
        // team's A and B relays in one event.
        listed.append({teamText + QLatin1Char(' ') + letter + QLatin1Char(' ') + word, eventTitle(*event, services),
                       code, seedMark(relay, QStringLiteral("T"), *event, services),
                       QString(), code, relay.toLong(QStringLiteral("Relay_no")), QStringLiteral("R"),
                       eventPtr, QStringLiteral("R") + QString(40, QLatin1Char(' ')) + eventKey(*event) + letter});
    }
    // The placeholder from the start is still in the grid and remains the result.
    if (listed.isEmpty())
        return;
    rows.redim(1, int(listed.size()), 0, Col::Last);
    // The list counts from 0 and the grid from 1, hence r + 1.
    for (int r = 0; r < listed.size(); ++r) {
        for (int c = 0; c <= Col::Last; ++c)
            rows.set(r + 1, c, listed.at(r).at(c));
    }
    if (rows.rowCount() >= 2)
        common::XArraySort().Sort(rows, Col::SortKey);
}

// The row count is tested first because an empty grid has no row 1 to read.
bool IsDeclarationPlaceholder(const common::GridArray& rows)
{
    return rows.rowCount() == 0 || rows.value(1, Col::EventPtr).toLongLong() == 0;
}

QChar FilterDeclarationKey(QChar typed)
{
    // Capitals are made before the comparison, so a typed "d" is kept as "D".
    const QChar c = typed.toUpper();
    if (c == QLatin1Char('D') || c == QLatin1Char('S') || c == QLatin1Char('A') || c == QLatin1Char(' '))
        return c;
    return {};
}

int SaveTeamDeclarations(db::Database& meet, common::GridArray& rows, QList<common::StoredElsewhere>* refused)
{
    if (IsDeclarationPlaceholder(rows))
        return 0;
    // A code as the list holds it: D, S, A or a blank.
    const auto codeOf = [](const QString& text) { return text.trimmed().left(1).toUpper(); };
    int written = 0;
    // What each row then shows and stands against: set once the write is done.
    QList<std::pair<int, QString>> nowShown;
    // The stored codes are read inside the same transaction that writes them. The grid itself is
    // not touched until after the commit, so an error thrown on the way leaves the list as the
    // user had it.
    db::Transaction transaction(meet);
    for (int r = 1; r <= rows.lastRow(); ++r) {
        const QString code = rows.text(r, Col::Dec).trimmed();
        // Anything but "I" is treated as a relay. A relay is found by its own number, while an
        // entry needs athlete and event together, as one athlete can have several entries.
        const bool relay = rows.text(r, Col::Kind) != QLatin1String("I");
        const QString where = relay ? QStringLiteral(" WHERE Relay_no = ?") : QStringLiteral(" WHERE Ath_no = ? AND Event_ptr = ?");
        QVariantList keys{rows.value(r, Col::Key).toLongLong()};
        if (!relay)
            keys << rows.value(r, Col::EventPtr).toLongLong();
        const QString table = relay ? QStringLiteral("Relay") : QStringLiteral("Entry");
        // The row goes in over what it showed: where another computer declared otherwise
        // meanwhile, theirs stands (and is named when this list changed the row too).
        const std::optional<db::Row> now =
            meet.selectFirst(QStringLiteral("SELECT Dec_stat FROM ") + table + where, keys);
        if (!now)
            continue;
        const QString there = codeOf(now->text(QStringLiteral("Dec_stat")));
        const QString showed = codeOf(rows.text(r, Col::Shown));
        // Suppose the row showed D and the meet now holds S. With D still in the list, the row
        // quietly takes over S; with A in the list, S stays and the clash goes into `refused`;
        // with S in the list, both agree and the write goes ahead. codeOf trims, so a blank and an
        // empty code count as equal.
        if (there != showed && codeOf(code) != there) {
            if (codeOf(code) != showed && refused)
                *refused << common::StoredElsewhere{rows.text(r, Col::Name).trimmed() + QStringLiteral(" in ")
                                                        + rows.text(r, Col::Event).trimmed(),
                                                    QStringLiteral("declaration"), there, codeOf(code)};
            nowShown.append({r, there.isEmpty() ? QStringLiteral(" ") : there});
            continue;
        }
        const bool declared = code == QLatin1String("S") || code == QLatin1String("D") || code == QLatin1String("A");
        nowShown.append({r, declared ? code : QStringLiteral(" ")});
        int changed = 0;
        if (code == QLatin1String("S") || code == QLatin1String("D") || code == QLatin1String("A")) {
            // The values are bound in the order of the question marks: the two SET values first,
            // then the keys of the WHERE part.
            changed = meet.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET Dec_stat = ?, Scr_stat = ?") + where,
                                   QVariantList{code, code == QLatin1String("S")} + keys);
        } else {
            changed = meet.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET Dec_stat = ' '") + where, keys);
        }
        // Rows whose code was not edited are written too, so the result is not the number of
        // edits.
        written += changed > 0 ? 1 : 0;
    }
    transaction.commit();
    // Dec and Shown receive the same code, so the next save compares against what this one left in
    // the meet.
    for (const auto& [r, code] : nowShown) {
        rows.set(r, Col::Dec, code);
        rows.set(r, Col::Shown, code);
    }
    return written;
}

} // namespace velmora::seeding
