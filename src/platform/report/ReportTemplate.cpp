/*
 * Turns the JSON text of a report template into a ReportTemplate and stops at the first fault with
 * a ReportError that names where in the template it lies. Control runs from load(), which settles
 * whether the file may be read, to parse(), which checks the JSON syntax, to a Loader that fills
 * the template in place. The Loader reads its parts in a fixed order, because bands look up tables
 * and formulas, start from the template's font and are measured against a column width worked out
 * from the page. Field names are checked for form and for a listed table, not against a database.
 */
#include "platform/report/ReportTemplate.h"

#include "platform/files/Folders.h"
#include "platform/files/ProgramFiles.h"
#include "platform/report/ReportErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <zint.h>

#include <cmath>

namespace velmora::report {

namespace {

// Built on the first call and kept for the life of the program, so the expression is compiled once
// however many names are checked. "Lane_2" matches; "2Lane" and "Lane 2" do not.
const QRegularExpression& identifierPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern;
}

// The one test of form for table, field, formula and label names, so a name that passes holds no
// dot, space, brace or quote that could be mistaken for template syntax.
bool isIdentifier(const QString& text) { return identifierPattern().match(text).hasMatch(); }

// Pairs the name a template writes with the constant zint knows the bar code by.
struct Symbology {
    const char* name;
    int zint;
};

// Loader::item builds its list of accepted names from this table, so a row added here is at once
// accepted in templates and listed in the message for a wrong name.
constexpr Symbology kSymbologies[] = {
    {"code128", BARCODE_CODE128}, {"code39", BARCODE_CODE39},       {"interleaved2of5", BARCODE_C25INTER},
    {"qr", BARCODE_QRCODE},       {"datamatrix", BARCODE_DATAMATRIX}, {"pdf417", BARCODE_PDF417},
};

// The narrowest page any template may meet: when the paper comes from the preferences,
// items must fit on each of letter, legal and A4.
QSizeF narrowestPage(const PageSpec& page)
{
    // The loop compares an index into this list with int(page.paper), so its order has to agree
    // with the numeric values of PaperSize.
    static const QPageSize::PageSizeId ids[] = {QPageSize::Letter, QPageSize::Legal, QPageSize::A4};
    QSizeF smallest;
    for (int i = 0; i < 3; ++i) {
        // A template that fixes its paper lets one size through; one that leaves it to the
        // preferences goes through all three.
        if (!page.paperFromPreferences && int(page.paper) != i)
            continue;
        QSizeF size = QPageSize(ids[i]).size(QPageSize::Point);
        // Turned before the sizes are compared, since the narrowest width and height depend on the
        // orientation.
        if (page.orientation == QPageLayout::Landscape)
            size.transpose();
        // Takes the smaller width and the smaller height separately, so the result need not be a
        // real paper: in points, Letter 612 x 792, Legal 612 x 1008 and A4 595 x 842 give 595 x
        // 792. The first size is taken as it is, because a default QSizeF counts as empty and
        // would otherwise win.
        smallest = smallest.isEmpty() ? size : smallest.boundedTo(size);
    }
    return smallest;
}

// Reads one template, keeping track of where it is so each fault names its place.
class Loader {
public:
    // Keeps a reference to the template, which must outlive the loader; the name serves the error
    // messages.
    Loader(ReportTemplate& t, QString name) : m_t(t), m_name(std::move(name)) {}

    void load(const QJsonObject& root);

private:
    // Leaves by exception and is marked noreturn, so the checks that call it need no else branch,
    // and a value read after a check can rely on it.
    [[noreturn]] void fail(const QString& where, const QString& what) const
    {
        // Both forms hand their texts to one arg() call, which fills the markers in a single pass;
        // a "%1" inside a name or a quoted value is therefore printed as it stands and not filled
        // in.
        const QString text = where.isEmpty()
            ? QStringLiteral("Report template %1: %2").arg(m_name, what)
            : QStringLiteral("Report template %1: %2: %3").arg(m_name, where, what);
        throw ReportError(err::TemplateInvalid, text);
    }

    // Builds the dotted place shown in errors: "page" and "margins" give "page.margins", while a
    // key at the root stands alone.
    static QString join(const QString& where, const QString& key)
    {
        return where.isEmpty() ? key : where + QLatin1Char('.') + key;
    }

