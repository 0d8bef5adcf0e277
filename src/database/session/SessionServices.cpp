#include "database/session/SessionServices.h"

#include <stdexcept>

namespace velmora::database {

QString SessionMeetServices::keywordLabel(const QString& key) const
{
    const std::optional<db::Row>& labels = m_session.MainLanguageLabels();
    if (labels && labels->has(key) && !labels->isNull(key))
        return labels->text(key);
    static const QHash<QString, QString> english = common::englishKeywordLabels();
    const auto it = english.constFind(key);
    if (it == english.constEnd())
        throw std::out_of_range("keyword label not found: " + key.toStdString());
    return it.value();
}

QString SessionMeetServices::eventNameEntry(int index) const
{
    if (index < 1 || index > 35)
        return QStringLiteral(" ");
    const QString& name = m_session.EventNameTable()[std::size_t(index)];
    return name.isNull() ? QStringLiteral(" ") : name;
}

std::optional<common::DivisionEntry> SessionMeetServices::findDivision(int number) const
{
    const common::GridArray& cache = m_session.DivisionCache();
    for (int row = cache.firstRow(); cache.rowCount() > 0 && row <= cache.lastRow(); ++row) {
        bool ok = false;
        if (cache.text(row, 0).toInt(&ok) == number && ok)
            return common::DivisionEntry{number, cache.text(row, 1), cache.text(row, 2)};
    }
    return std::nullopt;
}

void SessionMeetServices::refresh()
{
    const MeetSettingsRecord& s = m_session.MeetSettings();
    common::CommonSettings& c = m_settings;
    c.MeetKindLetter = s.MeetKindLetter;
    c.Meet_class = s.Meet_class;
    c.Meet_meettype = s.Meet_meettype;
    c.usedivision_birthdateranges = s.usedivision_birthdateranges;
    c.open_senior_none = s.open_senior_none;
    c.under_eventname = s.under_eventname;
    c.under120_asseconds = s.under120_asseconds;
    c.rounddown_toevencentimeter = s.rounddown_toevencentimeter;
    c.check_times = s.check_times;
    c.converthand_toFAT = s.converthand_toFAT;
    c.Punct_names = s.Punct_names;
    c.ucase_names = s.ucase_names;
    c.Punct_teams = s.Punct_teams;
    c.ucase_teams = s.ucase_teams;
    c.Lastname_first = s.Lastname_first;
    c.firstname_asinitial = s.firstname_asinitial;
    c.show_initial = s.show_initial;
    c.showathlete_status = s.showathlete_status;
    c.Enter_schoolyr = s.Enter_schoolyr;
    c.Enter_ages = s.Enter_ages;
    c.showbirthyear_insteadofage = s.showbirthyear_insteadofage;
    c.Show_countrycode = s.Show_countrycode;
    c.military_time = s.military_time;
    c.showAlternate_EventNumbers = s.showAlternate_EventNumbers;
    c.Calc_date = s.Calc_date;
    c.Meet_start = s.Meet_start;
    c.meet_numlanes = s.meet_numlanes;
}

std::shared_ptr<SessionMeetServices> installSessionServices(MeetSession& session)
{
    auto services = std::make_shared<SessionMeetServices>(session);
    services->refresh();
    std::weak_ptr<SessionMeetServices> weak = services;
    session.hooks().settingsLoaded.append([weak](MeetSession&) {
        if (auto s = weak.lock())
            s->refresh();
    });
    common::installMeetServices(services);
    return services;
}

} // namespace velmora::database
