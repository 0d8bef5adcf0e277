#pragma once

#include <QString>

#include <stdexcept>

namespace velmora::errors {

// Numbers of the failures the program raises itself, outside the database and report engines
// (those keep their own: db::err, report::err). They are the numbers the old runtime gave the
// same file failures.
namespace err {
constexpr int Overflow = 6;       // a number too large for where it goes
constexpr int DeviceIO = 57;      // a service of the system (the keyring) failed
constexpr int FileLocked = 70;    // another computer holds the file
constexpr int FileAccess = 75;    // a file or folder cannot be read, written or created
} // namespace err

// The one error of every layer: a number and a text fit for a message box. The database layer's
// db::Error and the report engine's ReportError are this error, so whoever catches it above
// them gets the number and the text unchanged.
class Error : public std::runtime_error {
public:
    Error(int number, const QString& text);
    int number() const { return m_number; }
    QString text() const { return m_text; }

private:
    int m_number;
    QString m_text;
};

// What a failure caught says: the program's error's text, or the exception's.
QString textOf(const std::exception& failure);

} // namespace velmora::errors
