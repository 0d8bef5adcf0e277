#pragma once

#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "reports/ReportTextFiles.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace velmora::reports {

// The Time Stamp choice of the report forms that offer one.
enum class FlatHtmlTimeStamp { DateTime, DateOnly, None };

// The stamp line's text: the program's name, then by the choice a blank, the short date of `now`
// in `locale` and, for DateTime, a blank and the time as "hh:mm AM".
QString FlatHtmlStamp(FlatHtmlTimeStamp choice, const QDateTime& now, const QLocale& locale);

// One flat HTML page: fixed-width text lines in a single preformatted block. Lines are laid out
// on the plain text and escaped only as they are added, so entities and numeric references
// still take one column each in a browser and the columns stay under each other.
class FlatHtmlPage {
public:
    static constexpr int Width = 79;

    explicit FlatHtmlPage(const QString& title);

    // A body line, laid out already.
    void add(const QString& plainLine);
    // `text` trimmed and centred (cut to `width`, padded to exactly `width`).
    void addCentred(const QString& text, int width = Width);

    // When the report database has its parameters row: the stamp right-aligned (when one is
    // given), each non-blank header centred, then each of `titles` centred, all at `width`.
    // True when the row was there.
    bool addHeadings(db::Database& reports, const QString& stamp, const QStringList& titles, int width = Width);

    // The whole page: head, the preformatted block, closing tags.
    QStringList lines() const;

    // Writes the page into "temphtml.htm" of the program folder and offers it for saving as
    // `fileName`. A blank `folder` becomes the "html" folder under the program folder, which is
    // created when missing; `folder` then follows the operator's choice. True when saved.
    bool save(QString& folder, const QString& fileName, const SaveFileChooser& chooser, ui::Prompt& prompt) const;

private:
    QString m_title;
    QStringList m_body;
};

} // namespace velmora::reports