    // Makes a misspelt key an error instead of a setting silently ignored. Keys are compared with
    // their case, so "Height" is refused where "height" is allowed. A "comment" key passes in each
    // object checked here, whatever its value.
    void checkKeys(const QJsonObject& object, const QString& where, const QStringList& allowed) const
    {
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.key() == QLatin1String("comment"))
                continue;
            if (!allowed.contains(it.key()))
                fail(where, QStringLiteral("unknown key \"%1\"").arg(it.key()));
        }
    }

    // A missing value fails here too, so callers with an optional part test isUndefined() before
    // they come.
    QJsonObject object(const QJsonValue& value, const QString& where) const
    {
        if (!value.isObject())
            fail(where, QStringLiteral("must be an object"));
        return value.toObject();
    }

    // The fallback stands in for a missing key alone. A null or a number under the key is an
    // error, and an empty text is returned as it is even when the key is required, so callers that
    // need content check for it themselves.
    QString text(const QJsonObject& o, const QString& key, const QString& where, const QString& fallback = {},
                 bool required = false) const
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined()) {
            if (required)
                fail(where, QStringLiteral("\"%1\" is missing").arg(key));
            return fallback;
        }
        if (!v.isString())
            fail(join(where, key), QStringLiteral("must be a text"));
        return v.toString();
    }

    // Both bounds are allowed values. The fallback is returned without the range check, which lets
    // callers pass -1 for "not given" beside a range that begins at 0: a template that writes -1
    // itself is refused.
    double number(const QJsonObject& o, const QString& key, const QString& where, double fallback, double min,
                  double max, bool required = false) const
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined()) {
            if (required)
                fail(where, QStringLiteral("\"%1\" is missing").arg(key));
            return fallback;
        }
        if (!v.isDouble() || !std::isfinite(v.toDouble()))
            fail(join(where, key), QStringLiteral("must be a number"));
        const double d = v.toDouble();
        if (d < min || d > max)
            fail(join(where, key), QStringLiteral("must be between %1 and %2").arg(min).arg(max));
        return d;
    }

    // Takes true and false as JSON has them; 0, 1 or "true" in quotes is an error.
    bool boolean(const QJsonObject& o, const QString& key, const QString& where, bool fallback) const
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return fallback;
        if (!v.isBool())
            fail(join(where, key), QStringLiteral("must be true or false"));
        return v.toBool();
    }

    // Maps a text to one of the options, ignoring case. The list serves twice: for the match and,
    // when nothing matches, for naming the accepted words in the error.
    template <typename T>
    T choice(const QJsonObject& o, const QString& key, const QString& where, T fallback,
             const QList<std::pair<QString, T>>& options) const
    {
        // text() gives an empty string both for a missing key and for an empty one. The next test
        // tells them apart: a missing key takes the fallback, an empty text goes on to be matched
        // and is refused if no option is empty.
        const QString value = text(o, key, where);
        if (value.isEmpty() && o.value(key).isUndefined())
            return fallback;
        QStringList names;
        for (const auto& [name, result] : options) {
            if (value.compare(name, Qt::CaseInsensitive) == 0)
                return result;
            names << QLatin1Char('"') + name + QLatin1Char('"');
        }
        fail(join(where, key), QStringLiteral("\"%1\" is not one of %2").arg(value, names.join(QStringLiteral(", "))));
    }

    // Splits "table.field" at the first dot and replaces the table's name by its index, so the
    // tables must be loaded before any reference is read. "a.b.c" splits into "a" and "b.c" and is
    // refused, because a field name holds no dot.
    FieldRef fieldRef(const QString& ref, const QString& where) const
    {
        const int dot = ref.indexOf(QLatin1Char('.'));
        const QString table = ref.left(dot);
        const QString field = ref.mid(dot + 1);
        if (dot < 0 || !isIdentifier(table) || !isIdentifier(field))
            fail(where, QStringLiteral("\"%1\" is not a field name of the form table.field").arg(ref));
        const int index = m_t.tableIndex(table);
        if (index < 0)
            fail(where, QStringLiteral("unknown table \"%1\" (not among the template's tables)").arg(table));
        return FieldRef{index, field};
    }

    // For places that work on the rows being listed: sort fields, groups, links, the look-ahead
    // and heading rows. Callers check first that there is a detail table, as otherwise each field
    // would be refused with a message that misses the point.
    FieldRef detailField(const QString& ref, const QString& where) const
    {
        FieldRef f = fieldRef(ref, where);
        if (f.table != m_t.detailTable)
            fail(where, QStringLiteral("\"%1\" is not a field of the detail table").arg(ref));
        return f;
    }

    // The reading methods are const towards the loader but can still write to the template, since
    // m_t is a reference; segments() does so.
    QFont font(const QJsonValue& value, const QString& where, const QFont& base) const;
    void loadPage(const QJsonValue& value);
    void loadTables(const QJsonValue& value);
    void loadSort(const QJsonValue& value);
    void loadFormulas(const QJsonValue& value);
    Conditions conditions(const QJsonValue& value, const QString& where) const;
    Condition condition(const QJsonValue& value, const QString& where) const;
    std::vector<Segment> segments(const QString& text, const QString& where) const;
    Band band(const QJsonValue& value, const QString& where, double width) const;
    Item item(const QJsonValue& value, const QString& where, double width) const;
    void loadGroups(const QJsonValue& value, double width);

    ReportTemplate& m_t;
    QString m_name;
    // The template's own font, which each item's font starts from. load() sets it before it reads
    // the first band.
    QFont m_font;
};

