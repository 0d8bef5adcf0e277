/*
 * Edits the words reports print, or the shown names of event kinds, in a three-column grid whose
 * last column alone takes typing. showLanguage loads the rows for LangType into m_rows or m_names,
 * and the grid then holds the working texts. A pick from the list above either overwrites the last
 * column with another language's texts or swaps in another meet kind's names. Code that reads or
 * replaces those texts commits the open editor first, so a half-typed cell counts. OK copies the
 * grid back into the rows, checks them and stores them; a refused check or a failed store leaves
 * the dialog open.
 */
#include "setup/screens/frmLanguage.h"

#include "common/screens/ScreenHelpers.h"
#include "database/MeetSession.h"
#include "database/session/EventNames.h"
#include "platform/errors/WriteRefusal.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Hourglass.h"
#include "platform/ui/screens/Typing.h"
#include "reports/ReportPrinting.h"
#include "setup/screens/DialogFields.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmora::setup {

using namespace Qt::StringLiterals;
using ui::twipsToPixels;

namespace {

// The editable column in both modes, "Printed As" or "Shown Name". Loading, checking and saving
// reach it through this one index, so both layouts must keep their text in the same place.
constexpr int TextColumn = 2;

// Leaves out Qt::ItemIsEditable, so the grid's edit triggers open no editor here while the cell
// can still be selected. The grid owns the item once setItem has taken it.
QTableWidgetItem* fixedItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// The list above the grid. Typing the first letter of the item it shows chooses that item again,
// as picking it from the open list does: the plain list would leave it be, so the keyboard could
// never start the words afresh from the language they are in.
class ChoiceList : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Read before the base class handles the key, which may move to another item. If it moved,
        // the base class has already sent activated, and a second signal would load the texts
        // twice.
        const int before = currentIndex();
        const QString typed = event->text();
        QComboBox::keyPressEvent(event);
        // An index of -1 means nothing is chosen. With "French" shown, f and F both pass and g
        // does not; arrows and control keys fail because their text is empty or no letter or
        // digit.
        if (before >= 0 && currentIndex() == before && typed.size() == 1 && typed.at(0).isLetterOrNumber()
            && itemText(before).startsWith(typed, Qt::CaseInsensitive))
            emit activated(before);
    }
};

} // namespace

// Builds what both modes share. Captions, headings, rows and the list's connection wait for the
// load functions, since LangType is set after construction.
frmLanguage::frmLanguage(database::MeetSession& session, reports::ReportPrintContext& printing, QWidget* parent)
    : QDialog(parent), m_session(session), m_printing(printing)
{
    setObjectName(u"frmLanguage"_s);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* top = new QWidget(this);
    auto* row = new QHBoxLayout(top);
    m_listCaption = new QLabel(top);
    m_list = new ChoiceList(top);
    m_list->setMinimumWidth(twipsToPixels(2400));
    m_listCaption->setBuddy(m_list);
    row->addWidget(m_listCaption);
    row->addWidget(m_list);
    row->addStretch(1);
    layout->addWidget(top);

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(u"grdLanguage"_s);
    m_grid->setColumnCount(3);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 8);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setColumnWidth(0, twipsToPixels(2400));
    m_grid->setColumnWidth(1, twipsToPixels(3600));
    // A text is kept as typed when its cell is left; Enter goes on to the next label's text, as
    // Tab does, so the next one typed has a cell of its own.
    m_delegate = new ui::TypedGridDelegate(m_grid, m_session.prompt());
    // Takes any text, blank included, and puts it in the item. Refusals wait for OK, where the
    // rows are checked as a whole.
    m_delegate->check = [this](const QModelIndex& cell, const QString& text) {
        if (QTableWidgetItem* item = m_grid->item(cell.row(), cell.column()))
            item->setText(text);
        return ui::CellAnswer::stored();
    };
    m_grid->setItemDelegate(m_delegate);
    layout->addWidget(m_grid, 1);

    m_help = new QLabel(this);
    m_help->setObjectName(u"lblHelp"_s);
    m_help->setWordWrap(true);
    m_help->setContentsMargins(twipsToPixels(120), 0, twipsToPixels(120), 0);
    layout->addWidget(m_help);

    const OkCancelBar bar = addOkCancelBar(this, layout);
    connect(bar.ok, &QPushButton::clicked, this, &frmLanguage::cmdOk_Click);
    connect(bar.cancel, &QPushButton::clicked, this, &frmLanguage::cmdCancel_Click);
    resize(twipsToPixels(10200), twipsToPixels(7200));
    common::PositionForm(this, 0.5, 0.25);
}

