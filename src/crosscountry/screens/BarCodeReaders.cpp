/*
 * Collects competitor numbers from a bar-code reader, typed into a box or arriving over a serial
 * port, and turns them into rows of a rank list. A reading runs inside showReader(), which
 * prepares the list and then blocks in exec(). Meanwhile numberRead() hands a number to
 * ChuteRanks, which extends AddedRanksArray and m_readCount, and showRead() copies the rows not
 * yet shown into the list's model. The two derived windows differ in where the numbers come from
 * and hook in through started() and finished(). RanksAdded is settled only when showReader()
 * returns.
 */
#include "crosscountry/screens/BarCodeReaders.h"

#include "crosscountry/screens/RankGrid.h"
#include "database/MeetSession.h"
#include "database/session/ProgramSettings.h"
#include "devices/ports/DevicePorts.h"
#include "platform/errors/Error.h"
#include "platform/errors/WriteRefusal.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Typing.h"

#include <QAbstractTableModel>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace velmora::crosscountry {

using namespace RankColumn;

// The runners read, newest last: rank, competitor number and name of each, kept as they were
// listed. Rows are only ever appended, so a long reading is never laid out anew.
class ReadRunnersModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void clear()
    {
        beginResetModel();
        m_rows.clear();
        endResetModel();
    }

    // Rows first to last of the list.
    void append(const common::GridArray& list, int first, int last)
    {
        // With nothing new to show, the caller's range is empty (first is last + 1), and
        // beginInsertRows must not be given such a range.
        if (last < first)
            return;
        // The model counts its own rows from 0, whatever row of the list they come from: with 3
        // rows held, list rows 24 to 25 become model rows 3 to 4.
        beginInsertRows(QModelIndex(), int(m_rows.size()), int(m_rows.size()) + last - first);
        for (int row = first; row <= last; ++row)
            m_rows.push_back({list.text(row, Rank), list.text(row, CompNo), list.text(row, Name)});
        endInsertRows();
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // A table's cells have no children, so a valid parent has no rows.
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(Captions.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= int(m_rows.size()))
            return {};
        if (role == Qt::DisplayRole)
            return m_rows.at(index.row()).at(size_t(index.column()));
        if (role == Qt::TextAlignmentRole)
            return alignment(index.column());
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= int(Captions.size()))
            return {};
        if (role == Qt::DisplayRole)
            return QString::fromUtf16(Captions.at(size_t(section)));
        if (role == Qt::TextAlignmentRole)
            return alignment(section);
        return {};
    }

private:
    // As the rank window's grid shows them.
    static constexpr std::array<const char16_t*, 3> Captions{u"Rank", u"Comp#", u"Name"};
    static QVariant alignment(int column)
    {
        const Qt::Alignment across = column == 0 ? Qt::AlignRight : column == 1 ? Qt::AlignHCenter : Qt::AlignLeft;
        return QVariant::fromValue(across | Qt::AlignVCenter);
    }
    QList<std::array<QString, 3>> m_rows;
};

// Builds what both windows show but lays nothing out: the label and the list have no parent until
// the derived constructor adds them to its own layout.
BarCodeReader::BarCodeReader(CrossCountryLinks links, ChuteRanks& ranks, QWidget* parent)
    : QDialog(parent)
    , m_links(std::move(links))
    , m_ranks(ranks)
{
    setModal(true);
    setWindowTitle(u"Read Bar Codes"_s);
    m_instructions = new QLabel;
    m_instructions->setObjectName(u"lblInstructions"_s);
    m_readModel = new ReadRunnersModel(this);
    m_read = new QTableView;
    m_read->setObjectName(u"lstRead"_s);
    m_read->setModel(m_readModel);
    m_read->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_read->setSelectionMode(QAbstractItemView::NoSelection);
    m_read->setWordWrap(false);
    // A look at the list never takes the keyboard from the box a keyboard reader types into.
    m_read->setFocusPolicy(Qt::NoFocus);
    m_read->verticalHeader()->hide();
    // Rows of one height need no measuring of the rows read before.
    m_read->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Wide enough for the highest rank, a six-digit number and the name of an unknown runner
    // with the reason ("Unknown - #123456 not found or Gender mismatch"), uncut.
    const QFontMetrics metrics(m_read->font());
    const int margins = 4 * metrics.averageCharWidth();
    m_read->setColumnWidth(0, RankColumnWidth(*m_read));
    // At least 60 pixels, more where the font needs it for six digits.
    m_read->setColumnWidth(1, std::max(900 / 15, metrics.horizontalAdvance(u"123456"_s) + margins));
    m_read->horizontalHeader()->setStretchLastSection(true);
    // The name column stretches, so its width is secured through the minimum size of the whole
    // list rather than set on the column.
    const int nameWidth = metrics.horizontalAdvance(u"Unknown - #123456 not found or Gender mismatch"_s) + margins;
    const int scrollBar = m_read->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * m_read->frameWidth();
    m_read->setMinimumSize(m_read->columnWidth(0) + m_read->columnWidth(1) + nameWidth + scrollBar, 300);
    StyleListCaptions(m_read);
}

