/*
 * Moves the roster's current row while the user types into a single box. Each change looks the
 * text up in the roster's loaded rows with SearchRow, by the kind of search in SearchType, and
 * sets the row found, so the result is in place before the dialog ends. The caller sets SearchType
 * before exec; OK and Close differ only in the result they return.
 */
#include "roster/screens/frmAthSearch.h"

#include "common/screens/ScreenHelpers.h"
#include "platform/ui/screens/Typing.h"
#include "roster/AthleteQuery.h"
#include "roster/screens/frmAthlete.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::roster {

frmAthSearch::frmAthSearch(frmAthlete& roster, ui::Prompt& prompt, QWidget* parent)
    : QDialog(parent ? parent : &roster), m_roster(roster)
{
    setObjectName(QStringLiteral("frmAthSearch"));
    setWindowTitle(QStringLiteral("Athlete Search"));
    auto* layout = new QVBoxLayout(this);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("TxtSearch"));
    m_text->installEventFilter(this);
    // Selected whole whenever the keyboard comes to it, so what is typed replaces it.
    m_typing = new ui::TypedForm(this, prompt);
    m_typing->addField(m_text);
    layout->addWidget(m_text);
    // The bar has no layout of its own; LayoutOkCancel is called for the buttons at each
    // showEvent.
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("vsBottBott"));
    bar->setMinimumWidth(300);
    auto* ok = new QPushButton(QStringLiteral("&OK"), bar);
    ok->setObjectName(QStringLiteral("cmdOk"));
    auto* close = new QPushButton(QStringLiteral("&Close"), bar);
    close->setObjectName(QStringLiteral("cmdCancel"));
    layout->addWidget(bar);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_text, &QLineEdit::textChanged, this, &frmAthSearch::TxtSearch_Change);
    resize(340, 110);
}

void frmAthSearch::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    common::LayoutOkCancel(this);
    common::PositionForm(this, 0.5, 0.75);
    m_text->setFocus();
}

void frmAthSearch::TxtSearch_Change(const QString& text)
{
    // With the box emptied the roster stays on the row last found.
    if (text.isEmpty())
        return;
    const int row = SearchRow(m_roster.rows(), SearchType, text);
    // A negative row means nothing fits; the roster then keeps its place, so a mistyped letter
    // loses nothing.
    if (row >= 0)
        m_roster.setCurrentIndex(row);
}

// Both Enter keys end the dialog from the box itself, and Escape or Alt+C does the same as Close.
// None of them moves the roster back to where the search began.
bool frmAthSearch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_text && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            accept();
            return true;
        }
        if (key->key() == Qt::Key_Escape || (key->key() == Qt::Key_C && key->modifiers() == Qt::AltModifier)) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora::roster