// Any LangType but "P" counts as keywords. "E" never gets this far: its load and its OK branch do
// not ask for a kind.
TranslationKind frmLanguage::kind() const
{
    return LangType == u"P"_s ? TranslationKind::Phrases : TranslationKind::Keywords;
}

void frmLanguage::showLanguage()
{
    // Cleared before loading, so a failed load or a Cancel cannot leave the true of an earlier
    // showing for the caller to read.
    Saved = false;
    const bool loaded = LangType == u"E"_s ? loadEventNames() : loadTranslations();
    if (!loaded)
        return;
    m_grid->setCurrentCell(0, TextColumn);
    m_grid->setFocus();
    common::LayoutOkCancel(this);
    exec();
}

bool frmLanguage::loadTranslations()
{
    const bool keywords = kind() == TranslationKind::Keywords;
    setWindowTitle(keywords ? u"Language Preferences - Keywords"_s : u"Language Preferences - Phrases"_s);
    try {
        ui::Hourglass busy;
        m_rows = ReadTranslations(m_session.TranslationDatabase(), kind());
    } catch (const db::Error& e) {
        m_session.prompt().error(u"Problem: "_s + errors::failureOfCommand(u"Loading the translations"_s, e));
        return false;
    }
    m_listCaption->setText(u"&Language :"_s);
    m_list->setObjectName(u"cboLanguage"_s);
    {
        const QSignalBlocker quiet(m_list);
        m_list->clear();
        for (const ReportLanguage& language : reportLanguages())
            m_list->addItem(language.caption, language.choice);
        // On the language of the words the grid shows, which the next report prints.
        m_list->setCurrentIndex(m_list->findData(ShownLanguage(m_rows, kind()).choice));
    }
    // activated answers a user's pick, not setCurrentIndex, so the selection made above does not
    // replace the loaded texts. The unique connection keeps a repeated load from running the slot
    // twice for each pick.
    connect(m_list, &QComboBox::activated, this, &frmLanguage::languageChosen, Qt::UniqueConnection);
    m_grid->setHorizontalHeaderLabels({u"Key"_s, u"English"_s, u"Printed As"_s});
    m_grid->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        m_grid->setItem(r, 0, fixedItem(m_rows[r].key));
        m_grid->setItem(r, 1, fixedItem(m_rows[r].english));
        m_grid->setItem(r, TextColumn, new QTableWidgetItem(m_rows[r].text));
    }
    m_help->setText(keywords ? u"Choose a language to start from its words, change any word in the last column, "
                               u"then click OK: the next report prints these words."_s
                             : u"Choose a language to start from its phrases, change any phrase in the last column, "
                               u"then click OK: the next report prints these phrases."_s);
    return true;
}

bool frmLanguage::loadEventNames()
{
    setWindowTitle(u"Language Preferences - Event Names"_s);
    // A missing or outdated file is made complete first.
    if (!database::UpdateEventNamesFile(m_session.prompt()))
        return false;
    QString error;
    if (!database::ReadEventNameRows(&m_names, &error)) {
        m_session.prompt().error(u"Problem initializing event names: "_s + error);
        return false;
    }
    m_listCaption->setText(u"&Meet Kind :"_s);
    m_list->setObjectName(u"cboMeetKind"_s);
    QString letter = m_session.MeetSettings().MeetKindLetter;
    if (letter == u"C"_s || letter == u"R"_s)
        letter = u"T"_s; // cross-country and road races use the track names
    {
        const QSignalBlocker quiet(m_list);
        m_list->clear();
        for (const auto& [kindLetter, name] : eventNameKinds())
            m_list->addItem(name, kindLetter);
        // findData gives -1 for a letter the list lacks; the first meet kind is shown then.
        m_list->setCurrentIndex(std::max(0, m_list->findData(letter)));
    }
    connect(m_list, &QComboBox::activated, this, &frmLanguage::showMeetKind, Qt::UniqueConnection);
    m_grid->setHorizontalHeaderLabels({u"Code"_s, u"Built-in Name"_s, u"Shown Name"_s});
    m_grid->setColumnWidth(0, twipsToPixels(900));
    // Called directly because setting the index in code sends no activated signal, and the grid
    // would otherwise stay unfilled.
    showMeetKind(m_list->currentIndex());
    m_help->setText(u"Change the name an event kind is shown by in the last column, then click OK. "
                    u"A blank name shows the built-in name."_s);
    return true;
}

