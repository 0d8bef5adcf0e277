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
    explicit SaveFile(const QString& name) : QSaveFile(name) {}

    // Puts the file in place; false, with the disk's reason in errorString(), when it could not be
    // written whole.
    bool commit();

protected:
    qint64 writeData(const char* data, qint64 length) override;

private:
    void refuse();
};

} // namespace velmora::files
