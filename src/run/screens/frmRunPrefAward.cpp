#include "run/screens/frmRunPrefAward.h"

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

class SelectAllEdit : public QLineEdit {
protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
    }
};

QButtonGroup* optionGroup(QWidget* owner, QLayout* layout, const QString& name, const QStringList& captions,
                          QList<QRadioButton*>& options)
{
    auto* group = new QButtonGroup(owner);
    for (int i = 0; i < captions.size(); ++i) {
        auto* option = new QRadioButton(captions.at(i));
        option->setObjectName(name + u"_"_s + QString::number(i));
        group->addButton(option, i);
        layout->addWidget(option);
        options << option;
    }
    return group;
}

} // namespace

frmRunPrefAward::frmRunPrefAward(ui::Prompt& prompt, QWidget* parent)
    : QDialog(parent)
    , m_prompt(prompt)
{
    setObjectName(u"frmRunPrefAward"_s);
    setMinimumWidth(340);
    setWindowTitle(u"Award Label Preferences in Run Menu"_s);
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    auto* stock = new QGroupBox(u"Label Selection"_s);
    stock->setObjectName(u"fraLabelSelection"_s);
    auto* stockLayout = new QGridLayout(stock);
    auto* laser = new QLabel(u"Laser"_s);
    auto* dot = new QLabel(u"Dot Matrix"_s);
    QFont bold = laser->font();
    bold.setBold(true);
    laser->setFont(bold);
    dot->setFont(bold);
    stockLayout->addWidget(laser, 0, 0);
    stockLayout->addWidget(dot, 0, 1);
    auto* labelGroup = new QButtonGroup(this);
    const QStringList stockCaptions{u"&3 x 10"_s, u"&2 x 10"_s, u"A4 - &UK"_s, u"1\" x 3.&5\""_s, u"A4 - &AUS"_s,
                                    u"1\" x &4\""_s};
    const int laserRow[] = {1, 2, 3, 1, 4, 2};
    for (int i = 0; i < stockCaptions.size(); ++i) {
        auto* option = new QRadioButton(stockCaptions.at(i));
        option->setObjectName(u"optLabelType_"_s + QString::number(i));
        labelGroup->addButton(option, i);
        stockLayout->addWidget(option, laserRow[i], RunAwardPreferences::isDotMatrix(i) ? 1 : 0);
        m_labelTypes << option;
    }
    connect(labelGroup, &QButtonGroup::idClicked, this, [this](int id) { m_prefs.chooseLabelType(id); });
    layout->addWidget(stock);

    auto* relayRow = new QHBoxLayout;
    auto* relayLabel = new QLabel(u"Relay Athlete &Names (0-8) :"_s);
    m_relayNames = new SelectAllEdit;
    m_relayNames->setObjectName(u"txtNumRelNames"_s);
    m_relayNames->setMaxLength(1);
    m_relayNames->setMaximumWidth(40);
    m_relayNames->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-8]?"_s), m_relayNames));
    relayLabel->setBuddy(m_relayNames);
    relayRow->addWidget(relayLabel);
    relayRow->addWidget(m_relayNames);
    relayRow->addStretch();
    layout->addLayout(relayRow);

    auto* method = new QGroupBox(u"Print Method"_s);
    method->setObjectName(u"fraPrintMethod"_s);
    auto* methodLayout = new QVBoxLayout(method);
    auto* methodGroup = optionGroup(this, methodLayout, u"optPrintMethod"_s,
                                    {u"&Print directly to printer"_s, u"Pre&view on screen first"_s}, m_printMethods);
    connect(methodGroup, &QButtonGroup::idClicked, this, [this](int id) {
        m_prefs.choosePrintMethod(id);
        m_pageFull->setChecked(m_prefs.pageFullTicked());
        m_warnPageFull->setChecked(m_prefs.warnPageFullTicked());
    });
    m_pageFull = new QCheckBox(u"Print &only when page full"_s);
    m_pageFull->setObjectName(u"chkPageFull"_s);
    m_warnPageFull = new QCheckBox(u"&Warn if page not full"_s);
    m_warnPageFull->setObjectName(u"chkWarnPageFull"_s);
    methodLayout->addWidget(m_pageFull);
    methodLayout->addWidget(m_warnPageFull);
    connect(m_pageFull, &QCheckBox::clicked, this,
            [this](bool on) { m_pageFull->setChecked(m_prefs.tickPageFull(on, m_prompt)); });
    connect(m_warnPageFull, &QCheckBox::clicked, this,
            [this](bool on) { m_warnPageFull->setChecked(m_prefs.tickWarnPageFull(on, m_prompt)); });
    layout->addWidget(method);

    auto* award = new QGroupBox(u"Award Type"_s);
    award->setObjectName(u"fraAwardType"_s);
    auto* awardLayout = new QVBoxLayout(award);
    auto* awardGroup = optionGroup(this, awardLayout, u"optAwardType"_s, {u"&Standard"_s, u"By &Heat"_s}, m_awardTypes);
    connect(awardGroup, &QButtonGroup::idClicked, this, [this](int id) { m_prefs.chooseAwardType(id); });
    layout->addWidget(award);

    auto* bar = new QHBoxLayout;
    auto* close = new QPushButton(u"&Close"_s);
    close->setObjectName(u"cmdClose"_s);
    close->setDefault(true);
    bar->addStretch();
    bar->addWidget(close);
    bar->addStretch();
    layout->addLayout(bar);
    connect(close, &QPushButton::clicked, this, &frmRunPrefAward::cmdClose_Click);

    QString error;
    if (!m_prefs.load(path(), &error)) {
        m_reported = true;
        m_prompt.error(u"Error: "_s + error);
    }
    showLines();
}

QString frmRunPrefAward::path() const
{
    return QDir(files::programFolder()).filePath(RunAwardPreferences::fileName());
}

void frmRunPrefAward::showLines()
{
    m_labelTypes.at(m_prefs.LabelType)->setChecked(true);
    m_printMethods.at(m_prefs.PrintMethod)->setChecked(true);
    m_awardTypes.at(m_prefs.AwardType)->setChecked(true);
    m_pageFull->setChecked(m_prefs.pageFullTicked());
    m_warnPageFull->setChecked(m_prefs.warnPageFullTicked());
    m_relayNames->setText(QString::number(m_prefs.NumRelNames));
}

void frmRunPrefAward::showPreferences()
{
    showLines();
    m_relayNames->setFocus();
    exec();
}

void frmRunPrefAward::cmdClose_Click()
{
    QString error;
    if (!m_prefs.close(m_relayNames->text(), path(), &error) && !m_reported) {
        m_reported = true;
        m_prompt.error(u"Error: "_s + error);
    }
    m_relayNames->setText(QString::number(m_prefs.NumRelNames));
    done(QDialog::Accepted);
}

void frmRunPrefAward::closeEvent(QCloseEvent* event)
{
    event->ignore();
    cmdClose_Click();
}

void frmRunPrefAward::reject()
{
    cmdClose_Click();
}

} // namespace velmora::run
