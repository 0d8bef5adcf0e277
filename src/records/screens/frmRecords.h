#pragma once

#include "common/GridArray.h"
#include "interchange/ExportCopy.h"
#include "interchange/ExportWork.h"
#include "platform/ui/screens/GridMessages.h"
#include "platform/ui/screens/Typing.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QRadioButton;
class QTableView;

namespace velmora::database {
class MeetSession;
}

namespace velmora::report {
class ReportEngine;
}

namespace velmora::reports {
struct ReportPrintContext;
}

namespace velmora::setup {
class GridArrayModel;
}

namespace velmora::ui {
class Forms;
}

namespace velmora::records {

class RecordsGrid;
class RecordsModel;

// The records screen: one row per event, sex, age group and record tag in which records are
// typed, the record tags with their dialog, and the records report. Made at each opening.
class frmRecords : public QDialog {
    Q_OBJECT
public:
    frmRecords(database::MeetSession& session, ui::Forms& forms, reports::ReportPrintContext& printing,
               QWidget* parent = nullptr);
    ~frmRecords() override;

    common::GridArray EventRecordArray;
    common::GridArray TagListArray;
    bool IsUpdating = false;
    int LastTagRow = 1;
    int LastEditRow = 0;
    // The way the cell pointer is to move after the cell being left has been checked.
    bool PendingMoveNext = false;
    bool PendingMovePrevious = false;
    bool PendingMoveUp = false;
    bool PendingMoveDown = false;
    // Where the report goes instead of the preview (tests).
    QString ReportPdfFile;
    // The copy step of Export (folder chooser, free space, progress panel) and who the file
    // says made it; the program's wiring gives its own, the screen has plain ones of its own.
    std::function<interchange::ExportCopyHost()> CopyHost;
    std::function<interchange::ExportProducer()> Producer;
    // The file chooser of Import (the program's import chooser, which unpacks zip archives);
    // the full path of the chosen .tcl file, empty when cancelled. The screen has a plain one.
    std::function<QString()> ChooseImportFile;
    // Where Import's exceptions report goes instead of the preview (tests).
    QString ImportExceptionsPdfFile;

    void Form_Activate();
    void RefreshRecordsScreen();
    // Import's reading of a records file (all parts of a set) and the check of its lines, with
    // their progress in the bottom panel; each tells its own failures.
    bool LoadRecordsFile(const QString& path, QStringList& lines, int importKind, const QString& extension);
    bool CheckRecordsFileIntegrity(const QStringList& lines, const QString& fileKind);
    // The end of Update: says that nothing was found, or shows the review and writes what the
    // user keeps; the screen is then read again.
    void ReviewAndApplyNewRecords(common::GridArray& review, const common::GridArray& records, int tagRow);
    void ConfigRecordsGrid();
    void ConfigTagGrid();

    // The key handling of the records grid: the way the cell pointer is to move.
    void recordsKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // What a key or click on the records grid leaves to be done, delivered as its last act.
    ui::GridMessages& recordsMessages() { return m_posted; }
    // A value written into a records cell, as typed into it: whether it was stored.
    bool typedIntoCell(const QModelIndex& cell, const QString& text);

public slots:
    void cmdAddTag_Click();
    void cmdEditTag_Click();
    void cmdDeleteTag_Click();
    void cmdClose_Click();
    void cmdCreateReport_Click();
    void cmdExport_Click();
    void cmdImport_Click();
    void cmdUpdate_Click();
    void chkSelectedTag_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class RecordsModel;
    // The cell check: what the grid does with a cell left with `text`.
    ui::CellAnswer checkCell(int row, int column, const QString& text);
    // A key that leaves a cell: the move it asks for.
    std::optional<ui::CellMove> leavingKey(const QKeyEvent& key);
    // The cell the cell pointer moves to from `from` after the check; none: it stays.
    QModelIndex cellAfterEdit(const QModelIndex& from, ui::CellMove move);
    // Widens the columns a cell's text would be cut in, and the window so every column shows.
    void fitRecordsColumns();
    void recordsCellChanged(const QModelIndex& current);
    void tagRowChanged(const QModelIndex& current);
    void reloadRecords();
    void busy(const std::function<void()>& reload);
    void openCurrentCell();
    void moveTo(int row, int column);
    void recordsChanged();
    int currentTagRow() const;
    qint64 selectedTag() const;
    void failed(const QString& step, const std::exception& error);
    interchange::ExportCopyHost copyHost();
    QString chooseImportFile();
    // One import of the chosen file; false when the file dialog is to come back.
    bool importRecordsFile(const QString& path, const QString& tagName);

    database::MeetSession& m_session;
    ui::Forms& m_forms;
    reports::ReportPrintContext& m_printing;
    std::unique_ptr<report::ReportEngine> m_report;
    bool m_firstActivation = true;
    bool m_togglingHide = false;
    bool m_closing = false;
    ui::GridMessages m_posted{this};
    RecordsModel* m_recordsModel = nullptr;
    ui::TypedGridDelegate* m_delegate = nullptr;
    RecordsGrid* m_records = nullptr;
    setup::GridArrayModel* m_tagsModel = nullptr;
    QTableView* m_tags = nullptr;
    QLineEdit* m_lowAge = nullptr;
    QLineEdit* m_highAge = nullptr;
    QList<QRadioButton*> m_optSex;  // indexes 1 Female, 2 Male, 3 Both
    QList<QRadioButton*> m_optSort; // indexes 1 By Event #, 2 By Age Group
    QCheckBox* m_selectedTag = nullptr;
    QPushButton* m_createReport = nullptr;
    QLabel* m_help = nullptr;
};

} // namespace velmora::records