// Starts from a copy of the base font and changes what the object names, so an item that gives a
// size alone keeps the template's family and weight. With no object at all the base comes back
// unchanged.
QFont Loader::font(const QJsonValue& value, const QString& where, const QFont& base) const
{
    QFont f = base;
    if (value.isUndefined())
        return f;
    const QJsonObject o = object(value, where);
    checkKeys(o, where, {QStringLiteral("family"), QStringLiteral("size"), QStringLiteral("bold"),
                         QStringLiteral("italic")});
    if (o.contains(QStringLiteral("family"))) {
        const QString family = text(o, QStringLiteral("family"), where);
        // The three generic names choose a DejaVu family along with a style hint, by which Qt
        // picks a substitute when that family is not installed.
        if (family.compare(QLatin1String("sans"), Qt::CaseInsensitive) == 0) {
            f.setFamily(QStringLiteral("DejaVu Sans"));
            f.setStyleHint(QFont::SansSerif);
            // Cleared explicitly because the base may be a fixed-pitch font, whose flag the copy
            // would otherwise keep.
            f.setFixedPitch(false);
        } else if (family.compare(QLatin1String("serif"), Qt::CaseInsensitive) == 0) {
            f.setFamily(QStringLiteral("DejaVu Serif"));
            f.setStyleHint(QFont::Serif);
            f.setFixedPitch(false);
        } else if (family.compare(QLatin1String("mono"), Qt::CaseInsensitive) == 0) {
            f.setFamily(QStringLiteral("DejaVu Sans Mono"));
            f.setStyleHint(QFont::TypeWriter);
            f.setFixedPitch(true);
        } else if (!family.trimmed().isEmpty()) {
            // Another name is passed to Qt as written; the style hint and pitch flag then stay
            // those of the base font.
            f.setFamily(family);
        } else {
            fail(join(where, QStringLiteral("family")), QStringLiteral("must not be empty"));
        }
    }
    // The base's size is the fallback, so a missing "size" inherits; a given one must lie between
    // 4 and 72 points.
    f.setPointSizeF(number(o, QStringLiteral("size"), where, f.pointSizeF(), 4, 72));
    f.setBold(boolean(o, QStringLiteral("bold"), where, f.bold()));
    f.setItalic(boolean(o, QStringLiteral("italic"), where, f.italic()));
    // Fixed-pitch lines must keep their columns, and printed words must stay words when a PDF is
    // searched or copied from: no kerning, no ligatures.
    f.setKerning(false);
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

// Reads the paper, margins and columns that load() later turns into band widths. Without a "page"
// object the defaults of PageSpec stand.
void Loader::loadPage(const QJsonValue& value)
{
    const QString where = QStringLiteral("page");
    PageSpec& p = m_t.page;
    if (value.isUndefined())
        return;
    const QJsonObject o = object(value, where);
    checkKeys(o, where, {QStringLiteral("paper"), QStringLiteral("orientation"), QStringLiteral("margins"),
                         QStringLiteral("columns"), QStringLiteral("columnGap")});
    // -1 stands for the paper of the preferences and is also the fallback, so leaving "paper" out
    // means the same as writing "preferences".
    const int paper = choice<int>(o, QStringLiteral("paper"), where, -1,
                                  {{QStringLiteral("preferences"), -1},
                                   {QStringLiteral("letter"), int(PaperSize::Letter)},
                                   {QStringLiteral("legal"), int(PaperSize::Legal)},
                                   {QStringLiteral("a4"), int(PaperSize::A4)}});
    p.paperFromPreferences = paper < 0;
    // With the paper left to the preferences this is a mere filler: narrowestPage() looks at the
    // flag first and then ignores the value.
    p.paper = paper < 0 ? PaperSize::Letter : PaperSize(paper);
    p.orientation = choice<QPageLayout::Orientation>(o, QStringLiteral("orientation"), where, QPageLayout::Portrait,
                                                     {{QStringLiteral("portrait"), QPageLayout::Portrait},
                                                      {QStringLiteral("landscape"), QPageLayout::Landscape}});
    const QJsonValue margins = o.value(QStringLiteral("margins"));
    const QString mWhere = join(where, QStringLiteral("margins"));
    // Margins come as one number for the four sides or as an object with a number per side. The
    // type is tested first because number() would refuse the object.
    if (margins.isDouble()) {
        const double m = number(o, QStringLiteral("margins"), where, 36, 0, 144);
        p.marginLeft = p.marginTop = p.marginRight = p.marginBottom = m;
    } else if (!margins.isUndefined()) {
        const QJsonObject m = object(margins, mWhere);
        checkKeys(m, mWhere, {QStringLiteral("left"), QStringLiteral("top"), QStringLiteral("right"),
                              QStringLiteral("bottom")});
        // A side left out keeps the value PageSpec already has, so {"left": 50} changes one
        // margin.
        p.marginLeft = number(m, QStringLiteral("left"), mWhere, p.marginLeft, 0, 144);
        p.marginTop = number(m, QStringLiteral("top"), mWhere, p.marginTop, 0, 144);
        p.marginRight = number(m, QStringLiteral("right"), mWhere, p.marginRight, 0, 144);
        p.marginBottom = number(m, QStringLiteral("bottom"), mWhere, p.marginBottom, 0, 144);
    }
    p.columns = int(number(o, QStringLiteral("columns"), where, 1, 1, 4));
    // Catches fractions, which the conversion to int has cut off: 2.5 became 2 and differs from
    // the value written. A missing key compares 1 with 1 and passes.
    if (p.columns != o.value(QStringLiteral("columns")).toDouble(1))
        fail(join(where, QStringLiteral("columns")), QStringLiteral("must be 1, 2, 3 or 4"));
    p.columnGap = number(o, QStringLiteral("columnGap"), where, 18, 0, 144);
}

// Reads the tables in two passes. A table's place in the list becomes the index each FieldRef
// stores, so the order of m_t.tables must not change afterwards.
void Loader::loadTables(const QJsonValue& value)
{
    const QString where = QStringLiteral("tables");
    if (value.isUndefined())
        fail(QString(), QStringLiteral("\"tables\" is missing"));
    if (!value.isArray() || value.toArray().isEmpty())
        fail(where, QStringLiteral("must be a list of at least one table"));
    const QJsonArray list = value.toArray();
    // Holds the whole object of each table, lookup or not, so that its indexes match those of
    // m_t.tables in the second pass.
    QList<QJsonObject> links;
    for (int i = 0; i < list.size(); ++i) {
        const QString w = QStringLiteral("tables[%1]").arg(i);
        const QJsonObject o = object(list.at(i), w);
        checkKeys(o, w, {QStringLiteral("name"), QStringLiteral("source"), QStringLiteral("role"),
                         QStringLiteral("link")});
        TemplateTable t;
        t.name = text(o, QStringLiteral("name"), w, {}, true);
        if (!isIdentifier(t.name))
            fail(join(w, QStringLiteral("name")), QStringLiteral("\"%1\" is not a table name").arg(t.name));
        // Looked up before the table is added, or it would find itself. tableIndex() ignores case,
        // so "Entries" and "entries" count as the same table.
        if (m_t.tableIndex(t.name) >= 0)
            fail(join(w, QStringLiteral("name")), QStringLiteral("table \"%1\" is listed twice").arg(t.name));
        // Checked apart because choice() would quietly use its fallback; a missing "role", in
        // contrast, does mean a single table.
        if (!o.contains(QStringLiteral("source")))
            fail(w, QStringLiteral("\"source\" is missing"));
        t.source = choice<TableSource>(o, QStringLiteral("source"), w, TableSource::ReportDatabase,
                                       {{QStringLiteral("report"), TableSource::ReportDatabase},
                                        {QStringLiteral("meet"), TableSource::MeetDatabase}});
        t.role = choice<TableRole>(o, QStringLiteral("role"), w, TableRole::Single,
                                   {{QStringLiteral("detail"), TableRole::Detail},
                                    {QStringLiteral("single"), TableRole::Single},
                                    {QStringLiteral("lookup"), TableRole::Lookup}});
        if (t.role == TableRole::Detail) {
            if (m_t.detailTable >= 0)
                fail(join(w, QStringLiteral("role")), QStringLiteral("only one table can be the detail table"));
            m_t.detailTable = i;
        }
        // Compares two yes/no answers, so it catches both mistakes: a lookup table without a link,
        // and a link on a table of another role.
        if ((t.role == TableRole::Lookup) != o.contains(QStringLiteral("link")))
            fail(w, QStringLiteral("a lookup table, and only a lookup table, has a \"link\""));
        links << o;
        m_t.tables.push_back(t);
    }
    // Links name the detail table, which may be listed after the lookup table.
    for (int i = 0; i < list.size(); ++i) {
        // Safe to index by i, since the first pass added exactly one table for each list entry or
        // threw.
        TemplateTable& t = m_t.tables[size_t(i)];
        if (t.role != TableRole::Lookup)
            continue;
        const QString w = QStringLiteral("tables[%1].link").arg(i);
        const QJsonObject link = object(links.at(i).value(QStringLiteral("link")), w);
        checkKeys(link, w, {QStringLiteral("field"), QStringLiteral("to")});
        t.linkField = text(link, QStringLiteral("field"), w, {}, true);
        if (!isIdentifier(t.linkField))
            fail(join(w, QStringLiteral("field")), QStringLiteral("\"%1\" is not a field name").arg(t.linkField));
        // Tested before detailField(), which would otherwise blame the field named in "to" for a
        // detail table that is not there.
        if (m_t.detailTable < 0)
            fail(w, QStringLiteral("a lookup table needs a detail table to link to"));
        t.linkTo = detailField(text(link, QStringLiteral("to"), w, {}, true), join(w, QStringLiteral("to")));
    }
}

// Adds the sort fields in the order listed. The need for a detail table is tested per entry, so an
// empty list is accepted without one.
void Loader::loadSort(const QJsonValue& value)
{
    if (value.isUndefined())
        return;
    if (!value.isArray())
        fail(QStringLiteral("sort"), QStringLiteral("must be a list of field names"));
    const QJsonArray list = value.toArray();
    for (int i = 0; i < list.size(); ++i) {
        const QString w = QStringLiteral("sort[%1]").arg(i);
        if (!list.at(i).isString())
            fail(w, QStringLiteral("must be a text"));
        QString table, field;
        bool descending = false;
        if (m_t.detailTable < 0)
            fail(w, QStringLiteral("sorting needs a detail table"));
        // Strips the sign and braces and gives table and field apart; they are joined again below
        // so that detailField() can check the table: "-{Entries.Lane}" becomes "Entries.Lane" with
        // descending set.
        if (!parseSortText(list.at(i).toString(), &table, &field, &descending))
            fail(w, QStringLiteral("\"%1\" is not a sort field").arg(list.at(i).toString()));
        m_t.sort.push_back(SortField{detailField(table + QLatin1Char('.') + field, w), descending});
    }
}

// Reads the formulas a template declares with their default texts. The keys are the template's own
// names, so they are checked for form rather than against a list, and "comment" is a formula name
// here like any other.
void Loader::loadFormulas(const QJsonValue& value)
{
    if (value.isUndefined())
        return;
    const QJsonObject o = object(value, QStringLiteral("formulas"));
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString w = QStringLiteral("formulas.") + it.key();
        if (!isIdentifier(it.key()))
            fail(w, QStringLiteral("\"%1\" is not a formula name").arg(it.key()));
        if (!it.value().isString())
            fail(w, QStringLiteral("the default value must be a text"));
        // Values are filed under the lower-case name, which makes references ignore case, while
        // formulaNames keeps the spelling of the declaration. JSON tells "Title" from "title", so
        // both can arrive here and the second is refused.
        const QString key = it.key().toLower();
        if (m_t.formulas.contains(key))
            fail(w, QStringLiteral("formula \"%1\" is declared twice").arg(it.key()));
        m_t.formulas.insert(key, it.value().toString());
        m_t.formulaNames.insert(key, it.key());
    }
}

