#pragma once

#include <QList>

namespace velmora::reports {

// The meet settings that the report annotations read beyond those of the marks and names
// helpers (common::meetSettings()). The meet session fills them whenever it loads the Meet row.
struct ReportMeetSettings {
    bool Punct_recholders = false;
    bool ucase_recholders = false;
    bool entryqual_faster = false;
    bool foreign_treatasexhibition = false;
    // The relay ages offered for a relay team: the ages 0 to 109 in order.
    QList<int> AgeList = defaultAgeList();

    static QList<int> defaultAgeList()
    {
        QList<int> ages;
        for (int age = 0; age <= 109; ++age)
            ages.append(age);
        return ages;
    }
};

ReportMeetSettings& reportMeetSettings();

} // namespace velmora::reports
