#pragma once

#include "platform/db/Database.h"

#include <QDialog>

#include <vector>

class QComboBox;

namespace velmora::common {
struct MeetSettingsRecord;
}

namespace velmora::roster {

// "Athlete List": picks one athlete from the athletes a caller found eligible (the seed
// preview fills an empty lane with the one chosen). Each showing lists the rows it is given.
class frmAthleteSelect : public QDialog {
    Q_OBJECT
public:
    explicit frmAthleteSelect(const common::MeetSettingsRecord& settings, QWidget* parent = nullptr);

    // The athletes to list, in the caller's order, and the event's gender (kept, not used).
    std::vector<db::Row> rstAthlete;
    QString AthleteSex;
    // The answers: the chosen athlete's number (0 with none chosen) and whether OK closed it.
    qint64 AthNo = 0;
    bool Accepted = false;

    int showList();

public slots:
    void cmdOk_Click();
    void cmdCancel_Click();

private:
    const common::MeetSettingsRecord& m_settings;
    QComboBox* m_athlete = nullptr;
};

} // namespace velmora::roster
