#pragma once

#include "common/GridArray.h"
#include "setup/screens/ActivatedDialog.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QModelIndex;
class QPushButton;
class QRadioButton;
class QTableView;

namespace velmora::db {
class Database;
}

namespace velmora::database {
class MeetSession;
}

namespace velmora::report {
class ReportEngine;
}

namespace velmora::reports {
struct ReportPrintContext;
}

namespace velmora::ui {
class CellAnswer;
class Forms;
class TypedGridDelegate;
}

namespace velmora::setup {

class StandardsGrid;
class StandardsModel;
class TagsModel;

// The time standards screen: one row per event, gender and age group with a column per tag in
// which standards are typed; the tags with their flags, added, renamed and deleted through the
// tag dialog; the entry-qualification option and the standards report. Made at each opening.
class frmTimeStd : public ActivatedDialog {
    Q_OBJECT
public:
    frmTimeStd(database::MeetSession& session, ui::Forms& forms, const bool& enterMovesField,
               reports::ReportPrintContext& printing, QWidget* parent = nullptr);
    ~frmTimeStd() override;

    common::GridArray StandardsArray;
    common::GridArray TagsArray;
    bool Updating = false;
    // Where the report goes instead of the preview (tests).
    QString ReportPdfFile;

    void Form_Activate() override;
    void RefreshTimeStdScreen();

public slots:
    void cmdAddTag_Click();
    void cmdEditTag_Click();
    void cmdDeleteTag_Click();
    void cmdClose_Click();
    void cmdExport_Click();
    void cmdImport_Click();
    void cmdCreateReport_Click();
    void OptEntry_Click(int index);

    void done(int result) override;

private:
    // A typed standard stored, or refused with the parse's message.
    ui::CellAnswer storeCell(const QModelIndex& cell, const QString& text);
    void tagCellChanged(const QModelIndex& current);
    void enableOptions(int entryQualTags);
    int currentTagRow() const;
    void LayoutStandardsGrid();
    void ConfigTags();
    void failed(const QString& step, const std::exception& error);
    // The tag dialog under `caption`, its box starting with `start`: its OK makes `change` with
    // the name typed while it is open (a failure told as `step` leaves it open as typed); the
    // screen is filled afresh once it is made. False when cancelled.
    bool askTagName(const QString& caption, const QString& start, const QString& step,
                    const std::function<void(db::Database&, const QString& tag)>& change);
    // One change of the tags, a failure told as `step`; the screen is filled afresh either way.
    void changeTags(const QString& step, const std::function<void(db::Database&)>& change);

    database::MeetSession& m_session;
    ui::Forms& m_forms;
    const bool& m_enterMovesField;
    reports::ReportPrintContext& m_printing;
    std::unique_ptr<report::ReportEngine> m_report;
    bool m_firstActivation = true;
    bool m_handlingTag = false;
    bool m_closing = false;
    QPushButton* m_close = nullptr;
    StandardsModel* m_standardsModel = nullptr;
    StandardsGrid* m_standards = nullptr;
    ui::TypedGridDelegate* m_delegate = nullptr;
    TagsModel* m_tagsModel = nullptr;
    QTableView* m_tags = nullptr;
    QList<QRadioButton*> m_optEntry;
    QList<QRadioButton*> m_optSort;
    QPushButton* m_createReport = nullptr;
    QLabel* m_help = nullptr;
};

} // namespace velmora::setup
