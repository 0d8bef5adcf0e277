/*
 * Answers lookups of meet settings, labels, event names and divisions from the data the session
 * holds, and the base country from the program settings. Labels try the main language first and
 * then the English table. What a failed lookup gives differs by method: empty text, a blank,
 * nullopt or an exception.
 */
#include "database/session/SessionServices.h"

#include "database/MeetSession.h"
#include "database/session/ProgramSettings.h"

#include <stdexcept>

namespace velmora::database {

const common::MeetSettingsRecord& SessionMeetServices::settings() const
{
    return m_session.MeetSettings();
}

QString SessionMeetServices::baseCountry() const
{
    return m_programSettings ? m_programSettings->BaseCountry : QString();
}

std::optional<QString> MainLanguageText(const std::optional<db::Row>& row, const QString& key)
{
    if (!row || !row->has(key))
        return std::nullopt;
    // A null column counts as a label that is present but empty, so keywordLabel returns it and
    // does not fall back to English.
    return row->isNull(key) ? QStringLiteral("") : row->text(key);
}

QString SessionMeetServices::keywordLabel(const QString& key) const
{
    if (const std::optional<QString> text = MainLanguageText(m_session.MainLanguageLabels(), key))
        return *text;
    static const QHash<QString, QString> english = common::englishKeywordLabels();
    const auto it = english.constFind(key);
    if (it == english.constEnd())
        throw std::out_of_range("keyword label not found: " + key.toStdString());
    return it.value();
}

QString SessionMeetServices::eventNameEntry(int index) const
{
    // Valid entries run from 1 to 35; the test comes before the cast, which would turn -1 into a
    // huge index.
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
        // toInt gives 0 for text that is no number, so without `ok` a search for division 0 would
        // match such a row.
        if (cache.text(row, 0).toInt(&ok) == number && ok)
            return common::DivisionEntry{number, cache.text(row, 1), cache.text(row, 2)};
    }
    return std::nullopt;
}

const common::GridArray& SessionMeetServices::divisionCache() const
{
    return m_session.DivisionCache();
}

} // namespace velmora::database