// Reads one condition: a subject, which is a field or a formula, with exactly one test, or the
// "continued" form, which has neither. Formulas must be loaded first, since an undeclared one is
// an error.
Condition Loader::condition(const QJsonValue& value, const QString& where) const
{
    const QJsonObject o = object(value, where);
    Condition c;
    // This form stands alone: its own key check refuses a field or a test beside it. The wanted
    // answer, true or false, is kept as the single value.
    if (o.contains(QStringLiteral("continued"))) {
        checkKeys(o, where, {QStringLiteral("continued")});
        c.onContinued = true;
        c.values = {boolean(o, QStringLiteral("continued"), where, true)};
        return c;
    }
    checkKeys(o, where, {QStringLiteral("field"), QStringLiteral("formula"), QStringLiteral("equals"),
                         QStringLiteral("notEquals"), QStringLiteral("in"), QStringLiteral("notIn"),
                         QStringLiteral("empty")});
    // Equal answers mean that both keys are there or that neither is; both cases are refused.
    if (o.contains(QStringLiteral("field")) == o.contains(QStringLiteral("formula")))
        fail(where, QStringLiteral("a condition names either a \"field\" or a \"formula\""));
    if (o.contains(QStringLiteral("field"))) {
        c.field = fieldRef(text(o, QStringLiteral("field"), where), join(where, QStringLiteral("field")));
    } else {
        c.onFormula = true;
        c.formula = text(o, QStringLiteral("formula"), where);
        if (!m_t.formulas.contains(c.formula.toLower()))
            fail(join(where, QStringLiteral("formula")),
                 QStringLiteral("formula \"%1\" is not declared under \"formulas\"").arg(c.formula));
    }
    // Counts the tests found. A second one overwrites the operator and values of the first, which
    // does no harm because the count is checked before the condition is returned: "equals" with
    // "empty" counts 2 and fails, as does a condition with none.
    int tests = 0;
    // Refuses null, lists and objects, so a stored value is a text, a number or true/false, as
    // QVariant holds them.
    auto scalar = [&](const QString& key) {
        const QJsonValue v = o.value(key);
        if (!v.isString() && !v.isDouble() && !v.isBool())
            fail(join(where, key), QStringLiteral("must be a text, a number or true/false"));
        return v.toVariant();
    };
    if (o.contains(QStringLiteral("equals"))) {
        c.op = Condition::Op::Equals;
        c.values = {scalar(QStringLiteral("equals"))};
        ++tests;
    }
    if (o.contains(QStringLiteral("notEquals"))) {
        c.op = Condition::Op::NotEquals;
        c.values = {scalar(QStringLiteral("notEquals"))};
        ++tests;
    }
    for (const QString& key : {QStringLiteral("in"), QStringLiteral("notIn")}) {
        if (!o.contains(key))
            continue;
        const QJsonValue v = o.value(key);
        // An empty list is refused along with values that are no list; a single value belongs
        // under "equals" or "notEquals".
        if (!v.isArray() || v.toArray().isEmpty())
            fail(join(where, key), QStringLiteral("must be a list of values"));
        c.op = key == QLatin1String("in") ? Condition::Op::In : Condition::Op::NotIn;
        c.values.clear();
        for (const QJsonValue& e : v.toArray()) {
            if (!e.isString() && !e.isDouble() && !e.isBool())
                fail(join(where, key), QStringLiteral("must hold texts, numbers or true/false"));
            c.values << e.toVariant();
        }
        ++tests;
    }
    if (o.contains(QStringLiteral("empty"))) {
        // "empty": false is a test in its own right, that the value is not empty, and counts like
        // the others.
        c.op = boolean(o, QStringLiteral("empty"), where, true) ? Condition::Op::Empty : Condition::Op::NotEmpty;
        ++tests;
    }
    if (tests != 1)
        fail(where, QStringLiteral("a condition has exactly one of \"equals\", \"notEquals\", \"in\", \"notIn\", "
                                   "\"empty\""));
    return c;
}

// Accepts one condition or a list of them; a missing key gives an empty list. Errors name the
// entry for a list, as in "visible[1]", and the plain key for a single object.
Conditions Loader::conditions(const QJsonValue& value, const QString& where) const
{
    Conditions list;
    if (value.isUndefined())
        return list;
    if (value.isArray()) {
        const QJsonArray a = value.toArray();
        for (int i = 0; i < a.size(); ++i)
            list.push_back(condition(a.at(i), QStringLiteral("%1[%2]").arg(where).arg(i)));
    } else {
        list.push_back(condition(value, where));
    }
    return list;
}

