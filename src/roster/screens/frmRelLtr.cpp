/*
 * Asks for a relay's letter and, on request, its sex and age. The values a caller sets for sex and
 * age decide in showEvent which fields appear, and the same members carry the answers back after
 * OK. Because the window is reused, showEvent lays it out and fills it afresh at each showing.
 * cmdOk_Click then relies on which fields are visible to know what to check.
 */
#include "roster/screens/frmRelLtr.h"

#include "platform/ui/screens/Hourglass.h"
#include "platform/ui/screens/Typing.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>

#include <optional>

namespace velmora::roster {

using ui::twipsToPixels;

namespace {

// Upper-cases what is typed and lets only the given letters through.
class LetterFilter : public QObject {
public:
    // The allowed letters must be given in upper case, since a typed letter is raised before it is
    // looked up.
    LetterFilter(QString allowed, QObject* parent) : QObject(parent), m_allowed(std::move(allowed)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Keys without a single printable character, such as the arrows, Backspace and Enter, pass
        // through so that editing and the dialog's keys keep working.
        if (key->text().size() != 1 || key->text()[0].unicode() < 32)
            return false;
        const QChar typed = key->text()[0].toUpper();
        if (!m_allowed.contains(typed))
            return true;
        // A lower-case letter is replaced: for "b" the filter inserts "B" itself and swallows the
        // key, while "B" goes on to the field unchanged. The cast holds because the filter is
        // installed on line edits only.
        if (typed != key->text()[0]) {
            static_cast<QLineEdit*>(watched)->insert(QString(typed));
            return true;
        }
        return false;
    }

private:
    QString m_allowed;
};

} // namespace

frmRelLtr::frmRelLtr(ui::Prompt& prompt, QWidget* parent) : HidingAnswerDialog(parent), m_prompt(prompt)
{
    setObjectName(QStringLiteral("frmRelLtr"));
    setWindowTitle(QStringLiteral("Relay Designator"));
    setModal(true);
    auto* letterLabel = new QLabel(QStringLiteral("Select from A thru Z :"), this);
    letterLabel->setGeometry(10, 12, 150, 22);
    m_letter = new QLineEdit(this);
    m_letter->setObjectName(QStringLiteral("txtRelLtr"));
    m_letter->setGeometry(165, 12, 40, 22);
    m_letter->setMaxLength(1);
    m_letter->installEventFilter(new LetterFilter(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), this));
    // Qt calls the filter installed later first, so of these two the dialog's own sees a key
    // before LetterFilter does.
    m_letter->installEventFilter(this);
    m_sexLabel = new QLabel(QStringLiteral("Relay Sex (M/F/X) :"), this);
    m_sex = new QLineEdit(this);
    m_sex->setObjectName(QStringLiteral("txtRelSex"));
    m_sex->setMaxLength(1);
    m_sex->installEventFilter(new LetterFilter(QStringLiteral("MFX"), this));
    m_ageLabel = new QLabel(QStringLiteral("Relay Age :"), this);
    m_age = new QComboBox(this);
    m_age->setObjectName(QStringLiteral("cboRelAge"));
    m_age->setEditable(true);
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOk"));
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(m_ok, &QPushButton::clicked, this, &frmRelLtr::cmdOk_Click);
    connect(m_cancel, &QPushButton::clicked, this, &frmRelLtr::cmdCancel_Click);
    m_typing = new ui::TypedForm(this, m_prompt);
    m_typing->addField(m_letter);
    m_typing->addField(m_sex);
    m_typing->addField(m_age, {}, ui::TypedForm::Entry::AsIs);
    setFixedWidth(twipsToPixels(3600));
    resize(twipsToPixels(3600), twipsToPixels(1700));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // A third of the spare width is left of the window: with 1920 pixels available and a width
        // of 240 it starts at 560.
        const QRect area = screen->availableGeometry();
        move((area.width() - width()) / 3, int(area.height() * 0.33));
    }
}

QString frmRelLtr::letter() const
{
    return m_letter->text();
}

std::optional<QString> frmRelLtr::askLetter(const QString& proposed)
{
    // Neither showEvent nor cmdOk_Click clears this flag, so a caller that runs the dialog without
    // askLetter has to clear it beforehand.
    RelayLetterCancelled = false;
    ProposedRelayLetter = proposed;
    m_relSex.clear();
    m_relAge.clear();
    exec();
    // An empty optional stands for Cancel, so the caller need not look at the flag.
    if (RelayLetterCancelled)
        return std::nullopt;
    return letter();
}

