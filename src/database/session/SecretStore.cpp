/*
 * Implements one read, write and remove contract over three places: the desktop keyring, a private
 * file and a hash in memory. The keyring calls turn asynchronous jobs into blocking ones. The file
 * store caches nothing: each call loads the whole file, and a change is made in the loaded hash
 * and saved back. A missing key is a success in all three, so false means that the store itself
 * failed.
 */
#include "database/session/SecretStore.h"

#include "platform/files/SaveFile.h"

#include <QEventLoop>
#include <QFile>

#include <qt6keychain/keychain.h>

namespace velmora::database {

namespace {

// Entries are filed in the keyring under this name; with another one, secrets stored earlier would
// not be found.
const QString Service = QStringLiteral("velmora");

// Runs a keyring job to its end and gives its outcome.
QKeychain::Error run(QKeychain::Job& job)
{
    // The callers keep their jobs on the stack, so the job must not delete itself on finishing, as
    // QtKeychain jobs do by default. This also keeps it valid for reading the error and the text
    // afterwards.
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    // Other events of this thread are still handled while waiting, so slots and timers can run
    // before the keyring call returns.
    loop.exec();
    return job.error();
}

// The result is false in every case, so that callers can end a condition with `|| jobFailed(...)`,
// which is reached only when the outcome was not accepted.
bool jobFailed(const QKeychain::Job& job, QString* error)
{
    if (error)
        *error = job.errorString();
    return false;
}

bool failed(QString* error)
{
    if (error)
        *error = QStringLiteral("The keyring is not available.");
    return false;
}

} // namespace

bool KeyringSecretStore::read(const QString& key, QString* value, QString* error)
{
    QKeychain::ReadPasswordJob job(Service);
    job.setKey(key);
    switch (run(job)) {
    case QKeychain::NoError:
        *value = job.textData();
        return true;
    // A caller can't tell an absent entry from a stored empty value.
    case QKeychain::EntryNotFound:
        value->clear();
        return true;
    default:
        return jobFailed(job, error);
    }
}

bool KeyringSecretStore::write(const QString& key, const QString& value, QString* error)
{
    QKeychain::WritePasswordJob job(Service);
    job.setKey(key);
    job.setTextData(value);
    return run(job) == QKeychain::NoError || jobFailed(job, error);
}

bool KeyringSecretStore::remove(const QString& key, QString* error)
{
    QKeychain::DeletePasswordJob job(Service);
    job.setKey(key);
    // The outcome is kept because it is compared twice and the job must run only once.
    const QKeychain::Error outcome = run(job);
    return outcome == QKeychain::NoError || outcome == QKeychain::EntryNotFound || jobFailed(job, error);
}

bool FileSecretStore::load(QHash<QString, QString>* values, QString* error) const
{
    values->clear();
    QFile file(m_path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // Only the first '=' divides key from value. The piece after the final newline is empty, has
    // no '=' and is skipped, as is a line that starts with '='.
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            values->insert(QString::fromUtf8(line.left(equals)),
                           QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(equals + 1))));
    }
    return true;
}

bool FileSecretStore::save(const QHash<QString, QString>& values, QString* error) const
{
    // An empty store is represented by no file at all, which load reads back as no values.
    if (values.isEmpty()) {
        if (QFile::exists(m_path) && !QFile::remove(m_path)) {
            if (error)
                *error = QStringLiteral("Can't remove %1").arg(m_path);
            return false;
        }
        return true;
    }
    files::SaveFile file(m_path);
    // Owner-only before the first byte is written; the rename keeps the permissions.
    bool ok = file.open(QIODevice::WriteOnly) && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Encoding keeps each value on one line: key `k` with value `a=b c` becomes `k=a%3Db%20c`.
    // Keys are written as they are, so they must contain neither '=' nor a newline. The first
    // failed write ends the loop and skips the commit.
    for (auto it = values.constBegin(); ok && it != values.constEnd(); ++it)
        ok = file.write(it.key().toUtf8() + '=' + it.value().toUtf8().toPercentEncoding() + '\n') >= 0;
    if (ok && file.commit())
        return true;
    if (error)
        *error = QStringLiteral("Can't write %1: %2").arg(m_path, file.errorString());
    return false;
}

bool FileSecretStore::read(const QString& key, QString* value, QString* error)
{
    QHash<QString, QString> values;
    if (!load(&values, error))
        return false;
    *value = values.value(key);
    return true;
}

bool FileSecretStore::write(const QString& key, const QString& value, QString* error)
{
    QHash<QString, QString> values;
    // Stopping here matters: saving after a failed load would replace the file with this one
    // secret and lose the others.
    if (!load(&values, error))
        return false;
    values.insert(key, value);
    return save(values, error);
}

bool FileSecretStore::remove(const QString& key, QString* error)
{
    QHash<QString, QString> values;
    if (!load(&values, error))
        return false;
    // An absent key leaves the file untouched; removing the last key makes save delete it.
    if (!values.remove(key))
        return true;
    return save(values, error);
}

bool MemorySecretStore::read(const QString& key, QString* value, QString* error)
{
    // On failure `value` keeps what the caller had in it.
    if (failing)
        return failed(error);
    *value = values.value(key);
    return true;
}

bool MemorySecretStore::write(const QString& key, const QString& value, QString* error)
{
    if (failing)
        return failed(error);
    values.insert(key, value);
    return true;
}

bool MemorySecretStore::remove(const QString& key, QString* error)
{
    if (failing)
        return failed(error);
    values.remove(key);
    return true;
}

} // namespace velmora::database
