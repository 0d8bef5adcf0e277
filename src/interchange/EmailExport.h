#pragma once

#include <QStringList>

namespace velmora::database {
class MeetSession;
} // namespace velmora::database

namespace velmora::interchange {

// The choices of the export options dialog that the e-mail list follows.
struct EmailListOptions {
    int exportStyle = 2; // 2 athletes, 3 teams
    QString sex = QStringLiteral("B"); // athletes: "F", "M", anything else both
    qint64 teamNo = 0;   // 0 or less: every team
    int regionNo = 0;    // teams only
    int divNo = 0;
};

// The lines of the e-mail list for an address book: a header, then one line per athlete (by
// name) or team (by team name) that has an e-mail address, six quoted values each, the last one
// empty. A quotation mark inside a value is doubled, as address books read it. Only the header
// when nobody is selected.
QStringList EmailListLines(database::MeetSession& session, const EmailListOptions& options);

} // namespace velmora::interchange
