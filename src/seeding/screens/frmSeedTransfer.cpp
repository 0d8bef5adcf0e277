/*
 * Collects a source event, a target event and a method, and closes with OK only when
 * CheckSeedTransfer accepts them. showDialog calls prepare, which words the window for FormType
 * and resets the fields, and then runs the dialog modally. cmdOk_Click passes the typed texts on
 * and reads the verdict from answers.accept; a refusal leaves the dialog open. Every way of
 * cancelling ends with answers.accept false, so the caller can rely on that flag alone.
 */
#include "seeding/screens/frmSeedTransfer.h"

#include "common/screens/ScreenHelpers.h"
#include "database/MeetSession.h"
#include "platform/ui/screens/Typing.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora::seeding {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

} // namespace

// enterMovesField is kept as a reference, not copied: the caller's variable must outlive the
// dialog, and a change to it takes effect at the next Enter.
frmSeedTransfer::frmSeedTransfer(database::MeetSession& session, const bool& enterMovesField, QWidget* parent)
    : QDialog(parent), m_session(session), m_enterMovesField(enterMovesField)
{
    setObjectName(s("frmSeedTransfer"));
    setModal(true);
    setFixedWidth(560);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QWidget(this);
    top->setObjectName(s("vsTop"));
    auto* topLayout = new QVBoxLayout(top);
    m_typing = new ui::TypedForm(this, m_session.prompt());
    // Builds one label and box row and appends it to topLayout at the time of the call. The calls
    // therefore stand on either side of the Method group, which puts the source above it and the
    // target below; the index only goes into the object names.
    auto eventRow = [&](int index, const QString& caption) {
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(caption, top);
        label->setObjectName(s("lblEventNo_%1").arg(index));
        auto* box = new QLineEdit(top);
        box->setObjectName(s("txtEvent_%1").arg(index));
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(s("WWWWWW")) + 12);
        box->installEventFilter(this);
        m_typing->addField(box);
        label->setBuddy(box);
        row->addWidget(label);
        row->addWidget(box);
        row->addStretch();
        topLayout->addLayout(row);
        return box;
    };
    m_source = eventRow(0, s("Source Event Number :"));
    auto* method = new QGroupBox(s("Method"), top);
    method->setObjectName(s("fraQuestion"));
    auto* methodLayout = new QVBoxLayout(method);
    for (int i = 0; i < 2; ++i) {
        m_methods[i] = new QRadioButton(method);
        m_methods[i]->setObjectName(s("optCopyType_%1").arg(i));
        methodLayout->addWidget(m_methods[i]);
    }
    topLayout->addWidget(method);
    m_target = eventRow(1, s("Target Event Number :"));
    layout->addWidget(top);
    layout->addStretch();

    auto* bar = new QWidget(this);
    bar->setObjectName(s("vsBottBott"));
    auto* barLayout = new QHBoxLayout(bar);
    auto* ok = new QPushButton(s("&OK"), bar);
    ok->setObjectName(s("cmdOk"));
    auto* cancel = new QPushButton(s("&Cancel"), bar);
    cancel->setObjectName(s("cmdCancel"));
    barLayout->addStretch();
    barLayout->addWidget(ok);
    barLayout->addWidget(cancel);
    layout->addWidget(bar);
    connect(ok, &QPushButton::clicked, this, &frmSeedTransfer::cmdOk_Click);
    connect(cancel, &QPushButton::clicked, this, &frmSeedTransfer::cmdCancel_Click);
    // Esc and the window's close button reject the dialog without passing through cmdCancel_Click,
    // so the flag is cleared on the signal as well.
    connect(this, &QDialog::rejected, this, [this] { answers.accept = false; });
}

void frmSeedTransfer::prepare()
{
    answers.accept = false;
    // Any FormType other than "C" is worded and filled as a copy of entries.
    const bool combine = FormType == QLatin1String("C");
    setWindowTitle(combine ? s("Combine Results") : s("Copy Entries"));
    m_methods[0]->setText(combine ? s("Copy Results to Target Event and Delete Results from Source Event")
                                  : s("Copy Entries to Target Event and Delete selected entries from Source Event"));
    m_methods[1]->setText(combine ? s("Copy Results to Target Event and leave Source Results unchanged")
                                  : s("Copy Entries to Target Event and leave Source Event entries unchanged"));
    // Each showing starts again on the first method, whatever was chosen the last time.
    m_methods[0]->setChecked(true);
    // The event the caller starts from changes sides with the kind. With InitialSourceEvtNo "12",
    // copying opens with 12 as the source and a blank target, while combining opens with 12 as the
    // target and an empty source.
    m_source->setText(combine ? QString() : InitialSourceEvtNo);
    m_target->setText(combine ? InitialSourceEvtNo : s(" "));
    common::LayoutOkCancel(this);
    common::PositionForm(this, 0.5, 0.25);
    m_typing->returnTo(m_source);
}

int frmSeedTransfer::showDialog()
{
    prepare();
    return exec();
}

void frmSeedTransfer::cmdOk_Click()
{
    // Must be set before the check, which receives answers as a whole. 0 stands for deleting from
    // the source event, 1 for leaving it unchanged, matching the order of the captions set in
    // prepare.
    answers.copyType = m_methods[1]->isChecked() ? 1 : 0;
    CheckSeedTransfer(m_session, FormType, m_source->text(), m_target->text(), answers);
    if (answers.accept) {
        accept();
        return;
    }
    // Refused: the event number typed into last is there to be typed over.
    for (QLineEdit* box : {m_source, m_target})
        if (focusWidget() == box)
            m_typing->returnTo(box);
}

void frmSeedTransfer::cmdCancel_Click()
{
    answers.accept = false;
    reject();
}

bool frmSeedTransfer::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (m_enterMovesField)
                focusNextChild();
            else
                cmdOk_Click();
            return true;
        }
        // Typed letters become capitals; a pasted text is taken as it is.
        const QString text = key->text();
        // Only a single character that has a different capital is replaced: "a" is inserted as
        // "A", over any selection, and the original key is consumed so that it does not arrive
        // twice. Digits, capitals and control keys equal their upper case and go on to the box as
        // usual.
        if (text.size() == 1 && text != text.toUpper()) {
            box->insert(text.toUpper());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora::seeding
