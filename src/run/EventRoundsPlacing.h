#pragma once

#include <QString>
#include <QStringList>

namespace velmora::database {
class MeetSession;
}
namespace velmora::ui {
class Messages;
}

namespace velmora::run {

// Places every seeded round of the event, and of its combined-event sub-events, again from the
// marks the meet stores, as the run screen places a round (derived results left as stored): after
// the event's groups changed, so that its stored places are those of the groups as they now are.
// Runs inside the caller's write; each round is placed under its lock, the rounds before the
// final first. A round that other users hold so that this one cannot share it is left as it was,
// and named in `held` ("Event 1 Men 100 Meter Dash Finals, held by Run1 and Run2"). A round
// placed again that was scored keeps its points until it is scored again: each is named in
// `scored` ("Event 1 Men 100 Meter Dash Finals"). What the rounds' loading and placing say is
// kept in `messages`, for the caller to show once its write is over. False after the placing's
// "Error updating finish places ! " (kept there too): the caller then stores nothing.
bool PlaceEventRoundsAgain(database::MeetSession& session, qint64 eventPtr, QStringList& held, QStringList& scored,
                           ui::Messages& messages);

} // namespace velmora::run
