/*
 * Builds and runs the modal dialog that edits the output settings of the configured scoreboard.
 * The constructor asks for the layout of the board's kind and shows, hides and limits a fixed set
 * of input widgets by it, so the same widgets serve different boards. Stored values come in
 * through showDialog and go out through cmdOk_Click, with LayoutFields carrying them both ways. OK
 * checks the answers on a copy of the record, and only an accepted copy replaces the settings and
 * is saved.
 */
#include "devices/screens/frmScbdCustomize.h"

#include "devices/screens/DialogHeading.h"

#include "common/screens/ScreenHelpers.h"
#include "database/session/ProgramSettings.h"
#include "devices/scoreboard/ScoreboardLayout.h"
#include "devices/screens/ScoreboardFields.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Hourglass.h"
#include "setup/screens/DialogFields.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora::devices {

using ui::twipsToPixels;

frmScbdCustomize::frmScbdCustomize(database::ProgramSettingsRecord& settings, ui::Prompt& prompt,
                                   const QString& messageTitle, std::function<bool()> save, QWidget* parent)
    : OkCancelFieldDialog(settings.EnterKeyMovesField, prompt, parent)
    , m_settings(settings)
    , m_prompt(prompt)
    , m_messageTitle(messageTitle)
    , m_save(std::move(save))
{
    setObjectName(QStringLiteral("frmScbdCustomize"));
    setWindowTitle(QStringLiteral("Customize Scoreboard Output"));
    setModal(true);
    const LayoutOfBoard board = ScoreboardLayoutOf(m_settings.ScoreboardKind);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_top = addDialogHeading(this, layout, board.top, 500, 1.2);

    auto* middle = new QWidget(this);
    middle->setObjectName(QStringLiteral("vsMiddle"));
    auto* grid = new QGridLayout(middle);
    grid->setContentsMargins(twipsToPixels(240), twipsToPixels(120), twipsToPixels(240), twipsToPixels(60));
    for (int i = 0; i < 9; ++i) {
        m_labels[i] = new QLabel(middle);
        m_labels[i]->setObjectName(QStringLiteral("lblScbd_%1").arg(i));
    }
    // All seven rows are made whatever the board, and only their visibility differs. showDialog
    // and cmdOk_Click can therefore run over every index without asking which rows are in use, and
    // a hidden row hands its loaded text back on OK.
    for (int i = 0; i < 7; ++i) {
        m_rows[i] = new QLineEdit(middle);
        m_rows[i]->setObjectName(QStringLiteral("txtScbd_%1").arg(i));
        m_rows[i]->setFixedWidth(twipsToPixels(700));
        addBox(m_rows[i]);
        const LayoutRow& row = board.rows[i];
        m_labels[i]->setText(row.label);
        acceptCharacters(m_rows[i], row.accepted, row.length);
        m_labels[i]->setVisible(row.shown);
        m_rows[i]->setVisible(row.shown);
    }
    m_fontSize = new QComboBox(middle);
    m_fontSize->setObjectName(QStringLiteral("cboFontSize"));
    m_fontSize->addItems(board.fonts);
    // A Daktronics font is typed as its two numbers, whether or not the list holds it.
    m_fontSize->setEditable(board.fontTyped);
    typing().addField(m_fontSize);
    m_labels[7]->setText(QStringLiteral("Font Size :"));
    m_second = new QComboBox(middle);
    m_second->setObjectName(QStringLiteral("cboBaudRate"));
    m_second->addItems(board.second);
    m_second->setEditable(m_settings.ScoreboardKind.startsWith(QLatin1String("DAK")));
    m_labels[8]->setText(board.secondLabel);
    for (QWidget* w : {static_cast<QWidget*>(m_fontSize), static_cast<QWidget*>(m_labels[7])})
        w->setVisible(!board.fonts.isEmpty());
    for (QWidget* w : {static_cast<QWidget*>(m_second), static_cast<QWidget*>(m_labels[8])})
        w->setVisible(!board.second.isEmpty());

    // From top to bottom: rows 0 to 2, the two lists, rows 4 to 6, row 3, the check box. Hidden
    // lines take no room, so the cycle delay moves up where the lists are not shown.
    int line = 0;
    // isHidden tells whether the widget itself was hidden by the setVisible calls above, which
    // must therefore come first; isVisible would be false for all of them, since the dialog is not
    // on the screen yet. The line count also sets the window height: five lines without name
    // frames give 1500 + 400 * 5 = 3500 twips.
    auto place = [&](QWidget* label, QWidget* field) {
        if (field->isHidden())
            return;
        grid->addWidget(label, line, 0, Qt::AlignRight);
        grid->addWidget(field, line, 1, Qt::AlignLeft);
        ++line;
    };
    for (int i : {0, 1, 2})
        place(m_labels[i], m_rows[i]);
    place(m_labels[7], m_fontSize);
    place(m_labels[8], m_second);
    for (int i : {4, 5, 6, 3})
        place(m_labels[i], m_rows[i]);
    m_teamAbbr = new QCheckBox(QStringLiteral("Inlcude Team Abbreviation :"), middle);
    m_teamAbbr->setObjectName(QStringLiteral("chkInclTeamAbbr"));
    m_teamAbbr->setLayoutDirection(Qt::RightToLeft);
    m_teamAbbr->setVisible(board.teamAbbr);
    if (board.teamAbbr)
        grid->addWidget(m_teamAbbr, line++, 0, 1, 2, Qt::AlignCenter);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    layout->addWidget(middle);

    auto* frames = new QWidget(this);
    frames->setObjectName(QStringLiteral("vsFrames"));
    auto* side = new QHBoxLayout(frames);
    side->setContentsMargins(twipsToPixels(240), 0, twipsToPixels(240), twipsToPixels(60));
    // Builds one framed set of radio buttons and hands its group back through the reference. A
    // button's id is its position in the captions, so 0, 1 and 2 are the values of nameCase and
    // nameStyle; reordering the captions would change what stored values mean. The filter on each
    // button is needed for the Enter key in eventFilter.
    auto frame = [&](const char* name, const QString& caption, const char* option, const QStringList& captions,
                     QButtonGroup*& group) {
        auto* box = new QGroupBox(caption, frames);
        box->setObjectName(QString::fromLatin1(name));
        auto* column = new QVBoxLayout(box);
        group = new QButtonGroup(this);
        for (int i = 0; i < captions.size(); ++i) {
            auto* button = new QRadioButton(captions[i], box);
            button->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(option)).arg(i));
            button->installEventFilter(this);
            group->addButton(button, i);
            column->addWidget(button);
        }
        side->addWidget(box);
        return box;
    };
    m_punctuation = frame("fraPunctuation", QStringLiteral("Punctuation"), "optAthCase",
                          {QStringLiteral("Upper/Lower Case"), QStringLiteral("All Upper Case"), QStringLiteral("Leave as is")},
                          m_case);
    m_athlete = frame("fraAthlete", QStringLiteral("Athlete Names"), "optName",
                      {QStringLiteral("Lastname Only"), QStringLiteral("Lastname + 1st Initial"),
                       QStringLiteral("Lastname, Firstname")},
                      m_style);
    frames->setVisible(board.nameFrames);
    layout->addWidget(frames);
    layout->addStretch(1);

    const setup::OkCancelBar bar = setup::addOkCancelBar(this, layout);
    connect(bar.ok, &QPushButton::clicked, this, &frmScbdCustomize::cmdOk_Click);
    connect(bar.cancel, &QPushButton::clicked, this, &QDialog::reject);
    // No empty room where rows are hidden.
    resize(twipsToPixels(7200), twipsToPixels(1500 + 400 * line + (board.nameFrames ? 1500 : 0)));
}

