#pragma once

// The kit of the set-up screens that keep a numbered list of codes and names (divisions, regions):
// CodeListScreen is the list screen and CodeEditDialog the dialog that edits one row. A new list of
// that kind derives from both and names only its table, captions and fields.

#include "common/GridArray.h"
#include "common/MeetSettingsRecord.h"
#include "setup/screens/DialogFields.h"

#include <QDialog>
#include <QList>
#include <QPushButton>
#include <QString>

#include <exception>
#include <initializer_list>
#include <utility>

class QBoxLayout;
class QGridLayout;
class QLabel;
class QLineEdit;
class QModelIndex;
class QTableView;
class QVBoxLayout;
class QWidget;

namespace velmora::database {
class MeetSession;
}

namespace velmora::ui {
class Forms;
class Prompt;
}

namespace velmora::setup {

class GridArrayModel;

// The read-only grid over the model: one row at a time, no row numbers, headings that can be clicked.
QTableView* makeCodeListGrid(QWidget* screen, const QString& name, GridArrayModel* model);

// The sunken help text "pnlBotText" in its area "vsMiddle" below the grid, at least minHeightTwips high.
QLabel* addHelpPanel(QWidget* screen, QBoxLayout* layout, int minHeightTwips);

// Shows a failed step as "<step> Error: <number> <text>".
void reportStepError(ui::Prompt& prompt, const QString& step, const std::exception& error);

// The first columns of every code list array; the sort keys of the same three follow at numberKey.
namespace CodeListColumn {
enum : int { Number = 0, Code = 1, Name = 2 };
}

// What tells one code list screen from another.
struct CodeListNames {
    QString screen;   // the object name
    QString title;    // the window title
    QString grid;     // the grid's object name
    QString kind;     // "division": names the failed steps ("Add division")
    QString fillStep; // the failed fill's step name
    QString cacheStep; // the failed cache reload's step name
    int lastColumn;   // of the grid array
    int numberKey;    // the first sort-key column; the number, code and name keys follow it
    int helpHeightTwips;
};

// The screen of a numbered code list: the grid (a click on a name edits, a click on a code
// deletes, a click on a heading sorts), the help text and the bottom bar "vsBottBott" with the
// buttons the screen adds. Every change is stored at once; Close, Esc and the close box reload
// the cache other screens read the list from.
class CodeListScreen : public QDialog {
    Q_OBJECT
public:
    // The opening steps: size, place, help text, a fresh fill sorted by number.
    void Form_Load();

    int SortColumn = 0;

public slots:
    virtual void cmdAdd_Click() = 0;
    void cmdClose_Click();
    void reject() override;

protected:
    CodeListScreen(database::MeetSession& session, ui::Forms& forms, const bool& enterMovesField,
                   const CodeListNames& names, QWidget* parent);

    // A button of the bottom bar, in the tab order it is added in, running `slot` of the screen.
    template <class Screen>
    QPushButton* addBarButton(const char* name, const QString& caption, void (Screen::*slot)())
    {
        QPushButton* button = newBarButton(name, caption);
        connect(button, &QPushButton::clicked, static_cast<Screen*>(this), slot);
        return button;
    }

    virtual int openingWidthTwips() const = 0;
    virtual QString helpText() const = 0;
    virtual void beforeFill() {}
    // Fills the array from the database, answering the highest number in use; may throw.
    virtual int fillRows() = 0;
    virtual void configGrid() = 0;
    virtual void editRow(int row) = 0;
    // Deletes the entry of that number; true when it was deleted; may throw.
    virtual bool deleteStored(int number) = 0;
    virtual bool asksForBlankCode() const { return true; }
    virtual void reloadCache() = 0; // may throw; the screen reports it
    virtual void placeButtons();

    void fillGrid();
    // Sets the row's code, name and their sort keys after an edit.
    void setCodeAndName(int row, int number, const QString& code, const QString& name);
    // Sorts again after an edit and shows it.
    void sortAgain();
    void restoreColumn(int row);
    void resizeEvent(QResizeEvent* event) override;

    database::MeetSession& m_session;
    ui::Forms& m_forms;
    const bool& m_enterMovesField;
    const CodeListNames m_names;
    common::GridArray m_rows;
    GridArrayModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_help = nullptr;
    QWidget* m_bar = nullptr;
    QPushButton* m_add = nullptr;
    int m_highest = 0;

private:
    QPushButton* newBarButton(const char* name, const QString& caption);
    void cellClicked(const QModelIndex& index);
    void headingClicked(int section);
    void deleteRow(int row);
};

// The dialog that edits one row of a code list: captioned boxes "vsTop" over the OK/Cancel bar;
// Enter in a box runs OK (or moves on, with the Enter-as-Tab setting). The list screen sets the
// inputs, shows it and reads the answers after it has closed; it stores nothing itself.
class CodeEditDialog : public OkCancelFieldDialog {
    Q_OBJECT
public:
    bool Accept = false;

public slots:
    void cmdCancel_Click();

protected:
    CodeEditDialog(const common::MeetSettingsRecord& meet, const bool& enterMovesField, ui::Prompt& prompt,
                   const QString& name, QWidget* parent);

    // A captioned box in the next row; `accepts` a pattern of what may be typed, or empty.
    std::pair<QLabel*, QLineEdit*> addField(const QString& name, const QString& caption, int maxLength,
                                            const QString& accepts = QString());
    // The code and name boxes; the code box is capitalized as typed and as wide as the numbered boxes.
    void addCodeAndName(const QString& codeBox, int codeLength, const QString& nameBox, const QString& nameCaption,
                        int nameLength, int boxWidthTwips);
    // A numbered box's caption, length and pattern of what may be typed.
    struct NumberedField {
        const char* caption;
        int maxLength;
        const char* accepts;
    };
    // Numbered boxes "<name>_0", "<name>_1", … below the name, each so many twips wide.
    void addNumberedFields(const QString& name, std::initializer_list<NumberedField> fields, int boxWidthTwips);
    // Shows or hides the first `count` numbered boxes with their captions.
    void showNumberedFields(int count, bool shown);
    // Adds the OK/Cancel bar once the fields are added.
    void finishLayout();
    // Sizes, places and titles the dialog, shows the row's code and name (trimmed) with the code
    // selected, and runs the dialog.
    int showRow(const QString& title, const QString& code, const QString& name, int heightTwips);
    // Tells what is wrong and puts the user back in the box it names, its text selected.
    void refuse(const QString& message, QLineEdit* box);

    const common::MeetSettingsRecord& m_meet;
    ui::Prompt& m_prompt;
    QLineEdit* m_code = nullptr;
    QLineEdit* m_name = nullptr;
    QList<QLineEdit*> m_numbered;
    QList<QLabel*> m_numberedLabels;

private:
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_top = nullptr;
    QGridLayout* m_fields = nullptr;
};

} // namespace velmora::setup
