// The semicolon import over whole files: any bytes, with or without a byte-order mark, any
// tags, fields and numbers. Every file either imports, or is refused with an error naming its
// line, and then leaves the meet exactly as it was.
//
// Options: bit 0 decimal comma; bit 1 the division slot is a place; bit 2 the age slot is a
// competitor number; bit 3 divisions by event; bit 7 the answer to every question.
#include "FuzzInterchangeFiles.h"
#include "FuzzSupport.h"

#include "database/MeetSession.h"
#include "database/schema/MeetDatabaseCreate.h"
#include "database/session/DivisionCache.h"
#include "database/session/MeetSettings.h"
#include "interchange/SemicolonFile.h"
#include "interchange/SemicolonImport.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"

#include <QDate>

#include <memory>

using namespace velmora;

namespace {

const QStringList kTables = {QStringLiteral("team"), QStringLiteral("athlete"), QStringLiteral("entry"),
                             QStringLiteral("relay"), QStringLiteral("relaynames")};

// One meet for the whole run; every input is imported inside a transaction of its own that is
// rolled back afterwards.
database::MeetSession& meet()
{
    static std::unique_ptr<database::MeetSession> session = [] {
        auto s = std::make_unique<database::MeetSession>(fuzz::prompt());
        const QString path = fuzz::meetPath(QStringLiteral("semicolon.mdb"));
        s->setMeetDatabasePath(path);
        if (database::CreateMeetDatabase(*s) != 1)
            std::abort();
        s->setMeetDatabase(db::Database::open(path, db::OpenMode::Exclusive));
        db::Database& m = s->MeetDatabase();
        m.execute(QStringLiteral("UPDATE Meet SET Meet_name1 = 'Fuzz Open', Meet_start = ?, Calc_date = ?"),
                  {QDate(2026, 5, 1), QDate(2026, 5, 1)});
        fuzz::addEvent(m, 1, "I", "M", 100, "A", "T", "U", 2);
        fuzz::addEvent(m, 2, "I", "F", 100, "A", "T", "U", 3);
        fuzz::addEvent(m, 3, "I", "X", 1500, "B", "T", "U", 1);
        fuzz::addEvent(m, 4, "I", "M", 0, "K", "F", "U", 2);
        fuzz::addEvent(m, 5, "I", "F", 0, "2", "M", "U", 1);
        fuzz::addEvent(m, 6, "R", "M", 1600, "W", "T", "U", 3);
        fuzz::addEvent(m, 7, "R", "X", 800, "X", "T", "U", 1);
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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t options = data[0];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    fuzz::resetServices(options & 128);
    database::MeetSession& session = meet();
    fuzz::useDecimalSeparator(session, options);
    db::Database& m = session.MeetDatabase();
    m.execute(QStringLiteral("UPDATE Meet SET Meet_meettype = ?"), {options & 8 ? 2 : 1});
    database::LoadMeetSettings(false, session);

    const interchange::SemicolonFileLines file = interchange::SemicolonLinesOf(bytes);
    const QString text = file.lines.join(QLatin1Char('\n'));
    fuzz::check(file.lines.size() == file.lineNumbers.size(), text, "every counted line has its number");
    interchange::SemicolonAnswers answers;
    answers.divisionSlotIsPlace = options & 2;
    answers.ageSlotIsCompNo = options & 4;

    static const QList<int> before = counts(m);
    const db::Transaction forThisInputOnly(m);
    try {
        const interchange::EntriesImportResult r =
            interchange::ImportSemicolonLines(file, answers, session, {}, QDate(2026, 6, 10));
        fuzz::checkResult(r, text);
    } catch (const errors::Error& e) {
        fuzz::checkRefusal(e, text);
        fuzz::check(counts(m) == before, text, "a refused file leaves the meet as it was");
    }
    return 0;
}
