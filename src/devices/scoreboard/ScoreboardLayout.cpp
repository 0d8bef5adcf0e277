/*
 * Describes the layout dialog for a board code and carries its values between the settings record
 * and the text fields in both directions. One function fixes the rows, lists and labels, one fills
 * the fields from the record, and one checks them and writes them back. They are tied together by
 * the row indexes 0 to 6, whose meaning depends on the board code, so a row changed in one has to
 * be changed in the others. List positions are tied in the same way to the choices kept in the
 * record.
 */
#include "devices/scoreboard/ScoreboardLayout.h"

#include "database/session/ProgramSettings.h"

#include <limits>

namespace velmora::devices {

namespace {

const QString Digits = QStringLiteral(" 1234567890");

bool is(const QString& code, std::initializer_list<const char*> codes)
{
    for (const char* c : codes) {
        if (code == QLatin1String(c))
            return true;
    }
    return false;
}

// These boards are sized in bulbs, so rows 0 and 1 go to ScoreboardRows and ScoreboardColumns; on
// the fixed-digit boards the same two rows hold other settings.
bool matrix(const QString& code)
{
    return is(code, {"DAKM", "DAKS", "FAIRM", "GEN"});
}

// The number a field holds: its digits with the blanks dropped; 0 when it has none.
int numberOf(const QString& text)
{
    // Signs and points are dropped along with the blanks, so "-5" reads as 5 and "1 2" as 12.
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
    }
    bool ok = false;
    const int value = digits.toInt(&ok);
    // The callers narrow the result to qint16, so a number above 32767 becomes 0 rather than
    // wrapping round.
    return ok && value <= std::numeric_limits<qint16>::max() ? value : 0;
}

bool within(int value, int low, int high)
{
    return value >= low && value <= high;
}

// The two numbers of a font text ("7x5 high std" gives 7 and 5); false without digits on both
// sides of its first "X".
bool fontNumbers(const QString& text, int& high, int& wide)
{
    // Upper case makes "x" and "X" the same separator, and dropping the words leaves "7X5" from
    // "7x5 high std".
    QString kept;
    for (const QChar c : text.toUpper()) {
        if ((c.isDigit() && c.unicode() < 128) || c == QLatin1Char('X'))
            kept += c;
    }
    const qsizetype x = kept.indexOf(QLatin1Char('X'));
    if (x < 0)
        return false;
    // The second number ends at a further X, so "7x5x9" still gives 7 and 5.
    QString after = kept.mid(x + 1);
    after = after.left(after.indexOf(QLatin1Char('X')) < 0 ? after.size() : after.indexOf(QLatin1Char('X')));
    bool okHigh = false, okWide = false;
    high = kept.left(x).toInt(&okHigh);
    wide = after.toInt(&okWide);
    return okHigh && okWide && high <= std::numeric_limits<qint16>::max() && wide <= std::numeric_limits<qint16>::max();
}

} // namespace

// Rows that are not set here keep shown as false: DAKF has no rows 2 and 3, and FAIRF none of 3, 5
// and 6. A code that matches no board still gets rows 4 to 6 and the name frames, but an empty top
// and no lists.
LayoutOfBoard ScoreboardLayoutOf(const QString& code)
{
    LayoutOfBoard b;
    const struct {
        const char* code;
        const char* top;
    } tops[] = {{"DAKM", "Daktronics Full Matrix"}, {"DAKF", "Daktronics Fixed Digit"},
                {"DAKS", "Daktronics Small Matrix"}, {"FAIRM", "Fairtron Matrix"},
                {"FAIRF", "Fairtron Fixed Digit"}, {"GEN", "Generic"}};
    for (const auto& t : tops) {
        if (code == QLatin1String(t.code))
            b.top = QString::fromLatin1(t.top);
    }
    auto row = [&b](int i, const char* label, const QString& accepted, int length) {
        b.rows[i] = {true, QString::fromLatin1(label), accepted, length};
    };
    if (matrix(code)) {
        row(0, "Number of Bulbs Vertically (Rows) :", Digits, 3);
        row(1, "Number of Bulbs Horizontally (Columns) :", Digits, 3);
    } else if (code == QLatin1String("DAKF")) {
        row(0, "Number of Lanes on Board :", Digits, 2);
        row(1, "Results in Lane or Finish Order :", QStringLiteral(" FLlf"), 1);
    } else if (code == QLatin1String("FAIRF")) {
        row(0, "Number of Result Rows :", Digits, 2);
        row(1, "Maximum Place Size :", QStringLiteral(" 123456789"), 2);
    }
    if (is(code, {"DAKM", "DAKS"}))
        row(2, "Number of Bulbs Between Lines :", QStringLiteral(" 1234"), 1);
    else if (is(code, {"FAIRM", "FAIRF", "GEN"}))
        row(2, "Font Intensity (1-16) :", Digits, 2);
    if (code == QLatin1String("DAKM"))
        row(3, "Single or Double Column Display :", QStringLiteral("12"), 1);
    else if (code == QLatin1String("GEN"))
        row(3, "Combine Multiple Screens (Y/N) :", QStringLiteral("YNyn"), 1);
    row(4, "Results Cycle Delay :", Digits, 2);
    if (code != QLatin1String("FAIRF")) {
        row(5, "Metric or English for Field Event Results :", QStringLiteral("MEme"), 1);
        row(6, "Metric or English for Multi-Event Field Results :", QStringLiteral("MEme"), 1);
        b.nameFrames = true;
    }
    const QStringList bauds{QStringLiteral("1200"), QStringLiteral("2400"), QStringLiteral("4800"), QStringLiteral("9600"),
                            QStringLiteral("19200")};
    // For FAIRM and GEN the position in this list, counted from 1, is what the record keeps as the
    // font choice. Inserting or reordering an entry would therefore change what stored choices
    // point to; the DAK boards keep the height and width instead.
    if (code == QLatin1String("DAKM"))
        b.fonts = {"5x5", "7x4", "7x5", "8x5", "8x6", "8x7", "9x5", "9x7", "11x7"};
    else if (code == QLatin1String("DAKS"))
        b.fonts = {"5x5", "7x4", "7x5", "7x6", "8x5", "8x6", "8x7", "9x5", "9x7", "11x7"};
    else if (code == QLatin1String("FAIRM"))
        b.fonts = {"5x5", "6x5", "7x5 high", "7x5 high std", "8x5 narrow", "9x5 narrow"};
    else if (code == QLatin1String("GEN"))
        b.fonts = {"5x5", "6x5", "7x5", "7x7", "8x5", "9x5"};
    if (code.startsWith(QLatin1String("DAK"))) {
        b.secondLabel = QStringLiteral("Baud Rate :");
        b.second = bauds;
        b.fontTyped = true;
    } else if (is(code, {"FAIRM", "GEN"})) {
        // The clock fonts are the board's own six followed by three larger ones, so "10x8" is at
        // index 6 and is stored as 7.
        b.secondLabel = QStringLiteral("Clock Font Size :");
        b.second = b.fonts;
        b.second << QStringLiteral("10x8") << QStringLiteral("11x7") << QStringLiteral("14x8");
    }
    b.teamAbbr = code == QLatin1String("DAKM");
    return b;
}