// The child widgets are destroyed by the QWidget base after this class's own part is gone. Taking
// the filter off first keeps their last events from reaching a half-destroyed dialog. Qt ignores
// the removal of a filter that is not installed.
frmScbdCustomize::~frmScbdCustomize()
{
    for (QLineEdit* row : m_rows)
        row->removeEventFilter(this);
    for (QButtonGroup* group : {m_case, m_style}) {
        for (QAbstractButton* button : group->buttons())
            button->removeEventFilter(this);
    }
}

int frmScbdCustomize::showDialog()
{
    common::PositionForm(this, 0.3, 0.25);
    common::LayoutOkCancel(this);
    const LayoutFields f = ScoreboardLayoutFields(m_settings);
    for (int i = 0; i < 7; ++i)
        m_rows[i]->setText(f.rows[i]);
    m_teamAbbr->setChecked(f.teamAbbr);
    // button() gives null for an id the group does not have, so a stored value outside 0 to 2
    // leaves the group without a choice, and checkedId() then reports -1 on OK.
    if (QAbstractButton* button = m_case->button(f.nameCase))
        button->setChecked(true);
    if (QAbstractButton* button = m_style->button(f.nameStyle))
        button->setChecked(true);
    // An editable list shows the stored text even if no item matches it. A fixed list goes by
    // index, and an index past the end is shown as no choice: with three items, 2 selects the last
    // and 3 becomes -1.
    if (m_fontSize->isEditable())
        m_fontSize->setEditText(f.fontText);
    else
        m_fontSize->setCurrentIndex(f.fontIndex < m_fontSize->count() ? f.fontIndex : -1);
    if (m_second->isEditable())
        m_second->setEditText(f.secondText);
    else
        m_second->setCurrentIndex(f.secondIndex < m_second->count() ? f.secondIndex : -1);
    m_rows[0]->setFocus();
    return exec();
}

void frmScbdCustomize::cmdOk_Click()
{
    LayoutFields f;
    for (int i = 0; i < 7; ++i)
        f.rows[i] = m_rows[i]->text();
    f.fontText = m_fontSize->currentText();
    f.fontIndex = m_fontSize->currentIndex();
    f.secondText = m_second->currentText();
    f.secondIndex = m_second->currentIndex();
    f.teamAbbr = m_teamAbbr->isChecked();
    f.nameCase = m_case->checkedId();
    f.nameStyle = m_style->checkedId();
    // Checked on a copy: a refusal leaves every setting as it was.
    database::ProgramSettingsRecord changed = m_settings;
    const LayoutCheck check = StoreScoreboardLayout(f, changed);
    // An empty message means accepted. Otherwise the field number tells where to go back to: 7 is
    // the font list, 0 to 6 a text row, and a negative number leaves the focus alone after the
    // message.
    if (!check.message.isEmpty()) {
        m_prompt.message(check.message, m_messageTitle);
        if (check.field == 7)
            typing().returnTo(m_fontSize);
        else if (check.field >= 0)
            typing().returnTo(m_rows[check.field]);
        return;
    }
    // The caller's record is replaced before m_save runs, so the new values are in place when the
    // settings are written. The dialog closes whatever m_save answers, and the inner block ends
    // the hourglass before accept().
    m_settings = changed;
    {
        const ui::Hourglass hourglass;
        m_save();
    }
    accept();
}

bool frmScbdCustomize::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on a radio button could otherwise travel up to the dialog, where QDialog presses its
    // default button. Here it moves to the next field whatever EnterKeyMovesField says; returning
    // true stops the key, and other events go to the base class.
    if (event->type() == QEvent::KeyPress && qobject_cast<QRadioButton*>(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return setup::OkCancelFieldDialog::eventFilter(watched, event);
}



} // namespace velmora::devices
