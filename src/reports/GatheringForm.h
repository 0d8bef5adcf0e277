#pragma once

#include <QString>

#include <utility>

namespace velmora::reports {

// A report form that says how far gathering a printout's rows is: the form shows it in a
// progress window when it takes long; tests record the calls.
class GatheringForm {
public:
    virtual ~GatheringForm() = default;
    // `done` of `total` `what`s ("event", "athlete") gathered for the printout `title`.
    virtual void showGathering(const QString& /*title*/, const QString& /*what*/, int /*done*/, int /*total*/) {}
    // The gathering is over, also when it stopped early.
    virtual void endGathering() {}
};

// One gathering pass: every step tells the form how far it is, and the form hears the end
// however the pass ends (done, an early return or an error).
class GatheringSteps {
public:
    GatheringSteps(GatheringForm& form, QString title, QString what, int total)
        : m_form(form), m_title(std::move(title)), m_what(std::move(what)), m_total(total)
    {
    }
    ~GatheringSteps() { m_form.endGathering(); }
    GatheringSteps(const GatheringSteps&) = delete;
    GatheringSteps& operator=(const GatheringSteps&) = delete;

    void step() { m_form.showGathering(m_title, m_what, ++m_done, m_total); }
    // The pass goes on over `total` things of another kind ("relay" after "athlete").
    void restart(QString what, int total)
    {
        m_what = std::move(what);
        m_done = 0;
        m_total = total;
    }

private:
    GatheringForm& m_form;
    QString m_title;
    QString m_what;
    int m_total;
    int m_done = 0;
};

} // namespace velmora::reports