// The layout must be a box layout, since the cast below is unchecked; both derived windows pass
// their QVBoxLayout.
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

// Runs one reading from a clean start; the window can be shown again, so the count, the list and
// the "full" notice are reset first. EvtGender, LastRank and OldRank must be set before the call.
void BarCodeReader::showReader()
{
    RanksAdded = 0;
    m_readCount = 0;
    m_toldFull = false;
    m_readModel->clear();
    // The runners read are checked against the caller's list and those read before them.
    AddedRanksArray = OldRank ? *OldRank : m_ranks.ChuteRankArray;
    // Runners read go into the rows after LastRank, so a shorter list is extended to it first; a
    // longer one keeps its size.
    if (AddedRanksArray.lastRow() < LastRank)
        AddedRanksArray.redimPreserve(LastRank);
    // Counted once the starting list is complete, so that numberRead() can pass the numbers
    // already in it along with each new one.
    m_numbers = CompNoCounts(AddedRanksArray);
    m_ranks.EventGender = EvtGender;
    showCount();
    // Must come before exec(), which does not return until the window is closed.
    started();
    const bool kept = exec() == QDialog::Accepted;
    // Runs after Done and Cancel alike, so the serial window lets go of its port either way.
    finished();
    // After Cancel the rows read are still in AddedRanksArray; the 0 here is what tells the caller
    // to take none of them.
    RanksAdded = kept ? m_readCount : 0;
}

// m_readCount advances only through AddReadRunner. A false result means the number was not added,
// and only a full race is explained to the user here.
void BarCodeReader::numberRead(qint64 number)
{
    try {
        if (!m_ranks.AddReadRunner(AddedRanksArray, LastRank, m_readCount, number, m_numbers)) {
            // The race is full: said once, and the codes read after it are dropped as it was.
            const qint64 finishers = m_ranks.FinishersWithRow(LastRank + m_readCount + 1);
            if (number != 0 && finishers > MaxRaceFinishers && !m_toldFull) {
                // Set before the message, so a code taken while it is still open finds the notice
                // already given. It holds until the next showReader().
                m_toldFull = true;
                m_links.session.prompt().message(TooManyFinishersText(finishers));
            }
            return;
        }
    } catch (const errors::Error& error) {
        // The failure is told and ends here, so the window stays open for the next code.
        m_links.session.prompt().error(u"Error: "_s + errors::failureOfCommand(u"Bar Code Reader"_s, error));
    }
}

// Brings the list up to m_readCount, however many numbers were taken since the last call. The
// model's own row count marks where to go on.
void BarCodeReader::showRead()
{
    const int shown = m_readModel->rowCount();
    // With LastRank 20, 3 rows shown and 5 read, rows 24 to 25 are appended.
    m_readModel->append(AddedRanksArray, LastRank + shown + 1, LastRank + m_readCount);
    // Numbers shown in quick turn scroll the list once to the newest, not row by row.
    if (m_readCount > shown && !m_scrollPending) {
        m_scrollPending = true;
        // With this window as its context, the call is dropped if the window is destroyed before
        // it runs.
        QTimer::singleShot(0, this, [this] {
            m_scrollPending = false;
            m_read->scrollToBottom();
        });
    }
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
    // Eleven digits reach 99999999999, beyond 32 bits; numberRead() takes a 64-bit number.
    m_code->setMaxLength(11);
    // The reader types digits; anything else is dropped.
    m_code->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), m_code));
    label->setBuddy(m_code);
    layout->addWidget(label);
    layout->addWidget(m_code);
    layout->addWidget(m_instructions);
    layout->addWidget(m_read);
    addButtons(layout);
    // The box is emptied before the number is taken, so the next scan starts in an empty box even
    // if numberRead() shows a message. The validator accepts an empty text, so Enter alone arrives
    // here too and is ignored.
    connect(m_code, &QLineEdit::returnPressed, this, [this] {
        const QString code = m_code->text();
        m_code->clear();
        if (!code.isEmpty()) {
            numberRead(ReadWholeNumber(code));
            showRead();
        }
    });
}