LayoutFields ScoreboardLayoutFields(const database::ProgramSettingsRecord& s)
{
    const QString& code = s.ScoreboardKind;
    LayoutFields f;
    const auto n = [](int value) { return QString::number(value); };
    if (code == QLatin1String("DAKF")) {
        f.rows[0] = n(s.ScoreboardResultRows);
        f.rows[1] = s.ScoreboardResultOrder;
    } else if (code == QLatin1String("FAIRF")) {
        f.rows[0] = n(s.ScoreboardResultRows);
        f.rows[1] = n(s.ScoreboardMaxPlaceSize);
    } else {
        f.rows[0] = n(s.ScoreboardRows);
        f.rows[1] = n(s.ScoreboardColumns);
    }
    f.rows[2] = is(code, {"DAKM", "DAKS"}) ? n(s.ScoreboardLineGap) : n(s.ScoreboardFontIntensity);
    if (code == QLatin1String("DAKM"))
        f.rows[3] = s.ScoreboardDoubleColumn ? QStringLiteral("2") : QStringLiteral("1");
    else if (code == QLatin1String("GEN"))
        f.rows[3] = s.ScoreboardCombineScreens ? QStringLiteral("Y") : QStringLiteral("N");
    f.rows[4] = n(s.ScoreboardCycleDelay);
    f.rows[5] = s.ScoreboardFieldUnits;
    f.rows[6] = s.ScoreboardMultiUnits;
    f.teamAbbr = s.ScoreboardTeamAbbr;
    // A stored value outside 0 to 2 shows as no choice, and storing -1 back leaves the record's
    // value alone.
    f.nameCase = within(s.ScoreboardNameCase, 0, 2) ? s.ScoreboardNameCase : -1;
    f.nameStyle = within(s.ScoreboardNameForm, 0, 2) ? s.ScoreboardNameForm : -1;
    if (code.startsWith(QLatin1String("DAK"))) {
        // Height comes before width, the order in which fontNumbers takes them apart again.
        f.fontText = n(s.ScoreboardFontHeight) + QLatin1Char('x') + n(s.ScoreboardFontWidth);
        f.secondText = n(s.ScoreboardBaud);
    } else {
        // Stored choices count from 1 with 0 for none, so 3 becomes index 2 and 0 becomes -1.
        f.fontIndex = s.ScoreboardFontChoice - 1;
        f.secondIndex = s.ScoreboardBaudChoice - 1;
    }
    return f;
}

