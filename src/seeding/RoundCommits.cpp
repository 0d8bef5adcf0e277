/*
 * Lets successive rounds of a run share one open transaction on the meet. beginRound opens it,
 * endRound commits it once it has aged enough, and the wrapped prompt commits it before passing a
 * question on. A failed commit leaves its text in m_failure, and from then on beginRound opens
 * nothing more.
 */
#include "seeding/RoundCommits.h"

#include "platform/db/Database.h"

#include <QThread>

namespace velmora::seeding {

RoundCommits::RoundCommits(db::Database& meet, ui::Prompt& prompt, bool shared)
    : m_meet(meet), m_prompt(prompt), m_shared(shared)
{
    m_asking.setCaption(prompt.caption());
}

RoundCommits::~RoundCommits()
{
    if (!m_open)
        return;
    try {
        if (m_meet.inTransaction())
            m_meet.rollback();
    } catch (...) {
        // Nothing may leave a destructor; the engine has given the commit up already.
    }
}

void RoundCommits::beginRound()
{
    // After a failure m_open stays false, so the endRound that follows returns at once and counts
    // nothing.
    if (m_open || !m_failure.isEmpty())
        return;
    m_meet.beginTransaction();
    m_open = true;
    m_pending = 0;
    m_age.start();
}

void RoundCommits::endRound(bool seeded)
{
    if (!m_open)
        return;
    if (seeded)
        ++m_pending;
    // The clock started with the first round: a round ending at 99 ms leaves the commit open, one
    // at 100 ms closes it.
    if (m_age.elapsed() < BatchMs)
        return;
    commit();
    if (m_shared && m_failure.isEmpty())
        QThread::msleep(YieldMs);
}

void RoundCommits::commit()
{
    if (!m_open)
        return;
    // Cleared before the attempt, so that the destructor does not roll back a commit already dealt
    // with here.
    m_open = false;
    try {
        m_meet.commit();
    } catch (const errors::Error& error) {
        try {
            if (m_meet.inTransaction())
                m_meet.rollback();
        } catch (const errors::Error&) {
            // The engine has rolled the commit back itself.
        }
        m_failure = error.text();
        m_lost += m_pending;
    }
    m_pending = 0;
}

void RoundCommits::CommitFirst::message(const QString& text, const QString& title, ui::Icon icon)
{
    m_owner.commit();
    m_owner.m_prompt.message(text, title, icon);
}

ui::Answer RoundCommits::CommitFirst::yesNo(const QString& text, const QString& title, ui::Icon icon)
{
    m_owner.commit();
    return m_owner.m_prompt.yesNo(text, title, icon);
}

ui::Answer RoundCommits::CommitFirst::yesNoCancel(const QString& text, const QString& title, ui::Icon icon)
{
    m_owner.commit();
    return m_owner.m_prompt.yesNoCancel(text, title, icon);
}

QString RoundCommits::CommitFirst::input(const QString& text, const QString& title, const QString& defaultValue)
{
    m_owner.commit();
    return m_owner.m_prompt.input(text, title, defaultValue);
}

} // namespace velmora::seeding
