/*
 * Builds the award label preferences and ties each control to m_prefs, which holds the values and
 * decides what a click leads to. Clicks go into m_prefs, and showLines goes the other way, from
 * m_prefs to the controls. The page-full boxes are set again from m_prefs after a click, because
 * the outcome can differ from what was clicked.
 */
#include "run/screens/frmRunPrefAward.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora::run {

using namespace Qt::StringLiterals;

frmRunPrefAward::frmRunPrefAward(ui::Prompt& prompt, QWidget* parent)
    : RunPreferenceDialog(prompt, parent)
{
    setObjectName(u"frmRunPrefAward"_s);
    setMinimumWidth(340);
    setWindowTitle(u"Award Label Preferences in Run Menu"_s);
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
    // The position in this list is the label type: it becomes the button id given to
    // chooseLabelType and the index showLines uses. Reordering the captions would change what a
    // stored LabelType means.
    const QStringList stockCaptions{u"&3 x 10"_s, u"&2 x 10"_s, u"A4 - &UK"_s, u"1\" x 3.&5\""_s, u"A4 - &AUS"_s,
                                    u"1\" x &4\""_s};
    // Grid row for each label type, in step with the captions above, so a new caption needs an
    // entry here. Row 0 holds the headings. Types 0 and 3 share row 1, and types 1 and 5 share row
    // 2, so they stand side by side only while isDotMatrix puts them in different columns.
    const int laserRow[] = {1, 2, 3, 1, 4, 2};
    for (int i = 0; i < stockCaptions.size(); ++i) {
        auto* option = new QRadioButton(stockCaptions.at(i));
        option->setObjectName(u"optLabelType_"_s + QString::number(i));
        labelGroup->addButton(option, i);
        stockLayout->addWidget(option, laserRow[i], RunAwardPreferences::isDotMatrix(i) ? 1 : 0);
        m_labelTypes << option;
    }
    // idClicked comes from the user's clicks and not from setChecked, so filling the dialog in
    // showLines does not write back to m_prefs.
    connect(labelGroup, &QButtonGroup::idClicked, this, [this](int id) { m_prefs.chooseLabelType(id); });
    layout->addWidget(stock);

    m_relayNames = addRelayNamesRow(layout, u"[0-8]?"_s);

    auto* method = new QGroupBox(u"Print Method"_s);
    method->setObjectName(u"fraPrintMethod"_s);
    auto* methodLayout = new QVBoxLayout(method);
    auto* methodGroup = addOptionGroup(this, methodLayout, u"optPrintMethod"_s,
                                    {u"&Print directly to printer"_s, u"Pre&view on screen first"_s}, m_printMethods);
    connect(methodGroup, &QButtonGroup::idClicked, this, [this](int id) {
        // The print method can change what the two page-full boxes should show, so both are read
        // again once the choice is made.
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
    // The box has already changed when clicked arrives. tickPageFull returns the state to keep, so
    // returning false for a tick takes it off again. setChecked does not emit clicked, so this
    // does not call itself.
    connect(m_pageFull, &QCheckBox::clicked, this,
            [this](bool on) { m_pageFull->setChecked(m_prefs.tickPageFull(on, m_prompt)); });
    connect(m_warnPageFull, &QCheckBox::clicked, this,
            [this](bool on) { m_warnPageFull->setChecked(m_prefs.tickWarnPageFull(on, m_prompt)); });
    layout->addWidget(method);

    auto* award = new QGroupBox(u"Award Type"_s);
    award->setObjectName(u"fraAwardType"_s);
    auto* awardLayout = new QVBoxLayout(award);
    auto* awardGroup = addOptionGroup(this, awardLayout, u"optAwardType"_s, {u"&Standard"_s, u"By &Heat"_s}, m_awardTypes);
    connect(awardGroup, &QButtonGroup::idClicked, this, [this](int id) { m_prefs.chooseAwardType(id); });
    layout->addWidget(award);

    // Loading comes last, when the controls that showLines fills have been made.
    connect(addCloseBar(layout), &QPushButton::clicked, this, &frmRunPrefAward::cmdClose_Click);
    loadPreferences();
}

// The stored values are used directly as list positions, so they must be in range: LabelType 0 to
// 5, PrintMethod and AwardType 0 or 1.
void frmRunPrefAward::showLines()
{
    m_labelTypes.at(m_prefs.LabelType)->setChecked(true);
    m_printMethods.at(m_prefs.PrintMethod)->setChecked(true);
    m_awardTypes.at(m_prefs.AwardType)->setChecked(true);
    m_pageFull->setChecked(m_prefs.pageFullTicked());
    m_warnPageFull->setChecked(m_prefs.warnPageFullTicked());
    m_relayNames->setText(QString::number(m_prefs.NumRelNames));
}

} // namespace velmora::run