// Cuts a text into literal stretches and placeholders: "Page {page} of {pages}" becomes the
// literal "Page ", the page number, the literal " of " and the page count. Doubled braces stand
// for the characters, so "{{x}}" is the literal "{x}". An unpaired brace is an error.
std::vector<Segment> Loader::segments(const QString& text, const QString& where) const
{
    std::vector<Segment> out;
    QString literal;
    // Ends the literal gathered so far. Escaped braces are gathered with the text around them, so
    // they do not split it, and an empty stretch adds no segment.
    auto flush = [&] {
        if (!literal.isEmpty())
            out.push_back(Segment{Segment::Kind::Literal, literal, {}});
        literal.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('}')) {
            // The second brace is stepped over here, or the next turn of the loop would read it as
            // a lone one.
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('}')) {
                literal += c;
                ++i;
                continue;
            }
            fail(where, QStringLiteral("a lone \"}\" (write \"}}\" for the character)"));
        }
        if (c != QLatin1Char('{')) {
            literal += c;
            continue;
        }
        if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('{')) {
            literal += c;
            ++i;
            continue;
        }
        // The placeholder ends at the first closing brace; there is no nesting or escaping inside
        // it.
        const qsizetype end = text.indexOf(QLatin1Char('}'), i);
        if (end < 0)
            fail(where, QStringLiteral("a \"{\" without its \"}\" (write \"{{\" for the character)"));
        const QString name = text.mid(i + 1, end - i - 1).trimmed();
        // Moves to the closing brace; the loop's own step then goes past it.
        i = end;
        // The literal before the placeholder has to be added first to keep the printed order.
        flush();
        // "page" and "pages" are matched with their case. Another word without "@" is read as a
        // field, so "{Page}" and "{}" fail for want of a dot.
        if (name == QLatin1String("page")) {
            out.push_back(Segment{Segment::Kind::Page, {}, {}});
        } else if (name == QLatin1String("pages")) {
            out.push_back(Segment{Segment::Kind::Pages, {}, {}});
            // Marks the whole template as soon as one text shows the page count, which is what
            // makes the renderer lay out the pages once to count them before it paints.
            m_t.usesPageCount = true;
        } else if (name.startsWith(QLatin1Char('@'))) {
            const QString formula = name.mid(1);
            if (!m_t.formulas.contains(formula.toLower()))
                fail(where, QStringLiteral("formula \"%1\" is not declared under \"formulas\"").arg(formula));
            out.push_back(Segment{Segment::Kind::Formula, formula, {}});
        } else {
            out.push_back(Segment{Segment::Kind::Field, {}, fieldRef(name, where)});
        }
    }
    // Adds what follows the last placeholder, or the whole text when there is none.
    flush();
    return out;
}

