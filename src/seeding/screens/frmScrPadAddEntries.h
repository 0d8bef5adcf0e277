#pragma once

#include "common/GridArray.h"
#include "seeding/AddEntries.h"

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora::database {
class MeetSession;
}

namespace velmora::ui {
class TypedForm;
}

namespace velmora::seeding {

// "Add Entries": late entries for the round open in the scratch pad, taken by competitor number
// one after another. Nothing is stored here; the pad takes AddedEntriesArray over.
class frmScrPadAddEntries : public QDialog {
    Q_OBJECT
public:
    explicit frmScrPadAddEntries(database::MeetSession& session, QWidget* parent = nullptr);

    qint64 EventPtr = 0;
    const common::GridArray* OldList = nullptr;
    common::GridArray AddedEntriesArray;
    int NewEntriesAdded = 0;

    // Shows the dialog modally afresh with the inputs set.
    void showDialog();
    // Takes the number typed in the box, as leaving the box does; false when no athlete of the
    // event has it (said).
    bool txtCompNo_LostFocus();

public slots:
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void log(const QString& line);

    database::MeetSession& m_session;
    AddEntryEvent m_event;
    QLineEdit* m_number = nullptr;
    QList<QLabel*> m_log;
    QPushButton* m_close = nullptr;
    ui::TypedForm* m_typing = nullptr;
    bool m_closeRequested = false;
};

} // namespace velmora::seeding
