#include "crosscountry/screens/BarCodeReaders.h"

#include "crosscountry/ChuteRanks.h"
#include "database/MeetSession.h"
#include "database/session/ProgramSettings.h"
#include "devices/ports/DevicePorts.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace velmora::crosscountry {

using namespace RankColumn;

BarCodeReader::BarCodeReader(CrossCountryLinks links, ChuteRanks& ranks, QWidget* parent)
    : QDialog(parent)
    , m_links(std::move(links))
    , m_ranks(ranks)
{
    setModal(true);
    setWindowTitle(u"Read Bar Codes"_s);
    m_instructions = new QLabel;
    m_instructions->setObjectName(u"lblInstructions"_s);
    m_read = new QListWidget;
    m_read->setObjectName(u"lstRead"_s);
    m_read->setMinimumSize(420, 240);
}

void BarCodeReader::addButtons(QLayout* layout)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    // A reader ends each code with Enter: no button takes it, so Enter never closes the window.
    auto* done = new QPushButton(u"&Done"_s);
    done->setObjectName(u"cmdOk"_s);
    done->setAutoDefault(false);
    auto* cancel = new QPushButton(u"&Cancel"_s);
    cancel->setObjectName(u"cmdCancel"_s);
    cancel->setAutoDefault(false);
    row->addWidget(done);
    row->addWidget(cancel);
    static_cast<QBoxLayout*>(layout)->addLayout(row);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void BarCodeReader::showReader()
{
    RanksAdded = 0;
    m_readCount = 0;
    m_toldFull = false;
    m_read->clear();
    // The runners read are checked against the caller's list and those read before them.
    AddedRanksArray = OldRank ? *OldRank : m_ranks.ChuteRankArray;
    if (AddedRanksArray.lastRow() < LastRank)
        AddedRanksArray.redimPreserve(LastRank);
    m_ranks.EventGender = EvtGender;
    showCount();
    started();
    const bool kept = exec() == QDialog::Accepted;
    finished();
    RanksAdded = kept ? m_readCount : 0;
}

void BarCodeReader::numberRead(qint64 number)
{
    try {
        if (!m_ranks.AddReadRunner(AddedRanksArray, LastRank, m_readCount, number)) {
            // The race is full: said once, and the codes read after it are dropped as it was.
            const qint64 finishers = m_ranks.FinishersWithRow(LastRank + m_readCount + 1);
            if (number != 0 && finishers > MaxRaceFinishers && !m_toldFull) {
                m_toldFull = true;
                m_links.session.prompt().message(TooManyFinishersText(finishers));
            }
            return;
        }
    } catch (const errors::Error& error) {
        m_links.session.prompt().error(u"Error: "_s + error.text());
        return;
    }
    const int row = LastRank + m_readCount;
    m_read->addItem(AddedRanksArray.text(row, Rank) + u"    "_s + AddedRanksArray.text(row, CompNo) + u"    "_s
                    + AddedRanksArray.text(row, Name));
    m_read->scrollToBottom();
    showCount();
}

void BarCodeReader::showCount()
{
    m_instructions->setText(u"Reading : "_s + QString::number(m_readCount));
}

frmCCReadBarCodes::frmCCReadBarCodes(CrossCountryLinks links, ChuteRanks& ranks, QWidget* parent)
    : BarCodeReader(std::move(links), ranks, parent)
{
    setObjectName(u"frmCCReadBarCodes"_s);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(u"Scan each runner's bar code:"_s);
    m_code = new QLineEdit;
    m_code->setObjectName(u"txtBarCode"_s);
    m_code->setMaxLength(11);
    // The reader types digits; anything else is dropped.
    m_code->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), m_code));
    label->setBuddy(m_code);
    layout->addWidget(label);
    layout->addWidget(m_code);
    layout->addWidget(m_instructions);
    layout->addWidget(m_read);
    addButtons(layout);
    connect(m_code, &QLineEdit::returnPressed, this, [this] {
        const QString code = m_code->text();
        m_code->clear();
        if (!code.isEmpty())
            numberRead(ReadWholeNumber(code));
    });
}

