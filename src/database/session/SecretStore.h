#pragma once

#include <QHash>
#include <QString>

#include <memory>

namespace velmora::database {

// Where the program keeps a per-user secret (the FTP password): the desktop keyring, which the
// application context holds. Tests, which have no keyring daemon, use MemorySecretStore.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    // False with a reason on failure; a key that is not there reads as an empty value.
    virtual bool read(const QString& key, QString* value, QString* error) = 0;
    virtual bool write(const QString& key, const QString& value, QString* error) = 0;
    virtual bool remove(const QString& key, QString* error) = 0;};

// The user's keyring through QtKeychain (waits for each job to finish).
class KeyringSecretStore : public SecretStore {
public:
    bool read(const QString& key, QString* value, QString* error) override;
    bool write(const QString& key, const QString& value, QString* error) override;
    bool remove(const QString& key, QString* error) override;
};

// Secrets in a file only the user can read (permissions 0600), for a machine without a keyring
// service. One `key=value` line per secret, the value percent-encoded; written through a
// temporary file.
class FileSecretStore : public SecretStore {
public:
    explicit FileSecretStore(QString path) : m_path(std::move(path)) {}
    bool read(const QString& key, QString* value, QString* error) override;
    bool write(const QString& key, const QString& value, QString* error) override;
    bool remove(const QString& key, QString* error) override;

    QString path() const { return m_path; }

private:
    bool load(QHash<QString, QString>* values, QString* error) const;
    bool save(const QHash<QString, QString>& values, QString* error) const;
    QString m_path;
};

class MemorySecretStore : public SecretStore {
public:
    bool read(const QString& key, QString* value, QString* error) override;
    bool write(const QString& key, const QString& value, QString* error) override;
    bool remove(const QString& key, QString* error) override;

    QHash<QString, QString> values;
    bool failing = false; // every call fails, as a locked or missing keyring would
};

} // namespace velmora::database
