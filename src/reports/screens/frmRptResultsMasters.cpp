/*
 * Runs a modal dialog that collects the layout, destination and column choices of a masters news
 * report. ask() first copies the remembered preferences into the controls, then runs the dialog
 * and returns m_answers. While it is open, clicks go straight into m_prefs; OK builds the answers
 * from the controls, turns back when they call for a disk file, and otherwise saves m_prefs.
 * Callers must look at Accepted, because cancelling clears that flag and leaves the rest of
 * m_answers as it was.
 */
#include "reports/screens/frmRptResultsMasters.h"

#include "common/screens/ScreenHelpers.h"
#include "platform/errors/WriteRefusal.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/WindowKeys.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora::reports {

using namespace Qt::StringLiterals;

namespace {

// Button ids are the caption positions, so the order of captions fixes what checkedId() means to
// cmdOk_Click and to m_prefs: in the Output frame, Disk File is 0 and Report for Printing is 1.
// The frame owns the radio buttons, while the group belongs to owner.
QButtonGroup* optionFrame(QWidget* owner, QLayout* layout, const QString& frameName, const QString& title,
                          const QString& name, const QStringList& captions)
{
    auto* frame = new QGroupBox(title, owner);
    frame->setObjectName(frameName);
    auto* frameLayout = new QVBoxLayout(frame);
    auto* group = new QButtonGroup(owner);
    for (int index = 0; index < captions.size(); ++index) {
        auto* option = new QRadioButton(captions.at(index), frame);
        option->setObjectName(name + u"_"_s + QString::number(index));
        group->addButton(option, index);
        frameLayout->addWidget(option);
    }
    layout->addWidget(frame);
    return group;
}

} // namespace

frmRptResultsMasters::frmRptResultsMasters(ui::Prompt& prompt, QWidget* parent)
    : QDialog(parent), m_prompt(prompt)
{
    setObjectName(u"frmRptResultsMasters"_s);
    setWindowTitle(u"U.S. Masters News Format"_s);
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QWidget(this);
    top->setObjectName(u"vsTop"_s);
    auto* topLayout = new QVBoxLayout(top);
    const QStringList captions{u"Include Places"_s, u"Include Athlete Ages"_s, u"Include Team Abbreviation"_s,
                               u"Include Age Graded Percent"_s, u"Tab delimited (disk file only)"_s};
    for (int index = 0; index < int(m_boxes.size()); ++index) {
        auto* box = new QCheckBox(captions.at(index), top);
        box->setObjectName(u"chkAnswer_"_s + QString::number(index));
        connect(box, &QCheckBox::toggled, this, [this, index](bool checked) {
            // setChecked() in Form_Load also emits toggled, so without this guard filling the
            // boxes would write to m_prefs while they are being read.
            if (!m_loading)
                m_prefs.tick(index, checked);
        });
        topLayout->addWidget(box);
        m_boxes[size_t(index)] = box;
    }
    m_type = optionFrame(top, topLayout, u"SSFrame1"_s, u"Federation"_s, u"optType"_s,
                         {u" &WMA"_s, u" &U.S. Masters"_s});
    m_output = optionFrame(top, topLayout, u"SSFrame2"_s, u"Output"_s, u"optOutPut"_s,
                           {u" &Disk File"_s, u" &Report for Printing"_s});
    // idClicked comes from a user's click or from click(), not from setChecked(), so these two
    // need no m_loading guard.
    connect(m_type, &QButtonGroup::idClicked, this, [this](int index) { m_prefs.chooseFederation(index); });
    connect(m_output, &QButtonGroup::idClicked, this, [this](int index) { m_prefs.chooseOutput(index); });
    layout->addWidget(top);

    auto* bar = new QWidget(this);
    bar->setObjectName(u"vsBottBott"_s);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setSpacing(0);
    auto* ok = new QPushButton(u"&OK"_s, bar);
    ok->setObjectName(u"cmdOk"_s);
    ok->setDefault(true);
    auto* cancel = new QPushButton(u"&Cancel"_s, bar);
    cancel->setObjectName(u"cmdCancel"_s);
    cancel->setAutoDefault(false);
    barLayout->addStretch();
    barLayout->addWidget(ok);
    barLayout->addWidget(cancel);
    barLayout->addStretch();
    layout->addWidget(bar);
    connect(ok, &QPushButton::clicked, this, &frmRptResultsMasters::cmdOk_Click);
    connect(cancel, &QPushButton::clicked, this, &frmRptResultsMasters::cmdCancel_Click);
    adjustSize();
    common::PositionForm(this, 0.5, 0.5);
}

MastersNewsAnswers frmRptResultsMasters::ask()
{
    Form_Load();
    exec();
    return m_answers;
}

void frmRptResultsMasters::Form_Load()
{
    m_answers.Accepted = false;
    QString error;
    if (!m_prefs.load(MastersNewsPreferences::path(), &error))
        report(error);
    m_loading = true;
    for (int index = 0; index < int(m_boxes.size()); ++index)
        m_boxes[size_t(index)]->setChecked(m_prefs.ticked(index));
    // The stored choices serve directly as button ids, so both must be 0 or 1, the ids optionFrame
    // gave out.
    m_type->button(m_prefs.federation())->setChecked(true);
    m_output->button(m_prefs.output())->setChecked(true);
    m_loading = false;
    m_boxes[0]->setFocus();
}

void frmRptResultsMasters::cmdOk_Click()
{
    std::array<bool, 5> boxes{};
    for (size_t index = 0; index < boxes.size(); ++index)
        boxes[index] = m_boxes[index]->isChecked();
    MastersNewsAnswers answers = MastersNewsAnswersFrom(boxes, m_type->checkedId() == 0, m_output->checkedId() == 0);
    if (MastersNewsNeedsDiskFile(answers)) {
        m_prompt.message(MastersNewsDiskFileText(), m_prompt.caption());
        // click() rather than setChecked(), so that idClicked also runs and m_prefs learns of Disk
        // File. The dialog stays open with nothing saved, and the user presses OK again.
        m_output->button(0)->click();
        return;
    }
    QString error;
    if (!m_prefs.save(MastersNewsPreferences::path(), &error))
        report(error);
    answers.Accepted = true;
    m_answers = answers;
    done(QDialog::Accepted);
}

void frmRptResultsMasters::cmdCancel_Click()
{
    m_answers.Accepted = false;
    done(QDialog::Rejected);
}

// Esc arrives here. cmdCancel_Click ends with done(), not reject(), so the two do not call each
// other in a loop.
void frmRptResultsMasters::reject()
{
    cmdCancel_Click();
}

void frmRptResultsMasters::closeEvent(QCloseEvent* event)
{
    m_answers.Accepted = false;
    QDialog::closeEvent(event);
}

void frmRptResultsMasters::keyReleaseEvent(QKeyEvent* event)
{
    // The keypad state is masked out, then Alt must be the sole modifier: Alt+Shift+C goes on to
    // QDialog.
    if (event->key() == Qt::Key_C && (event->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier) {
        // Cancel of that letter was pressed as the key went down.
        if (ui::WindowKeys::letterLeftToWindow(*this, *event))
            cmdCancel_Click();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

// m_reported is not cleared again, so one dialog object shows at most one such message: after a
// failed load, a failed save stays silent, also in a later ask().
void frmRptResultsMasters::report(const QString& error)
{
    if (m_reported)
        return;
    m_reported = true;
    m_prompt.error(u"Error: "_s + errors::failureOfCommand(windowTitle(), error), m_prompt.caption());
}

} // namespace velmora::reports
