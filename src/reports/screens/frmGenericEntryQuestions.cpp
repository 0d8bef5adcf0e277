/*
 * Asks for a gender, a division or age group and whether to include the event list, then prints
 * generic entry forms from the answers. showForm fills the group list through Form_Activate before
 * the dialog opens modally, and the list and filter flag kept from there go to the print together
 * with the choices read when OK is clicked. Cancelling only hides the dialog, so the gender and
 * the event list switch keep their state, while the group box is filled afresh by each showForm.
 */
#include "reports/screens/frmGenericEntryQuestions.h"

#include "common/GridArray.h"
#include "common/screens/ScreenHelpers.h"
#include "database/MeetSession.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Hourglass.h"
#include "reports/ReportParameters.h"
#include "reports/ReportPrinting.h"
#include "reports/screens/DialogBottomBar.h"
#include "platform/errors/WriteRefusal.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora::reports {

using namespace Qt::StringLiterals;

frmGenericEntryQuestions::frmGenericEntryQuestions(database::MeetSession& session, ReportPrintContext& printing,
                                                   QWidget* parent)
    : QDialog(parent), m_session(session), m_printing(printing)
{
    setObjectName(u"frmGenericEntryQuestions"_s);
    setWindowTitle(u"Generic Entry Form"_s);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* gender = new QGroupBox(u"Gender"_s, this);
    gender->setObjectName(u"fraReport"_s);
    auto* genders = new QHBoxLayout(gender);
    m_optSex = new QButtonGroup(this);
    const QString captions[3] = {u"Both"_s, u"Female"_s, u"Male"_s};
    // The position of a caption becomes its button's id, which cmdOk_Click turns into a gender
    // code; a changed order here needs the same change there.
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(captions[i], gender);
        option->setObjectName(u"optSex"_s + QString::number(i));
        m_optSex->addButton(option, i);
        genders->addWidget(option);
    }
    m_optSex->button(0)->setChecked(true);
    layout->addWidget(gender);

    auto* division = new QHBoxLayout;
    m_lblDivision = new QLabel(u"Division"_s, this);
    m_lblDivision->setObjectName(u"lblDivision"_s);
    m_cboDivision = new QComboBox(this);
    m_cboDivision->setObjectName(u"cboDivision"_s);
    m_cboDivision->setMinimumWidth(ui::twipsToPixels(3600));
    // Stays disabled until Form_Activate has found a list to offer.
    m_cboDivision->setEnabled(false);
    m_lblDivision->setBuddy(m_cboDivision);
    division->addWidget(m_lblDivision);
    division->addWidget(m_cboDivision, 1);
    layout->addLayout(division);

    m_chkInclEventList = new QCheckBox(u"Include Event List"_s, this);
    m_chkInclEventList->setObjectName(u"chkInclEventList"_s);
    m_chkInclEventList->setChecked(true);
    // Enter on this box is handled by eventFilter, which has to see the key before the box and the
    // dialog do.
    m_chkInclEventList->installEventFilter(this);
    layout->addWidget(m_chkInclEventList);

    m_bar = std::make_unique<DialogBottomBar>(addDialogBottomBar(this, layout));
    connect(m_bar->ok, &QPushButton::clicked, this, &frmGenericEntryQuestions::cmdOk_Click);
    connect(m_bar->cancel, &QPushButton::clicked, this, &frmGenericEntryQuestions::cmdCancel_Click);
    common::PositionForm(this, 0.5, 0.25);
}

// Defined here, where DialogBottomBar is a complete type, as a unique_ptr needs to delete it.
frmGenericEntryQuestions::~frmGenericEntryQuestions() = default;

void frmGenericEntryQuestions::showForm()
{
    // The list must be ready before exec, which returns only once the dialog is closed or hidden.
    Form_Activate();
    exec();
}

void frmGenericEntryQuestions::Form_Activate()
{
    const auto colour = [this](bool offered) {
        m_cboDivision->setEnabled(offered);
        m_lblDivision->setStyleSheet(offered ? u"color: rgb(0, 0, 255);"_s : u"color: rgb(128, 128, 128);"_s);
    };
    m_lblDivision->setText(u"Division"_s);
    // Emptied first, so that no groups of an earlier showing remain when the building fails or
    // finds none.
    m_divisionList.clear();
    try {
        // Meet type 2 offers the division groups whatever their number. For other types the answer
        // of BuildAgeGroupList decides, and only when it is true does the label change to Age
        // Groups.
        if (m_session.MeetSettings().Meet_meettype == 2) {
            m_divisionList = BuildDivisionGroups(m_session.MeetDatabase());
            m_divisionFilter = true;
        } else {
            m_divisionFilter = BuildAgeGroupList(m_session.MeetDatabase(), m_divisionList);
            if (m_divisionFilter)
                m_lblDivision->setText(u"Age Groups"_s);
        }
    } catch (const errors::Error& e) {
        // A failure is told but does not keep the dialog from opening: the box stays empty and
        // grey, and OK prints with the filter off.
        m_session.prompt().error(u"Error: "_s + errors::failureOfCommand(u"Generic Entry Form"_s, e));
        m_divisionFilter = false;
    }
    // Whenever a list is offered it can be chosen from, whichever kind it is.
    colour(m_divisionFilter);
    m_cboDivision->clear();
    if (m_divisionFilter) {
        // A group with code 3 and name Seniors shows as "3  Seniors", with two spaces between.
        // This whole text, not the row number, is what cmdOk_Click passes on.
        for (const EntryFormGroup& group : m_divisionList)
            m_cboDivision->addItem(group.code + u"  "_s + group.name);
    }
    // QComboBox selects the first item added to an empty box. Taking the selection away leaves the
    // current text empty until the user picks a group.
    m_cboDivision->setCurrentIndex(-1);
    m_bar->ok->setFocus();
}

void frmGenericEntryQuestions::cmdOk_Click()
{
    ReportHeaderSettings header = CurrentReportHeader(m_session, m_printing.PaperSize);
    EntryFormChoices choices;
    // Id 1 gives F and id 2 gives M; anything else, such as 0 for Both, gives B.
    choices.gender = m_optSex->checkedId() == 1 ? u"F"_s : m_optSex->checkedId() == 2 ? u"M"_s : u"B"_s;
    choices.eventList = m_chkInclEventList->isChecked();
    choices.comboText = m_cboDivision->currentText();
    // The print gets a callback for its captions. It runs inside this slot, so the events are
    // processed after each caption to let the bar repaint before the work goes on.
    const EntryFormPrint print{m_session.MeetDatabase(), m_session.MeetSettings(), m_session.services(), m_printing,
                               m_control, header, m_session.prompt(),
                               [this](const QString& caption) {
                                   m_bar->showBusy(caption);
                                   QApplication::processEvents();
                               },
                               pdfFile};
    PrintGenericEntryForm(print, m_divisionList, m_divisionFilter, choices);
}

void frmGenericEntryQuestions::cmdCancel_Click()
{
    hide();
}

void frmGenericEntryQuestions::reject()
{
    // QDialog comes here for Escape and for the window's close button, so both end the dialog the
    // same way as Cancel.
    cmdCancel_Click();
}

void frmGenericEntryQuestions::EnterKeyAction()
{
    // With no preference callback set, Enter runs OK, just as when the callback answers false.
    if (m_enterAsTab && m_enterAsTab())
        focusNextChild();
    else
        cmdOk_Click();
}

bool frmGenericEntryQuestions::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_chkInclEventList && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            EnterKeyAction();
            // The key stops here; passed on, it would reach QDialog, which clicks the default
            // button on Enter, even when the focus was only meant to move on.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora::reports
