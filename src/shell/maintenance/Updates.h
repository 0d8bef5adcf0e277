#pragma once

#include "shell/maintenance/MaintenanceHost.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace velmora::shell {

struct ShellState;

// An update package (ZORVUPDT.ZIP) carries data only: report templates, help pages, pictures,
// age-grading tables and a new look-up database (zorv-sysnew.mdb). It holds update.json (its
// version and each file's path, size and BLAKE2b-256 hash), update.sig (the Ed25519 signature of
// update.json's bytes by the maker's key) and the files themselves under their paths. Program
// code never comes in a package: the program is updated by the system's package manager.

inline constexpr char UpdatePackageName[] = "ZORVUPDT.ZIP";
inline constexpr char UpdateManifestName[] = "update.json";
inline constexpr char UpdateSignatureName[] = "update.sig";
inline constexpr char UpdateLookupDatabaseName[] = "zorv-sysnew.mdb";

struct UpdateManifest {
    struct File {
        QString path;
        qint64 size = 0;
        QByteArray blake2b; // 32 bytes
    };
    QString version;
    QList<File> files;
};

// Reads update.json: {"version": "1.2.3", "files": [{"path": ..., "size": n, "blake2b": hex}]}.
// False, with the reason, for anything else (outside text: a malformed manifest is refused).
bool ParseUpdateManifest(const QByteArray& json, UpdateManifest* manifest, QString* error);

// Whether a file of a package may be installed: a data file under the folders the program reads
// its shipped files from, or the new look-up database; never anything that could run.
bool IsUpdateDataFile(const QString& path, const QByteArray& content, QString* why);

// A downloaded file that holds program code (a system package, an executable, a script or a
// library), judged by its name and its first bytes. Such a file is never opened here.
bool IsProgramPackage(const QString& path);

// The maker's public key of the installation (UpdatePublicKey in [update] of installation.ini in
// the installed resources, base64 of 32 bytes); empty, with the reason, when it is missing or
// malformed, and then every package is refused.
QByteArray ReadUpdatePublicKey(QString* problem);

struct VerifiedUpdate {
    UpdateManifest manifest;
    QList<QByteArray> contents; // in the manifest's order
};

// Checks a package before anything of it is written: the signature of update.json by `publicKey`,
// the manifest, each file's plain name, kind, size and hash, no file more or less than the
// manifest lists, and a version above `installedVersion`. One failure refuses all.
bool VerifyUpdatePackage(const QString& zipPath, const QByteArray& publicKey, const QString& installedVersion,
                         VerifiedUpdate* update, QString* error);

// Installs a verified package: its files are staged beside the update folder and take its place
// in one rename (an interruption leaves the previous update as it was); the look-up database goes
// to zorv-sysnew.mdb in the program folder, swapped in at the next start; the package is kept as
// the update folder's ZORVUPDT.ZIP for Create Update.
bool InstallVerifiedUpdate(const QString& zipPath, const VerifiedUpdate& update, QString* error);

// --- the File menu commands ---
// Install Update: refused after a report was printed in this run; the package from the browser's
// download (InstallFromDownload) or from a question and a file dialog; a file of program code is
// handed to the package manager without being opened; otherwise verified, then installed.
void InstallUpdateCommand(MaintenanceHost& host, ShellState& state, bool reportPrinted);
// Create Update: copies the last package installed here to a chosen folder, or says there is none.
void CreateUpdateCommand(MaintenanceHost& host);
// Unzip any File: a zip and a folder chosen; asks before replacing files there; a zip with a name
// that leads anywhere else, or larger than allowed, is refused whole.
void UnzipAnyFileCommand(MaintenanceHost& host, ShellState& state);

// The most the general unzip writes.
inline constexpr qint64 UnzipMaxBytes = qint64(4) << 30;

} // namespace velmora::shell