void frmRelLtr::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const bool ageAsked = !m_relAge.trimmed().isEmpty();
    const bool sexAsked = !m_relSex.trimmed().isEmpty();
    if (ageAsked) {
        m_age->clear();
        for (int age : m_ages)
            m_age->addItem(QString::number(age));
    }
    // Heights and button positions are in twips, and each extra field adds 300 to both: 1700, 2000
    // or 2300 high. When the two answers are equal and age is asked, both fields are shown.
    int height = 1700;
    int buttons = 765;
    if (ageAsked != sexAsked) {
        height = 2000;
        buttons = 1065;
    } else if (ageAsked) {
        height = 2300;
        buttons = 1365;
    }
    m_sexLabel->setVisible(sexAsked);
    m_sex->setVisible(sexAsked);
    m_ageLabel->setVisible(ageAsked);
    m_age->setVisible(ageAsked);
    m_sexLabel->setGeometry(10, twipsToPixels(600), 150, 22);
    m_sex->setGeometry(165, twipsToPixels(600), 40, 22);
    // Without the sex field, the age moves up into its row.
    const int ageTop = twipsToPixels(sexAsked ? 975 : 600);
    m_ageLabel->setGeometry(10, ageTop, 150, 22);
    m_age->setGeometry(165, ageTop, 70, 22);
    m_ok->setGeometry(20, twipsToPixels(buttons), 90, 26);
    m_cancel->setGeometry(width() - 110, twipsToPixels(buttons), 90, 26);
    setFixedHeight(twipsToPixels(height));
    // Set after the list is refilled, because filling an empty combo box changes its current text.
    m_age->setCurrentText(m_relAge);
    m_sex->setText(m_relSex);
    if (ProposedRelayLetter.isEmpty())
        ProposedRelayLetter = QStringLiteral("A");
    m_letter->setText(ProposedRelayLetter);
    m_letter->setFocus();
    // The field holds one character, so the offered letter must be selected for a typed one to
    // replace it.
    m_letter->selectAll();
}

bool frmRelLtr::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_letter && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter in the letter field works as OK and is consumed, so the press is not handled
            // twice.
            cmdOk_Click();
            return true;
        }
    }
    if (watched == m_letter && event->type() == QEvent::FocusOut && m_letter->text().trimmed().isEmpty())
        m_letter->setText(QStringLiteral("A"));
    return QDialog::eventFilter(watched, event);
}

// A refusal returns the keyboard to the field concerned and leaves the dialog open; answer is
// reached only when the visible fields have passed.
void frmRelLtr::cmdOk_Click()
{
    if (m_sex->isVisible() && m_sex->text().trimmed().isEmpty()) {
        m_prompt.message(QStringLiteral("Please select M, F, or X for relay sex."), m_prompt.caption(), ui::Icon::None);
        m_typing->returnTo(m_sex);
        return;
    }
    // Repeated here because Enter in the letter field arrives before the focus leaves it.
    if (m_letter->text().trimmed().isEmpty())
        m_letter->setText(QStringLiteral("A"));
    if (m_age->isVisible()) {
        // The number the list's text begins with, as a plain number.
        const QString text = m_age->currentText().trimmed();
        // Takes digits and points from the start of the text, with a sign allowed only in first
        // place: "25 & over" gives "25". Text without a leading number gives 0.
        int end = 0;
        while (end < text.size() && (text[end].isDigit() || text[end] == QLatin1Char('.')
                                     || (end == 0 && (text[end] == QLatin1Char('-') || text[end] == QLatin1Char('+')))))
            ++end;
        const double number = text.left(end).toDouble();
        m_relAge = QString::number(number);
        // The second test refuses fractions: 25.5 would be cut to 25 and found in the list, but 25
        // is not equal to 25.5.
        if (!m_ages.contains(int(number)) || double(int(number)) != number) {
            m_prompt.message(QStringLiteral("Invalid relay age...please re-select."), m_prompt.caption(), ui::Icon::None);
            m_typing->returnTo(m_age);
            return;
        }
    }
    if (m_sex->isVisible())
        m_relSex = m_sex->text();
    answer(true);
}

void frmRelLtr::cmdCancel_Click()
{
    // Set before the dialog closes, since askLetter reads it as soon as exec returns.
    RelayLetterCancelled = true;
    answer(false);
}

void frmRelLtr::closeEvent(QCloseEvent* event)
{
    // A spontaneous close comes from the window system, such as the title bar's button. It is
    // turned into Cancel so that the flag is set; a close called by the program goes through as
    // usual.
    if (event->spontaneous()) {
        event->ignore();
        cmdCancel_Click();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace velmora::roster
