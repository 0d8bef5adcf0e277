/*
 * Lets the user view and change one athlete's contact details in a grid of text boxes and two code
 * lists. The constructor builds the boxes from a table and fills the lists from the look-up
 * database; showContacts then copies Contacts into them and runs the dialog modally. OK collects
 * the boxes into a fresh ContactFields, writes it to the meet when AthNo is not 0, and only after
 * that replaces Contacts and sets Accepted. The caller sets AthNo and Contacts before showContacts
 * and reads Accepted afterwards. The base country, read once at construction, decides whether the
 * state is a list or a plain text box.
 */
#include "roster/screens/frmAthContacts.h"

#include "database/MeetSession.h"
#include "database/session/ProgramSettings.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "roster/screens/DialogKeys.h"
#include "shell/ProgramContext.h"
#include "platform/errors/WriteRefusal.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::roster {

namespace {

// One text box of the grid: index is its key in m_boxes and part of its object name, length the
// most characters it takes. The label stands at column and the box at column + 1.
struct BoxDef {
    int index;
    const char* caption;
    int length;
    int row;
    int column;
};
// The indexes come back as literals in showContacts and cmdOk_Click, so a change here has to be
// made there too. Box 17 shares its cell in row 4 with the state list; one of the two is hidden.
const BoxDef Boxes[] = {
    {8, "Address", 30, 0, 0}, {9, "Address", 30, 1, 0},  {10, "Province", 30, 2, 0}, {11, "City", 30, 3, 0},
    {12, "Zip", 10, 4, 2},    {14, "Home", 20, 0, 4},    {13, "Office", 20, 1, 4},    {15, "Fax", 20, 2, 4},
    {16, "Email", 40, 3, 4},  {17, "State", 3, 4, 0},
};

} // namespace

frmAthContacts::frmAthContacts(shell::ProgramContext& program, QWidget* parent)
    : HidingAnswerDialog(parent), m_program(program), m_baseCountry(program.settings.BaseCountry)
{
    setObjectName(QStringLiteral("frmAthContacts"));
    setWindowTitle(QStringLiteral("Contact Information"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    for (const BoxDef& def : Boxes) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtAthData_%1").arg(def.index));
        box->setMaxLength(def.length);
        box->installEventFilter(this);
        grid->addWidget(new QLabel(QString::fromLatin1(def.caption), this), def.row, def.column);
        grid->addWidget(box, def.row, def.column + 1);
        m_boxes.insert(def.index, box);
    }
    m_state = new QComboBox(this);
    m_state->setObjectName(QStringLiteral("cboAthData_2"));
    m_state->setEditable(true);
    m_state->installEventFilter(this);
    m_country = new QComboBox(this);
    m_country->setObjectName(QStringLiteral("cboAthData_3"));
    m_country->setEditable(true);
    m_country->installEventFilter(this);
    for (QComboBox* list : {m_state, m_country}) {
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(6);
        // Setting the text emits editTextChanged again; the comparison ends this, since the second
        // text is already in capitals. Typing "c" becomes "C" and stops there.
        connect(list, &QComboBox::editTextChanged, this, [list](const QString& text) {
            if (text != text.toUpper())
                list->setEditText(text.toUpper());
        });
        // A picked row reads as code and name, but the field stands for the code alone, so the
        // row's data replaces the text the combo box has put in.
        connect(list, qOverload<int>(&QComboBox::activated), this,
                [list](int item) { list->setEditText(list->itemData(item).toString()); });
    }
    grid->addWidget(m_state, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("Country"), this), 4, 4);
    grid->addWidget(m_country, 4, 5);
    layout->addLayout(grid);
    const OkCancelButtons buttons = AddOkCancelRow(this, layout);
    connect(buttons.ok, &QPushButton::clicked, this, &frmAthContacts::cmdOk_Click);
    connect(buttons.cancel, &QPushButton::clicked, this, &frmAthContacts::cmdCancel_Click);

    // The lists of the look-up database: countries, and the states of the base country.
    db::Database& system = m_program.session.SystemDatabase();
    // With OTH no state table is read: the list is hidden and box 17 takes the state as free text.
    const bool other = m_baseCountry == QLatin1String("OTH");
    m_state->setVisible(!other);
    m_boxes[17]->setVisible(other);
    if (m_baseCountry == QLatin1String("AUS"))
        m_state->lineEdit()->setMaxLength(3);
    else
        m_state->lineEdit()->setMaxLength(2);
    m_country->lineEdit()->setMaxLength(3);
    // With the look-up database closed the lists stay empty, yet both can still be typed into. A
    // select that fails is reported and leaves the rows added before it, so countries survive a
    // failure of the state table.
    if (system.isOpen()) {
        try {
            for (const db::Row& row : system.select(QStringLiteral("SELECT Cntry_code, Cntry_name FROM Country ORDER BY Cntry_code")))
                m_country->addItem(row.text(QStringLiteral("Cntry_code")) + QStringLiteral(" - ") + row.text(QStringLiteral("Cntry_name")),
                                   row.text(QStringLiteral("Cntry_code")));
            // A table name cannot be a bound parameter, so one of three fixed names goes into the
            // SQL text. Base countries other than CAN and AUS use State.
            const QString table = m_baseCountry == QLatin1String("CAN")   ? QStringLiteral("StateCanada")
                                  : m_baseCountry == QLatin1String("AUS") ? QStringLiteral("StateAustralia")
                                                                          : QStringLiteral("State");
            if (!other) {
                for (const db::Row& row :
                     system.select(QStringLiteral("SELECT State_code, State_name FROM %1 ORDER BY State_code").arg(table)))
                    m_state->addItem(row.text(QStringLiteral("State_code")) + QStringLiteral(" - ") + row.text(QStringLiteral("State_name")),
                                     row.text(QStringLiteral("State_code")));
            }
        } catch (const errors::Error& e) {
            m_program.prompt.error(QStringLiteral("Error: ") + errors::failureOfCommand(QStringLiteral("Contact Information"), e));
        }
    }
}

