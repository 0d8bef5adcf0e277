#pragma once

#include "platform/errors/WriteRefusal.h"

#include <QSaveFile>

#include <optional>

namespace velmora::files {

// A file written to a temporary name beside it and put in place by commit() once it is whole,
// as QSaveFile writes it: a failure leaves the old file as it was (a write the disk refuses only
// as the file is flushed at the commit included). Every file the program writes of its own
// (settings, exports and interchange files, timing-system files, web pages, printouts to a file,
// files unpacked from a zip) goes through it, so that a test can have the disk refuse it
// (FileTesting.h).
class SaveFile : public QSaveFile {
public:
    // `told`: the caller tells the user of a failure; false for a file whose failure is not told
    // (one written again later), which diskRefusalCount() then leaves out.
    explicit SaveFile(const QString& name, bool told = true) : QSaveFile(name), m_refusedNoted(!told) {}

    bool open(OpenMode mode) override;
    // Puts the file in place; false, with the disk's reason in errorString(), when it could not be
    // written whole.
    bool commit();

    // What refused the file, once open(), a write or commit() failed (none: it was not the disk).
    std::optional<errors::Refusal> refusal() const;
    // Why it failed, as the official is told: the disk's refusal in the program's words, naming
    // `shown` (the file as the official chose it; by default this file), or the system's reason.
    QString failureText(const QString& shown = QString()) const;

protected:
    qint64 writeData(const char* data, qint64 length) override;

private:
    void refuse(int code);
    void noteRefused();
    // Lets go of what was written and keeps `why` as the reason.
    bool fail(int code);

    bool m_refusedNoted = false;
    int m_code = 0; // the system's error of the failure, 0 while none (or unknown)
    bool m_failed = false;
};

// How many files the disk refused to write whole (a full disk, a failing one) since the program
// started, of those whose failure is told, for what says such a refusal once.
quint64 diskRefusalCount();

} // namespace velmora::files
