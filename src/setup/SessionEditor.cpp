/*
 * Fills the session editor's text fields from a Session row or with values for a new session,
 * checks them, and writes them back. SessionFieldsFromRow also records in EditedSession what was
 * stored and what was shown; the number check and the save use that record to recognise values the
 * user left alone. A key of 0 in it stands for a session not stored yet, and makes SaveSession add
 * a row instead of updating one. SaveSession repeats the box checks inside its own transaction, so
 * it does not depend on the boxes having been checked earlier.
 */
#include "setup/SessionEditor.h"

#include "common/DatesAndTimes.h"
#include "platform/db/Database.h"

namespace velmora::setup {

namespace {

const QString kLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");

// The numeric value of a masked number box: its leading digits, 0 when it has none.
int boxValue(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype n = 0;
    // Nine digits at most keep the value within an int, since 999999999 fits and ten digits might
    // not. The test below 128 is needed because isDigit also accepts digits of other scripts.
    while (n < t.size() && n < 9 && t.at(n).isDigit() && t.at(n).unicode() < 128)
        ++n;
    return n == 0 ? 0 : t.left(n).toInt();
}

QString sessionNumberText(int number, const QString& letter)
{
    return QString::number(number) + letter;
}

} // namespace

SessionNumber SplitSessionNumber(const QString& text)
{
    SessionNumber result;
    QString digits = text.trimmed();
    // Capital letters alone count as a session letter: "12A" splits into 12 and A, while "12a"
    // fails the digit test below.
    if (!digits.isEmpty() && kLetters.contains(digits.back())) {
        result.letter = digits.back();
        digits.chop(1);
        // A letter without a number leaves a blank here, which the digit loop refuses; the letter
        // found is still returned.
        if (digits.isEmpty())
            digits = QStringLiteral(" ");
    }
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {0, result.letter, false};
    }
    bool ok = false;
    // Empty text passes the loop above and is refused here, because toInt reports failure on it.
    // 40000 converts well but exceeds the limit below.
    const int number = digits.toInt(&ok);
    // Digits beyond an Integer are no session number either.
    if (!ok || number > 32767)
        return {0, result.letter, false};
    result.number = number;
    result.valid = true;
    return result;
}

// Number and letter count together, so 3A and 3B can exist side by side. A missing letter is
// searched as one blank, and exceptKey keeps a session from clashing with itself.
QString CheckDuplicateSession(db::Database& meet, int number, const QString& letter, qint64 exceptKey)
{
    const QString ltr = letter.isEmpty() ? QStringLiteral(" ") : letter;
    const auto clash = meet.selectFirst(
        QStringLiteral("SELECT Sess_ptr FROM Session WHERE Sess_no = ? AND Sess_ltr = ? AND Sess_ptr <> ?"),
        {number, ltr, exceptKey});
    if (!clash)
        return {};
    if (ltr.trimmed().isEmpty())
        return QStringLiteral("Session number already used by another session !");
    return QStringLiteral("Session number and letter already used by another session !");
}

int GetLastSessionNumber(db::Database& meet)
{
    // MAX over an empty table still returns a row, holding null, so the null test is what gives 0
    // there.
    const auto row = meet.selectFirst(QStringLiteral("SELECT MAX(Sess_no) AS Highest FROM Session"));
    return row && !row->isNull(QStringLiteral("Highest")) ? row->toInt(QStringLiteral("Highest")) : 0;
}

SessionFields InitNewSess(db::Database& meet, const SessionFields& current)
{
    // Once the meet has sessions, the title and day passed in are kept. The number is one above
    // the highest, so after 1, 2 and 5 it is 6 and the gap stays open.
    SessionFields f = current;
    if (!meet.selectFirst(QStringLiteral("SELECT Sess_ptr FROM Session"))) {
        return {QStringLiteral("1"), QString(), QStringLiteral("1"), QStringLiteral("01:00"), true,
                QStringLiteral("3")};
    }
    f.number = QString::number(GetLastSessionNumber(meet) + 1);
    // The colon is removed first because a time box with nothing typed may still hold it. A time
    // already there is kept together with its AM or PM choice.
    if (QString(current.time).remove(QLatin1Char(':')).trimmed().isEmpty()) {
        f.time = QStringLiteral("01:00");
        f.pm = true;
    }
    if (f.entryLimit.trimmed().isEmpty())
        f.entryLimit = QStringLiteral("3");
    return f;
}

SessionFields SessionFieldsFromRow(const db::Row& row, bool militaryTime, EditedSession& edited)
{
    edited.key = row.toLong(QStringLiteral("Sess_ptr"));
    edited.number = row.toInt(QStringLiteral("Sess_no"));
    edited.letter = row.text(QStringLiteral("Sess_ltr"));
    // An empty letter becomes one blank, the form CheckDuplicateSession searches for.
    if (edited.letter.isEmpty())
        edited.letter = QStringLiteral(" ");
    edited.startSeconds = int(row.toLong(QStringLiteral("Sess_starttime")));
    const QString clock = common::FormatTimeOfDay(edited.startSeconds, militaryTime);
    // The shown time and PM flag are kept exactly as they go into the fields, because
    // SessionStartSeconds compares the fields with them to detect an edit.
    edited.shownTime = clock.left(5);
    edited.shownPm = clock.endsWith(QLatin1String("PM"));

    SessionFields f;
    f.number = sessionNumberText(edited.number, edited.letter);
    f.title = row.text(QStringLiteral("Sess_name"));
    f.day = QString::number(row.toInt(QStringLiteral("Sess_day")));
    f.time = edited.shownTime;
    f.pm = edited.shownPm;
    f.entryLimit = QString::number(row.toInt(QStringLiteral("Sess_entrymax")));
    return f;
}

