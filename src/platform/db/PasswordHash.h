#pragma once

#include <QString>

namespace velmora::db {

// How much a password hash costs. A meet's database password is checked as the meet opens
// (once a run, see checkPassword); a user's log-in password once per log-in.
enum class PasswordCost { DatabaseOpen, LogIn };

// Starts the password library; throws Error when it cannot.
void ensureSodium();

// A salted slow hash of a password (Argon2id, in libsodium's text form that carries its salt
// and cost). Throws Error when memory runs out.
QString hashPassword(const QString& password, PasswordCost cost);
// True when the password matches a hash made by hashPassword, whatever its cost.
bool verifyPassword(const QString& hash, const QString& password);

} // namespace velmora::db
