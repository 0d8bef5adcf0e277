/*
 * Builds the lines of an address-book list from the open meet, one per team or one per athlete.
 * Export style 3 takes the team branch and returns there; any other style falls through to the
 * athletes. Both branches grow an SQL text and its list of bound values side by side, so a
 * condition added to one needs its value appended to the other in the same order. The meet is only
 * read, and the caller gets the finished lines.
 */
#include "interchange/EmailExport.h"

#include "common/GridArray.h"
#include "common/Names.h"
#include "database/MeetSession.h"
#include "database/session/DivisionCache.h"
#include "platform/db/Database.h"

#include <QVariantList>

namespace velmora::interchange {

namespace {

QString csvLine(const QStringList& values)
{
    QStringList quoted;
    // The loop takes a copy because replace() changes the text in place. The value a"b comes out
    // as "a""b", and an empty value still gives a pair of quotes, so the number of columns never
    // varies.
    for (QString v : values) {
        v.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        quoted << QLatin1Char('"') + v + QLatin1Char('"');
    }
    return quoted.join(QLatin1Char(','));
}

} // namespace

QStringList EmailListLines(database::MeetSession& session, const EmailListOptions& options)
{
    db::Database& meet = session.MeetDatabase();
    const common::MeetSettingsRecord& settings = session.MeetSettings();
    QStringList lines;
    if (options.exportStyle == 3) {
        lines << csvLine({QStringLiteral("Team Name"), QStringLiteral("Team Name"), QStringLiteral("Team Abbr"),
                          QStringLiteral("E-mail Address"), QStringLiteral("Office Phone"), QString()});
        QString sql = QStringLiteral("SELECT Team_name, Team_abbr, Team_email, Team_daytele FROM Team "
                                     "WHERE Team_email IS NOT NULL AND Team_email <> ''");
        QVariantList values;
        if (options.regionNo > 0) {
            sql += QStringLiteral(" AND Team_region = ?");
            values << options.regionNo;
        }
        if (options.teamNo > 0) {
            sql += QStringLiteral(" AND Team_no = ?");
            values << options.teamNo;
        }
        if (options.divNo > 0) {
            sql += QStringLiteral(" AND Team_div = ?");
            values << options.divNo;
        }
        // Team_no breaks ties, so teams of the same name keep a fixed order.
        sql += QStringLiteral(" ORDER BY Team_name, Team_no");
        for (const db::Row& t : meet.select(sql, values)) {
            const QString name = t.text(QStringLiteral("Team_name"));
            // The name goes out twice because the header has two team name columns.
            lines << csvLine({name, name, t.text(QStringLiteral("Team_abbr")), t.text(QStringLiteral("Team_email")),
                              t.text(QStringLiteral("Team_daytele")), QString()});
        }
        return lines;
    }

    lines << csvLine({QStringLiteral("Name"), QStringLiteral("Last Name"), QStringLiteral("First Name"),
                      QStringLiteral("E-mail Address"), QStringLiteral("Home Phone"), QString()});
    QString sql = QStringLiteral("SELECT a.Last_name, a.First_name, a.Initial, a.Pref_name, a.Ath_stat, a.Home_email, "
                                 "a.Home_evetele FROM Athlete a JOIN Team t ON t.Team_no = a.Team_no "
                                 "WHERE a.Home_email IS NOT NULL AND a.Home_email <> ''");
    QVariantList values;
    if (options.sex == QLatin1String("F") || options.sex == QLatin1String("M")) {
        sql += QStringLiteral(" AND a.Ath_Sex = ?");
        values << options.sex;
    } else {
        // Both sexes still means F or M only: an athlete stored with a blank or another letter is
        // not listed.
        sql += QStringLiteral(" AND a.Ath_Sex IN ('F', 'M')");
    }
    if (options.divNo > 0) {
        // Where teams carry the division, the athlete's team decides. Otherwise the division is a
        // range of birth dates and the athlete's own date decides, both end dates included.
        if (settings.Meet_meettype == 3 || settings.linkteams_todivisions) {
            sql += QStringLiteral(" AND t.Team_div = ?");
            values << options.divNo;
        } else if (settings.usedivision_birthdateranges) {
            common::GridArray divisions;
            database::FillDivisionList(divisions, session);
            for (int row = divisions.firstRow() + 1; row <= divisions.lastRow(); ++row) {
                if (divisions.text(row, 1).toInt() != options.divNo)
                    continue;
                sql += QStringLiteral(" AND a.Birth_date >= ? AND a.Birth_date <= ?");
                values << divisions.value(row, 3).toDate() << divisions.value(row, 4).toDate();
                break;
            }
        }
    }
    if (options.teamNo > 0) {
        sql += QStringLiteral(" AND a.Team_no = ?");
        values << options.teamNo;
    }
    sql += QStringLiteral(" ORDER BY a.Last_name, a.First_name, a.Ath_no");
    for (const db::Row& a : meet.select(sql, values)) {
        const QString last = a.text(QStringLiteral("Last_name"));
        const QString first = a.text(QStringLiteral("First_name"));
        // The first column follows the meet's name order setting; the next two carry the last and
        // first name just as stored.
        lines << csvLine({common::FormatAthleteName(last, first, a.text(QStringLiteral("Initial")),
                                                    a.text(QStringLiteral("Pref_name")), settings.Lastname_first,
                                                    a.text(QStringLiteral("Ath_stat")), settings),
                          last, first, a.text(QStringLiteral("Home_email")), a.text(QStringLiteral("Home_evetele")),
                          QString()});
    }
    return lines;
}

} // namespace velmora::interchange
