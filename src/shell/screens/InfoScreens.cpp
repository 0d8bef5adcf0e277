#include "shell/screens/InfoScreens.h"

#include "shell/ProgramContext.h"

#include "database/session/ProgramSettings.h"
#include "platform/db/DbTypes.h"
#include "platform/ui/screens/ButtonRow.h"
#include "platform/ui/Prompt.h"
#include "shell/SessionServices.h"
#include "shell/ShellState.h"
#include "platform/errors/WriteRefusal.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace velmora::shell {

namespace {

QPushButton* button(const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QLabel* titleLine(const QString& text, int size)
{
    auto* label = new QLabel(text);
    QFont f(QStringLiteral("Times New Roman"), size);
    f.setBold(true);
    label->setFont(f);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void addCloseBar(QDialog* dialog, QVBoxLayout* layout)
{
    auto* bar = new QHBoxLayout;
    auto* close = button(QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    bar->addStretch();
    bar->addWidget(close);
    bar->addStretch();
    layout->addLayout(bar);
    // Alt+C is the Close button's own access key; Esc closes as every dialog does.
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
}

} // namespace

frmHelpAbout::frmHelpAbout(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHelpAbout"));
    setWindowTitle(QStringLiteral("About"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleLine(QStringLiteral("Velmora"), 28));
    auto* underline = new QLabel(QString(25, QLatin1Char('_')));
    underline->setAlignment(Qt::AlignCenter);
    layout->addWidget(underline);
    auto* version = new QLabel(QStringLiteral("Version ") + ReleaseLabel());
    version->setObjectName(QStringLiteral("lblVersion"));
    version->setAlignment(Qt::AlignCenter);
    layout->addWidget(version);
    auto* revision = new QLabel(revisionDateText());
    revision->setObjectName(QStringLiteral("lblRevDate"));
    revision->setAlignment(Qt::AlignCenter);
    layout->addWidget(revision);
    addCloseBar(this, layout);
}

frmTechSupport::frmTechSupport(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTechSupport"));
    setWindowTitle(QStringLiteral("Tech Support"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleLine(QStringLiteral("Tech Support Options"), 18));
    auto* text = new QLabel(QStringLiteral("Telephone support: +1 555 0100, Monday to Friday, 9 a.m. to 5 p.m.\n"
                                           "E-mail: support@velmora.example\n"
                                           "Maintenance updates: https://www.velmora.example/updates"));
    text->setObjectName(QStringLiteral("lblSupport"));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(text);
    addCloseBar(this, layout);
}

MemoryStatus readMemoryStatus()
{
    MemoryStatus status;
    QFile file(QStringLiteral("/proc/meminfo"));
    if (!file.open(QIODevice::ReadOnly))
        return status;
    qint64 memTotal = 0, memAvailable = 0, swapTotal = 0, swapFree = 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2)
            continue;
        const qint64 bytes = parts.at(1).toLongLong() * 1024;
        if (parts.at(0) == "MemTotal:")
            memTotal = bytes;
        else if (parts.at(0) == "MemAvailable:")
            memAvailable = bytes;
        else if (parts.at(0) == "SwapTotal:")
            swapTotal = bytes;
        else if (parts.at(0) == "SwapFree:")
            swapFree = bytes;
    }
    status.totalPhysical = memTotal;
    status.availablePhysical = memAvailable;
    status.totalVirtual = memTotal + swapTotal;
    status.availableVirtual = memAvailable + swapFree;
    return status;
}

frmMyComputer::frmMyComputer(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMyComputer"));
    setWindowTitle(QStringLiteral("My Computer"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleLine(QStringLiteral("Memory Configuration"), 14));
    auto* grid = new QGridLayout;
    const QStringList captions = {QStringLiteral("Available Physical Memory :"), QStringLiteral("Total Physical Memory :"),
                                  QStringLiteral("Available Virtual Memory :"), QStringLiteral("Total Virtual Memory :")};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(new QLabel(captions.at(i)), i, 0);
        m_values[i] = new QLabel;
        m_values[i]->setObjectName(QStringLiteral("lblMemory_%1").arg(i));
        m_values[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(m_values[i], i, 1);
    }
    layout->addLayout(grid);
    addCloseBar(this, layout);
}

int frmMyComputer::exec()
{
    const MemoryStatus status = readMemoryStatus();
    const qint64 values[4] = {status.availablePhysical, status.totalPhysical, status.availableVirtual, status.totalVirtual};
    for (int i = 0; i < 4; ++i)
        m_values[i]->setText(megabytesText(values[i]));
    return QDialog::exec();
}

frmPersonalPref::frmPersonalPref(ProgramContext& context, QWidget* parent)
    : QDialog(parent), m_services(context.services), m_settings(context.settings), m_prompt(context.prompt)
{
    setObjectName(QStringLiteral("frmPersonalPref"));
    setWindowTitle(QStringLiteral("Personal Preferences"));
    auto* layout = new QVBoxLayout(this);
    m_chkData = new QCheckBox(QStringLiteral("Use Enter Key to move between fields :"));
    m_chkData->setObjectName(QStringLiteral("chkData"));
    m_chkData->setLayoutDirection(Qt::RightToLeft);
    layout->addWidget(m_chkData);
    const auto [ok, cancel] = ui::addOkCancelRow(layout, this, true);
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &frmPersonalPref::cmdOk_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* ctrlEnter = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Return")), this);
    connect(ctrlEnter, &QShortcut::activated, this, &frmPersonalPref::cmdOk_Click);
}

int frmPersonalPref::exec()
{
    m_chkData->setChecked(m_settings.EnterKeyMovesField);
    m_chkData->setFocus();
    return QDialog::exec();
}

void frmPersonalPref::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier
        && m_chkData->hasFocus()) {
        if (m_settings.EnterKeyMovesField)
            focusNextChild();
        else
            cmdOk_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmPersonalPref::cmdOk_Click()
{
    m_settings.EnterKeyMovesField = m_chkData->isChecked();
    try {
        m_services.LoadMeetSettings(false);
    } catch (const db::Error& e) {
        m_prompt.error(QStringLiteral("Error: ") + errors::failureOfCommand(QStringLiteral("Saving the personal preferences"), e), ProgramMessageTitle());
    }
    accept();
}

} // namespace velmora::shell