// Reads one item of a band in two stages: what the types share, checked against the band's width,
// then what belongs to its own type. Type comes first because it decides which keys are allowed.
Item Loader::item(const QJsonValue& value, const QString& where, double width) const
{
    const QJsonObject o = object(value, where);
    Item it;
    it.type = choice<Item::Type>(o, QStringLiteral("type"), where, Item::Type::Text,
                                 {{QStringLiteral("field"), Item::Type::Field},
                                  {QStringLiteral("text"), Item::Type::Text},
                                  {QStringLiteral("label"), Item::Type::Label},
                                  {QStringLiteral("line"), Item::Type::Line},
                                  {QStringLiteral("box"), Item::Type::Box},
                                  {QStringLiteral("picture"), Item::Type::Picture},
                                  {QStringLiteral("barcode"), Item::Type::Barcode}});
    // choice() has already taken its fallback for a missing type; this check keeps that fallback
    // from being used.
    if (!o.contains(QStringLiteral("type")))
        fail(where, QStringLiteral("\"type\" is missing"));

    QStringList keys = {QStringLiteral("type"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("w"),
                        QStringLiteral("h"), QStringLiteral("visible")};
    // These three types print text, so they alone share the alignment, growth and default height;
    // a bar code adds "font" for itself below.
    const bool textual = it.type == Item::Type::Field || it.type == Item::Type::Text || it.type == Item::Type::Label;
    if (textual)
        keys << QStringLiteral("font") << QStringLiteral("align") << QStringLiteral("canGrow");
    switch (it.type) {
    case Item::Type::Field:
        keys << QStringLiteral("field") << QStringLiteral("format") << QStringLiteral("decimals")
             << QStringLiteral("maxDecimals") << QStringLiteral("orFields");
        break;
    case Item::Type::Text:
        keys << QStringLiteral("text");
        break;
    case Item::Type::Label:
        keys << QStringLiteral("label");
        break;
    case Item::Type::Line:
        keys << QStringLiteral("pen");
        break;
    case Item::Type::Box:
        keys << QStringLiteral("pen") << QStringLiteral("fill");
        break;
    case Item::Type::Picture:
        keys << QStringLiteral("file");
        break;
    case Item::Type::Barcode:
        keys << QStringLiteral("symbology") << QStringLiteral("field") << QStringLiteral("text")
             << QStringLiteral("showText") << QStringLiteral("font");
        break;
    }
    // Runs before the values are read, so the reads below need not ask whether a key suits the
    // type: a "pen" on a text has been refused by now.
    checkKeys(o, where, keys);

    it.font = font(o.value(QStringLiteral("font")), join(where, QStringLiteral("font")), m_font);
    it.visible = conditions(o.value(QStringLiteral("visible")), join(where, QStringLiteral("visible")));
    const double x = number(o, QStringLiteral("x"), where, 0, 0, 2000);
    const double y = number(o, QStringLiteral("y"), where, 0, 0, 2000);
    // Room for one line: a 10 point font gives 12.5, rounded up to 13. Other types start from 0,
    // and those that need a height must state it.
    const double defaultHeight = textual ? std::ceil(it.font.pointSizeF() * 1.25) : 0;
    const bool needsWidth = it.type == Item::Type::Picture || it.type == Item::Type::Barcode;
    const bool needsHeight = needsWidth || it.type == Item::Type::Box;
    // A missing width reaches the band's right edge; the renderer fills it in for the actual paper.
    double w = number(o, QStringLiteral("w"), where, -1, 0, 2000, needsWidth);
    double h = number(o, QStringLiteral("h"), where, defaultHeight, 0, 2000, needsHeight);
    if (it.type == Item::Type::Line) {
        // Vertical when it has a height, else horizontal.
        if (o.contains(QStringLiteral("h")) && h > 0) {
            if (o.contains(QStringLiteral("w")) && w > 0)
                fail(where, QStringLiteral("a line is horizontal (\"w\") or vertical (\"h\"), not both"));
            // Set to 0 so that a missing width, held as -1, is not taken to reach the right edge,
            // which would make the line slanted.
            w = 0;
        } else {
            h = 0;
        }
    }
    // The width here may still be -1, so code that uses the rectangle must handle that case before
    // it trusts right().
    it.rect = QRectF(x, y, w, h);
    // An item that reaches to the edge needs some room: starting exactly at the edge would leave a
    // width of 0.
    if (w < 0 && x >= width)
        fail(where, QStringLiteral("starts past the right edge of its band"));
    // A missing width counts as 0 here. In a band 500 wide, x 400 with w 100 passes and w 120
    // reaches 520 and fails; the 0.01 absorbs rounding in widths that were divided into columns.
    if (x + std::max(0.0, w) > width + 0.01)
        fail(where, QStringLiteral("reaches past the right edge of its band (x + w = %1, the band is %2 wide)")
                        .arg(x + w)
                        .arg(width, 0, 'f', 1));
    it.align = choice<Qt::Alignment>(o, QStringLiteral("align"), where, Qt::AlignLeft,
                                     {{QStringLiteral("left"), Qt::AlignLeft},
                                      {QStringLiteral("center"), Qt::AlignHCenter},
                                      {QStringLiteral("right"), Qt::AlignRight}});
    it.canGrow = boolean(o, QStringLiteral("canGrow"), where, false);
    it.penWidth = number(o, QStringLiteral("pen"), where, 0.75, 0.1, 10);

    switch (it.type) {
    case Item::Type::Field: {
        it.field = fieldRef(text(o, QStringLiteral("field"), where, {}, true), join(where, QStringLiteral("field")));
        it.format.datePattern = text(o, QStringLiteral("format"), where);
        // -1 means not given, for this and "maxDecimals". Since a written value starts at 0, the
        // test below can tell from the sign which of the two the template has set.
        it.format.decimals = int(number(o, QStringLiteral("decimals"), where, -1, 0, 6));
        it.format.maxDecimals = int(number(o, QStringLiteral("maxDecimals"), where, -1, 0, 6));
        if (it.format.decimals >= 0 && it.format.maxDecimals >= 0)
            fail(where, QStringLiteral("\"decimals\" and \"maxDecimals\" exclude each other"));
        const QJsonValue others = o.value(QStringLiteral("orFields"));
        if (!others.isUndefined()) {
            const QString at = join(where, QStringLiteral("orFields"));
            if (!others.isArray() || others.toArray().isEmpty())
                fail(at, QStringLiteral("must be a list of field names"));
            if (it.canGrow)
                fail(where, QStringLiteral("a field that grows has no \"orFields\": it wraps whole"));
            for (const QJsonValue& other : others.toArray()) {
                if (!other.isString())
                    fail(at, QStringLiteral("must be a list of field names"));
                // Kept in the order written, each resolved to its table like the main field; these
                // may come from any listed table.
                it.orFields.push_back(fieldRef(other.toString(), at));
            }
        }
        break;
    }
    case Item::Type::Text:
        it.segments = segments(text(o, QStringLiteral("text"), where, {}, true), join(where, QStringLiteral("text")));
        break;
    case Item::Type::Label: {
        // A label's text comes from the one-row table "language", whose fields are named after the
        // labels. The item therefore ends up with a plain field reference, as a field item does.
        const int language = m_t.tableIndex(QStringLiteral("language"));
        if (language < 0 || m_t.tables[size_t(language)].role != TableRole::Single
            || m_t.tables[size_t(language)].source != TableSource::ReportDatabase)
            fail(where, QStringLiteral("a label needs the table \"language\" (source \"report\", role \"single\") "
                                       "among the template's tables"));
        const QString label = text(o, QStringLiteral("label"), where, {}, true);
        if (!isIdentifier(label))
            fail(join(where, QStringLiteral("label")), QStringLiteral("\"%1\" is not a label name").arg(label));
        it.field = FieldRef{language, label};
        break;
    }
    case Item::Type::Line:
        break;
    case Item::Type::Box: {
        const QString fill = text(o, QStringLiteral("fill"), where);
        // A missing or empty fill leaves the colour as Item starts it; something written but not
        // understood by QColor is an error.
        if (!fill.isEmpty()) {
            it.fill = QColor::fromString(fill);
            if (!it.fill.isValid())
                fail(join(where, QStringLiteral("fill")), QStringLiteral("\"%1\" is not a colour").arg(fill));
        }
        break;
    }
    case Item::Type::Picture: {
        it.picture = text(o, QStringLiteral("file"), where, {}, true);
        // Splits at both kinds of slash so the rule is the same on each platform. The parts are
        // compared whole: "art/../logo.png" is refused, "logo..png" is not.
        if (it.picture.isEmpty() || QDir::isAbsolutePath(it.picture)
            || it.picture.split(QRegularExpression(QStringLiteral("[/\\\\]"))).contains(QStringLiteral("..")))
            fail(join(where, QStringLiteral("file")),
                 QStringLiteral("\"%1\" must be a path inside the program folder").arg(it.picture));
        break;
    }
    case Item::Type::Barcode: {
        // The options are built on the spot from kSymbologies; a bar code without "symbology" is
        // Code 128.
        it.symbology = choice<int>(o, QStringLiteral("symbology"), where, BARCODE_CODE128,
                                   [] {
                                       QList<std::pair<QString, int>> list;
                                       for (const Symbology& s : kSymbologies)
                                           list.append({QString::fromLatin1(s.name), s.zint});
                                       return list;
                                   }());
        // As with conditions, equal answers mean both or neither. The item then has either a field
        // or segments, which tells where its value comes from.
        if (o.contains(QStringLiteral("field")) == o.contains(QStringLiteral("text")))
            fail(where, QStringLiteral("a bar code takes its value from either a \"field\" or a \"text\""));
        if (o.contains(QStringLiteral("field")))
            it.field = fieldRef(text(o, QStringLiteral("field"), where), join(where, QStringLiteral("field")));
        else
            it.segments = segments(text(o, QStringLiteral("text"), where), join(where, QStringLiteral("text")));
        it.showText = boolean(o, QStringLiteral("showText"), where, false);
        break;
    }
    }
    return it;
}

// Reads one band with its items. Missing and null both give a band that is not present, so a
// template can switch a band off with null. The width is that of the page or of a column, as the
// caller chooses.
Band Loader::band(const QJsonValue& value, const QString& where, double width) const
{
    Band b;
    if (value.isUndefined() || value.isNull())
        return b;
    const QJsonObject o = object(value, where);
    checkKeys(o, where, {QStringLiteral("height"), QStringLiteral("visible"), QStringLiteral("items")});
    b.present = true;
    b.visible = conditions(o.value(QStringLiteral("visible")), join(where, QStringLiteral("visible")));
    const QJsonValue items = o.value(QStringLiteral("items"));
    if (!items.isUndefined() && !items.isArray())
        fail(join(where, QStringLiteral("items")), QStringLiteral("must be a list"));
    const QJsonArray list = items.toArray();
    // The lowest edge of the items becomes the height when none is given: items ending at 13 and
    // 40 make a band 40 high.
    double bottom = 0;
    for (int i = 0; i < list.size(); ++i) {
        b.items.push_back(item(list.at(i), QStringLiteral("%1.items[%2]").arg(where).arg(i), width));
        bottom = std::max(bottom, b.items.back().rect.bottom());
    }
    b.height = number(o, QStringLiteral("height"), where, bottom, 0, 2000);
    // Needs the final height, hence a second loop. With "height" 30 in that example, the item
    // ending at 40 is refused by its index.
    for (int i = 0; i < int(b.items.size()); ++i) {
        if (b.items[size_t(i)].rect.bottom() > b.height + 0.01)
            fail(QStringLiteral("%1.items[%2]").arg(where).arg(i),
                 QStringLiteral("reaches below its band (y + h = %1, the band is %2 high)")
                     .arg(b.items[size_t(i)].rect.bottom())
                     .arg(b.height));
    }
    return b;
}

// Adds the groups in the order listed, each on a detail field. Their headers and footers are as
// wide as a column.
void Loader::loadGroups(const QJsonValue& value, double width)
{
    if (value.isUndefined())
        return;
    if (!value.isArray())
        fail(QStringLiteral("groups"), QStringLiteral("must be a list"));
    const QJsonArray list = value.toArray();
    for (int i = 0; i < list.size(); ++i) {
        const QString w = QStringLiteral("groups[%1]").arg(i);
        const QJsonObject o = object(list.at(i), w);
        checkKeys(o, w, {QStringLiteral("field"), QStringLiteral("keepTogether"), QStringLiteral("newPage"),
                         QStringLiteral("repeatHeader"), QStringLiteral("header"), QStringLiteral("footer")});
        if (m_t.detailTable < 0)
            fail(w, QStringLiteral("groups need a detail table"));
        Group g;
        g.field = detailField(text(o, QStringLiteral("field"), w, {}, true), join(w, QStringLiteral("field")));
        g.keepTogether = boolean(o, QStringLiteral("keepTogether"), w, false);
        g.repeatHeader = boolean(o, QStringLiteral("repeatHeader"), w, false);
        const QJsonValue newPage = o.value(QStringLiteral("newPage"));
        // "newPage" is either true/false or conditions. A missing key is no boolean and goes to
        // conditions(), which gives an empty list.
        if (newPage.isBool())
            g.newPageAlways = newPage.toBool();
        else
            g.newPageWhen = conditions(newPage, join(w, QStringLiteral("newPage")));
        g.header = band(o.value(QStringLiteral("header")), join(w, QStringLiteral("header")), width);
        g.footer = band(o.value(QStringLiteral("footer")), join(w, QStringLiteral("footer")), width);
        m_t.groups.push_back(std::move(g));
    }
}

// Runs the whole reading, and the order matters. Tables come before anything that names a field,
// formulas before texts and conditions that use them, the font and the widths before the bands,
// and the detail band before the look-ahead, which borrows its height.
void Loader::load(const QJsonObject& root)
{
    checkKeys(root, QString(),
              {QStringLiteral("page"), QStringLiteral("font"), QStringLiteral("tables"), QStringLiteral("sort"),
               QStringLiteral("formulas"), QStringLiteral("groups"), QStringLiteral("reportHeader"),
               QStringLiteral("pageHeader"), QStringLiteral("detail"), QStringLiteral("detailSections"),
               QStringLiteral("pageFooter"), QStringLiteral("reportFooter"), QStringLiteral("lookAhead"),
               QStringLiteral("headingRows")});
    loadPage(root.value(QStringLiteral("page")));
    // The font a template has if it names none, and the base for what its own "font" leaves out.
    QFont base(QStringLiteral("DejaVu Sans"));
    base.setStyleHint(QFont::SansSerif);
    base.setPointSizeF(10);
    m_font = font(root.value(QStringLiteral("font")), QStringLiteral("font"), base);
    loadTables(root.value(QStringLiteral("tables")));
    loadSort(root.value(QStringLiteral("sort")));
    loadFormulas(root.value(QStringLiteral("formulas")));

    const PageSpec& p = m_t.page;
    const QSizeF paper = narrowestPage(p);
    const double full = paper.width() - p.marginLeft - p.marginRight;
    // The gaps lie between the columns, one fewer than there are columns. A page 595 wide with
    // margins of 36 has 523 left; two columns with a gap of 18 are then 252.5 wide each. With one
    // column the gap drops out and both widths are equal.
    const double column = (full - p.columnGap * (p.columns - 1)) / p.columns;
    if (column < 72)
        fail(QStringLiteral("page"), QStringLiteral("the columns are narrower than an inch"));
    if (paper.height() - p.marginTop - p.marginBottom < 144)
        fail(QStringLiteral("page"), QStringLiteral("the margins leave less than two inches of height"));

    // The report header and the page bands span the page between its margins; groups, detail bands
    // and the report footer are read with the width of one column.
    m_t.reportHeader = band(root.value(QStringLiteral("reportHeader")), QStringLiteral("reportHeader"), full);
    m_t.pageHeader = band(root.value(QStringLiteral("pageHeader")), QStringLiteral("pageHeader"), full);
    m_t.pageFooter = band(root.value(QStringLiteral("pageFooter")), QStringLiteral("pageFooter"), full);
    loadGroups(root.value(QStringLiteral("groups")), column);
    m_t.detail = band(root.value(QStringLiteral("detail")), QStringLiteral("detail"), column);
    const QJsonValue sections = root.value(QStringLiteral("detailSections"));
    if (!sections.isUndefined()) {
        if (!sections.isArray())
            fail(QStringLiteral("detailSections"), QStringLiteral("must be a list"));
        if (!m_t.detail.present)
            fail(QStringLiteral("detailSections"), QStringLiteral("sections need a \"detail\" band to follow"));
        const QJsonArray list = sections.toArray();
        for (int i = 0; i < list.size(); ++i)
            m_t.detailSections.push_back(band(list.at(i), QStringLiteral("detailSections[%1]").arg(i), column));
    }
    const QJsonValue lookAhead = root.value(QStringLiteral("lookAhead"));
    if (!lookAhead.isUndefined()) {
        const QString w = QStringLiteral("lookAhead");
        const QJsonObject o = object(lookAhead, w);
        checkKeys(o, w, {QStringLiteral("field"), QStringLiteral("lineHeight")});
        if (m_t.detailTable < 0)
            fail(w, QStringLiteral("needs a detail table"));
        m_t.hasLookAhead = true;
        m_t.lookAheadField = detailField(text(o, QStringLiteral("field"), w, {}, true), join(w, QStringLiteral("field")));
        // Without "lineHeight" a look-ahead line counts as high as the detail band, which has been
        // read by now. That fallback is not held to the range of 1 to 200.
        m_t.lookAheadLine = number(o, QStringLiteral("lineHeight"), w, m_t.detail.height, 1, 200);
    }
    const QJsonValue headingRows = root.value(QStringLiteral("headingRows"));
    if (!headingRows.isUndefined()) {
        const QString w = QStringLiteral("headingRows");
        const QJsonObject o = object(headingRows, w);
        checkKeys(o, w, {QStringLiteral("field")});
        if (m_t.detailTable < 0)
            fail(w, QStringLiteral("needs a detail table"));
        m_t.hasHeadingRows = true;
        m_t.headingLevelField = detailField(text(o, QStringLiteral("field"), w, {}, true), join(w, QStringLiteral("field")));
    }
    m_t.reportFooter = band(root.value(QStringLiteral("reportFooter")), QStringLiteral("reportFooter"), column);
    // With the next check this makes the two go together: a detail table has a band to print its
    // rows, and a detail band has a table to take them from.
    if (m_t.detailTable >= 0 && !m_t.detail.present)
        fail(QString(), QStringLiteral("the detail table needs a \"detail\" band"));
    if (m_t.detailTable < 0 && m_t.detail.present)
        fail(QStringLiteral("detail"), QStringLiteral("a detail band needs a table whose role is \"detail\""));
}

int lineOf(const QByteArray& text, int offset, int* column)
{
    int line = 1;
    int start = 0;
    for (int i = 0; i < offset && i < text.size(); ++i) {
        if (text.at(i) == '\n') {
            ++line;
            start = i + 1;
        }
    }
    *column = offset - start + 1;
    return line;
}

} // namespace