int frmAthContacts::showContacts()
{
    // Cleared first, so that the OK of an earlier showing cannot be read as the answer to this
    // one.
    Accepted = false;
    const ContactFields& f = Contacts;
    // The lists show their codes without the blanks stored for none, which would stand unseen
    // before what is typed.
    if (m_baseCountry == QLatin1String("OTH"))
        m_boxes[17]->setText(f.state);
    else
        m_state->setEditText(f.state.trimmed());
    m_country->setEditText(f.country.trimmed());
    // Box 13 is the day telephone and 14 the evening one, the same pairing cmdOk_Click uses to
    // read them back. A swap in one place alone would exchange the two numbers at each save.
    const QList<std::pair<int, QString>> texts{{8, f.addr1},     {9, f.addr2},         {10, f.province},
                                               {11, f.city},     {12, f.zip},          {13, f.dayPhone},
                                               {14, f.eveningPhone}, {15, f.fax},      {16, f.email}};
    for (const auto& [index, text] : texts)
        m_boxes[index]->setText(text);
    m_boxes[8]->setFocus();
    return exec();
}

// Must choose by the same OTH test as the constructor, or it would read the hidden control. The
// list's text is trimmed, box 17's is taken as typed.
QString frmAthContacts::stateText() const
{
    return m_baseCountry == QLatin1String("OTH") ? m_boxes[17]->text() : m_state->currentText().trimmed();
}

// Builds the answer in a local copy, so a refused write leaves Contacts and Accepted as they were
// and the dialog open with what was typed.
void frmAthContacts::cmdOk_Click()
{
    ContactFields f;
    f.state = stateText();
    f.country = m_country->currentText().trimmed();
    f.addr1 = m_boxes[8]->text();
    f.addr2 = m_boxes[9]->text();
    f.province = m_boxes[10]->text();
    f.city = m_boxes[11]->text();
    f.zip = m_boxes[12]->text();
    f.dayPhone = m_boxes[13]->text();
    f.eveningPhone = m_boxes[14]->text();
    f.fax = m_boxes[15]->text();
    f.email = m_boxes[16]->text();
    if (AthNo != 0) {
        try {
            SaveContactData(m_program.session.MeetDatabase(), AthNo, f);
        } catch (const errors::Error& e) {
            m_program.prompt.error(QStringLiteral("Error: ") + errors::failureOfCommand(QStringLiteral("Saving the contact information"), e));
            return;
        }
        // Reached only once the row has been written; for a new athlete the fields go back without
        // this step.
        FillContactPlaceholders(f);
    }
    Contacts = f;
    Accepted = true;
    answer(true);
}

void frmAthContacts::cmdCancel_Click()
{
    Accepted = false;
    answer(false);
}

// The window's close box counts as Cancel, so the caller finds Accepted false.
void frmAthContacts::closeEvent(QCloseEvent* event)
{
    Accepted = false;
    QDialog::closeEvent(event);
}

// Installed on each text box and both lists, so the dialog keys work wherever the keyboard is
// among them. The Enter setting is read at each event, and a key HandleDialogKey takes does not
// reach the control.
bool frmAthContacts::eventFilter(QObject* watched, QEvent* event)
{
    if (HandleDialogKey(
            event, m_program.settings.EnterKeyMovesField, [this] { cmdOk_Click(); }, [this] { cmdCancel_Click(); },
            [this] { focusNextChild(); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora::roster
