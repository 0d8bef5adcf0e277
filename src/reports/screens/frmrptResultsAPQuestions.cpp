/*
 * Builds a modal dialog with two pairs of radio buttons and turns the chosen buttons into an
 * ApNewsAnswers. ask() blocks in exec() until OK or Cancel has set the member answers, then
 * returns them together. Only OK reads the buttons. Esc and the close box run through reject()
 * into the same path as Cancel, so m_accepted is set afresh however the dialog ends.
 */
#include "reports/screens/frmrptResultsAPQuestions.h"

#include "common/screens/ScreenHelpers.h"
#include "platform/ui/screens/Hourglass.h"
#include "platform/ui/screens/WindowKeys.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora::reports {

using namespace Qt::StringLiterals;
using ui::twipsToPixels;

namespace {

// One frame of two choices, the upper one chosen.
QRadioButton* choiceFrame(QWidget* parent, QLayout* layout, int index, const QString& name, const QString& upper,
                          const QString& lower)
{
    auto* frame = new QGroupBox(parent);
    frame->setObjectName(u"SSFrame1_%1"_s.arg(index));
    auto* column = new QVBoxLayout(frame);
    auto* group = new QButtonGroup(frame);
    QRadioButton* first = nullptr;
    // Counts the options: it ends the object name and is the button's id in the group, so
    // "optAPOfficial" gives optAPOfficial0 and optAPOfficial1.
    int id = 0;
    for (const QString& caption : {upper, lower}) {
        auto* option = new QRadioButton(caption, frame);
        option->setObjectName(name + QString::number(id));
        group->addButton(option, id);
        column->addWidget(option);
        if (id == 0)
            first = option;
        ++id;
    }
    // One button must be chosen from the start, because callers keep only the upper button and
    // read "not checked" as the lower choice.
    first->setChecked(true);
    layout->addWidget(frame);
    return first;
}

} // namespace

frmrptResultsAPQuestions::frmrptResultsAPQuestions(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"frmrptResultsAPQuestions"_s);
    setWindowTitle(u"AP News Export"_s);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QWidget(this);
    top->setObjectName(u"vsTop"_s);
    auto* frames = new QVBoxLayout(top);
    m_officialOption = choiceFrame(top, frames, 0, u"optAPOfficial"_s, u"Official &AP News Format with commas and period"_s,
                                   u"&Standard format with commas and semi-colon"_s);
    m_textOption =
        choiceFrame(top, frames, 1, u"optAPtxtorHTML"_s, u"&Text file AP News"_s, u"&HTML file AP News"_s);
    layout->addWidget(top, 1);

    auto* bar = new QWidget(this);
    bar->setObjectName(u"vsBottBott"_s);
    bar->setFixedHeight(twipsToPixels(480));
    auto* ok = new QPushButton(u"&OK"_s, bar);
    ok->setObjectName(u"cmdOk"_s);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &frmrptResultsAPQuestions::cmdOk_Click);
    auto* cancel = new QPushButton(u"&Cancel"_s, bar);
    cancel->setObjectName(u"cmdCancel"_s);
    // Without this Cancel would become the default button on taking focus, and Enter would cancel
    // instead of confirming.
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &frmrptResultsAPQuestions::cmdCancel_Click);
    layout->addWidget(bar);
    resize(twipsToPixels(5400), twipsToPixels(3000));
}

ApNewsAnswers frmrptResultsAPQuestions::ask()
{
    // The result of exec() is not needed: both ways out have already set m_accepted.
    exec();
    return {m_accepted, m_txtFile, m_officialAP};
}

void frmrptResultsAPQuestions::cmdOk_Click()
{
    m_accepted = true;
    // False stands for the lower choice of the frame, here the HTML file.
    m_txtFile = m_textOption->isChecked();
    m_officialAP = m_officialOption->isChecked();
    QDialog::accept();
}

// The earlier answers of the file kind and the punctuation stay as they were.
void frmrptResultsAPQuestions::cmdCancel_Click()
{
    m_accepted = false;
    QDialog::reject();
}

void frmrptResultsAPQuestions::reject()
{
    // No endless loop arises, since cmdCancel_Click calls QDialog::reject() by its qualified name
    // and not this override.
    cmdCancel_Click();
}

void frmrptResultsAPQuestions::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_C && event->modifiers() == Qt::AltModifier) {
        // Cancel of that letter was pressed as the key went down.
        if (ui::WindowKeys::letterLeftToWindow(*this, *event))
            cmdCancel_Click();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

void frmrptResultsAPQuestions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_positioned) {
        // Placed at the first showing only; a later one keeps the position the user gave the
        // window.
        m_positioned = true;
        common::PositionForm(this, 0.5, 0.25);
    }
    common::LayoutOkCancel(this);
}

void frmrptResultsAPQuestions::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    common::LayoutOkCancel(this);
}

} // namespace velmora::reports