void frmCCReadBarCodes::started()
{
    m_code->clear();
    m_code->setFocus();
}

frmCCReadBarCodesSerial::frmCCReadBarCodesSerial(CrossCountryLinks links, ChuteRanks& ranks, QWidget* parent)
    : BarCodeReader(std::move(links), ranks, parent)
{
    setObjectName(u"frmCCReadBarCodesSerial"_s);
    auto* layout = new QVBoxLayout(this);
    auto* portRow = new QHBoxLayout;
    auto* label = new QLabel(u"Serial port (1-8) :"_s);
    m_port = new QLineEdit;
    m_port->setObjectName(u"txtPort"_s);
    m_port->setMaxLength(1);
    m_port->setFixedWidth(40);
    m_port->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]?"_s), m_port));
    label->setBuddy(m_port);
    auto* start = new QPushButton(u"&Start Reading"_s);
    start->setObjectName(u"cmdStart"_s);
    start->setAutoDefault(false);
    portRow->addWidget(label);
    portRow->addWidget(m_port);
    portRow->addWidget(start);
    portRow->addStretch();
    layout->addLayout(portRow);
    layout->addWidget(m_instructions);
    layout->addWidget(m_read);
    addButtons(layout);
    connect(start, &QPushButton::clicked, this, &frmCCReadBarCodesSerial::cmdStart_Click);
    // Enter in the port box starts, as the button does; it never closes the window.
    connect(m_port, &QLineEdit::returnPressed, this, &frmCCReadBarCodesSerial::cmdStart_Click);
}

frmCCReadBarCodesSerial::~frmCCReadBarCodesSerial()
{
    finished();
}

void frmCCReadBarCodesSerial::started()
{
    m_port->setText(m_links.settings.BarCodePort > 0 ? QString::number(m_links.settings.BarCodePort) : QString());
    m_taken = 0;
    m_port->setFocus();
}

void frmCCReadBarCodesSerial::cmdStart_Click()
{
    const int port = m_port->text().trimmed().toInt();
    if (port < 1 || port > 8) {
        m_links.session.prompt().message(u"Please enter a port number for the serial port."_s);
        m_port->setFocus();
        return;
    }
    m_links.settings.BarCodePort = qint16(port);
    if (!m_links.ports)
        return;
    devices::CrossCountryDeviceState& shared = m_links.ports->crossCountry;
    shared.BarCodesRead = QList<qint32>{0};
    shared.BarCodeCount = 0;
    m_taken = 0;
    shared.instructionsChanged = [this] { takeNewCodes(); };
    qint32 baud = 9600;
    m_links.ports->MSCommBarCode.setPortOpen(false);
    if (!m_links.ports->OpenBarCodePort(port, baud, 1024, 1024)) {
        shared.instructionsChanged = nullptr;
        return;
    }
    shared.NewBarCodeReading = true;
    shared.instructions = u"Waiting for Transmit"_s;
    m_instructions->setText(shared.instructions);
}

void frmCCReadBarCodesSerial::takeNewCodes()
{
    const devices::CrossCountryDeviceState& shared = m_links.ports->crossCountry;
    while (m_taken < shared.BarCodeCount && m_taken + 1 < shared.BarCodesRead.size())
        numberRead(shared.BarCodesRead.at(++m_taken));
}

void frmCCReadBarCodesSerial::finished()
{
    if (!m_links.ports)
        return;
    // The port and its handler's call back into this window end with the reading.
    m_links.ports->crossCountry.instructionsChanged = nullptr;
    m_links.ports->crossCountry.NewBarCodeReading = false;
    if (m_links.ports->MSCommBarCode.PortOpen())
        m_links.ports->MSCommBarCode.setPortOpen(false);
}

} // namespace velmora::crosscountry
