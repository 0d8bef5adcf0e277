/*
 * Asks for one date between two limits and hands it back only when it passes. The caller sets
 * DivDate and DivMaxDate, calls showDialog() and, once that returns, reads Accept before it uses
 * NewDivDate. The text is written and read back with the same formats, so both follow one date
 * order. A refused entry leaves the dialog open for another try.
 */
#include "setup/screens/frmDivDateEdit.h"

#include "common/DatesAndTimes.h"
#include "common/screens/ScreenHelpers.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Hourglass.h"
#include "platform/ui/screens/Typing.h"
#include "reports/ReportParameters.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::setup {

using ui::twipsToPixels;

frmDivDateEdit::frmDivDateEdit(const common::SystemFormats& formats, ui::Prompt& prompt, QWidget* parent)
    : OkCancelDialog(parent), m_formats(formats), m_prompt(prompt)
{
    setObjectName(QStringLiteral("frmDivDateEdit"));
    setWindowTitle(QStringLiteral("Edit Date"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("vsTop"));
    auto* row = new QHBoxLayout(top);
    row->addStretch();
    m_date = new QLineEdit(top);
    m_date->setObjectName(QStringLiteral("txtDate"));
    // Ten characters hold a two-digit day and month, a four-digit year and two one-character
    // separators, as in dd/mm/yyyy.
    m_date->setMaxLength(10);
    m_date->setFixedWidth(twipsToPixels(1600));
    row->addWidget(m_date);
    row->addStretch();
    m_typing = new ui::TypedForm(this, m_prompt);
    m_typing->addField(m_date);
    layout->addWidget(top, 1);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("vsBottBott"));
    bar->setFixedHeight(twipsToPixels(480));
    auto* ok = new QPushButton(QStringLiteral("&OK"), bar);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &frmDivDateEdit::cmdOk_Click);
    auto* cancel = new QPushButton(QStringLiteral("&Close"), bar);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    // Keeps Close from becoming the default button when it takes the focus, so Enter stays with
    // OK.
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &frmDivDateEdit::cmdCancel_Click);
    layout->addWidget(bar);
    resize(twipsToPixels(3600), twipsToPixels(1500));
}

int frmDivDateEdit::showDialog()
{
    // Cleared on each run: an Accept left true by an earlier run would make the caller take an old
    // NewDivDate.
    Accept = false;
    common::PositionForm(this, 0.5, 0.5);
    // In the system's order, as it is read back.
    m_date->setText(reports::ShortDateText(DivDate, m_formats));
    // Order 2 puts the day first, 3 the year, any other value the month; with "/" as separator, 2
    // gives dd/mm/yyyy.
    m_date->setPlaceholderText(m_formats.dateOrder == 2   ? QStringLiteral("dd") + m_formats.dateSeparator
                                                                + QStringLiteral("mm") + m_formats.dateSeparator
                                                                + QStringLiteral("yyyy")
                               : m_formats.dateOrder == 3 ? QStringLiteral("yyyy") + m_formats.dateSeparator
                                                                + QStringLiteral("mm") + m_formats.dateSeparator
                                                                + QStringLiteral("dd")
                                                          : QStringLiteral("mm") + m_formats.dateSeparator
                                                                + QStringLiteral("dd") + m_formats.dateSeparator
                                                                + QStringLiteral("yyyy"));
    m_date->setFocus();
    m_date->selectAll();
    return exec();
}

void frmDivDateEdit::cmdOk_Click()
{
    const QString text = m_date->text();
    auto refuse = [this](const QString& message) {
        if (!message.isEmpty())
            m_prompt.message(message);
        m_typing->returnTo(m_date);
    };
    // Checked before it is parsed. The check is handed the prompt itself, so refuse() gets an
    // empty text and adds no message.
    if (!common::ValidateDateEntry(text, false, false, m_formats, m_prompt)) {
        refuse(QString());
        return;
    }
    const QDate date = common::readDateText(text, m_formats);
    // Both comparisons are strict, so the limits themselves pass: DivMaxDate is accepted and the
    // day after it is refused.
    if (date > DivMaxDate) {
        refuse(QStringLiteral("Latest date permitted is ") + reports::ShortDateText(DivMaxDate, m_formats)
               + QStringLiteral(" !"));
        return;
    }
    if (date < DivDate) {
        refuse(QStringLiteral("Earliest date permitted is ") + reports::ShortDateText(DivDate, m_formats)
               + QStringLiteral(" !"));
        return;
    }
    NewDivDate = date;
    Accept = true;
    accept();
}

void frmDivDateEdit::cmdCancel_Click()
{
    // showDialog() has already cleared Accept and only cmdOk_Click sets it, so a dialog closed
    // without OK reports no new date.
    Accept = false;
    reject();
}



} // namespace velmora::setup
