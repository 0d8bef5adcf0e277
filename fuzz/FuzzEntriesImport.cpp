// The entries import over whole interchange files: random and truncated lines, over-long lines,
// bad check values, and (option bit 6) valid check values over random fields, in Windows-1252
// with NUL bytes and whatever else the bytes hold. Every file either imports, or is refused with
// an error naming its line, and then leaves the meet exactly as it was.
//
// Options: bit 0 decimal comma; bits 1-2 the file type (1, 2, 3, 6); bit 3 entries without marks;
// bit 4 improved marks only; bit 5 events by number; bit 6 lines finished with valid check
// values; bit 7 the answer to every question. With bits 3, 4 and 5 all set the lines are a
// download of the online-entry service instead (its options fixed, bit 1 the division flag),
// checked by the type-12 check value: imported, refused naming a line, or refused for a check
// value, the meet as it was and check_times back as before.
#include "FuzzInterchangeFiles.h"
#include "FuzzSupport.h"

#include "database/MeetSession.h"
#include "database/schema/MeetDatabaseCreate.h"
#include "database/session/DivisionCache.h"
#include "database/session/MeetSettings.h"
#include "interchange/EntriesImport.h"
#include "interchange/InterchangeLine.h"
#include "interchange/OnlineEntriesImport.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"

#include <QCoreApplication>
#include <QDate>
#include <QStringList>

#include <memory>

using namespace velmora;

namespace {

const QStringList kTables = {QStringLiteral("team"), QStringLiteral("athlete"), QStringLiteral("entry"),
                             QStringLiteral("relay"), QStringLiteral("relaynames")};

// One meet for the whole run: a few events of each kind, named as the files' B1 lines name it.
// Every input is imported inside a transaction of its own that is rolled back afterwards, so the
// next input starts from the same meet and nothing of it reaches the disk.
database::MeetSession& meet()
{
    static std::unique_ptr<database::MeetSession> session = [] {
        auto s = std::make_unique<database::MeetSession>(fuzz::prompt());
        const QString path = fuzz::meetPath(QStringLiteral("entries.mdb"));
        s->setMeetDatabasePath(path);
        if (database::CreateMeetDatabase(*s) != 1)
            std::abort();
        s->setMeetDatabase(db::Database::open(path, db::OpenMode::Exclusive));
        db::Database& m = s->MeetDatabase();
        m.execute(QStringLiteral("UPDATE Meet SET Meet_name1 = 'Fuzz Open', Meet_start = ?"), {QDate(2026, 5, 1)});
        fuzz::addEvent(m, 1, "I", "M", 100, "A", "T", "U", 2);
        fuzz::addEvent(m, 2, "I", "F", 100, "A", "T", "U", 3);
        fuzz::addEvent(m, 3, "I", "X", 1500, "A", "T", "U", 1);
        fuzz::addEvent(m, 4, "I", "M", 0, "E", "F", "U", 2);
        fuzz::addEvent(m, 5, "R", "M", 400, "A", "T", "U", 3);
        fuzz::addEvent(m, 6, "R", "X", 400, "A", "T", "U", 1);
        m.execute(QStringLiteral("UPDATE Meet SET check_times = 1"));
        database::LoadMeetSettings(false, *s);
        database::LoadDivisionCache(*s);
        return s;
    }();
    return *session;
}

QList<int> counts(db::Database& m)
{
    QList<int> n;
    for (const QString& table : kTables)
        n.append(m.selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table)->toInt(QStringLiteral("n")));
    return n;
}

} // namespace

namespace velmora::fuzz {

int EntriesImportInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t options = data[0];
    const QString text = fuzz::windows1252Text(data, size);
    fuzz::resetServices(options & 128);
    database::MeetSession& session = meet();
    fuzz::useDecimalSeparator(session, options);

    db::Database& m = session.MeetDatabase();
    static const QList<int> before = counts(m); // every input starts from this meet

    if ((options & 56) == 56) {
        QStringList lines{QStringLiteral("A112Fuzz")};
        fuzz::appendFileLines(lines, text, options, true);
        const bool checkTimes = session.MeetSettings().check_times;
        const db::Transaction forThisInputOnly(m);
        interchange::OnlineImportClock clock;
        try {
            const interchange::EntriesImportResult r =
                interchange::ImportOnlineEntries(lines, options & 2, session, clock);
            fuzz::checkResult(r, text);
            if (!r.ran)
                fuzz::check(counts(m) == before, text, "a download that fails its check values changes nothing");
        } catch (const errors::Error& e) {
            fuzz::checkRefusal(e, text);
            fuzz::check(counts(m) == before, text, "a refused download leaves the meet as it was");
        }
        fuzz::check(session.MeetSettings().check_times == checkTimes, text, "check_times is back as it was");
        return 0;
    }

    static const int kTypes[] = {1, 2, 3, 6};
    interchange::ImportInputs in;
    in.fileType = kTypes[(options >> 1) & 3];
    in.options.IncludeNTs = options & 8;
    in.options.UpdateTimesOnly = options & 16;
    in.options.MatchEventNumbers = options & 32;
    in.lines = {QStringLiteral("A1%1Fuzz").arg(in.fileType, 2, 10, QLatin1Char('0')),
                interchange::FinishInterchangeLine(QStringLiteral("B1Fuzz Open").leftJustified(92, QLatin1Char(' '))
                                                   + QStringLiteral("05/01-26"))};
    fuzz::appendFileLines(in.lines, text, options);
    // The commands import only files whose every line passes its check value.
    if (interchange::FirstFailingInterchangeLine(in.lines) != 0)
        return 0;

    const db::Transaction forThisInputOnly(m);
    try {
        const interchange::EntriesImportResult r = interchange::ImportInterchangeEntries(in, session);
        fuzz::checkResult(r, text);
    } catch (const errors::Error& e) {
        fuzz::checkRefusal(e, text);
        fuzz::check(counts(m) == before, text, "a refused file leaves the meet as it was");
    }
    return 0;
}

} // namespace velmora::fuzz

#ifndef VELMORA_FUZZ_NO_ENTRY_POINT
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return velmora::fuzz::EntriesImportInput(data, size);
}
#endif
