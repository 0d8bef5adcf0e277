#pragma once

#include "interchange/online/OnlineEnvelopes.h"

#include <QString>

#include <atomic>
#include <functional>

namespace velmora::interchange::online {

// How a call waits: keepAlive runs often so the screens stay live, a set cancel flag gives the
// call up at once, and no call lasts longer than timeoutMs.
struct CallControl {
    std::function<void()> keepAlive;
    const std::atomic<bool>* cancel = nullptr;
    int timeoutMs = 60000;
};

// The program's client of the online-entry service: log-in, the managed meets, a meet's entries
// and the two uploads. A log-in's token is kept for the other calls until logOut (the client's
// owner ends with the screen that logged in); the password only lives for the log-in call.
class OnlineEntryClient {
public:
    // The largest answer taken; a longer one is refused.
    static constexpr qint64 DefaultAnswerLimit = 16 << 20;

    explicit OnlineEntryClient(QString serviceAddress, qint64 answerLimit = DefaultAnswerLimit);

    const QString& serviceAddress() const { return m_address; }
    bool loggedIn() const { return !m_token.isEmpty(); }
    void logOut() { m_token.clear(); }

    LogInAnswer logIn(const QString& userName, const QString& password, const CallControl& control);
    ManagedMeetsAnswer managedMeets(const CallControl& control);
    MeetEntriesAnswer meetEntries(qint32 meetHandle, const CallControl& control);
    // meetHandle 0 makes a new meet on the service; the answer holds its handles.
    UploadAnswer uploadMeetEvents(qint32 meetHandle, const QString& fileName, const QByteArray& file,
                                  const CallControl& control);
    UploadAnswer uploadResults(qint32 meetHandle, const QString& fileName, const QByteArray& file,
                               const CallControl& control);

private:
    // Posts the envelope; on a transport failure `failure` says why and nothing is returned.
    bool post(ServiceCall call, QByteArray& envelope, const CallControl& control, QByteArray& answer,
              ServiceAnswer& failure);
    template <typename Answer>
    bool needToken(Answer& answer) const;
    // A call of a logged-in session: the envelope posted and its answer read.
    template <typename Answer>
    Answer ask(ServiceCall call, QByteArray envelope, const CallControl& control, Answer (*read)(const QByteArray&));

    QString m_address;
    qint64 m_answerLimit;
    QString m_token;
};

} // namespace velmora::interchange::online
