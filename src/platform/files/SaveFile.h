#pragma once

#include <QSaveFile>

namespace velmora::files {

// A file written to a temporary name beside it and put in place by commit() once it is whole,
// as QSaveFile writes it: a failure leaves the old file as it was. Every file the program writes
// of its own (settings, exports and interchange files, timing-system files, web pages, printouts
// to a file, files unpacked from a zip) goes through it, so that a test can have the disk refuse
// it (FileTesting.h).
class SaveFile : public QSaveFile {
public:
    // `told`: the caller tells the user of a failure; false for a file whose failure is not told
    // (one written again later), which diskRefusalCount() then leaves out.
    explicit SaveFile(const QString& name, bool told = true) : QSaveFile(name), m_refusedNoted(!told) {}

    // Puts the file in place; false, with the disk's reason in errorString(), when it could not be
    // written whole.
    bool commit();

protected:
    qint64 writeData(const char* data, qint64 length) override;

private:
    void refuse();
    void noteRefused();

    bool m_refusedNoted = false;
};

// How many files the disk refused to write whole (a full disk, a failing one) since the program
// started, of those whose failure is told, for what says such a refusal once.
quint64 diskRefusalCount();

} // namespace velmora::files
