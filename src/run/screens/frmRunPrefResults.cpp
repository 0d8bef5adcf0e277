/*
 * Builds the results report preferences and ties the controls to m_prefs. Option buttons report
 * their position and tick boxes their preference number, and showLines reads the same numbers back
 * to set the controls. The boxes are kept in a map by number, since the numbers have gaps and are
 * not in display order.
 */
#include "run/screens/frmRunPrefResults.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora::run {

using namespace Qt::StringLiterals;

frmRunPrefResults::frmRunPrefResults(ui::Prompt& prompt, QWidget* parent)
    : RunPreferenceDialog(prompt, parent)
{
    setObjectName(u"frmRunPrefResults"_s);
    setWindowTitle(u"Results Report Preferences in Run Menu"_s);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;

    auto* columns = new QGroupBox(u"Columns"_s);
    columns->setObjectName(u"fraColumns"_s);
    auto* columnLayout = new QVBoxLayout(columns);
    auto* columnGroup = addOptionGroup(this, columnLayout, u"optColumn"_s,
                                       {u"Single Co&urier"_s, u"&Double"_s, u"&Triple"_s, u"Sin&gle"_s}, m_columns);
    connect(columnGroup, &QButtonGroup::idClicked, this, [this](int id) { m_prefs.chooseColumn(id); });

    auto* stamp = new QGroupBox(u"Time Stamp "_s);
    stamp->setObjectName(u"fraTimeStamp"_s);
    auto* stampLayout = new QVBoxLayout(stamp);
    auto* stampGroup = addOptionGroup(this, stampLayout, u"optDateTime"_s,
                                      {u"Date &and Time"_s, u"Date &Only"_s, u"Non&e"_s}, m_dateTime);
    connect(stampGroup, &QButtonGroup::idClicked, this, [this](int id) {
        // All controls are set again from m_prefs, so the dialog shows the time stamp choice that
        // was kept, even where it differs from the button clicked.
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
    m_relayNames = addRelayNamesRow(includeLayout, u"[ 0-8]?"_s);
    // The number is the preference's key for tick and ticked and also ends the object name. The
    // order here is only the display order, so rows may be moved but not renumbered.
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
        // index is captured by copy because the loop variable is gone by the time a box is
        // clicked.
        connect(box, &QCheckBox::clicked, this, [this, index](bool on) { m_prefs.tick(index, on); });
        m_boxes.insert(index, box);
        if (index <= 13)
            includeLayout->addWidget(box);
    }
    top->addWidget(include);
    layout->addLayout(top);
    // These three go below both frames, in this order. Boxes 15 and 14 get their first layout
    // here. Box 11 passed the test for 13 or less and is already in the frame, and adding it here
    // moves it, since Qt takes a widget out of its old layout first.
    for (int index : {15, 14, 11})
        layout->addWidget(m_boxes.value(index));

    connect(addCloseBar(layout), &QPushButton::clicked, this, &frmRunPrefResults::cmdClose_Click);
    loadPreferences();
}

void frmRunPrefResults::showLines()
{
    // Comparing each position, rather than using the index directly, means a value that matches no
    // button is never used to reach into the list. A columnIndex of 2 checks the third button.
    for (int i = 0; i < m_columns.size(); ++i)
        m_columns.at(i)->setChecked(i == m_prefs.columnIndex());
    for (int i = 0; i < m_dateTime.size(); ++i)
        m_dateTime.at(i)->setChecked(i == m_prefs.dateTimeIndex());
    // setChecked does not emit clicked, so filling the boxes does not call tick.
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it)
        it.value()->setChecked(m_prefs.ticked(it.key()));
    m_relayNames->setText(QString::number(m_prefs.NumRelNames));
}

} // namespace velmora::run