// Replaces the whole last column, so earlier edits to it are lost, also when the same language is
// picked again. m_rows keeps its old texts until OK, which lets Cancel drop the change.
void frmLanguage::languageChosen(int index)
{
    const QString choice = m_list->itemData(index).toString();
    std::optional<QHash<QString, QString>> texts;
    {
        ui::Hourglass busy;
        texts = LanguageTexts(m_session.TranslationDatabase(), kind(), choice, m_session.prompt());
    }
    // Without texts the grid and its edits stay as they were.
    if (!texts)
        return;
    // Closes the editor before the column is rewritten; committed later, its old text would land
    // on top of the new language's.
    commitOpenEditor();
    for (int r = 0; r < m_rows.size(); ++r) {
        // A label the language has no text for keeps its English one until translated.
        const auto it = texts->constFind(m_rows[r].key.toLower());
        m_grid->item(r, TextColumn)->setText(it != texts->constEnd() ? it.value() : m_rows[r].english);
    }
}

// Carries the grid's names back to m_names through m_shownNames. If that holds 4 and 7, grid row 1
// goes to m_names[7]. Before the first fill it is empty and nothing is copied.
void frmLanguage::takeShownNames()
{
    commitOpenEditor();
    for (int r = 0; r < m_shownNames.size() && r < m_grid->rowCount(); ++r)
        m_names[m_shownNames[r]].shown = m_grid->item(r, TextColumn)->text();
}

void frmLanguage::showMeetKind(int index)
{
    // Must come before m_shownNames is rebuilt: the old list is the only link from the grid's rows
    // to their names, and edits to the previous meet kind would be lost without it.
    takeShownNames();
    const QString letter = m_list->itemData(index).toString();
    m_shownNames.clear();
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names[i].kind == letter)
            m_shownNames.append(i);
    m_grid->setRowCount(int(m_shownNames.size()));
    for (int r = 0; r < m_shownNames.size(); ++r) {
        const database::EventNameRow& name = m_names[m_shownNames[r]];
        m_grid->setItem(r, 0, fixedItem(name.code));
        m_grid->setItem(r, 1, fixedItem(name.builtIn));
        m_grid->setItem(r, TextColumn, new QTableWidgetItem(name.shown));
    }
    m_grid->setCurrentCell(0, TextColumn);
}

void frmLanguage::commitOpenEditor()
{
    // What an editor open in the current cell holds is kept, as leaving the cell keeps it.
    m_delegate->commitOpen();
}

void frmLanguage::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    common::LayoutOkCancel(this);
}

void frmLanguage::selectCell(int row)
{
    m_grid->setCurrentCell(row, TextColumn);
    m_grid->scrollToItem(m_grid->item(row, TextColumn));
    m_grid->setFocus();
}

void frmLanguage::cmdOk_Click()
{
    ui::Prompt& prompt = m_session.prompt();
    if (LangType == u"E"_s) {
        takeShownNames();
        // Checks the names of all meet kinds, not just those in the grid, so the refused row may
        // belong to a kind that is not showing.
        if (const auto problem = CheckEventNames(m_names)) {
            prompt.message(problem->message);
            const int gridRow = int(m_shownNames.indexOf(problem->row));
            if (gridRow < 0) {
                const int kindIndex = m_list->findData(m_names[problem->row].kind);
                // Moves the list without a signal, so the grid is refilled by the explicit call
                // that follows.
                m_list->setCurrentIndex(kindIndex);
                showMeetKind(kindIndex);
            }
            // Looked up again because showMeetKind may have rebuilt m_shownNames, which makes the
            // earlier grid row out of date.
            selectCell(int(m_shownNames.indexOf(problem->row)));
            return;
        }
        if (!database::SaveEventNameRows(m_names, prompt))
            return;
        database::LoadEventNames(m_session);
        Saved = true;
        QDialog::accept();
        return;
    }

    commitOpenEditor();
    for (int r = 0; r < m_rows.size(); ++r)
        m_rows[r].text = m_grid->item(r, TextColumn)->text();
    if (const auto problem = CheckTranslations(m_rows)) {
        prompt.message(problem->message);
        selectCell(problem->row);
        return;
    }
    {
        ui::Hourglass busy;
        // The texts go first: if storing them fails, the language choice and the language in use
        // stay unchanged and the dialog remains open.
        if (!StoreTranslations(m_session.TranslationDatabase(), kind(), m_rows, prompt))
            return;
        StoreLanguageChoice(m_session, m_list->currentData().toString());
        RefreshMainLanguage(m_session, m_printing, kind());
    }
    Saved = true;
    QDialog::accept();
}

void frmLanguage::cmdCancel_Click()
{
    reject();
}

} // namespace velmora::setup
