#include "interchange/EntrySeedFields.h"

#include "common/Decimal.h"
#include "common/DecimalSeparator.h"
#include "common/MarkDisplay.h"
#include "common/PointsText.h"
#include "common/TextHelpers.h"
#include "interchange/LineBuilder.h"
#include "platform/db/Database.h"

namespace velmora::interchange {

namespace {

QString firstLetter(const QString& value)
{
    return value.isEmpty() ? QStringLiteral(" ") : value.left(1);
}

QString courseLetter(const db::Row& row, const QString& name, const QString& defaultCourse)
{
    const QString letter = firstLetter(row.text(name));
    return letter == QLatin1String(" ") ? firstLetter(defaultCourse) : letter;
}

// A stored single as its number text in the system's format; an empty field gives "".
QString singleText(const db::Row& row, const QString& name, const common::SystemFormats& formats)
{
    const QVariant v = row.value(name);
    if (v.isNull())
        return QString();
    return common::numberText(v.toFloat(), formats);
}

// A whole-number field as text, an empty one as 0.
QString wholeText(const db::Row& row, const QString& name)
{
    return QString::number(row.toLong(name));
}

bool mergeFile(int fileType)
{
    return fileType == 4 || fileType == 9 || fileType == 10;
}

// A score field: the text cut to the width, completed to two decimals, right-aligned.
QString scoreField(QString text, int width, const common::SystemFormats& formats)
{
    text.truncate(width);
    return text + common::FormatTwoDecimals(text, formats);
}

QString eventScore(const db::Row& row, int fileType, const common::SystemFormats& formats)
{
    QString text = QStringLiteral("0");
    const float score = row.value(QStringLiteral("Ev_score")).toFloat();
    if (score != 0.0f)
        text = singleText(row, QStringLiteral("Ev_score"), formats);
    const float judged = row.value(QStringLiteral("JDEv_score")).toFloat();
    if (fileType == 5 && judged > 0.0f)
        text = singleText(row, QStringLiteral("JDEv_score"), formats);
    if (!mergeFile(fileType))
        text = common::FormatPointsText(text, formats).trimmed();
    return text;
}

QString judgedScore(const db::Row& row, int fileType, const common::SystemFormats& formats)
{
    QString text = QStringLiteral("0");
    if (row.value(QStringLiteral("JDEv_score")).toFloat() > 0.0f)
        text = singleText(row, QStringLiteral("JDEv_score"), formats);
    if (!mergeFile(fileType))
        text = common::FormatPointsText(text, formats).trimmed();
    return text;
}

} // namespace

QString AppendEntrySeedFields(const db::Row& row, const QString& prefix, const EntryEventFields& event,
                              const common::SystemFormats& formats)
{
    const bool relay = event.kind == QLatin1String("R");
    const QString record = relay ? QStringLiteral("F1") : QStringLiteral("E1");
    LineBuilder b = LineBuilder::continuing(record, QString());
    b.exact("line prefix", prefix, 34)
        .exact("converted seed mark", FormatSeedMarkField(singleText(row, QStringLiteral("ConvSeed_time"), formats), formats), 8)
        .exact("converted seed course", courseLetter(row, QStringLiteral("ConvSeed_course"), event.defaultCourse), 1)
        .exact("hand-timed flag", row.toBool(QStringLiteral("Hand_time")) ? QStringLiteral("H") : QStringLiteral("A"), 1)
        .exact("entered seed mark", FormatSeedMarkField(singleText(row, QStringLiteral("ActualSeed_time"), formats), formats), 8)
        .exact("entered seed course", courseLetter(row, QStringLiteral("ActSeed_course"), event.defaultCourse), 1)
        .letter("conversion letter", row.text(QStringLiteral("Conv_ltr")));

    const int scoreWidth = relay ? 6 : 8;
    b.right("event score", scoreField(eventScore(row, event.fileType, formats), scoreWidth, formats), scoreWidth);
    if (!relay)
        b.right("team age", wholeText(row, QStringLiteral("Team_age")), 2);
    b.exact("event number", event.eventNumber, 3).exact("event division", event.eventDivision, 2);
    if (!relay)
        b.exact("combined-event block", event.combinedBlock, 10);
    b.letter("declaration status", row.text(QStringLiteral("Dec_stat")))
        .right("seed place", wholeText(row, QStringLiteral("Seed_place")), 3)
        .exact("event letter", event.eventLetter, 1)
        .right("judges' score", scoreField(judgedScore(row, event.fileType, formats), 8, formats), 8)
        .exact("scratch flag", row.toBool(QStringLiteral("Scr_stat")) ? QStringLiteral("Y") : QStringLiteral("N"), 1)
        .exact("alternate flag", row.toBool(QStringLiteral("Alt_stat")) ? QStringLiteral("Y") : QStringLiteral("N"), 1);

    // Exact and case-sensitive: a lower-case x is no exhibition mark.
    const QString exhibition = row.text(event.roundCount == 1 ? QStringLiteral("Fin_exh") : QStringLiteral("Pre_exh"));
    const bool exh = event.roundCount >= 1 && exhibition == QLatin1String("X");
    b.exact("exhibition flag", exh ? QStringLiteral("X") : QStringLiteral(" "), 1)
        .right("entry division", wholeText(row, QStringLiteral("Div_no")), 2);
    if (!relay)
        b.exact("event type", event.eventType, 1);
    b.exact("division abbreviation", (event.divisionAbbr + QStringLiteral("   ")).left(3), 3);
    if (relay)
        b.right("relay size", QString::number(event.relaySize), 1).blanks(19);
    else
        b.exact("sub-event marker", event.subEventMarker, 1).blanks(4);
    const QString note = event.eventNote.leftJustified(12, QLatin1Char(' '), true);
    b.exact("event note", note.mid(8, 4) + note.left(8), 12);
    return b.finish();
}

QStringList EntrySeedColumns(bool relay)
{
    QStringList columns{QStringLiteral("ConvSeed_time"), QStringLiteral("ConvSeed_course"), QStringLiteral("Hand_time"),
                        QStringLiteral("ActualSeed_time"), QStringLiteral("ActSeed_course"), QStringLiteral("Conv_ltr"),
                        QStringLiteral("Ev_score"), QStringLiteral("JDEv_score"), QStringLiteral("Dec_stat"),
                        QStringLiteral("Seed_place"), QStringLiteral("Scr_stat"), QStringLiteral("Alt_stat"),
                        QStringLiteral("Fin_exh"), QStringLiteral("Pre_exh"), QStringLiteral("Div_no")};
    if (!relay)
        columns << QStringLiteral("Team_age");
    return columns;
}

QString FormatSeedMarkField(const QString& numberText, const common::SystemFormats& formats)
{
    const QString trimmed = numberText.trimmed();
    std::optional<common::Decimal> value = common::Decimal::fromInt(0);
    if (!trimmed.isEmpty())
        value = common::readNumberText(trimmed, formats);
    if (!value)
        return QString(8, QLatin1Char(' '));
    QString text = numberText;
    if (value->isZero())
        text = QStringLiteral("0");
    else if (*value > common::Decimal::fromInt(99999))
        text = QStringLiteral("99999");
    text += common::FormatTwoDecimals(text, formats);
    return common::PadLeft(text, 8, QStringLiteral(" "));
}

QString FormatMarkForInterchange(float mark, bool twoDecimals, const common::SystemFormats& formats)
{
    const common::Decimal value = common::Decimal::fromSingle(mark);
    const QChar separator = formats.separatorInUse();
    QString text = common::numberText(value, formats);
    if (twoDecimals) {
        if (value.scale() > 2) {
            // Round up to the hundredth as a single would hold it, then cut.
            const float raised = (value + common::Decimal(9, 3)).toSingle();
            text = common::numberText(raised, formats);
            const qsizetype mark = text.indexOf(separator);
            if (mark >= 0 && text.size() - mark - 1 > 2)
                text.truncate(mark + 3);
        }
        if (value.isZero())
            text = QStringLiteral("0");
        else if (value > common::Decimal::fromInt(99999))
            text = QStringLiteral("99999");
        text += common::FormatTwoDecimals(text, formats);
        return common::PadLeft(text, 8, QStringLiteral(" "));
    }

    if (value.isZero())
        text = QStringLiteral("0");
    else if (value > common::Decimal::fromInt(99999))
        text = QStringLiteral("99999");
    text += common::FormatThreeDecimals(text, formats);
    text = common::PadLeft(text, 9, QStringLiteral(" "));
    return text.at(8) == QLatin1Char('0') ? text.left(8) : text.right(8);
}

} // namespace velmora::interchange
