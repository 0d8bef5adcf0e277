// The results merge over whole merge files: random and truncated lines, over-long lines, bad
// check values, and (option bit 6) valid check values over random fields, in Windows-1252 with
// NUL bytes and whatever else the bytes hold. Every file either merges, or is refused with an
// error naming its line, and then leaves the meet exactly as it was.
//
// Options: bit 0 decimal comma; bits 1-2 the file type (4, 9, 10, 4); bit 3 the file's B1 line
// names another meet; bit 6 lines finished with valid check values; bit 7 the answer to every
// question.
#include "FuzzInterchangeFiles.h"
#include "FuzzSupport.h"

#include "database/MeetSession.h"
#include "database/schema/MeetDatabaseCreate.h"
#include "database/session/DivisionCache.h"
#include "database/session/MeetSettings.h"
#include "interchange/InterchangeLine.h"
#include "interchange/ResultsMerge.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"

#include <QDate>
#include <QStringList>

#include <memory>

using namespace velmora;

namespace {

// Every table a merge writes, read back whole so that a refused file can be shown to have
// changed nothing.
const QStringList kTables = {QStringLiteral("team"),       QStringLiteral("athlete"),     QStringLiteral("entry"),
                             QStringLiteral("relay"),      QStringLiteral("relaynames"),  QStringLiteral("entrymulti"),
                             QStringLiteral("windreading"), QStringLiteral("event"),      QStringLiteral("eventmulti")};

// A meet named as the files' B1 lines name it: track, field, relay and combined events at
// several statuses, one combined event with three sub-events, a team, athletes and entries.
void createMeet(database::MeetSession& s, const QString& path)
{
    s.setMeetDatabasePath(path);
    if (database::CreateMeetDatabase(s) != 1)
        std::abort();
    db::Database m = db::Database::open(path, db::OpenMode::Exclusive);
    m.execute(QStringLiteral("UPDATE Meet SET Meet_name1 = 'Fuzz Open', Meet_start = ?"), {QDate(2026, 5, 1)});
    fuzz::addEvent(m, 1, "I", "M", 100, "A", "T", "U", 1);
    fuzz::addEvent(m, 2, "I", "F", 100, "A", "T", "1", 2);
    fuzz::addEvent(m, 3, "I", "X", 1500, "A", "T", "A", 3);
    fuzz::addEvent(m, 4, "I", "M", 0, "E", "F", "C", 1);
    fuzz::addEvent(m, 5, "I", "M", 0, "1", "M", "U", 1);
    fuzz::addEvent(m, 20, "R", "M", 400, "A", "T", "U", 1);
    fuzz::addEvent(m, 21, "R", "X", 400, "A", "T", "2", 2);
    const qint64 combined = m.selectFirst(QStringLiteral("SELECT event_ptr FROM event WHERE event_no = 5"))
                                ->value(0)
                                .toLongLong();
    for (int n = 1; n <= 3; ++n) {
        db::NewRow sub = m.addNew(QStringLiteral("Eventmulti"));
        sub.set(QStringLiteral("MultiEvent_no"), n);
        sub.set(QStringLiteral("Event_ptr"), combined);
        sub.set(QStringLiteral("Event_dist"), 100.0);
        sub.set(QStringLiteral("Event_stroke"), QStringLiteral("A"));
        sub.set(QStringLiteral("Trk_Field"), QStringLiteral("T"));
        sub.update();
    }
    db::NewRow team = m.addNew(QStringLiteral("Team"));
    team.set(QStringLiteral("Team_abbr"), QStringLiteral("CEN"));
    team.set(QStringLiteral("Team_name"), QStringLiteral("Central"));
    team.update();
    for (int n = 1; n <= 3; ++n) {
        db::NewRow athlete = m.addNew(QStringLiteral("Athlete"));
        athlete.set(QStringLiteral("Last_name"), QStringLiteral("Doe%1").arg(n));
        athlete.set(QStringLiteral("First_name"), QStringLiteral("Pat"));
        athlete.set(QStringLiteral("Ath_Sex"), QStringLiteral("M"));
        athlete.update();
    }
    const auto events = m.select(QStringLiteral("SELECT event_ptr FROM event WHERE ind_rel = 'I'"));
    const auto athletes = m.select(QStringLiteral("SELECT ath_no FROM athlete"));
    for (const db::Row& event : events) {
        for (const db::Row& athlete : athletes) {
            db::NewRow entry = m.addNew(QStringLiteral("Entry"));
            entry.set(QStringLiteral("Event_ptr"), event.value(0));
            entry.set(QStringLiteral("Ath_no"), athlete.value(0));
            entry.set(QStringLiteral("Fin_Time"), 12.5);
            entry.update();
        }
    }
    m.close();
}

// One meet for the whole run. Every input is merged inside a transaction of its own that is
// rolled back afterwards, so the next input starts from the same meet and nothing of it reaches
// the disk.
database::MeetSession& meet()
{
    static std::unique_ptr<database::MeetSession> session = [] {
        auto s = std::make_unique<database::MeetSession>(fuzz::prompt());
        const QString path = fuzz::meetPath(QStringLiteral("merge.mdb"));
        createMeet(*s, path);
        s->setMeetDatabase(db::Database::open(path, db::OpenMode::Exclusive));
        database::LoadMeetSettings(false, *s);
        database::LoadDivisionCache(*s);
        return s;
    }();
    return *session;
}

QString contents(db::Database& m)
{
    QString all;
    for (const QString& table : kTables) {
        for (const db::Row& row : m.select(QStringLiteral("SELECT * FROM ") + table)) {
            for (int column = 0; column < row.count(); ++column)
                all += row.value(column).toString() + QLatin1Char('|');
            all += QLatin1Char('\n');
        }
    }
    return all;
}

} // namespace

namespace velmora::fuzz {

int ResultsMergeInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t options = data[0];
    const QString text = fuzz::windows1252Text(data, size);
    fuzz::resetServices(options & 128);
    database::MeetSession& session = meet();
    fuzz::useDecimalSeparator(session, options);

    static const int kTypes[] = {4, 9, 10, 4};
    const int fileType = kTypes[(options >> 1) & 3];
    const QString meetName = (options & 8) ? QStringLiteral("Other Meet") : QStringLiteral("Fuzz Open");
    QStringList lines = {QStringLiteral("A1%1Merge Meet Results").arg(fileType, 2, 10, QLatin1Char('0')),
                         interchange::FinishInterchangeLine((QStringLiteral("B1") + meetName).leftJustified(92, QLatin1Char(' '))
                                                            + QStringLiteral("05/01-26"))};
    fuzz::appendFileLines(lines, text, options);
    // The command merges only files whose every line passes its check value.
    if (interchange::FirstFailingInterchangeLine(lines) != 0)
        return 0;

    db::Database& m = session.MeetDatabase();
    static const QString before = contents(m); // every input starts from this meet
    const db::Transaction forThisInputOnly(m);
    try {
        const interchange::EntriesImportResult r = interchange::MergeInterchangeResults(lines, fileType, session);
        fuzz::checkResult(r, text);
    } catch (const errors::Error& e) {
        fuzz::checkRefusal(e, text);
        fuzz::check(contents(m) == before, text, "a refused file leaves the meet as it was");
    }
    return 0;
}

} // namespace velmora::fuzz

#ifndef VELMORA_FUZZ_NO_ENTRY_POINT
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return velmora::fuzz::ResultsMergeInput(data, size);
}
#endif
