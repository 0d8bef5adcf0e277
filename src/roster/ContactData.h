#pragma once

#include <QString>

namespace velmora::db {
class Database;
}

namespace velmora::roster {

// An athlete's home address, telephones and e-mail as the contact dialog edits them.
struct ContactFields {
    QString state, country, addr1, addr2, province, city, zip, dayPhone, eveningPhone, fax, email;
};

// Empty boxes are stored as blanks: two for the state, three for the country, one otherwise.
void FillContactPlaceholders(ContactFields& fields);

// The contact fields of an athlete as stored (Null gives an empty text).
ContactFields ReadContactData(db::Database& meet, qint64 athNo);

// Stores them in the athlete's row at once (with their placeholders); an athlete whose row is
// gone is reported (errors::Error), nothing is added.
void SaveContactData(db::Database& meet, qint64 athNo, ContactFields fields);

} // namespace velmora::roster