// Ignores case and returns -1 for a table not listed, which callers test before they use the
// index.
int ReportTemplate::tableIndex(const QString& table) const
{
    for (size_t i = 0; i < tables.size(); ++i)
        if (tables[i].name.compare(table, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Reads a template from text, without touching files. Broken JSON and a sound document that is no
// template get different error codes. If the loader throws, the half-filled template goes with it
// and the caller gets none. The path is left unset; load() fills it in.
std::shared_ptr<const ReportTemplate> ReportTemplate::parse(const QByteArray& json, const QString& name)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        int column = 0;
        const int line = lineOf(json, error.offset, &column);
        throw ReportError(err::TemplateSyntax, QStringLiteral("Report template %1: line %2, column %3: %4")
                                                   .arg(name)
                                                   .arg(line)
                                                   .arg(column)
                                                   .arg(error.errorString()));
    }
    // A list is sound JSON too, but the loader works on keys and needs an object at the root.
    if (!doc.isObject())
        throw ReportError(err::TemplateInvalid,
                          QStringLiteral("Report template %1: the file must hold one JSON object").arg(name));
    auto t = std::make_shared<ReportTemplate>();
    t->name = name;
    Loader(*t, name).load(doc.object());
    return t;
}

QStringList ReportTemplate::reportFolders()
{
    QStringList folders;
    for (const QString& base : files::resourceSearchFolders()) {
        // The canonical path resolves links and is empty for a folder that does not exist. Missing
        // folders thus drop out, and a folder reached by two routes is listed once, in its first
        // place.
        const QString canonical = QFileInfo(QDir(base).filePath(files::ReportsFolderName)).canonicalFilePath();
        if (!canonical.isEmpty() && !folders.contains(canonical))
            folders << canonical;
    }
    return folders;
}

// Compares canonical paths, so ".." and links are resolved before the folder is judged. A file in
// a subfolder counts as inside; one that does not exist has no canonical path and does not.
bool ReportTemplate::isInReportFolders(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        return false;
    for (const QString& folder : reportFolders())
        if (canonical.startsWith(folder + QLatin1Char('/')))
            return true;
    return false;
}

// Checks that the file exists, then that it lies in a reports folder, and then opens and parses
// it. The order decides the error: a missing file is reported as not found, wherever its path
// points.
std::shared_ptr<const ReportTemplate> ReportTemplate::load(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        throw ReportError(err::TemplateNotFound,
                          QStringLiteral("Cannot find the report template %1").arg(QDir::toNativeSeparators(path)));
    if (!isInReportFolders(path)) {
        // A link put into a reports folder is named with where it leads, which is what is outside.
        if (info.isSymLink())
            throw ReportError(err::TemplateOutside,
                              QStringLiteral("Report template %1: the file is a link to %2, outside the reports folders "
                                             "of the program")
                                  .arg(info.fileName(), QDir::toNativeSeparators(info.canonicalFilePath())));
        throw ReportError(err::TemplateOutside, QStringLiteral("The report template %1 is not in a reports folder "
                                                               "of the program")
                                                    .arg(QDir::toNativeSeparators(path)));
    }
    // Opens the resolved path, the same form the folder check compared, rather than the path as
    // the caller wrote it.
    QFile file(info.canonicalFilePath());
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(err::TemplateNotFound, QStringLiteral("Cannot read the report template %1: %2")
                                                     .arg(QDir::toNativeSeparators(path), file.errorString()));
    auto parsed = parse(file.readAll(), info.fileName());
    // parse() created the object as non-const, so writing through the cast is allowed, and no one
    // else holds it yet. It goes back to const on return.
    auto t = std::const_pointer_cast<ReportTemplate>(parsed);
    t->path = info.canonicalFilePath();
    return t;
}

// Accepts "Table.Field" with an optional "+" or "-" before it and optional braces around it: "-{
// Entries.Lane }" gives Entries, Lane and descending. The outputs may be written even when it
// returns false, so callers use them on true alone.
bool parseSortText(const QString& text, QString* table, QString* field, bool* descending)
{
    QString s = text.trimmed();
    *descending = false;
    if (s.startsWith(QLatin1Char('+')) || s.startsWith(QLatin1Char('-'))) {
        *descending = s.startsWith(QLatin1Char('-'));
        s = s.mid(1).trimmed();
    }
    // An opening brace needs its partner at the end. The sign stands outside the braces: "{-a.b}"
    // leaves "-a" as the table, which is no identifier.
    if (s.startsWith(QLatin1Char('{'))) {
        if (!s.endsWith(QLatin1Char('}')))
            return false;
        s = s.mid(1, s.size() - 2).trimmed();
    }
    const int dot = s.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    *table = s.left(dot);
    *field = s.mid(dot + 1);
    // The split was at the first dot, so a text with two dots leaves one in the field and is
    // refused here.
    return isIdentifier(*table) && isIdentifier(*field);
}

} // namespace velmora::report
