/*
 * Moves an athlete's contact details between the Athlete row and the eleven texts of the contact
 * dialog. Reading finds the row by Ath_no and copies its columns one to one. Saving first turns
 * empty texts into blanks and then writes them with one UPDATE on the same key. Nothing is kept
 * between calls.
 */
#include "roster/ContactData.h"

#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "roster/AthleteRecord.h"

namespace velmora::roster {

void FillContactPlaceholders(ContactFields& f)
{
    if (f.state.isEmpty())
        f.state = QStringLiteral("  ");
    if (f.country.isEmpty())
        f.country = QStringLiteral("   ");
    for (QString* box : {&f.addr1, &f.addr2, &f.province, &f.city, &f.zip, &f.dayPhone, &f.eveningPhone, &f.fax, &f.email}) {
        if (box->isEmpty())
            *box = QStringLiteral(" ");
    }
}

ContactFields ReadContactData(db::Database& meet, qint64 athNo)
{
    ContactFields f;
    const auto row = meet.selectFirst(QStringLiteral("SELECT * FROM Athlete WHERE Ath_no = ?"), {athNo});
    // An athlete number without a row gives the same empty texts as a row with empty fields, so
    // the caller can't tell the two apart here.
    if (!row)
        return f;
    auto text = [&row](const char* field) { return row->text(QString::fromLatin1(field)); };
    f.state = text("Home_state");
    f.country = text("Home_cntry");
    f.addr1 = text("Home_addr1");
    f.addr2 = text("Home_addr2");
    f.province = text("Home_prov");
    f.city = text("Home_city");
    f.zip = text("Home_zip");
    f.dayPhone = text("Home_daytele");
    f.eveningPhone = text("Home_evetele");
    f.fax = text("Home_faxtele");
    f.email = text("Home_email");
    return f;
}

void SaveContactData(db::Database& meet, qint64 athNo, ContactFields f)
{
    FillContactPlaceholders(f);
    // Values are bound by position: their order must follow the column list, with athNo last for
    // the WHERE.
    const int stored = meet.execute(
        QStringLiteral("UPDATE Athlete SET Home_state = ?, Home_cntry = ?, Home_addr1 = ?, Home_addr2 = ?, Home_prov = ?, "
                       "Home_city = ?, Home_zip = ?, Home_daytele = ?, Home_evetele = ?, Home_faxtele = ?, Home_email = ? "
                       "WHERE Ath_no = ?"),
        {f.state, f.country, f.addr1, f.addr2, f.province, f.city, f.zip, f.dayPhone, f.eveningPhone, f.fax, f.email, athNo});
    // No row matched the number.
    if (stored == 0)
        throw errors::Error(AthleteGone, QStringLiteral("This athlete is no longer in the database; nothing was saved."));
}

} // namespace velmora::roster
