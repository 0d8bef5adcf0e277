// The records import over whole records files: the file read as the records screen reads it
// (header trimmed, lines made 122 characters long), checked, and imported into a tag, in
// Windows-1252 with NUL bytes, bad marks, over-long and truncated lines. Every file either
// imports (every G1 line stored or listed as an exception, nothing outside the tag touched),
// or is refused with an error naming its line and leaves the meet exactly as it was.
//
// Options: bit 0 decimal comma; bit 1 a meet of divisions by event; bit 2 its divisions by
// birth-date ranges; bit 3 match on event number; bit 4 match on division; bit 5 all records of
// one division; bit 6 lines finished with valid check values; bit 7 the file's own header (a
// type-08 file of this program) instead of the input's first line.
#include "FuzzInterchangeFiles.h"
#include "FuzzSupport.h"

#include "common/MeetServices.h"
#include "database/MeetSession.h"
#include "database/schema/MeetDatabaseCreate.h"
#include "interchange/ImportEventTable.h"
#include "interchange/InterchangeLine.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "records/RecordsImport.h"

#include <QFile>
#include <QStringList>

#include <memory>

using namespace velmora;

namespace {

// One meet for the whole run: a few events of each kind, two record tags, a record of the other
// tag. Every input is imported inside a transaction of its own that is rolled back afterwards.
database::MeetSession& meet()
{
    static std::unique_ptr<database::MeetSession> session = [] {
        auto s = std::make_unique<database::MeetSession>(fuzz::prompt());
        const QString path = fuzz::meetPath(QStringLiteral("records.mdb"));
        s->setMeetDatabasePath(path);
        if (database::CreateMeetDatabase(*s) != 1)
            std::abort();
        s->setMeetDatabase(db::Database::open(path, db::OpenMode::Exclusive));
        db::Database& m = s->MeetDatabase();
        fuzz::addEvent(m, 1, "I", "M", 100, "A", "T", "U", 2);
        fuzz::addEvent(m, 2, "I", "F", 100, "E", "T", "U", 1);
        fuzz::addEvent(m, 3, "I", "X", 1500, "A", "T", "U", 1);
        fuzz::addEvent(m, 4, "I", "M", 0, "M", "F", "U", 1);
        fuzz::addEvent(m, 5, "R", "F", 400, "W", "T", "U", 1);
        m.execute(QStringLiteral("UPDATE Event SET Div_no = 2 WHERE Event_no = 2"));
        for (const char* name : {"State", "Meet"})
            m.execute(QStringLiteral("INSERT INTO RecordTags (tag_name, tag_order, tag_flag) VALUES (?, 1, '*')"),
                      {QString::fromLatin1(name)});
        m.execute(QStringLiteral("INSERT INTO RecordsbyEvent (tag_ptr, tag_gender, event_ptr, low_age, high_Age, Div_abbr, "
                                 "Record_Time, hide_me) SELECT MAX(tag_ptr), 'M', 1, 0, 109, ' ', 10.5, 0 FROM RecordTags"));
        return s;
    }();
    return *session;
}

int count(db::Database& m, const char* where)
{
    return m.selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM RecordsbyEvent WHERE ") + QString::fromLatin1(where))
        ->toInt(QStringLiteral("n"));
}

} // namespace

namespace velmora::fuzz {

int RecordsImportInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t options = data[0];
    const QString text = windows1252Text(data, size);
    common::BasicMeetServices& services = resetServices(true);
    services.systemFormats.decimalPoint = !(options & 1);
    services.values.Meet_meettype = options & 2 ? 2 : 1;
    services.values.usedivision_birthdateranges = options & 4;
    services.divisions = {{0, QString(), QStringLiteral("All")}, {2, QStringLiteral("JV"), QStringLiteral("Junior")}};
    services.values.Meet_start = QDate(2026, 5, 1);
    database::MeetSession& session = meet();
    db::Database& m = session.MeetDatabase();
    static const qint64 tagPtr = m.selectFirst(QStringLiteral("SELECT MIN(tag_ptr) AS t FROM RecordTags"))->toLong(QStringLiteral("t"));
    static const int otherTag = count(m, "tag_ptr <> (SELECT MIN(tag_ptr) FROM RecordTags)");

    // The input as the file the user chose.
    QString file;
    if (options & 128) {
        QString header = interchange::InterchangeHeaderStart(interchange::filetype::Records);
        interchange::FinishInterchangeHeader(header, QStringLiteral("Fuzz"), QStringLiteral("1.0"),
                                             QDateTime(QDate(2026, 5, 1), QTime(9, 0)));
        file = header + QStringLiteral("\r\n");
    }
    if (options & 64) {
        QStringList finished;
        appendFileLines(finished, text, options);
        file += finished.join(QStringLiteral("\r\n"));
    } else {
        file += text;
    }
    const QString path = meetPath(QStringLiteral("records.tcl"));
    {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        out.write(files::toWindows1252(file));
    }

    QStringList lines;
    const auto quiet = [](const QString&) {};
    if (!records::LoadRecordsFile(path, lines, interchange::ImportRecords, QStringLiteral(".TCL"), prompt(), quiet))
        return 0;
    check(!lines.isEmpty() && lines.first() == lines.first().trimmed(), text, "the header is kept, trimmed");
    for (int i = 1; i < lines.size(); ++i)
        check(lines.at(i).size() == interchange::ReadWidth, text, "every line is read 122 characters long");
    if (!records::CheckRecordsFileIntegrity(lines, QStringLiteral("TCL"), prompt(), quiet))
        return 0;

    records::RecordsImportOptions o;
    o.matchEventNumbers = options & 8;
    o.matchDivNumber = options & 16;
    o.allSameDivision = options & 32;
    o.divNo = 2;
    o.ownFile = true;
    common::GridArray events;
    interchange::ImportEventBlocks blocks;
    if (!interchange::LoadRecordsImportEventTable(m, services.values.Meet_meettype, events, blocks))
        std::abort();
    int recordLines = 0;
    for (int i = 1; i < lines.size(); ++i)
        recordLines += lines.at(i).startsWith(QLatin1String("G1"));
    const int before = count(m, "1 = 1");
    const db::Transaction forThisInputOnly(m);
    try {
        const records::RecordsImportResult r = records::ImportRecordLines(m, services, lines, tagPtr, o, events, blocks);
        check(r.stored + r.exceptions.rowCount() == recordLines, text, "every record line is stored or an exception");
        check(count(m, "1 = 1") <= before + r.stored, text, "no more records than were stored");
        check(r.stored == 0 || count(m, "hide_me = 0") > 0, text, "imported records are shown");
        for (int row = 1; row <= r.exceptions.lastRow(); ++row)
            check(!r.exceptions.text(row, 2).isEmpty(), text, "every exception has its reason");
    } catch (const errors::Error& e) {
        check(e.text().startsWith(QStringLiteral("line ")), text, "a refusal names its line");
        check(count(m, "1 = 1") == before, text, "a refused file leaves the meet as it was");
    }
    check(count(m, "tag_ptr <> (SELECT MIN(tag_ptr) FROM RecordTags)") == otherTag, text,
          "the other tag's records stay as they are");
    return 0;
}

} // namespace velmora::fuzz

#ifndef VELMORA_FUZZ_NO_ENTRY_POINT
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return velmora::fuzz::RecordsImportInput(data, size);
}
#endif
