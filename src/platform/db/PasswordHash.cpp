#include "platform/db/PasswordHash.h"

#include "platform/db/DbTypes.h"

#include <sodium.h>

namespace velmora::db {

void ensureSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw Error(err::Generic, QStringLiteral("The password library could not start."));
}

QString hashPassword(const QString& password, PasswordCost cost)
{
    // A database open: about 9-12 ms on a current PC, so reopening a meet stays quick. The hash
    // only gates opening through this program; the file itself is not encrypted.
    // A log-in: libsodium's interactive cost, as one password is checked.
    const bool open = cost == PasswordCost::DatabaseOpen;
    const unsigned long long ops = open ? 2 : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t memory = open ? size_t(8u << 20) : size_t(crypto_pwhash_MEMLIMIT_INTERACTIVE);
    ensureSodium();
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), quint64(pw.size()), ops, memory) != 0)
        throw Error(err::Generic, QStringLiteral("Not enough memory to store the password."));
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString& hash, const QString& password)
{
    ensureSodium();
    const QByteArray h = hash.toLatin1();
    const QByteArray pw = password.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), pw.constData(), quint64(pw.size())) == 0;
}

} // namespace velmora::db
