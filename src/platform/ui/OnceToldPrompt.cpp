/*
 * Stands in front of another prompt and decides which messages reach it. Questions and messages
 * first let sayWaiting() flush what is waiting, then go through shown(), which lends the inner
 * prompt this one's caption and owner and counts the boxes open. An application-wide event filter
 * starts a new doing on a key or mouse press, and the event dispatcher triggers the flush when the
 * loop is about to block. Both stand back while the count is above zero.
 */
#include "platform/ui/OnceToldPrompt.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>

namespace velmora::ui {

// Every key and mouse button the user presses, whatever it goes to, reaches the application's
// filters first. It reads the events' kinds alone, no widget.
class OnceToldPrompt::InputWatch : public QObject {
public:
    // `idle`: the program is about to wait for the user (or for anything else to happen).
    InputWatch(std::function<void()> acts, std::function<void()> idle) : m_acts(std::move(acts))
    {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->installEventFilter(this);
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, std::move(idle));
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // One press can pass here several times, as Qt offers it to the window, the widget and the
        // parents it propagates to; each pass calls m_acts.
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_acts();
            break;
        default:
            break;
        }
        // The base class returns false, so the event still reaches its receiver.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_acts;
};

// m_refusalsBefore calls the member, as the parameter of that name has been moved from by then;
// this needs m_refusals to stay declared before it in the class.
OnceToldPrompt::OnceToldPrompt(std::shared_ptr<Prompt> shown, std::function<QString()> notice,
                               std::function<QStringList()> waiting, std::function<quint64()> refusals)
    : m_shown(std::move(shown)), m_notice(std::move(notice)), m_waiting(std::move(waiting)),
      m_refusals(std::move(refusals)), m_refusalsBefore(m_refusals ? m_refusals() : 0)
{
    setCaption(m_shown->caption());
    m_watch = std::make_unique<InputWatch>(
        [this] {
            if (m_showing == 0)
                userActs();
        },
        [this] { sayWaiting(); });
}

OnceToldPrompt::~OnceToldPrompt() = default;

template <class Ask>
auto OnceToldPrompt::shown(Ask ask)
{
    m_shown->setCaption(caption());
    const PromptOwner over(*m_shown, owner());
    // The destructor lowers the count even if `ask` throws. It is a depth rather than a flag
    // because a box runs an event loop, from which a second one may be shown before the first
    // returns.
    struct Showing {
        int& depth;
        explicit Showing(int& d) : depth(d) { ++depth; }
        ~Showing() { --depth; }
    } showing(m_showing);
    return ask(*m_shown);
}

void OnceToldPrompt::sayWaiting()
{
    // An open box's own event loop also reports that it is about to block, so without the count
    // the waiting messages would pile up on top of it.
    if (!m_waiting || m_showing > 0)
        return;
    const QStringList texts = m_waiting();
    for (const QString& text : texts)
        shown([&](Prompt& p) { p.message(text, QString(), Icon::Information); });
}

void OnceToldPrompt::message(const QString& text, const QString& title, Icon icon)
{
    sayWaiting();
    const QString notice = m_notice ? m_notice() : QString();
    // Told of a notice that is no longer (another meet, mended): nothing is held back for it.
    if (!m_told.isEmpty() && m_told != notice)
        m_told.clear();
    if (!m_told.isEmpty())
        return;
    if (!notice.isEmpty() && text.contains(notice)) {
        // Set before the box opens, so a message raised from its event loop is already held back.
        m_told = notice;
        shown([&](Prompt& p) { p.message(notice, title, Icon::Error); });
        if (m_said)
            m_said();
        return;
    }
    // With 3 refusals as the doing began and 4 now, the first message passes and sets the flag,
    // and later ones are dropped until userActs() takes 4 as the new base.
    if (m_refusals && m_refusals() != m_refusalsBefore) {
        if (m_refusalTold)
            return;
        m_refusalTold = true;
    }
    shown([&](Prompt& p) { p.message(text, title, icon); });
}

Answer OnceToldPrompt::yesNo(const QString& text, const QString& title, Icon icon)
{
    sayWaiting();
    return shown([&](Prompt& p) { return p.yesNo(text, title, icon); });
}

Answer OnceToldPrompt::yesNoDefaultNo(const QString& text, const QString& title, Icon icon)
{
    sayWaiting();
    return shown([&](Prompt& p) { return p.yesNoDefaultNo(text, title, icon); });
}

Answer OnceToldPrompt::okCancel(const QString& text, const QString& title, Icon icon)
{
    sayWaiting();
    return shown([&](Prompt& p) { return p.okCancel(text, title, icon); });
}

Answer OnceToldPrompt::yesNoCancel(const QString& text, const QString& title, Icon icon)
{
    sayWaiting();
    return shown([&](Prompt& p) { return p.yesNoCancel(text, title, icon); });
}

QString OnceToldPrompt::input(const QString& text, const QString& title, const QString& defaultValue)
{
    sayWaiting();
    return shown([&](Prompt& p) { return p.input(text, title, defaultValue); });
}

} // namespace velmora::ui
