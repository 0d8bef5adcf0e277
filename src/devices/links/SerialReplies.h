#pragma once

#include "common/GridArray.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace velmora::database {
class MeetSession;
struct ProgramSettingsRecord;
} // namespace velmora::database

namespace velmora::serial {
class SerialPort;
}

namespace velmora::devices {

// Control bytes of the timing systems' frames.
namespace ctl {
constexpr char SOH = 1;
constexpr char STX = 2;
constexpr char ETX = 3;
constexpr char EOT = 4;
constexpr char CR = 13;
constexpr char DC3 = 19;
} // namespace ctl

// A byte of a message coming in on a timing port: a NUL is dropped, and a buffer that grew past
// `maxBytes` starts again.
void CollectMessageByte(QByteArray& buffer, char byte, qsizetype maxBytes);

// Runs the handling of a whole message; a failure is told as the port's error caption, a carriage
// return and the error's text, and the next message is read.
void HandlePortMessage(const std::function<void()>& handle, const QString& errorCaption,
                       const std::function<void(const QString&)>& show);

// What the serial links' replies read and where they keep files. Messages travel as bytes,
// one byte per character of the timing systems' code page (Windows-1252).
struct LinkContext {
    database::MeetSession& session;
    const database::ProgramSettingsRecord& settings;
    QString programFolder;   // where the schedule files are
    QString versionLabel;    // sent in the identification replies
    QString messageTitle;    // caption of the links' message boxes
    std::function<void()> beep; // a stored result; none: silent
};

// The text of the program's identification replies, without the version label.
inline constexpr char FinishLynxIdentification[] = "Korvex's VELMORA for Windows";
inline constexpr char FieldLynxIdentification[] = "Korvex's VELMORA ";

// The error text of a result whose event, round or heat cannot name a file.
QString InvalidResultNameMessage();

// Every reply procedure writes its frames to the port itself and returns true when the whole
// reply went out; false with an empty error text when a refusal (or empty reply) was sent;
// false with a description when a failure stopped it (what was written stays sent).

// Start lists: FinishLynx "SRQ" -> "SRP", MacFinish "SLM" -> "SLR", Hawkeye "HRS" -> HTSNC..HTSET,
// FieldLynx "SRQ" -> coded "SRP" (message already decoded, on the FieldLynx port).
bool WriteFinishLynxStartList(LinkContext& link, serial::SerialPort& port, const QByteArray& message,
                              QString& errorText);
bool WriteMacFinishStartList(LinkContext& link, serial::SerialPort& port, const QByteArray& message,
                             QString& errorText);
bool WriteHawkeyeStartList(LinkContext& link, serial::SerialPort& port, const QByteArray& message,
                           QString& errorText);
bool WriteFieldLynxStartList(LinkContext& link, serial::SerialPort& port, const QByteArray& message,
                             QString& errorText);

// Competitor replies: "IRQ" -> "IRP" (FinishLynx and FieldLynx, on the asking link's port),
// "IDM" -> "IDR" (MacFinish), "HRC" -> HTSIC (Hawkeye).
bool SendCompetitorReply(LinkContext& link, serial::SerialPort& port, const QByteArray& message, QString& errorText);
bool SendMacFinishCompetitorReply(LinkContext& link, serial::SerialPort& port, const QByteArray& message,
                                  QString& errorText);
bool SendHawkeyeCompetitorReply(LinkContext& link, serial::SerialPort& port, const QByteArray& message,
                                QString& errorText);

// Schedule replies: FinishLynx "ORQ" gets none; MacFinish "SCM" -> "SCR" with mac.sch;
// Hawkeye "HRP" -> the frames of hawk.sch.
bool SendFinishLynxSchedule(QString& errorText);
bool SendMacFinishSchedule(LinkContext& link, serial::SerialPort& port, QString& errorText);
bool SendHawkeyeSchedule(LinkContext& link, serial::SerialPort& port, QString& errorText);

// Result files in the meet's folder, named by event, round (or sub-event) and heat: FinishLynx
// "RFL" (".lif") and FieldLynx "RFF" (".lff"), MacFinish "REM" (".mac"). True when stored.
bool WriteLynxResultFile(LinkContext& link, const QByteArray& message, QString& errorText, const QString& extension);
bool WriteMacFinishResultFile(LinkContext& link, const QByteArray& message, QString& errorText);

// The names of those files: letters and digits only before the extension; empty when the
// transmission's event, round or heat cannot name a file. Thrown: a transmission with no whole
// first line or too few fields in it.
QString LynxResultFileName(const QByteArray& message, const QString& extension);
QString MacFinishResultFileName(const QByteArray& message);
QString HawkeyeResultFileName(const QString& event, const QString& round, const QString& heat, const QString& subEvent);

// The rows of a Hawkeye race (rows from 1; columns identifier, lane, time, place) to its
// ".hwk" file. With "RFJ" the withdrawn rows ("ZZZZZ") are left out. True when written or
// when no row was left; the three progress texts tell how far it got.
bool WriteHawkeyeResultFile(LinkContext& link, common::GridArray& rows, const QString& event, const QString& heat,
                            const QString& subEvent, const QString& round, int rowCount, const QString& wind,
                            const QString& closingCode, QString& errorText, QString& progress1, QString& progress2,
                            QString& progress3);

// The check value test of a received message: true without "CHK=", else true when the sum of
// its bytes up to the "=" equals the (upper-case) hexadecimal number after it.
bool VerifyCheckValue(const QByteArray& message);
// The text without its underscores.
void RemoveUnderscores(QString& text);

// FieldLynx coding: the eight-digit check value of the bytes, the text raised by 82 (throws
// errors::Error for a byte above 173, which has no coded form) and the message decoded from
// its sixth byte up to its first ETX or EOT.
QByteArray FieldLynxCheckValue(const QByteArray& text);
QByteArray FieldLynxEncodeText(const QByteArray& text);
QByteArray FieldLynxDecodeText(const QByteArray& message);

// Text to the timing systems' code page; a character it cannot hold goes as "?".
QByteArray toWire(const QString& text);

} // namespace velmora::devices
