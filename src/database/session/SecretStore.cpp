#include "database/session/SecretStore.h"

#include <QEventLoop>

#include <qt6keychain/keychain.h>

namespace velmora::database {

namespace {

const QString Service = QStringLiteral("velmora");

std::shared_ptr<SecretStore>& installed()
{
    static std::shared_ptr<SecretStore> store = std::make_shared<KeyringSecretStore>();
    return store;
}

// Runs a keyring job to its end and gives its outcome.
QKeychain::Error run(QKeychain::Job& job)
{
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    return job.error();
}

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

SecretStore& SecretStore::current()
{
    return *installed();
}

std::shared_ptr<SecretStore> SecretStore::install(std::shared_ptr<SecretStore> store)
{
    if (!store)
        store = std::make_shared<KeyringSecretStore>();
    std::swap(installed(), store);
    return store;
}

bool KeyringSecretStore::read(const QString& key, QString* value, QString* error)
{
    QKeychain::ReadPasswordJob job(Service);
    job.setKey(key);
    switch (run(job)) {
    case QKeychain::NoError:
        *value = job.textData();
        return true;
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
    const QKeychain::Error outcome = run(job);
    return outcome == QKeychain::NoError || outcome == QKeychain::EntryNotFound || jobFailed(job, error);
}

bool MemorySecretStore::read(const QString& key, QString* value, QString* error)
{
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