// The reader types wherever the keyboard focus is, so the box must have it from the start.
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
    // Lets one digit through, so 0 and 9 can be typed; cmdStart_Click refuses them.
    m_port->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]?"_s), m_port));
    label->setBuddy(m_port);
    m_typing = new ui::TypedForm(this, m_links.session.prompt());
    m_typing->addField(m_port);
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
    m_showLater = new QTimer(this);
    // Single shot with 40 ms: however fast codes come, the timer redraws the list at most 25 times
    // a second.
    m_showLater->setSingleShot(true);
    m_showLater->setInterval(40);
    connect(m_showLater, &QTimer::timeout, this, &frmCCReadBarCodesSerial::showRead);
    connect(start, &QPushButton::clicked, this, &frmCCReadBarCodesSerial::cmdStart_Click);
    // Enter in the port box starts, as the button does; it never closes the window.
    connect(m_port, &QLineEdit::returnPressed, this, &frmCCReadBarCodesSerial::cmdStart_Click);
}

// The callback set in cmdStart_Click holds this window's address and must not outlive it. The base
// destructor could not do this, as the overridden finished() is no longer reachable there. A
// second run after showReader() finds nothing left to close.
frmCCReadBarCodesSerial::~frmCCReadBarCodesSerial()
{
    finished();
}

// Offers the port used last, or an empty box when none is set. The port itself stays closed until
// Start.
void frmCCReadBarCodesSerial::started()
{
    m_port->setText(m_links.settings.BarCodePort > 0 ? QString::number(m_links.settings.BarCodePort) : QString());
    m_taken = 0;
    m_port->setFocus();
}

// Opens the port and begins collecting. Pressing it again empties the port's list of codes, but
// the runners already read stay.
void frmCCReadBarCodesSerial::cmdStart_Click()
{
    // An empty box converts to 0 and is refused with the other numbers outside 1 to 8.
    const int port = m_port->text().trimmed().toInt();
    if (port < 1 || port > 8) {
        m_links.session.prompt().message(u"Please enter a port number for the serial port."_s);
        m_typing->returnTo(m_port);
        return;
    }
    // Stored before the port is opened, so the choice is kept even when opening fails.
    m_links.settings.BarCodePort = qint16(port);
    if (!m_links.ports)
        return;
    devices::CrossCountryDeviceState& shared = m_links.ports->crossCountry;
    // Index 0 is a filler: takeNewCodes() reads the codes from index 1, so code number n stands at
    // index n.
    shared.BarCodesRead = QList<qint32>{0};
    shared.BarCodeCount = 0;
    m_taken = 0;
    // In place before the port opens, so that the first code is not missed.
    shared.instructionsChanged = [this] { takeNewCodes(); };
    qint32 baud = 9600;
    // Lets go of a port opened by an earlier Start before another is opened.
    m_links.ports->MSCommBarCode.setPortOpen(false);
    if (!m_links.ports->OpenBarCodePort(port, baud, 1024, 1024)) {
        shared.instructionsChanged = nullptr;
        return;
    }
    shared.NewBarCodeReading = true;
    shared.instructions = u"Waiting for Transmit"_s;
    // Stands in the label until the first showRead() replaces it with the count.
    m_instructions->setText(shared.instructions);
}

// Takes the codes that came since the last call. With BarCodeCount 2 and the list {0, 101, 102},
// it takes 101 and 102 and leaves m_taken at 2. The second test keeps the index inside the list
// should the count run ahead of it.
void frmCCReadBarCodesSerial::takeNewCodes()
{
    const devices::CrossCountryDeviceState& shared = m_links.ports->crossCountry;
    // m_taken moves on before the number is handled, so a call arriving while numberRead() shows a
    // message does not take the same code twice.
    while (m_taken < shared.BarCodeCount && m_taken + 1 < shared.BarCodesRead.size())
        numberRead(shared.BarCodesRead.at(++m_taken));
    // A running timer is left alone: restarting it at each code would put the redraw off for as
    // long as codes keep coming.
    if (!m_showLater->isActive())
        m_showLater->start();
}

// Runners whose redraw was still waiting are not lost, since m_readCount already includes them.
void frmCCReadBarCodesSerial::finished()
{
    m_showLater->stop();
    if (!m_links.ports)
        return;
    // The port and its handler's call back into this window end with the reading.
    m_links.ports->crossCountry.instructionsChanged = nullptr;
    m_links.ports->crossCountry.NewBarCodeReading = false;
    if (m_links.ports->MSCommBarCode.PortOpen())
        m_links.ports->MSCommBarCode.setPortOpen(false);
}

} // namespace velmora::crosscountry
