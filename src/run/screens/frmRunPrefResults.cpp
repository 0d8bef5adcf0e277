#include "run/screens/frmRunPrefResults.h"

#include "platform/files/Folders.h"
#include "platform/ui/Prompt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora::run {

using namespace Qt::StringLiterals;

namespace {

// Selects the whole text whenever the field gets the focus.
class SelectAllEdit : public QLineEdit {
protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
    }
};

} // namespace

frmRunPrefResults::frmRunPrefResults(ui::Prompt& prompt, QWidget* parent)
    : QDialog(parent)
    , m_prompt(prompt)
{
    setObjectName(u"frmRunPrefResults"_s);
    setWindowTitle(u"Results Report Preferences in Run Menu"_s);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;

    auto* columns = new QGroupBox(u"Columns"_s);
    columns->setObjectName(u"fraColumns"_s);
    auto* columnLayout = new QVBoxLayout(columns);
    auto* columnGroup = new QButtonGroup(this);
    const QStringList columnCaptions{u"Single Co&urier"_s, u"&Double"_s, u"&Triple"_s, u"Sin&gle"_s};
    for (int i = 0; i < columnCaptions.size(); ++i) {
        auto* option = new QRadioButton(columnCaptions.at(i));
        option->setObjectName(u"optColumn_"_s + QString::number(i));
        columnGroup->addButton(option, i);
        columnLayout->addWidget(option);
        m_columns << option;
    }
    connect(columnGroup, &QButtonGroup::idClicked, this, [this](int id) { m_prefs.chooseColumn(id); });

    auto* stamp = new QGroupBox(u"Time Stamp "_s);
    stamp->setObjectName(u"fraTimeStamp"_s);
    auto* stampLayout = new QVBoxLayout(stamp);
    auto* stampGroup = new QButtonGroup(this);
    const QStringList stampCaptions{u"Date &and Time"_s, u"Date &Only"_s, u"Non&e"_s};
    for (int i = 0; i < stampCaptions.size(); ++i) {
        auto* option = new QRadioButton(stampCaptions.at(i));
        option->setObjectName(u"optDateTime_"_s + QString::number(i));
        stampGroup->addButton(option, i);
        stampLayout->addWidget(option);
        m_dateTime << option;
    }
    connect(stampGroup, &QButtonGroup::idClicked, this, [this](int id) {
        m_prefs.chooseDateTime(id);
        showLines();
    });
    auto* left = new QVBoxLayout;
    left->addWidget(columns);
    left->addWidget(stamp);
    left->addStretch();
    top->addLayout(left);

    auto* include = new QGroupBox(u"Include in Results"_s);
    include->setObjectName(u"fraInclude"_s);
    auto* includeLayout = new QVBoxLayout(include);
    auto* relayRow = new QHBoxLayout;
    auto* relayLabel = new QLabel(u"Relay Athlete &Names (0-8) :"_s);
    m_relayNames = new SelectAllEdit;
    m_relayNames->setObjectName(u"txtNumRelNames"_s);
    m_relayNames->setMaxLength(1);
    m_relayNames->setMaximumWidth(40);
    m_relayNames->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[ 0-8]?"_s), m_relayNames));
    relayLabel->setBuddy(m_relayNames);
    relayRow->addWidget(relayLabel);
    relayRow->addWidget(m_relayNames);
    relayRow->addStretch();
    includeLayout->addLayout(relayRow);
    const std::pair<int, const char*> boxes[] = {
        {1, "&Records"}, {2, "Time/Mar&k Standards"}, {3, "Entry &Qualifying Time/Mark"}, {4, "E&vent Comments"},
        {5, "No &Shows"}, {6, "&Prior Round Results (1Col)"}, {10, "Entr&y Times/Marks"},
        {12, "Advancement &Formula"}, {13, "Field Ser&ies"},
        {15, "Include Results &By Heat/Flight"}, {14, "Show Average &Mile in CC/RR events"},
        {11, "E&xclude results with \"No Data\" when using the List button"},
    };
    for (const auto& [index, caption] : boxes) {
        auto* box = new QCheckBox(QString::fromLatin1(caption));
        box->setObjectName(u"chkPref_"_s + QString::number(index));
        connect(box, &QCheckBox::clicked, this, [this, index](bool on) { m_prefs.tick(index, on); });
        m_boxes.insert(index, box);
        if (index <= 13)
            includeLayout->addWidget(box);
    }
    top->addWidget(include);
    layout->addLayout(top);
    for (int index : {15, 14, 11})
        layout->addWidget(m_boxes.value(index));

    auto* bar = new QHBoxLayout;
    auto* close = new QPushButton(u"&Close"_s);
    close->setObjectName(u"cmdClose"_s);
    close->setDefault(true);
    bar->addStretch();
    bar->addWidget(close);
    bar->addStretch();
    layout->addLayout(bar);
    connect(close, &QPushButton::clicked, this, &frmRunPrefResults::cmdClose_Click);

    QString error;
    if (!m_prefs.load(path(), &error)) {
        m_reported = true;
        m_prompt.error(u"Error: "_s + error);
    }
    showLines();
}

QString frmRunPrefResults::path() const
{
    return QDir(files::programFolder()).filePath(RunResultsPreferences::fileName());
}

void frmRunPrefResults::showLines()
{
    for (int i = 0; i < m_columns.size(); ++i)
        m_columns.at(i)->setChecked(i == m_prefs.columnIndex());
    for (int i = 0; i < m_dateTime.size(); ++i)
        m_dateTime.at(i)->setChecked(i == m_prefs.dateTimeIndex());
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it)
        it.value()->setChecked(m_prefs.ticked(it.key()));
    m_relayNames->setText(QString::number(m_prefs.NumRelNames));
}

void frmRunPrefResults::showPreferences()
{
    showLines();
    m_relayNames->setFocus();
    exec();
}

void frmRunPrefResults::cmdClose_Click()
{
    QString error;
    if (!m_prefs.close(m_relayNames->text(), path(), &error) && !m_reported) {
        m_reported = true;
        m_prompt.error(u"Error: "_s + error);
    }
    m_relayNames->setText(QString::number(m_prefs.NumRelNames));
    done(QDialog::Accepted);
}

void frmRunPrefResults::closeEvent(QCloseEvent* event)
{
    event->ignore();
    cmdClose_Click();
}

void frmRunPrefResults::reject()
{
    cmdClose_Click();
}

} // namespace velmora::run
