/*
 * Runs a modal athlete picker over rows the caller supplies. The caller fills rstAthlete and calls
 * showList, which rebuilds the combo box and blocks until the dialog closes; the answer is then in
 * Accepted and AthNo. Each item carries its athlete's number as hidden item data, so OK needs no
 * second look at the rows.
 */
#include "roster/screens/frmAthleteSelect.h"

#include "roster/AthletePickList.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::roster {

frmAthleteSelect::frmAthleteSelect(const common::MeetSettingsRecord& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("frmAthleteSelect"));
    setWindowTitle(QStringLiteral("Athlete List"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGroupBox(QStringLiteral("Select Athlete"), this);
    top->setObjectName(QStringLiteral("vsTop"));
    auto* topLayout = new QVBoxLayout(top);
    m_athlete = new QComboBox(top);
    m_athlete->setObjectName(QStringLiteral("cboAthlete"));
    m_athlete->setMinimumWidth(320);
    QFont fixed(QStringLiteral("Monospace"));
    fixed.setStyleHint(QFont::TypeWriter);
    m_athlete->setFont(fixed);
    topLayout->addWidget(m_athlete);
    layout->addWidget(top);
    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("vsBottBott"));
    auto* bar = new QHBoxLayout(bottom);
    bar->addStretch();
    auto* ok = new QPushButton(QStringLiteral("&OK"), bottom);
    ok->setObjectName(QStringLiteral("cmdOk"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), bottom);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    bar->addWidget(ok);
    bar->addWidget(cancel);
    bar->addStretch();
    layout->addWidget(bottom);
    connect(ok, &QPushButton::clicked, this, &frmAthleteSelect::cmdOk_Click);
    connect(cancel, &QPushButton::clicked, this, &frmAthleteSelect::cmdCancel_Click);
}

int frmAthleteSelect::showList()
{
    // Reset first, because Escape reaches QDialog::reject without passing through cmdCancel_Click.
    Accepted = false;
    m_athlete->clear();
    for (const db::Row& athlete : rstAthlete) {
        const QString item = PickListItem(athlete, m_settings);
        // The text before the first semicolon is shown and everything after it is kept as data:
        // "A;7" shows "A" and stores "7".
        m_athlete->addItem(item.section(QLatin1Char(';'), 0, 0), item.section(QLatin1Char(';'), 1));
    }
    // Qt selects the first item added to an empty box; undoing that lets OK without a choice give
    // 0.
    m_athlete->setCurrentIndex(-1);
    return exec();
}

void frmAthleteSelect::cmdOk_Click()
{
    // Only OK writes AthNo. After Cancel it still holds an earlier answer, so callers test
    // Accepted first.
    AthNo = m_athlete->currentIndex() >= 0 ? PickListNumber(m_athlete->currentData().toString()) : 0;
    Accepted = true;
    accept();
}

void frmAthleteSelect::cmdCancel_Click()
{
    Accepted = false;
    reject();
}

} // namespace velmora::roster
