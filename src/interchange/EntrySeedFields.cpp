/*
 * Writes the part of an interchange entry or relay line that follows its 34-column prefix: seed
 * marks, courses, scores, event data, flags and note, as fixed-width fields in column order.
 * AppendEntrySeedFields joins a database row, read by SeedColumn number through a RowColumns, with
 * the EntryEventFields that EventLineFields builds once per event and keeps. Marks have two routes
 * to the same text: the QString functions FormatSeedMarkField and FormatMarkForInterchange, and
 * the routines that append directly to a FieldText and pass rarer values back to them. A change of
 * format on one route has to be made on the other as well.
 */
#include "interchange/EntrySeedFields.h"

#include "common/Decimal.h"
#include "common/DecimalSeparator.h"
#include "common/MarkDisplay.h"
#include "common/PointsText.h"
#include "common/TextHelpers.h"
#include "interchange/LineBuilder.h"
#include "platform/db/Database.h"

#include <algorithm>
#include <cmath>

namespace velmora::interchange {

namespace {

// The columns the seed fields read, by number (EntrySeedColumns names them in this order).
enum SeedColumn {
    // Each value is the index of its name in SeedNames, so both lists must change together;
    // SeedColumnCount stays last because it sizes that array.
    ConvSeedTime, ConvSeedCourse, HandTime, ActualSeedTime, ActSeedCourse, ConvLtr, EvScore, JdevScore, DecStat,
    SeedPlace, ScrStat, AltStat, FinExh, PreExh, DivNo, TeamAge, SeedColumnCount
};
const QString SeedNames[SeedColumnCount]{
    QStringLiteral("ConvSeed_time"), QStringLiteral("ConvSeed_course"), QStringLiteral("Hand_time"),
    QStringLiteral("ActualSeed_time"), QStringLiteral("ActSeed_course"), QStringLiteral("Conv_ltr"),
    QStringLiteral("Ev_score"), QStringLiteral("JDEv_score"), QStringLiteral("Dec_stat"), QStringLiteral("Seed_place"),
    QStringLiteral("Scr_stat"), QStringLiteral("Alt_stat"), QStringLiteral("Fin_exh"), QStringLiteral("Pre_exh"),
    QStringLiteral("Div_no"), QStringLiteral("Team_age")};

// An empty value reads as one blank, which keeps a one-column field filled. Otherwise the view
// points into the caller's text, which must outlive it.
QStringView firstLetter(QStringView value)
{
    return value.isEmpty() ? QStringView(u" ") : value.first(1);
}

// A stored single as its number text in the system's format; an empty field gives "".
QString singleText(const QVariant& v, const common::SystemFormats& formats)
{
    if (v.isNull())
        return QString();
    return common::numberText(v.toFloat(), formats);
}

bool mergeFile(int fileType)
{
    return fileType == 4 || fileType == 9 || fileType == 10;
}

// A score field: the text cut to the width, completed to two decimals, right-aligned.
QString scoreField(QString text, int width, const common::SystemFormats& formats)
{
    // FormatTwoDecimals returns only the missing ending, so it is appended to the text: "0" gains
    // the separator and "00". Alignment is left to the caller's right().
    text.truncate(width);
    return text + common::FormatTwoDecimals(text, formats);
}


// The judged score replaces the event score only in file type 5, and only when it is above zero. A
// null score reads as 0 and leaves the text "0".
QString eventScore(const QVariant& score, const QVariant& judged, int fileType, const common::SystemFormats& formats)
{
    QString text = QStringLiteral("0");
    if (score.toFloat() != 0.0f)
        text = singleText(score, formats);
    if (fileType == 5 && judged.toFloat() > 0.0f)
        text = singleText(judged, formats);
    if (!mergeFile(fileType))
        text = common::FormatPointsText(text, formats).trimmed();
    return text;
}

// Unlike eventScore, this takes the judged score for every file type; a null, zero or negative one
// gives "0".
QString judgedScore(const QVariant& judged, int fileType, const common::SystemFormats& formats)
{
    QString text = QStringLiteral("0");
    if (judged.toFloat() > 0.0f)
        text = singleText(judged, formats);
    if (!mergeFile(fileType))
        text = common::FormatPointsText(text, formats).trimmed();
    return text;
}

void appendTwoDecimals(FieldText& out, const common::Decimal& value, QChar separator)
{
    AppendDecimalText(out, value, 2, separator);
}

// The text cut to the width, padded on the right with blanks.
void appendPaddedRight(FieldText& out, QStringView text, int width)
{
    // A longer text is cut here, so the result is exactly width columns; the event note's slicing
    // relies on that.
    const QStringView cut = text.first(std::min<qsizetype>(text.size(), width));
    out += cut;
    for (qsizetype k = cut.size(); k < width; ++k)
        out += QLatin1Char(' ');
}

// The text padded on the left with blanks to the width (longer texts as they are).
void appendPaddedLeft(FieldText& out, QStringView text, int width)
{
    for (qsizetype k = text.size(); k < width; ++k)
        out += QLatin1Char(' ');
    out += text;
}

// FormatSeedMarkField of a stored single's number text, written without the texts between.
void seedMark(FieldText& out, const QVariant& stored, const common::SystemFormats& formats)
{
    // A null mark is written like a zero one, as 0.00 padded to eight columns.
    const common::Decimal value =
        stored.isNull() ? common::Decimal() : common::Decimal::fromSingle(RowColumns::singleOf(stored));
    if (value.scale() > common::Decimal::MaxScale / 2) {
        // Far from any mark: the number text read back decides, as it always did.
        out += FormatSeedMarkField(singleText(stored, formats), formats);
        return;
    }
    // Marks above 99999 are capped, since "99999.00" is just eight columns wide. A mark of 58.4
    // becomes "58.40" with three blanks before it.
    FieldText text;
    if (value.isZero())
        appendTwoDecimals(text, common::Decimal(), formats.separatorInUse());
    else if (value > common::Decimal::fromInt(99999))
        appendTwoDecimals(text, common::Decimal::fromInt(99999), formats.separatorInUse());
    else
        appendTwoDecimals(text, value, formats.separatorInUse());
    appendPaddedLeft(out, text.view(), 8);
}

} // namespace

// Names every seed column, Team_age included, though EntrySeedColumns leaves that one out for
// relays; the field writer therefore reads TeamAge for entries only.
RowColumns EntrySeedReader()
{
    return RowColumns(SeedNames, SeedColumnCount);
}

// Builds a whole line from a finished prefix with a reader of its own. Code that already has a
// LineBuilder and a reader uses the other overload, which expects the builder to stand just after
// the prefix.
QString AppendEntrySeedFields(const db::Row& row, const QString& prefix, const EntryEventFields& event,
                              const common::SystemFormats& formats)
{
    const bool relay = event.kind == QLatin1String("R");
    LineBuilder b = LineBuilder::continuing(relay ? QStringLiteral("F1") : QStringLiteral("E1"), QString());
    b.exact("line prefix", prefix, 34);
    AppendEntrySeedFields(b, row, EntrySeedReader(), event, formats);
    return b.finish();
}

// The order of the calls is the column order of the line. A relay omits fifteen columns (two of
// the score, two of the age, ten of the combined block, one of the event type), but its size and
// 19 blanks take twenty where an entry's marker and blanks take five, so the event note starts at
// the same column in both.
void AppendEntrySeedFields(LineBuilder& b, const db::Row& row, const RowColumns& at, const EntryEventFields& event,
                           const common::SystemFormats& formats)
{
    const bool relay = event.kind == QLatin1String("R");
    // An empty or blank stored course falls back to the event's default course, and to a blank if
    // that is empty too. The result is a QString because the views would point into the local
    // text.
    const auto course = [&](int k) {
        const QString stored = at.text(row, k);
        const QStringView letter = firstLetter(stored);
        return letter == u" " ? firstLetter(event.defaultCourse).toString() : letter.toString();
    };
    // An entry's two seed marks are mostly the same single: formatted once.
    FieldText converted;
    seedMark(converted, at.value(row, ConvSeedTime), formats);
    b.exact("converted seed mark", converted.view(), 8)
        .exact("converted seed course", course(ConvSeedCourse), 1)
        .exact("hand-timed flag", at.flag(row, HandTime) ? u"H" : u"A", 1);
    const QVariant& entered = at.value(row, ActualSeedTime);
    const QVariant& convertedValue = at.value(row, ConvSeedTime);
    // toFloat() turns null into 0, and 0 equals -0 when compared, so nullness and sign are checked
    // as well before the converted text is reused.
    if (entered.isNull() == convertedValue.isNull() && entered.toFloat() == convertedValue.toFloat()
        && std::signbit(entered.toFloat()) == std::signbit(convertedValue.toFloat())) {
        b.exact("entered seed mark", converted.view(), 8);
    } else {
        FieldText mark;
        seedMark(mark, entered, formats);
        b.exact("entered seed mark", mark.view(), 8);
    }
    b.exact("entered seed course", course(ActSeedCourse), 1).letter("conversion letter", at.text(row, ConvLtr));

    const int scoreWidth = relay ? 6 : 8;
    const QVariant& score = at.value(row, EvScore);
    const QVariant& judged = at.value(row, JdevScore);
    // Most entries score nothing: "0" completed to two decimals, of which the points text of
    // every file but a merge file keeps the decimals alone.
    const bool noScore = RowColumns::singleOf(score) == 0.0f && !(RowColumns::singleOf(judged) > 0.0f);
    FieldText none;
    if (noScore) {
        if (mergeFile(event.fileType))
            none += QLatin1Char('0');
        none += formats.separatorInUse();
        none += QStringView(u"00");
        b.right("event score", none.view(), scoreWidth);
    } else {
        b.right("event score", scoreField(eventScore(score, judged, event.fileType, formats), scoreWidth, formats),
                scoreWidth);
    }
    if (!relay)
        b.rightNumber("team age", at.whole(row, TeamAge), 2);
    b.exact("event number", event.eventNumber, 3).exact("event division", event.eventDivision, 2);
    if (!relay)
        b.exact("combined-event block", event.combinedBlock, 10);
    // Without a score the judges' field repeats the text built above for the event score. The view
    // of scoreField's temporary is valid only until this statement ends, so it must not be kept in
    // a variable.
    b.letter("declaration status", at.text(row, DecStat))
        .rightNumber("seed place", at.whole(row, SeedPlace), 3)
        .exact("event letter", event.eventLetter, 1)
        .right("judges' score",
               noScore ? none.view() : QStringView(scoreField(judgedScore(judged, event.fileType, formats), 8, formats)), 8)
        .exact("scratch flag", at.flag(row, ScrStat) ? u"Y" : u"N", 1)
        .exact("alternate flag", at.flag(row, AltStat) ? u"Y" : u"N", 1);

    // Exact and case-sensitive: a lower-case x is no exhibition mark.
    const QString exhibition = at.text(row, event.roundCount == 1 ? FinExh : PreExh);
    // An event of one round reads the finals column, one of more rounds the preliminary column;
    // with no rounds the flag stays blank whatever is stored.
    const bool exh = event.roundCount >= 1 && exhibition == QLatin1String("X");
    b.exact("exhibition flag", exh ? u"X" : u" ", 1).rightNumber("entry division", at.whole(row, DivNo), 2);
    if (!relay)
        b.exact("event type", event.eventType, 1);
    FieldText division;
    appendPaddedRight(division, event.divisionAbbr, 3);
    b.exact("division abbreviation", division.view(), 3);
    if (relay)
        b.rightNumber("relay size", event.relaySize, 1).blanks(19);
    else
        b.exact("sub-event marker", event.subEventMarker, 1).blanks(4);
    // The note's last four columns come first.
    FieldText note;
    appendPaddedRight(note, event.eventNote, 12);
    FieldText turned;
    // "ABCDEFGHIJKL" is written as "IJKLABCDEFGH"; a note of eight characters or fewer therefore
    // starts with four blanks. The padding to twelve makes both slices valid for short notes.
    turned += note.view().sliced(8, 4);
    turned += note.view().first(8);
    b.exact("event note", turned.view(), 12);
}

// Same names and order as SeedNames. Team_age stands last, so a relay's list is simply one
// shorter.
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

// Blank text counts as zero and gives "0.00" padded to eight columns, while text that cannot be
// read as a number gives eight blanks.
QString FormatSeedMarkField(const QString& numberText, const common::SystemFormats& formats)
{
    const QString trimmed = numberText.trimmed();
    std::optional<common::Decimal> value = common::Decimal::fromInt(0);
    if (!trimmed.isEmpty())
        value = common::readNumberText(trimmed, formats);
    if (!value)
        return QString(8, QLatin1Char(' '));
    // The given text is kept rather than rewritten from the value; only zero and marks above 99999
    // are replaced.
    QString text = numberText;
    if (value->isZero())
        text = QStringLiteral("0");
    else if (*value > common::Decimal::fromInt(99999))
        text = QStringLiteral("99999");
    text += common::FormatTwoDecimals(text, formats);
    return common::PadLeft(text, 8, QStringLiteral(" "));
}

// Completes the fraction to at least the given decimals and never cuts it: with two decimals, 58
// becomes 58.00, 58.5 becomes 58.50 and 58.432 stays as it is.
void AppendDecimalText(FieldText& out, const common::Decimal& value, int decimals, QChar separator)
{
    char16_t digits[48];
    const int length = value.writeText(digits, separator.unicode());
    out += QStringView(digits, length);
    // Normalized, so that trailing zeros do not count as decimals already written. A scale of 0
    // means no separator was written, and it is added before the zeros.
    const int shown = value.normalized().scale();
    if (shown == 0)
        out += separator;
    for (int k = shown; k < decimals; ++k)
        out += QLatin1Char('0');
}

// Appends the text FormatMarkForInterchange returns, without building its strings. Both must keep
// the same cap at 99999 and the same widths.
void AppendMarkForInterchange(FieldText& out, float mark, bool twoDecimals, const common::SystemFormats& formats)
{
    const common::Decimal value = common::Decimal::fromSingle(mark);
    if (twoDecimals && value.scale() > 2) {
        // Rounded up to the hundredth first: rare enough to take the long way.
        out += FormatMarkForInterchange(mark, twoDecimals, formats);
        return;
    }
    const common::Decimal shown = value.isZero()                            ? common::Decimal()
                                  : value > common::Decimal::fromInt(99999) ? common::Decimal::fromInt(99999)
                                                                            : value;
    FieldText text;
    AppendDecimalText(text, shown, twoDecimals ? 2 : 3, formats.separatorInUse());
    if (twoDecimals) {
        appendPaddedLeft(out, text.view(), 8);
        return;
    }
    // Nine columns, of which the last eight unless the ninth is a zero decimal.
    FieldText nine;
    appendPaddedLeft(nine, text.view(), 9);
    const QStringView all = nine.view();
    // 10.5 becomes "10.500", whose ninth column is a zero, so that zero is dropped and "10.50"
    // remains. 10.123 ends in a 3, so a leading blank is dropped instead and all three decimals
    // stay.
    out += all.at(8) == QLatin1Char('0') ? all.first(8) : all.last(8);
}

QString FormatMarkForInterchange(float mark, bool twoDecimals, const common::SystemFormats& formats)
{
    const common::Decimal value = common::Decimal::fromSingle(mark);
    const QChar separator = formats.separatorInUse();
    QString text = common::numberText(value, formats);
    if (twoDecimals) {
        // 12.341 plus 0.009 is 12.35, and 12.349 gives 12.358, which the cut turns into 12.35 too.
        // Marks with two decimals or fewer skip this, as they need no rounding.
        if (value.scale() > 2) {
            // Round up to the hundredth as a single would hold it, then cut.
            const float raised = (value + common::Decimal(9, 3)).toSingle();
            text = common::numberText(raised, formats);
            // Here mark is the separator's position and hides the parameter of that name. If the
            // raised number is whole there is no separator, nothing is cut, and the decimals are
            // added below.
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

// Gathers what is the same for every line of one event. The combined block and the sub-event
// marker are not set here and keep the struct's defaults.
EntryEventFields EventLineFieldsOf(const ExportEvent& event, bool relay, int fileType)
{
    EntryEventFields f;
    f.kind = relay ? QStringLiteral("R") : QStringLiteral("I");
    f.eventNumber = event.eventNumberText;
    f.eventLetter = event.eventLetter;
    f.eventDivision = event.divisionNumberText;
    f.roundCount = event.roundCount;
    f.eventType = event.eventTypeLetter;
    // Used for a line whose own course is blank.
    f.defaultCourse = event.seedMeasure;
    f.eventNote = event.noteText;
    f.divisionAbbr = event.divisionAbbr;
    f.fileType = fileType;
    f.relaySize = relay ? event.relaySize : 0;
    return f;
}

// Builds an event's fields on first request and returns the kept ones afterwards, so later changes
// to the event do not show. The reference points into m_fields and must not outlive this object.
const EntryEventFields& EventLineFields::of(const ExportEvent& event, bool relay)
{
    // Doubling leaves the lowest bit for the relay flag: event 7 has key 14 for entries and 15 for
    // relays. The cast comes before the multiplication so that it is done in 64 bits. The file
    // type is not in the key, as m_fileType applies to the whole cache.
    const qint64 key = qint64(event.eventPtr) * 2 + (relay ? 1 : 0);
    auto found = m_fields.constFind(key);
    if (found == m_fields.constEnd())
        found = m_fields.insert(key, EventLineFieldsOf(event, relay, m_fileType));
    return found.value();
}

} // namespace velmora::interchange
