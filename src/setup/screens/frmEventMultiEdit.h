#pragma once

#include "setup/SubEvents.h"
#include "setup/screens/DialogFields.h"

#include <QList>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace velmora::database {
class MeetSession;
}

namespace velmora::ui {
class TypedForm;
}

namespace velmora::setup {

// The sub-event dialog: one sub-event's distance, kind, measure, point table, note, lanes or
// positions, heat and lane assignment and section order. It stores the row itself on OK
// (adding it when the slot has none) and tells through Accepted.
class frmEventMultiEdit : public OkCancelDialog {
    Q_OBJECT
public:
    frmEventMultiEdit(database::MeetSession& session, const bool& enterMovesField, QWidget* parent = nullptr);

    QString EvtName;
    qint64 EvtPtr = 0;
    int MultEvtNo = 0;
    qint64 MultPtr = 0;
    bool Accepted = false;

    int showDialog();

public slots:
    void cmdOk_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showEntry(const SubEventEntry& entry);
    SubEventEntry readEntry() const;
    void kindClicked(int position);
    void SetTrackFieldCaptions(int position);
    static void fillCombo(QComboBox* combo, const QStringList& list, int code);

    database::MeetSession& m_session;
    const bool& m_enterMovesField;
    QStringList m_tables, m_heats, m_lanes, m_orders;
    QString m_trackOrField = QStringLiteral("T");
    QList<QRadioButton*> m_dist;   // 0 to 17
    QList<QRadioButton*> m_kind;   // index 0 unused, 1 to 22
    QList<QRadioButton*> m_order;  // index 0 unused, 1 to 3
    QRadioButton* m_metric = nullptr;
    QRadioButton* m_english = nullptr;
    QLineEdit* m_custom = nullptr;
    QLineEdit* m_note = nullptr;
    QLineEdit* m_numLanes = nullptr;
    QLabel* m_lanesLabel = nullptr;
    QGroupBox* m_orderFrame = nullptr;
    QComboBox* m_scoreTable = nullptr;
    QComboBox* m_heatAssign = nullptr;
    QComboBox* m_laneAssign = nullptr;
    ui::TypedForm* m_typing = nullptr;
};

} // namespace velmora::setup
