#pragma once

#include <QSet>
#include <QString>

#include <functional>
#include <utility>

namespace velmora::database {

// What the presence file of a meet tells of one lock user (1 to 9).
enum class Presence {
    Here,    // an open of the meet, on some computer, is logged on as that user
    Gone,    // none is
    Unknown, // the file cannot tell: it was deleted, replaced, damaged or cannot be read
};

struct PresenceAnswer {
    Presence presence = Presence::Unknown;
    QString why; // for Unknown: what is wrong with the file, in words for the user
};

// How marking this open's presence went.
enum class Marking {
    Marked,
    Blocked, // another program holds the user's byte locked, longer than the wait
    NoFile,  // the file cannot hold it (missing, no file, unreadable): nobody can be told gone
};

// What this open of a meet holds of the event locks. The rows it took are known here, so a lock
// this user left behind in an open that has ended is told from one held by this open. And the
// open keeps its presence in the meet from its log-on to its log-off: a read lock on its user's
// byte of the presence file beside the user file. The system drops that lock with the process
// however the process ends, so another computer can tell a lock whose holder is gone.
//
// The locks are the only thing the presence file tells by; what it holds matters only as its
// stamp, the number the file system gives that very file, written while one open had the meet to
// itself. A copy put in its place (a sync tool, a copy of the meet folder) carries the stamp of the
// file it copied and is known as not the file the users hold, as is a file made anew.
class EventLockHolding {
public:
    EventLockHolding() = default;
    ~EventLockHolding();
    EventLockHolding(const EventLockHolding&) = delete;
    EventLockHolding& operator=(const EventLockHolding&) = delete;

    bool holds(const QString& row) const { return m_rows.contains(row); }
    void taken(const QString& row) { m_rows.insert(row); }
    void freed(const QString& row) { m_rows.remove(row); }
    // Forgets every row: this user holds no lock any more. The presence stays.
    void clear() { m_rows.clear(); }
    // The rows held, and the same put back (a write of locks that was rolled back).
    QSet<QString> rows() const { return m_rows; }
    void setRows(const QSet<QString>& rows) { m_rows = rows; }
    // The locks this user holds could not be freed when they were to be (the disk refused the
    // write): the next lock this user takes frees them first, in the same write, so no round stays
    // locked that no screen holds. Cleared once they are freed, and with the log-off.
    void setLeftLocked(bool left) { m_leftLocked = left; }
    bool leftLocked() const { return m_leftLocked; }

    // Marks this open present as lock user `user` in the presence file `file`. A lock another
    // program holds on the user's byte is waited for up to `waitMs`, `meanwhile` called between
    // tries; once such a wait has failed, later marks try once without waiting until one succeeds.
    // A mark held stays until another file stands at the name: a name that cannot be reached for
    // a while (its folder renamed, a share disconnected) keeps it on the file that comes back.
    Marking markPresent(const QString& file, int user, int waitMs = 0, const std::function<void()>& meanwhile = {});
    // Whether lock user `user` is logged on in an open of the meet. This open, present in a file
    // that was sound when it joined, knows that file as long as it is still in place: emptied or
    // overwritten, it still tells by its locks, and the stamp is written again.
    PresenceAnswer presenceOf(const QString& file, int user);
    // Gives up the presence and forgets the rows (the log-off, or another meet).
    void leave();

    // Whether this open has known the file sound since its log-on: it joined a sound file or made
    // it sound, so a problem found with it later is news to tell.
    bool knewItSound() const { return m_knewSound; }
    // True the first time this open is to tell `text` (each problem with the file is told once).
    bool firstTelling(const QString& text);
    // A problem with the file met by a lock taken inside a write, where no message may wait on
    // the user: kept for the command to say once its write allows (the last one met).
    void keepUntold(const QString& problem) { m_untold = problem; }
    QString takeUntold() { return std::exchange(m_untold, QString()); }

private:
    QSet<QString> m_rows;
    QString m_file;
    int m_fd = -1;
    QSet<int> m_users;
    bool m_vouched = false; // the file was sound when this open took its place in it
    bool m_knewSound = false;
    bool m_blocked = false; // the last mark waited in vain
    QSet<QString> m_told;
    QString m_untold;
    bool m_leftLocked = false;
};

// Whether an open of the meet is logged on as lock user `user`, as an open that is not (yet)
// present in the file sees it. Never waits: a named pipe in the file's place is told as such.
PresenceAnswer PresenceInFile(const QString& file, int user);
// A log-on claimed in the user file, between the log-in and the open that marks it present: its
// user's byte of the presence file held for reading, so that the claim is known live as an open's
// presence is (whatever stamp the file carries) and goes with the process however it ends. The
// file is made when it is missing and `mayMake` is set (the meet open nowhere). The descriptor,
// -1 when the byte cannot be held; ReleasePresenceByte gives it up.
int HoldPresenceByte(const QString& file, int user, bool mayMake);
void ReleasePresenceByte(int fd);
// Whether an open of the meet, or a log-on claimed, holds lock user `user`'s byte of the file at
// `file`, asked whatever the file's stamp; false when the file cannot be asked.
bool PresenceByteHeld(const QString& file, int user);
// What keeps the presence file from telling (empty when it can).
QString PresenceFileProblem(const QString& file);
// What is said of a presence file that cannot tell, `problem` being what is wrong with it.
QString CannotTellText(const QString& problem);

// How an open that has the meet to itself made the presence file one that tells.
struct PresenceStamp {
    bool done = false;
    QString why;        // when not done: why not, in words for the user
    QString what;       // what was found in the file's place and moved aside ("a folder", ...)
    QString movedAside; // the name it was given; empty when nothing was moved
};

// Makes the presence file one that tells: creates it, or stamps the file in its place. What
// holds no presence in its place (a folder, a named pipe, anything that is no file) is renamed,
// with what it holds, to a name of its own beside it, and the file made anew. Only for an open
// that has the meet to itself, so that no user's presence is lost.
PresenceStamp StampPresenceFile(const QString& file);
// What is said when that open moved something aside.
QString MovedAsideText(const QString& file, const PresenceStamp& stamp);

} // namespace velmora::database