// Runs from the cheapest test to the database search, so the search sees just numbers from 1 to
// 99.
SessionCheck CheckSessionNumberBox(db::Database& meet, const QString& text, const EditedSession& edited)
{
    using F = SessionField;
    if (text.trimmed().isEmpty())
        return {QStringLiteral("Session number required !"), F::Number};
    const SessionNumber n = SplitSessionNumber(text);
    if (!n.valid)
        return {QStringLiteral("Invalid session number !"), F::Number};
    if (n.number > 99 || n.number < 1)
        return {QStringLiteral("Session number range is 1 to 99 !"), F::Number};
    // Keeping an edited session's own number and letter needs no search.
    if (edited.key != 0 && n.number == edited.number && n.letter == edited.letter)
        return {};
    const QString clash = CheckDuplicateSession(meet, n.number, n.letter, edited.key);
    if (!clash.isEmpty())
        return {clash, F::Number};
    return {};
}

SessionCheck CheckSessionDayBox(const QString& text, const common::MeetSettingsRecord& settings)
{
    using F = SessionField;
    if (text.trimmed().isEmpty())
        return {QStringLiteral("Day required !"), F::Day};
    // Both end dates count: a meet from the 1st to the 3rd is 2 days apart and has 3 days. Without
    // two valid dates it is taken as a one day meet.
    const qint64 days = settings.Meet_start.isValid() && settings.Meet_end.isValid()
        ? settings.Meet_start.daysTo(settings.Meet_end) + 1
        : 1;
    // Text without leading digits reads as 0 and is refused by the range test.
    const int day = boxValue(text);
    if (day < 1 || day > days) {
        if (days == 1)
            return {QStringLiteral("Meet is set-up as a one day meet !"), F::Day};
        return {QStringLiteral("Day is outside of meet date range of 1 to ") + QString::number(days)
                    + QStringLiteral(" days !"),
                F::Day};
    }
    return {};
}

SessionCheck CheckSessionTimeBox(const QString& text, bool militaryTime)
{
    // Checked as the save reads it, so an accepted time is always a time of one day.
    const common::TimeOfDayParts t = common::ReadTimeOfDayParts(text);
    // Hour 0 passes in both modes; the 12-hour clock differs only in its upper limit.
    const int highest = militaryTime ? 23 : 12;
    if (t.hours > highest)
        return {QStringLiteral("Start time hours range is 0 to ") + QString::number(highest) + QStringLiteral(" !"),
                SessionField::Time};
    if (t.minutes > 59)
        return {QStringLiteral("Start time minutes range is 0 to 59 !"), SessionField::Time};
    return {};
}

int SessionStartSeconds(const SessionFields& fields, const EditedSession& edited)
{
    // What the editor showed was rounded to the minute (and wrapped past midnight): a time the
    // user left as it was keeps the stored seconds.
    if (edited.key != 0 && fields.time == edited.shownTime && fields.pm == edited.shownPm)
        return edited.startSeconds;
    return common::TimeOfDayToSeconds(fields.time, !fields.pm);
}

SessionSaveResult SaveSession(db::Database& meet, const SessionFields& fields, const EditedSession& edited,
                              const common::MeetSettingsRecord& settings)
{
    using F = SessionField;
    SessionSaveResult result;
    if (fields.title.trimmed().isEmpty()) {
        result.check = {QStringLiteral("Session title required"), F::Title};
        return result;
    }
    if (fields.day.trimmed().isEmpty()) {
        result.check = {QStringLiteral("Day required !"), F::Day};
        return result;
    }
    // Opened before the checks so that the search for a duplicate number and the write share one
    // transaction. The returns below leave without a commit.
    db::Transaction transaction(meet);
    // The list is built before the loop starts, so all three checks run, including the search;
    // their order decides which failure is reported.
    for (const SessionCheck& check : {CheckSessionNumberBox(meet, fields.number, edited),
                                      CheckSessionDayBox(fields.day, settings),
                                      CheckSessionTimeBox(fields.time, settings.military_time)}) {
        if (!check.passed()) {
            result.check = check;
            return result;
        }
    }
    // The number has passed its check by now, so the valid flag needs no second look. An empty
    // entry limit is not refused and is stored as 0.
    const SessionNumber n = SplitSessionNumber(fields.number);
    const QString title = fields.title.trimmed();
    const int entryMax = boxValue(fields.entryLimit);
    const int day = boxValue(fields.day);
    const int start = SessionStartSeconds(fields, edited);
    if (edited.key == 0) {
        db::NewRow row = meet.addNew(QStringLiteral("Session"));
        row.set(QStringLiteral("Sess_no"), n.number);
        row.set(QStringLiteral("Sess_ltr"), n.letter);
        row.set(QStringLiteral("Sess_name"), title);
        row.set(QStringLiteral("Sess_entrymax"), entryMax);
        row.set(QStringLiteral("Sess_day"), day);
        row.set(QStringLiteral("Sess_starttime"), start);
        row.update();
        // The key of the new row is asked for after update() has stored it, and hands the caller
        // the session's identity.
        result.key = row.counter();
    } else {
        const int changed = meet.execute(
            QStringLiteral("UPDATE Session SET Sess_no = ?, Sess_ltr = ?, Sess_name = ?, Sess_entrymax = ?, "
                           "Sess_day = ?, Sess_starttime = ? WHERE Sess_ptr = ?"),
            {n.number, n.letter, title, entryMax, day, start, edited.key});
        // No row carries the key any more. The session is not added again, and result.key is left
        // unset.
        if (changed == 0) {
            result.check = {QStringLiteral("This session has been deleted by another user !"), F::None};
            return result;
        }
        result.key = edited.key;
    }
    transaction.commit();
    return result;
}

} // namespace velmora::setup