LayoutCheck StoreScoreboardLayout(const LayoutFields& f, database::ProgramSettingsRecord& s)
{
    // This refers into the record being written, so ScoreboardKind must not be assigned before the
    // last branch on it.
    const QString& code = s.ScoreboardKind;
    const LayoutOfBoard board = ScoreboardLayoutOf(code);
    std::array<int, 7> value{};
    // Text rows are converted as well; the "F" of a result order gives 0, which is not used
    // because that row is stored as text.
    for (int i = 0; i < 7; ++i)
        value[i] = numberOf(f.rows[i]);

    // The order of the table decides which message comes first: with a delay of 1 and an empty row
    // 0, the delay is reported. Each low limit is at least 1, so an empty or oversized number,
    // read as 0, fails wherever its check applies.
    const struct {
        bool applies;
        int field, low, high;
        const char* message;
    } checks[] = {
        {true, 4, 2, 60, "Scoreboard cycle delay must be from 2 to 60 seconds."},
        {is(code, {"DAKM", "DAKS"}), 0, 7, 200, "Number of bulbs high limited to 7 to 200."},
        {is(code, {"DAKM", "DAKS"}), 1, 60, 400, "Number of bulbs wide limited to 60 to 400."},
        {is(code, {"FAIRM", "GEN"}), 0, 8, 200, "Number of bulbs high limited to 8 to 200."},
        {is(code, {"FAIRM", "GEN"}), 1, 8, 312, "Number of bulbs wide limited to 8 to 312."},
        {code == QLatin1String("DAKF"), 0, 1, 10, "Number of lanes limited to 1 to 10."},
        {code == QLatin1String("FAIRF"), 0, 1, 15, "Number of rows limited to 1 to 15."},
        {code == QLatin1String("FAIRF"), 1, 1, 99, "Place size limited to 1 to 99."},
        {is(code, {"FAIRM", "FAIRF", "GEN"}), 2, 1, 16, "Font Intensity range is 1 to 16."},
    };
    for (const auto& c : checks) {
        if (c.applies && !within(value[c.field], c.low, c.high))
            return {QString::fromLatin1(c.message), c.field};
    }
    int fontHigh = 0, fontWide = 0;
    // DAKF and FAIRF have no font list, so they skip the check and keep the font size already
    // stored.
    const bool fontChecked = !board.fonts.isEmpty();
    if (fontChecked) {
        // An index of -1 gives an empty text from value(), which fontNumbers refuses, so a missing
        // choice is reported as an invalid font.
        const QString fontText = board.fontTyped ? f.fontText : board.fonts.value(f.fontIndex);
        if (!fontNumbers(fontText, fontHigh, fontWide))
            return {QStringLiteral("Invalid Font choice."), 7};
    }

    // The assignments start only after the last check that can refuse the layout; a new check
    // belongs above this point, or a refusal could leave the record half changed.
    if (fontChecked) {
        s.ScoreboardFontHeight = qint16(fontHigh);
        s.ScoreboardFontWidth = qint16(fontWide);
    }
    // On these boards ScoreboardBaudChoice holds the position of the clock font, not of a rate.
    if (is(code, {"FAIRM", "GEN"})) {
        s.ScoreboardFontChoice = qint16(f.fontIndex >= 0 ? f.fontIndex + 1 : 0);
        s.ScoreboardBaudChoice = qint16(f.secondIndex >= 0 ? f.secondIndex + 1 : 0);
    }
    if (f.nameCase >= 0)
        s.ScoreboardNameCase = qint16(f.nameCase);
    if (f.nameStyle >= 0)
        s.ScoreboardNameForm = qint16(f.nameStyle);
    if (code == QLatin1String("DAKF")) {
        s.ScoreboardResultRows = qint16(value[0]);
        s.ScoreboardResultOrder = f.rows[1];
    } else if (code == QLatin1String("FAIRF")) {
        s.ScoreboardResultRows = qint16(value[0]);
        s.ScoreboardMaxPlaceSize = qint16(value[1]);
    } else if (matrix(code)) {
        s.ScoreboardRows = qint16(value[0]);
        s.ScoreboardColumns = qint16(value[1]);
    }
    // The line gap is kept for the small matrix too: its pages read it as the full matrix's do.
    if (is(code, {"DAKM", "DAKS"}))
        s.ScoreboardLineGap = qint16(value[2]);
    else if (is(code, {"FAIRM", "FAIRF", "GEN"}))
        s.ScoreboardFontIntensity = qint16(value[2]);
    if (code == QLatin1String("DAKM"))
        s.ScoreboardDoubleColumn = f.rows[3] == QLatin1String("2");
    else if (code == QLatin1String("GEN"))
        s.ScoreboardCombineScreens = f.rows[3] == QLatin1String("Y");
    s.ScoreboardCycleDelay = qint16(value[4]);
    // FAIRF does not show the two unit rows, so its stored units stay as they were.
    if (board.rows[5].shown) {
        s.ScoreboardFieldUnits = f.rows[5];
        s.ScoreboardMultiUnits = f.rows[6];
    }
    s.ScoreboardTeamAbbr = f.teamAbbr;
    if (code.startsWith(QLatin1String("DAK"))) {
        bool ok = false;
        const int baud = f.secondText.trimmed().toInt(&ok);
        if (ok && baud > 0) // a text that is no rate keeps the stored one
            s.ScoreboardBaud = baud;
    } else {
        // The other boards have no rate to choose, and storing their layout sets 9600 whatever was
        // there before.
        s.ScoreboardBaud = 9600;
    }
    return {};
}

} // namespace velmora::devices
