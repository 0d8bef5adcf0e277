#include "platform/report/ReportRenderer.h"

#include "platform/db/Database.h"
#include "platform/db/PageCache.h"
#include "platform/files/Folders.h"
#include "platform/report/Barcode.h"
#include "platform/report/ReportErrors.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include <cmath>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace velmora::report {

namespace {

// Qt's hashing of short texts (and so the windows' event handling) leaves the upper halves of the
// processor's vector registers in use, and code built for processors without them, as zlib
// compressing each page of a PDF file is, then runs several times slower on some processors
// until they are cleared, which nothing in between does.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target("avx"))) void zeroUpperVectorHalves() { _mm256_zeroupper(); }

void clearUpperVectorState()
{
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx)
        zeroUpperVectorHalves();
}
#else
void clearUpperVectorState() {}
#endif

} // namespace

struct ReportRenderer::RowRef {
    QVariantList detail;
    std::shared_ptr<const std::vector<QVariantList>> lookups; // per table; set for lookup tables only
    quint64 serial = 0;                                        // 1 for the first row made, and on
};

// Rows let go of, for the rows read next: a row read into one rewrites its values in place.
struct ReportRenderer::RowPool {
    static constexpr size_t Most = 16;
    RowPool() { free.reserve(Most); }
    std::vector<std::unique_ptr<RowRef>> free;
};

struct ReportRenderer::Repeat {
    const Band* band = nullptr;
    std::shared_ptr<const RowRef> row;
};

// A band with the row it prints, measured and waiting for its place.
struct ReportRenderer::Placed {
    const Band* band = nullptr;
    std::shared_ptr<const RowRef> row;
    double height = 0;
    bool header = false;      // moves on with the band after it: never the last thing in a column
    bool breakBefore = false; // starts a new page
    BandKind kind = BandKind::More;
    // The headers of the groups this band continues, printed again above it when it is the
    // first band of a column.
    std::shared_ptr<const std::vector<Repeat>> repeats;
};

// Bands that go into one column together when they fit in one; a kept-together group, or a
// run of group headers with what follows them.
struct ReportRenderer::Unit {
    struct Piece {
        Placed band;
        std::unique_ptr<Unit> unit; // set for a nested kept-together group
    };
    std::vector<Piece> pieces;
    double height = 0;
    bool breakBefore = false;
    bool innerBreak = false;
    bool blank = true; // every band shows nothing: no line of the headings before it

    void add(Placed p)
    {
        if (pieces.empty())
            breakBefore = p.breakBefore;
        else
            innerBreak = innerBreak || p.breakBefore;
        height += p.height;
        blank = blank && p.kind == BandKind::Space;
        pieces.push_back(Piece{std::move(p), nullptr});
    }
    void add(std::unique_ptr<Unit> u)
    {
        if (pieces.empty())
            breakBefore = u->breakBefore;
        else
            innerBreak = innerBreak || u->breakBefore;
        innerBreak = innerBreak || u->innerBreak;
        height += u->height;
        blank = blank && u->blank;
        pieces.push_back(Piece{Placed{}, std::move(u)});
    }
    const Placed* first() const
    {
        if (pieces.empty())
            return nullptr;
        const Piece& p = pieces.front();
        return p.unit ? p.unit->first() : &p.band;
    }
    const RowRef* firstRow() const
    {
        const Placed* p = first();
        return p ? p->row.get() : nullptr;
    }
};

namespace {

constexpr double kEpsilon = 0.001;
// A heading never ends a column with fewer of its lines after it than this (or its group's all).
constexpr int LeadLines = 2;
// A lookup table is read whole once it has been looked up this often, if it has at most so many rows.
constexpr int IndexLookupsAfter = 32;
constexpr qsizetype IndexRowsAtMost = 20000;

// Ends a render that has painted the pages it was asked for.
struct EnoughPages {};

bool sameValue(const QVariant& a, const QVariant& b)
{
    // Group fields are compared for every row: whole numbers of one type without a detour.
    const int type = a.typeId();
    const bool bothSet = !a.data_ptr().is_null && !b.data_ptr().is_null;
    if (bothSet && type == b.typeId() && (type == QMetaType::LongLong || type == QMetaType::Int)) {
        if (type == QMetaType::LongLong)
            return *static_cast<const qint64*>(a.constData()) == *static_cast<const qint64*>(b.constData());
        return *static_cast<const int*>(a.constData()) == *static_cast<const int*>(b.constData());
    }
    if (bothSet && type == b.typeId() && (type == QMetaType::Float || type == QMetaType::Double)) {
        if (type == QMetaType::Float)
            return *static_cast<const float*>(a.constData()) == *static_cast<const float*>(b.constData());
        return *static_cast<const double*>(a.constData()) == *static_cast<const double*>(b.constData());
    }
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (type == QMetaType::QString && b.typeId() == QMetaType::QString) {
        const QString& x = *static_cast<const QString*>(a.constData());
        const QString& y = *static_cast<const QString*>(b.constData());
        // A text repeated from the row before is shared with it.
        if (x.size() == y.size() && x.constData() == y.constData())
            return true;
        return db::compareText(x, y) == 0;
    }
    return a == b;
}

bool truth(const QVariant& v)
{
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString) {
        if (QStringView(*static_cast<const QString*>(v.constData())).trimmed().size() > 5)
            return false; // longer than any of the words
        const QString s = v.toString().trimmed().toLower();
        return s == QLatin1String("true") || s == QLatin1String("yes") || s == QLatin1String("y")
            || s == QLatin1String("1") || s == QLatin1String("-1");
    }
    return v.toBool();
}

// A value as a number, as QVariant::toDouble() gives it; the kinds of the database read directly.
double numberOf(const QVariant& v, bool* ok)
{
    switch (v.typeId()) {
    case QMetaType::Double:
        *ok = true;
        return *static_cast<const double*>(v.constData());
    case QMetaType::Float:
        *ok = true;
        return double(*static_cast<const float*>(v.constData()));
    case QMetaType::LongLong:
        *ok = true;
        return double(*static_cast<const qint64*>(v.constData()));
    case QMetaType::Int:
        *ok = true;
        return double(*static_cast<const int*>(v.constData()));
    default:
        return v.toDouble(ok);
    }
}

// Whether the text is empty or only blanks; most texts tested start with something else.
bool isBlank(const QString& text)
{
    return text.isEmpty() || (text.front().isSpace() && QStringView(text).trimmed().isEmpty());
}

// SQLite's name for a table's row id, unless one of its fields has that name.
QString rowIdName() { return QStringLiteral("_rowid_"); }

// A value as a whole number, as QVariant::toLongLong() gives it.
qint64 wholeOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::LongLong:
        return *static_cast<const qint64*>(v.constData());
    case QMetaType::Int:
        return *static_cast<const int*>(v.constData());
    default:
        return v.toLongLong();
    }
}

// Whether a Single or Double field prints as the whole number `whole` (to 7 or 15 digits), when
// that can be told without printing it: true or false, or nothing when it must be printed.
std::optional<bool> printsAsWhole(const QVariant& v, qint64 whole)
{
    if (v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float)
        return std::nullopt;
    bool ok = false;
    const double d = numberOf(v, &ok);
    if (!std::isfinite(d))
        return std::nullopt;
    if (whole == 0) {
        if (d != 0)
            return false; // any other number prints a digit other than 0
        return std::signbit(d) ? std::nullopt : std::optional<bool>(true);
    }
    const double w = double(whole);
    if (std::abs(w) >= 1e6)
        return std::nullopt;
    if (d == w)
        return true; // a whole number of under 7 digits prints as itself
    // Printed to 7 significant digits, a number is off by less than 5e-6 of itself.
    if (std::abs(d - w) > 1e-5 * std::abs(w))
        return false;
    return std::nullopt;
}

QChar decimalMark()
{
    return QLocale().decimalPoint() == QLatin1String(",") ? QLatin1Char(',') : QLatin1Char('.');
}

// A number as printed, its decimals after the first `decimals` cut (not rounded: the points
// texts of the fixed-pitch layouts are cut so), trailing zeros dropped, in the computer's own
// decimal mark.
QString cutDecimals(const QString& printed, int decimals)
{
    QString text = printed;
    if (text.contains(QLatin1Char('e'))) // beyond the printed digits: as a plain number
        text = QString::number(text.toDouble(), 'f', decimals);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0)
        return text;
    text.truncate(point + 1 + decimals);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    if (text == QLatin1String("-0") || text == QLatin1String("-"))
        text = QStringLiteral("0");
    text.replace(QLatin1Char('.'), decimalMark());
    return text;
}

// Money in the computer's own decimal mark, as every other number the program prints.
QString currencyText(qint64 tenThousandths, int decimals)
{
    static const qint64 powers[] = {1, 10, 100, 1000, 10000};
    const qint64 divisor = powers[4 - decimals];
    const bool negative = tenThousandths < 0;
    qint64 magnitude = negative ? -tenThousandths : tenThousandths;
    magnitude = (magnitude + divisor / 2) / divisor; // half away from zero
    const qint64 unit = powers[decimals];
    QString text = QString::number(magnitude / unit);
    if (decimals > 0)
        text += decimalMark() + QStringLiteral("%1").arg(magnitude % unit, decimals, 10, QLatin1Char('0'));
    return negative && magnitude != 0 ? QLatin1Char('-') + text : text;
}

QPageSize::PageSizeId pageSizeId(PaperSize paper)
{
    switch (paper) {
    case PaperSize::Legal:
        return QPageSize::Legal;
    case PaperSize::A4:
        return QPageSize::A4;
    case PaperSize::Letter:
        break;
    }
    return QPageSize::Letter;
}

bool isTextual(const Item& item)
{
    return item.type == Item::Type::Field || item.type == Item::Type::Text || item.type == Item::Type::Label;
}

} // namespace

ReportRenderer::ReportRenderer(const ReportTemplate& tmpl, RenderSettings settings)
    : m_rowPool(std::make_shared<RowPool>()), m_t(tmpl), m_settings(std::move(settings))
{
}

ReportRenderer::~ReportRenderer() = default;

QPageLayout ReportRenderer::pageLayout() const
{
    const PaperSize paper = m_t.page.paperFromPreferences ? m_settings.paper : m_t.page.paper;
    return QPageLayout(QPageSize(pageSizeId(paper)), m_t.page.orientation, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Point);
}

void ReportRenderer::resolveField(FieldRef& ref, const QString& context)
{
    Q_UNUSED(context);
    const size_t table = size_t(ref.table);
    const db::FieldDef* field = m_defs[table].field(ref.field);
    if (!field)
        throw ReportError(err::FieldNotFound, QStringLiteral("Report template %1: table \"%2\" has no field \"%3\"")
                                                  .arg(m_t.name, m_tableNames[table], ref.field));
    ref.field = field->name;
    ref.type = field->type;
    QStringList& columns = m_columns[table];
    int column = int(columns.indexOf(field->name));
    if (column < 0) {
        column = int(columns.size());
        columns << field->name;
    }
    ref.column = column;
    if (m_resolvingLayout) {
        std::vector<bool>& layout = m_layoutColumns[table];
        if (layout.size() <= size_t(column))
            layout.resize(size_t(column) + 1, false);
        layout[size_t(column)] = true;
    }
}

void ReportRenderer::resolveConditions(Conditions& list, const QString& context)
{
    for (Condition& c : list) {
        if (!c.onFormula && !c.onContinued)
            resolveField(c.field, context);
        c.formula = c.formula.toLower();
        // Compared for every row: the values' texts are made once.
        c.texts.clear();
        c.wholes.clear();
        c.truths.clear();
        c.numbers.clear();
        for (const QVariant& v : c.values) {
            c.truths.push_back(v.typeId() == QMetaType::Bool ? std::optional<bool>(v.toBool()) : std::nullopt);
            c.numbers.push_back(v.typeId() == QMetaType::Double ? std::optional<double>(v.toDouble()) : std::nullopt);
            const QString text = v.toString().trimmed();
            bool ok = false;
            const qint64 whole = text.toLongLong(&ok);
            c.texts.push_back(text);
            c.wholes.push_back(ok && QString::number(whole) == text ? std::optional<qint64>(whole) : std::nullopt);
        }
        c.memo = c.onContinued ? -1 : memoOf(c);
    }
}

int ReportRenderer::memoOf(const Condition& c)
{
    // The same test recurs on many items of a band (whether the line is a team score, say):
    // held once per row, its answer serves them all.
    const auto sameValues = [](const QVariantList& a, const QVariantList& b) {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (a.at(i).typeId() != b.at(i).typeId() || a.at(i) != b.at(i))
                return false;
        return true;
    };
    for (size_t i = 0; i < m_memo.size(); ++i) {
        const Condition& known = m_memo[i].condition;
        if (known.onFormula != c.onFormula || known.op != c.op)
            continue;
        if (c.onFormula ? known.formula != c.formula
                        : known.field.table != c.field.table || known.field.column != c.field.column)
            continue;
        if (sameValues(known.values, c.values))
            return int(i);
    }
    Memo memo;
    memo.condition = c;
    memo.sameForEveryRow = c.onFormula || m_t.tables[size_t(c.field.table)].role == TableRole::Single;
    m_memo.push_back(std::move(memo));
    return int(m_memo.size()) - 1;
}

void ReportRenderer::resolveBand(Band& band, double width, const QString& context, bool itemsShapeLayout)
{
    // Whether a band shows, and the texts that grow, decide where the pages break; so do the
    // items that show, where `itemsShapeLayout` says so.
    m_resolvingLayout = true;
    resolveConditions(band.visible, context);
    band.grows = false;
    for (Item& item : band.items) {
        const bool grows = item.canGrow && isTextual(item);
        band.grows = band.grows || grows;
        m_resolvingLayout = grows || itemsShapeLayout;
        resolveConditions(item.visible, context);
        m_resolvingLayout = grows;
        if (item.field.table >= 0)
            resolveField(item.field, context);
        for (FieldRef& other : item.orFields)
            resolveField(other, context);
        for (Segment& s : item.segments) {
            if (s.kind == Segment::Kind::Field)
                resolveField(s.field, context);
            if (s.kind == Segment::Kind::Formula) {
                // The same on every page: printed as the text it is, not looked up by name
                // for each page.
                s.text = formulaValue(s.text.toLower());
                s.kind = Segment::Kind::Literal;
            }
        }
        m_resolvingLayout = true;
        if (item.rect.width() < 0)
            item.rect.setWidth(std::max(0.0, width - item.rect.x()));
        if (isTextual(item) || (item.type == Item::Type::Barcode && item.showText)) {
            auto found = std::find(m_fonts.begin(), m_fonts.end(), item.font);
            item.fontSlot = int(found - m_fonts.begin());
            if (found == m_fonts.end())
                m_fonts.push_back(item.font);
        }
        if (item.type == Item::Type::Picture && !m_pictures.contains(item.picture)) {
            QImage image;
            for (const QString& base : files::resourceSearchFolders()) {
                const QString root = QFileInfo(base).canonicalFilePath();
                const QString file = QFileInfo(QDir(base).filePath(item.picture)).canonicalFilePath();
                if (root.isEmpty() || file.isEmpty() || !file.startsWith(root + QLatin1Char('/')))
                    continue;
                if (image.load(file))
                    break;
            }
            if (image.isNull())
                throw ReportError(err::PictureNotFound,
                                  QStringLiteral("Report template %1: cannot load the picture %2 from the program "
                                                 "folder")
                                      .arg(m_t.name, item.picture));
            m_pictures.insert(item.picture, image);
        }
    }
    m_resolvingLayout = true;
}

void ReportRenderer::prepare()
{
    const size_t n = m_t.tables.size();
    m_db.assign(n, nullptr);
    m_columns.assign(n, {});
    m_tableNames.assign(n, {});
    m_single.assign(n, {});
    m_lookups.assign(n, {});
    m_lookupIndex.assign(n, {});
    m_defs.assign(n, {});
    m_layoutColumns.assign(n, {});

    // Data files: one connection per file, shared by the tables that read it.
    for (size_t i = 0; i < n; ++i) {
        const TemplateTable& t = m_t.tables[i];
        const QString path = m_settings.dataFiles.value(int(i));
        if (path.trimmed().isEmpty())
            throw ReportError(err::NoDataFile, QStringLiteral("Report template %1: no database file is set for "
                                                              "table \"%2\"")
                                                   .arg(m_t.name, t.name));
        const QString canonical = QFileInfo(path).canonicalFilePath();
        for (db::Database* open : m_settings.openDatabases)
            if (open && !canonical.isEmpty() && QFileInfo(open->path()).canonicalFilePath() == canonical)
                m_db[i] = open;
        for (const auto& owned : m_owned)
            if (!m_db[i] && !canonical.isEmpty() && QFileInfo(owned->path()).canonicalFilePath() == canonical)
                m_db[i] = owned.get();
        if (!m_db[i]) {
            try {
                m_owned.push_back(std::make_unique<db::Database>(db::Database::open(path, db::OpenMode::ReadOnly)));
            } catch (const db::Error& e) {
                throw ReportError(err::CannotOpenDatabase, QStringLiteral("Cannot open the database file %1: %2")
                                                               .arg(QDir::toNativeSeparators(path), e.description()));
            }
            m_db[i] = m_owned.back().get();
            // The rows are read once, in order: a small cache keeps a long printout's memory flat.
            db::limitPageCache(*m_db[i], 512);
        }
        try {
            m_defs[i] = m_db[i]->table(t.name);
            m_tableNames[i] = m_defs[i].name;
        } catch (const db::Error&) {
            throw ReportError(err::TableNotFound, QStringLiteral("Report template %1: the database file %2 has no "
                                                                 "table \"%3\"")
                                                      .arg(m_t.name, QDir::toNativeSeparators(path), t.name));
        }
    }

    // Geometry.
    const QPageLayout layout = pageLayout();
    m_paper = layout.fullRectPoints().size();
    const PageSpec& p = m_t.page;
    m_fullWidth = m_paper.width() - p.marginLeft - p.marginRight;
    m_columnWidth = (m_fullWidth - p.columnGap * (p.columns - 1)) / p.columns;

    // Formulas: defaults, then the caller's values.
    for (auto it = m_t.formulas.begin(); it != m_t.formulas.end(); ++it)
        m_formulaValues.insert(it.key(), it.value());
    for (auto it = m_settings.formulas.begin(); it != m_settings.formulas.end(); ++it)
        m_formulaValues.insert(it.key().trimmed().toLower(), it.value());

    // Every name the template uses, checked against the layouts.
    resolveBand(m_t.pageHeader, m_fullWidth, QStringLiteral("pageHeader"));
    resolveBand(m_t.pageFooter, m_fullWidth, QStringLiteral("pageFooter"));
    resolveBand(m_t.reportHeader, m_fullWidth, QStringLiteral("reportHeader"));
    resolveBand(m_t.reportFooter, m_columnWidth, QStringLiteral("reportFooter"));
    // A detail row under headings that shows none of its items is none of their lines.
    resolveBand(m_t.detail, m_columnWidth, QStringLiteral("detail"), true);
    for (Band& section : m_t.detailSections)
        resolveBand(section, m_columnWidth, QStringLiteral("detail section"));
    if (m_t.hasLookAhead)
        resolveField(m_t.lookAheadField, QStringLiteral("lookAhead"));
    if (m_t.hasHeadingRows)
        resolveField(m_t.headingLevelField, QStringLiteral("headingRows"));
    for (Group& g : m_t.groups) {
        resolveField(g.field, QStringLiteral("group"));
        resolveConditions(g.newPageWhen, QStringLiteral("group"));
        resolveBand(g.header, m_columnWidth, QStringLiteral("group header"));
        resolveBand(g.footer, m_columnWidth, QStringLiteral("group footer"));
    }

    // Sort: the caller's fields first, then the template's. They order the rows of every pass
    // in the statement itself, and are not read for the layout.
    m_resolvingLayout = false;
    std::vector<SortField> order;
    const int detail = m_t.detailTable;
    for (const QString& text : m_settings.sortFields) {
        if (text.trimmed().isEmpty())
            continue;
        QString table, field;
        bool descending = false;
        if (!parseSortText(text, &table, &field, &descending))
            throw ReportError(err::BadSortField, QStringLiteral("\"%1\" is not a sort field; write +{table.field} "
                                                                "or -{table.field}")
                                                     .arg(text));
        if (detail < 0 || table.compare(m_t.tables[size_t(detail)].name, Qt::CaseInsensitive) != 0)
            throw ReportError(err::BadSortField, QStringLiteral("Sort field %1: report template %2 does not print the "
                                                                "rows of table \"%3\"")
                                                     .arg(text, m_t.name, table));
        SortField s{FieldRef{detail, field}, descending};
        try {
            resolveField(s.field, QStringLiteral("sort"));
        } catch (const ReportError& e) {
            throw ReportError(err::BadSortField, QStringLiteral("Sort field %1: %2").arg(text, e.text()));
        }
        order.push_back(s);
    }
    for (SortField s : m_t.sort) {
        resolveField(s.field, QStringLiteral("sort"));
        order.push_back(s);
    }

    m_resolvingLayout = true;
    for (size_t i = 0; i < n; ++i) {
        TemplateTable& t = m_t.tables[i];
        if (t.role == TableRole::Lookup) {
            resolveField(t.linkTo, QStringLiteral("link"));
            m_lookupTables.push_back(int(i));
        }
    }
    for (int i : m_lookupTables) {
        // The link field is looked up by name, not read: check it without adding a column.
        const db::FieldDef* link = m_defs[size_t(i)].field(m_t.tables[size_t(i)].linkField);
        if (!link)
            throw ReportError(err::FieldNotFound, QStringLiteral("Report template %1: table \"%2\" has no field \"%3\"")
                                                      .arg(m_t.name, m_tableNames[size_t(i)],
                                                           m_t.tables[size_t(i)].linkField));
        m_t.tables[size_t(i)].linkField = link->name;
    }

    // Formulas: a name the template lacks is an error.
    for (auto it = m_settings.formulas.begin(); it != m_settings.formulas.end(); ++it)
        if (!m_t.formulas.contains(it.key().trimmed().toLower()))
            throw ReportError(err::UnknownFormula,
                              QStringLiteral("Report template %1 has no formula \"%2\"").arg(m_t.name, it.key()));

    // The detail statement; names come from the layouts, never from outside text.
    if (detail >= 0) {
        QStringList& columns = m_columns[size_t(detail)];
        if (columns.isEmpty())
            columns << m_defs[size_t(detail)].fields.value(0).name;
        QStringList select, orderBy;
        for (const QString& c : columns)
            select << db::quoteName(c);
        QStringList seen;
        for (const SortField& s : order) {
            if (seen.contains(s.field.field, Qt::CaseInsensitive))
                continue;
            seen << s.field.field;
            orderBy << db::quoteName(s.field.field) + (s.descending ? QStringLiteral(" DESC") : QString());
        }
        const QString table = QStringLiteral(" FROM ") + db::quoteName(m_tableNames[size_t(detail)]);
        const QString from =
            table + (orderBy.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + orderBy.join(QStringLiteral(", ")));
        m_detailSql = QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + from;
        // Rows are mostly stored in the order they print: when the sort puts them in the order of
        // their row ids, both passes read the table as it lies instead of sorting every row again.
        m_rowOrderSql.clear();
        QString inRowOrder;
        const QString rowId = rowIdName();
        if (!orderBy.isEmpty() && !m_defs[size_t(detail)].field(rowId)) {
            m_rowOrderSql = QStringLiteral("SELECT ") + rowId + from;
            inRowOrder = table + QStringLiteral(" ORDER BY ") + rowId;
        }
        // The pass that counts the pages reads only what decides the layout.
        QStringList layout;
        m_layoutDetailColumns.clear();
        const std::vector<bool>& marked = m_layoutColumns[size_t(detail)];
        for (int c = 0; c < int(columns.size()); ++c) {
            if (size_t(c) < marked.size() && marked[size_t(c)]) {
                layout << db::quoteName(columns.at(c));
                m_layoutDetailColumns.push_back(c);
            }
        }
        if (layout.isEmpty())
            layout << db::quoteName(columns.first()); // read for its rows only
        m_layoutPositions.assign(size_t(columns.size()), -1);
        for (size_t c = 0; c < m_layoutDetailColumns.size(); ++c)
            m_layoutPositions[size_t(m_layoutDetailColumns[c])] = int(c);
        m_layoutSql = QStringLiteral("SELECT ") + layout.join(QStringLiteral(", ")) + from;
        if (!inRowOrder.isEmpty()) {
            m_detailScanSql = QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + inRowOrder;
            m_layoutScanSql = QStringLiteral("SELECT ") + layout.join(QStringLiteral(", ")) + inRowOrder;
        }
    }
    m_lookupSql.assign(n, {});
    for (int i : m_lookupTables) {
        QStringList select;
        for (const QString& c : m_columns[size_t(i)])
            select << db::quoteName(c);
        m_lookupSql[size_t(i)] = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                     .arg(select.join(QStringLiteral(", ")), db::quoteName(m_tableNames[size_t(i)]),
                                          db::quoteName(m_t.tables[size_t(i)].linkField));
    }
    m_groupSameField.assign(m_t.groups.size(), false);
    for (size_t k = 1; k < m_t.groups.size(); ++k)
        m_groupSameField[k] = m_t.groups[k].field.table == m_t.groups[k - 1].field.table
                              && m_t.groups[k].field.column == m_t.groups[k - 1].field.column;
    loadSingleRows();
}

void ReportRenderer::loadSingleRows()
{
    for (size_t i = 0; i < m_t.tables.size(); ++i) {
        if (m_t.tables[i].role != TableRole::Single || m_columns[i].isEmpty())
            continue;
        QStringList select;
        for (const QString& c : m_columns[i])
            select << db::quoteName(c);
        QVariantList values;
        try {
            const auto row = m_db[i]->selectFirst(
                QStringLiteral("SELECT %1 FROM %2").arg(select.join(QStringLiteral(", ")), db::quoteName(m_tableNames[i])));
            for (int c = 0; c < int(m_columns[i].size()); ++c)
                values << (row ? row->value(c) : QVariant());
        } catch (const db::Error& e) {
            throw ReportError(err::ReadFailed, QStringLiteral("Cannot read table \"%1\": %2")
                                                   .arg(m_tableNames[i], e.description()));
        }
        m_single[i] = values;
    }
}

bool ReportRenderer::lookup(int table, const QVariant& key)
{
    LookupCache& cache = m_lookups[size_t(table)];
    if (cache.valid && sameValue(cache.key, key))
        return false;
    cache.valid = true;
    cache.key = key;
    cache.row.clear();
    if (key.isNull() || m_columns[size_t(table)].isEmpty())
        return true;
    LookupIndex& index = m_lookupIndex[size_t(table)];
    if (!index.tried && ++index.lookups >= IndexLookupsAfter)
        indexLookups(table);
    const int keyType = key.typeId();
    if (index.usable && (keyType == QMetaType::LongLong || keyType == QMetaType::Int)) {
        const auto found = index.rows.constFind(key.toLongLong());
        if (found != index.rows.constEnd())
            cache.row = *found;
        return true;
    }
    try {
        if (const auto row = m_db[size_t(table)]->selectFirst(m_lookupSql[size_t(table)], {key}))
            cache.row = row->values();
    } catch (const db::Error& e) {
        throw ReportError(err::ReadFailed,
                          QStringLiteral("Cannot read table \"%1\": %2").arg(m_tableNames[size_t(table)], e.description()));
    }
    return true;
}

void ReportRenderer::indexLookups(int table)
{
    // A whole-number key finds, by "=", exactly the rows whose link holds that whole number,
    // and the first of them by row id is what the statement per key reads. Links of any other
    // kind (texts, fractions) keep the statement per key, as does a table too large to hold.
    LookupIndex& index = m_lookupIndex[size_t(table)];
    index.tried = true;
    const QString rowId = rowIdName();
    if (m_defs[size_t(table)].field(rowId))
        return;
    QStringList select;
    const QString link = db::quoteName(m_t.tables[size_t(table)].linkField);
    select << QStringLiteral("typeof(%1)").arg(link) << link + QStringLiteral(" + 0");
    for (const QString& c : m_columns[size_t(table)])
        select << db::quoteName(c);
    const QString sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                            .arg(select.join(QStringLiteral(", ")), db::quoteName(m_tableNames[size_t(table)]), rowId);
    QHash<qint64, QVariantList> rows;
    try {
        db::Query query = m_db[size_t(table)]->query(sql);
        qsizetype read = 0;
        while (query.next()) {
            if (++read > IndexRowsAtMost)
                return;
            const QVariantList& values = query.row().values();
            const QString kind = values.at(0).toString();
            if (kind == QLatin1String("null"))
                continue; // never equal to a key
            if (kind != QLatin1String("integer"))
                return;
            const qint64 key = values.at(1).toLongLong();
            if (!rows.contains(key))
                rows.insert(key, values.mid(2));
        }
    } catch (const db::Error&) {
        return; // a view, say: each key is looked up, and reports its own error
    }
    index.rows = std::move(rows);
    index.usable = true;
}

std::shared_ptr<ReportRenderer::RowRef> ReportRenderer::freshRow()
{
    std::unique_ptr<RowRef> row;
    if (!m_rowPool->free.empty()) {
        row = std::move(m_rowPool->free.back());
        m_rowPool->free.pop_back();
    } else {
        row = std::make_unique<RowRef>();
    }
    return std::shared_ptr<RowRef>(row.release(), [pool = m_rowPool](RowRef* released) {
        std::unique_ptr<RowRef> owned(released);
        owned->lookups.reset();
        if (pool->free.size() < RowPool::Most) // room reserved: this never allocates
            pool->free.push_back(std::move(owned));
    });
}

std::shared_ptr<const ReportRenderer::RowRef> ReportRenderer::makeRow(std::shared_ptr<RowRef> row)
{
    row->serial = ++m_rowSerial;
    if (!m_lookupTables.empty()) {
        bool changed = !m_lookupRows;
        for (int t : m_lookupTables)
            if (m_painter || !m_layoutColumns[size_t(t)].empty())
                changed = lookup(t, valueRef(m_t.tables[size_t(t)].linkTo, row.get())) || changed;
        if (changed) {
            auto rows = std::make_shared<std::vector<QVariantList>>(m_t.tables.size());
            for (int t : m_lookupTables)
                (*rows)[size_t(t)] = m_lookups[size_t(t)].row;
            m_lookupRows = std::move(rows);
        }
        row->lookups = m_lookupRows;
    }
    return row;
}

const QVariant& ReportRenderer::valueRef(const FieldRef& ref, const RowRef* row) const
{
    // Read for every item and condition of every row: the value is not copied.
    static const QVariant none;
    const auto at = [](const QVariantList& list, int column) -> const QVariant& {
        return column >= 0 && column < list.size() ? list.at(column) : none;
    };
    const size_t table = size_t(ref.table);
    switch (m_t.tables[table].role) {
    case TableRole::Detail:
        if (!row)
            return none;
        if (m_readPositions) // the pass that counts pages reads its own columns
            return size_t(ref.column) < m_readPositions->size() ? at(row->detail, (*m_readPositions)[size_t(ref.column)])
                                                                : none;
        return at(row->detail, ref.column);
    case TableRole::Single:
        return at(m_single[table], ref.column);
    case TableRole::Lookup:
        if (row && row->lookups && table < row->lookups->size())
            return at((*row->lookups)[table], ref.column);
        return none;
    }
    return none;
}


QString ReportRenderer::formatted(const FieldRef& ref, const QVariant& v, const ValueFormat& format) const
{
    if (v.isNull() || !v.isValid())
        return {};
    switch (ref.type) {
    case db::FieldType::Date:
        if (v.typeId() == QMetaType::QDateTime && !format.datePattern.isEmpty())
            return v.toDateTime().toString(format.datePattern);
        return format.datePattern.isEmpty() ? QLocale().toString(v.toDate(), QLocale::ShortFormat)
                                            : v.toDate().toString(format.datePattern);
    case db::FieldType::Currency:
        return currencyText(v.toLongLong(), format.decimals < 0 ? 2 : std::min(format.decimals, 4));
    case db::FieldType::Single:
    case db::FieldType::Double: {
        if (format.decimals >= 0)
            return QString::number(v.toDouble(), 'f', format.decimals);
        const QString stored = QString::number(v.toDouble(), 'g', ref.type == db::FieldType::Single ? 7 : 15);
        return format.maxDecimals >= 0 ? cutDecimals(stored, format.maxDecimals) : stored;
    }
    case db::FieldType::Boolean:
        return v.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
    case db::FieldType::Byte:
    case db::FieldType::Integer:
    case db::FieldType::Long:
        if (format.decimals > 0)
            return QString::number(v.toLongLong()) + QLatin1Char('.') + QString(format.decimals, QLatin1Char('0'));
        return QString::number(v.toLongLong());
    case db::FieldType::Text:
    case db::FieldType::Memo:
        break;
    }
    return v.toString();
}

// Names are in lower case from prepare() on.
QString ReportRenderer::formulaValue(const QString& name) const { return m_formulaValues.value(name); }

QString ReportRenderer::segmentsText(const std::vector<Segment>& segments, const RowRef* row) const
{
    QString text;
    for (const Segment& s : segments) {
        switch (s.kind) {
        case Segment::Kind::Literal:
        case Segment::Kind::Formula: // its value, put in when the template was resolved
            text += s.text;
            break;
        case Segment::Kind::Page:
            text += QString::number(m_page);
            break;
        case Segment::Kind::Pages:
            text += QString::number(m_pagesCounted);
            break;
        case Segment::Kind::Field:
            text += formatted(s.field, valueRef(s.field, row), {});
            break;
        }
    }
    return text;
}

QString ReportRenderer::itemText(const Item& item, const RowRef* row) const
{
    switch (item.type) {
    case Item::Type::Field:
        return formatted(item.field, valueRef(item.field, row), item.format);
    case Item::Type::Label:
        return valueRef(item.field, row).toString();
    case Item::Type::Text:
        return segmentsText(item.segments, row);
    case Item::Type::Barcode:
        return item.field.table >= 0 ? formatted(item.field, valueRef(item.field, row), {})
                                     : segmentsText(item.segments, row);
    default:
        return {};
    }
}

bool ReportRenderer::holds(const Conditions& list, const RowRef* row) const
{
    for (const Condition& c : list)
        if (!holds(c, row))
            return false;
    return true;
}

bool ReportRenderer::holds(const Condition& c, const RowRef* row) const
{
    if (c.memo < 0)
        return evaluate(c, row);
    const Memo& memo = m_memo[size_t(c.memo)];
    const quint64 key = memo.sameForEveryRow || !row ? 0 : row->serial;
    if (!memo.known || memo.row != key) {
        memo.holds = evaluate(c, row);
        memo.row = key;
        memo.known = true;
    }
    return memo.holds;
}

bool ReportRenderer::evaluate(const Condition& c, const RowRef* row) const
{
    if (c.onContinued)
        return m_repeating == c.values.value(0).toBool();
    QVariant formula;
    if (c.onFormula)
        formula = formulaValue(c.formula);
    const QVariant& v = c.onFormula ? formula : valueRef(c.field, row);
    const db::FieldType type = c.onFormula ? db::FieldType::Text : c.field.type;
    // Held for every item of every row: texts are compared where they are, not copied.
    const int typeId = v.typeId();
    const QString* string = typeId == QMetaType::QString ? static_cast<const QString*>(v.constData()) : nullptr;
    const bool empty = v.isNull() || !v.isValid() || (string && isBlank(*string));
    const bool textual = type == db::FieldType::Text || type == db::FieldType::Memo;
    const bool whole = type == db::FieldType::Byte || type == db::FieldType::Integer || type == db::FieldType::Long;
    QString shown;
    bool formattedOnce = false;
    // The value as a truth, a number and a whole number, each made once it is compared so.
    std::optional<bool> truthOf;
    std::optional<double> number;
    bool numberOk = true;
    std::optional<qint64> wholeValue;
    auto equals = [&](size_t i) {
        if (const std::optional<bool>& expected = c.truths[i]) {
            if (!truthOf)
                truthOf = truth(v);
            return *truthOf == *expected;
        }
        if (const std::optional<double>& expected = c.numbers[i]) {
            if (empty)
                return false;
            if (!number) {
                number = numberOf(v, &numberOk);
                if (type == db::FieldType::Currency)
                    number = double(wholeOf(v)) / 10000.0;
                else if (type == db::FieldType::Boolean)
                    number = v.toBool() ? 1 : 0;
            }
            return numberOk && std::abs(*number - *expected) < 1e-9;
        }
        const QString& wanted = c.texts[i];
        if (empty)
            return wanted.isEmpty();
        if (whole && c.wholes[i]) {
            if (!wholeValue)
                wholeValue = wholeOf(v);
            return *wholeValue == *c.wholes[i]; // as the number prints
        }
        if (!formattedOnce && c.wholes[i] && (type == db::FieldType::Single || type == db::FieldType::Double)) {
            if (const std::optional<bool> same = printsAsWhole(v, *c.wholes[i]))
                return *same;
        }
        QStringView text;
        if (textual && string) {
            text = *string;
        } else {
            if (!formattedOnce) {
                shown = textual ? v.toString() : formatted(c.field, v, {});
                formattedOnce = true;
            }
            text = shown;
        }
        if (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()))
            text = text.trimmed();
        return text.size() == wanted.size() && text.compare(wanted, Qt::CaseInsensitive) == 0;
    };
    const size_t n = c.texts.size();
    switch (c.op) {
    case Condition::Op::Empty:
        return empty;
    case Condition::Op::NotEmpty:
        return !empty;
    case Condition::Op::Equals:
    case Condition::Op::In:
        for (size_t i = 0; i < n; ++i)
            if (equals(i))
                return true;
        return false;
    case Condition::Op::NotEquals:
    case Condition::Op::NotIn:
        for (size_t i = 0; i < n; ++i)
            if (equals(i))
                return false;
        return true;
    }
    return false;
}

double ReportRenderer::layoutBand(const Band& band, const RowRef* row, std::vector<double>* shifts) const
{
    if (shifts)
        shifts->assign(band.items.size(), 0);
    if (!band.grows)
        return band.height;
    std::vector<double> growth;
    for (size_t i = 0; i < band.items.size(); ++i) {
        const Item& item = band.items[i];
        if (!item.canGrow || !isTextual(item) || !holds(item.visible, row))
            continue;
        const QString text = itemText(item, row);
        if (text.isEmpty())
            continue;
        const QFontMetricsF& fm = m_metrics[size_t(item.fontSlot)];
        const QRectF bounds = fm.boundingRect(QRectF(0, 0, item.rect.width() * m_scale, 1e7),
                                              int(item.align) | Qt::TextWordWrap, text);
        const double extra = bounds.height() / m_scale - item.rect.height();
        if (extra > 0) {
            growth.resize(band.items.size(), 0);
            growth[i] = extra;
        }
    }
    if (growth.empty())
        return band.height;
    // What lies below a growing text moves down with it; the band grows by the most any item moved.
    double most = 0;
    for (size_t i = 0; i < band.items.size(); ++i) {
        double shift = 0;
        for (size_t g = 0; g < band.items.size(); ++g)
            if (growth[g] > 0 && band.items[g].rect.bottom() <= band.items[i].rect.top() + kEpsilon)
                shift = std::max(shift, growth[g]);
        if (shifts)
            (*shifts)[i] = shift;
        most = std::max(most, shift + growth[i]);
    }
    return band.height + most;
}

double ReportRenderer::measureBand(const Band& band, const RowRef* row) const
{
    return layoutBand(band, row, nullptr);
}

bool ReportRenderer::showsNothing(const Band& band, const RowRef* row) const
{
    return std::none_of(band.items.begin(), band.items.end(),
                        [&](const Item& item) { return holds(item.visible, row); });
}

bool ReportRenderer::fitsUnmeasured(int slot, const QString& line, double width) const
{
    // Measuring a text lays it out as painting it does: one that cannot reach past its box,
    // even were every character the font's widest, is not measured. Only Latin-1 characters
    // count, which the font itself draws (another font drawing a character may be wider).
    if (double(line.size()) * m_widest[size_t(slot)] > width + 0.5)
        return false;
    for (const QChar c : line)
        if (c.unicode() > 0xff)
            return false;
    return true;
}

double ReportRenderer::advanceOf(int slot, const QString& line)
{
    MeasuredTexts& store = m_advances[size_t(slot)];
    if (const double* known = store.find(line))
        return *known;
    const double advance = m_metrics[size_t(slot)].horizontalAdvance(line);
    store.insert(line, advance);
    return advance;
}

QString ReportRenderer::fittingText(const Item& item, const RowRef* row)
{
    // The first text that fits whole; when none does, the last one there is, cut as any text.
    const double width = item.rect.width() * m_scale;
    QString chosen;
    for (size_t i = 0; i <= item.orFields.size(); ++i) {
        const FieldRef& ref = i == 0 ? item.field : item.orFields[i - 1];
        QString text = formatted(ref, valueRef(ref, row), item.format);
        if (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()))
            text = text.trimmed();
        if (text.isEmpty())
            continue;
        chosen = std::move(text);
        if (fitsUnmeasured(item.fontSlot, chosen, width) || advanceOf(item.fontSlot, chosen) <= width + 0.5)
            break;
    }
    return chosen;
}

void ReportRenderer::paintText(const Item& item, const QString& text, double x, double y)
{
    if (text.isEmpty())
        return;
    QPainter& painter = *m_painter;
    const QFontMetricsF& fm = m_metrics[size_t(item.fontSlot)];
    if (m_painterFont != item.fontSlot) {
        painter.setFont(m_fonts[size_t(item.fontSlot)]);
        m_painterFont = item.fontSlot;
    }
    const double width = item.rect.width() * m_scale;
    if (item.canGrow) {
        painter.drawText(QRectF(x * m_scale, y * m_scale, width, 1e7), int(item.align) | Qt::TextWordWrap, text);
        return;
    }
    QString line = text;
    if (line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r'))) {
        line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
        line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    }
    const bool left = !(item.align & (Qt::AlignRight | Qt::AlignHCenter));
    const double ascent = m_ascent[size_t(item.fontSlot)];
    if (left && fitsUnmeasured(item.fontSlot, line, width)) {
        painter.drawText(QPointF(x * m_scale, y * m_scale + ascent), line);
        return;
    }
    double advance = advanceOf(item.fontSlot, line);
    if (advance > width + 0.5 && line.endsWith(QLatin1Char(' '))) {
        // A field padded with blanks to its stored width is not too wide for that.
        qsizetype kept = line.size();
        while (kept > 0 && line.at(kept - 1) == QLatin1Char(' '))
            --kept;
        line.truncate(kept);
        advance = advanceOf(item.fontSlot, line);
    }
    if (advance > width + 0.5) {
        // Cut with an ellipsis rather than run into the next column; canGrow wraps instead.
        line = fm.elidedText(line, Qt::ElideRight, width);
        advance = fm.horizontalAdvance(line);
    }
    double dx = 0;
    if (item.align & Qt::AlignRight)
        dx = width - advance;
    else if (item.align & Qt::AlignHCenter)
        dx = (width - advance) / 2;
    painter.drawText(QPointF(x * m_scale + dx, y * m_scale + ascent), line);
}

void ReportRenderer::paintBand(const Band& band, const RowRef* row, double x, double y, double height)
{
    QPainter& painter = *m_painter;
    if (height > band.height + kEpsilon)
        layoutBand(band, row, &m_shifts);
    else
        m_shifts.assign(band.items.size(), 0);
    for (size_t i = 0; i < band.items.size(); ++i) {
        const Item& item = band.items[i];
        if (!holds(item.visible, row))
            continue;
        const double ix = x + item.rect.x();
        const double iy = y + item.rect.y() + m_shifts[i];
        const QRectF device(ix * m_scale, iy * m_scale, item.rect.width() * m_scale, item.rect.height() * m_scale);
        switch (item.type) {
        case Item::Type::Field:
            paintText(item, item.orFields.empty() ? itemText(item, row) : fittingText(item, row), ix, iy);
            break;
        case Item::Type::Text:
        case Item::Type::Label:
            paintText(item, itemText(item, row), ix, iy);
            break;
        case Item::Type::Line:
            painter.setPen(QPen(Qt::black, item.penWidth * m_scale, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(device.topLeft(), device.bottomRight());
            break;
        case Item::Type::Box:
            painter.setPen(QPen(Qt::black, item.penWidth * m_scale));
            painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(device);
            painter.setBrush(Qt::NoBrush);
            break;
        case Item::Type::Picture: {
            const QImage& image = m_pictures[item.picture];
            QSizeF size = QSizeF(image.size()).scaled(device.size(), Qt::KeepAspectRatio);
            const QRectF target(device.x() + (device.width() - size.width()) / 2,
                                device.y() + (device.height() - size.height()) / 2, size.width(), size.height());
            painter.drawImage(target, image);
            break;
        }
        case Item::Type::Barcode: {
            const QString text = itemText(item, row);
            if (text.isEmpty())
                break;
            QRectF bars = device;
            if (item.showText) {
                const QFontMetricsF& fm = m_metrics[size_t(item.fontSlot)];
                bars.setHeight(std::max(1.0, device.height() - fm.height()));
                painter.setFont(m_fonts[size_t(item.fontSlot)]);
                m_painterFont = item.fontSlot;
                painter.setPen(Qt::black);
                painter.drawText(QRectF(device.x(), bars.bottom(), device.width(), fm.height()),
                                 Qt::AlignHCenter | Qt::AlignTop, text);
            }
            drawBarcode(painter, bars, item.symbology, text);
            break;
        }
        }
        if (item.type == Item::Type::Line || item.type == Item::Type::Box)
            painter.setPen(Qt::black);
    }
}

// --- page flow ---------------------------------------------------------------------------

void ReportRenderer::startPage(const RowRef* row)
{
    ++m_page;
    if (!m_painter && m_page > 1)
        pageDone(Progress{m_page - 1, 0, true});
    if (m_painter && m_page > 1) {
        const bool more = pageDone(Progress{m_page - 1, m_pagesCounted, false});
        if (!more || (m_lastPage > 0 && m_page > m_lastPage))
            throw EnoughPages{};
        if (!m_sink->newPage(*m_painter))
            throw ReportError(err::PrintFailed, QStringLiteral("Cannot start page %1").arg(m_page));
        // A page of its own device starts with the painter as new.
        m_painter->setPen(Qt::black);
        m_painterFont = -1;
    }
    const PageSpec& p = m_t.page;
    double top = p.marginTop;
    const double header = m_t.pageHeader.present && holds(m_t.pageHeader.visible, row)
        ? measureBand(m_t.pageHeader, row)
        : 0;
    if (m_painter && header > 0)
        paintBand(m_t.pageHeader, row, p.marginLeft, top, header);
    top += header;
    if (m_page == 1 && m_t.reportHeader.present && holds(m_t.reportHeader.visible, row)) {
        const double h = measureBand(m_t.reportHeader, row);
        if (m_painter)
            paintBand(m_t.reportHeader, row, p.marginLeft, top, h);
        top += h;
    }
    const double footer = m_t.pageFooter.present && holds(m_t.pageFooter.visible, row)
        ? measureBand(m_t.pageFooter, row)
        : 0;
    m_bodyTop = top;
    m_bodyBottom = m_paper.height() - p.marginBottom - footer;
    m_freshHeight = m_paper.height() - p.marginTop - p.marginBottom - header - footer;
    m_y = m_bodyTop;
    m_column = 0;
    m_columnHasContent = false;
    m_columnRepeated = false;
    m_pageHasContent = false;
}

bool ReportRenderer::pageDone(const Progress& progress)
{
    const bool more = !m_pageDone || m_pageDone(progress);
    // The page is written out at full speed, whatever the progress window's events left.
    clearUpperVectorState();
    return more;
}

void ReportRenderer::endPage()
{
    if (m_page == 0)
        return;
    if (m_painter && m_t.pageFooter.present && m_bodyBottom < m_paper.height() - m_t.page.marginBottom - kEpsilon)
        paintBand(m_t.pageFooter, m_lastRow.get(), m_t.page.marginLeft, m_bodyBottom,
                  m_paper.height() - m_t.page.marginBottom - m_bodyBottom);
}

void ReportRenderer::ensurePage(const RowRef* row)
{
    if (m_page == 0)
        startPage(row);
}

void ReportRenderer::newPage(const RowRef* row)
{
    endPage();
    startPage(row);
}

void ReportRenderer::nextColumn(const RowRef* row)
{
    if (m_column + 1 < m_t.page.columns) {
        ++m_column;
        m_y = m_bodyTop;
        m_columnHasContent = false;
        m_columnRepeated = false;
    } else {
        newPage(row);
    }
}

void ReportRenderer::continueColumn(const Placed* next)
{
    if (!next || !next->repeats || next->repeats->empty() || m_columnHasContent || m_columnRepeated || m_page == 0)
        return;
    m_columnRepeated = true;
    m_repeating = true;
    std::vector<std::pair<const Repeat*, double>> bands;
    double total = 0;
    for (const Repeat& r : *next->repeats) {
        if (!holds(r.band->visible, r.row.get()))
            continue;
        const double h = measureBand(*r.band, r.row.get());
        bands.emplace_back(&r, h);
        total += h;
    }
    // Headings that would crowd out the line they head are left out.
    if (total + next->height <= remaining() + kEpsilon) {
        const double x = m_t.page.marginLeft + m_column * (m_columnWidth + m_t.page.columnGap);
        for (const auto& [r, h] : bands) {
            if (m_painter)
                paintBand(*r->band, r->row.get(), x, m_y, h);
            m_y += h;
        }
    }
    m_repeating = false;
}

void ReportRenderer::placeBand(const Placed& band)
{
    ensurePage(band.row.get());
    continueColumn(&band);
    if (m_painter) {
        const double x = m_t.page.marginLeft + m_column * (m_columnWidth + m_t.page.columnGap);
        paintBand(*band.band, band.row.get(), x, m_y, band.height);
    }
    m_y += band.height;
    m_columnHasContent = true;
    m_pageHasContent = true;
    m_lastRow = band.row;
}

void ReportRenderer::placeAll(Unit& unit)
{
    for (Unit::Piece& piece : unit.pieces) {
        if (piece.unit)
            placeAll(*piece.unit);
        else
            placeBand(piece.band);
    }
}

double ReportRenderer::lead(const Unit& unit, size_t from) const
{
    if (from >= unit.pieces.size())
        return 0;
    const Unit::Piece& piece = unit.pieces[from];
    if (piece.unit)
        return piece.unit->height <= m_freshHeight + kEpsilon ? piece.unit->height : lead(*piece.unit, 0);
    if (piece.band.kind == BandKind::Heading)
        return piece.band.height + headingLead(unit, from + 1);
    return piece.band.height + (piece.band.header ? lead(unit, from + 1) : 0);
}

double ReportRenderer::headingLead(const Unit& unit, size_t from) const
{
    // What goes on with a heading: the headings after it and the first two lines they head (a
    // line with whatever continues it), or what there is up to the group's footer.
    double need = 0;
    int lines = 0;
    for (size_t i = from; i < unit.pieces.size(); ++i) {
        const Unit::Piece& piece = unit.pieces[i];
        const bool line = piece.unit ? !piece.unit->blank : piece.band.kind == BandKind::Line;
        if (line && lines == LeadLines)
            break;
        if (piece.unit)
            need += piece.unit->height <= m_freshHeight + kEpsilon ? piece.unit->height : lead(*piece.unit, 0);
        else
            need += piece.band.height;
        lines += line ? 1 : 0;
        if (!piece.unit && piece.band.kind == BandKind::Footer)
            break;
    }
    return need;
}

void ReportRenderer::placeUnit(Unit& unit, bool mustStartHere)
{
    if (unit.pieces.empty())
        return;
    ensurePage(unit.firstRow());
    if (unit.breakBefore && m_pageHasContent && !mustStartHere)
        newPage(unit.firstRow());
    continueColumn(unit.first());
    if (!unit.innerBreak) {
        if (unit.height <= remaining() + kEpsilon) {
            placeAll(unit);
            return;
        }
        if (!mustStartHere && m_columnHasContent && unit.height <= m_freshHeight + kEpsilon) {
            nextColumn(unit.firstRow());
            continueColumn(unit.first());
            if (unit.height <= remaining() + kEpsilon) {
                placeAll(unit);
                return;
            }
        }
    }
    // Too tall for one column: band by band, never leaving a group header at a column's foot.
    bool afterHeader = mustStartHere;
    for (size_t i = 0; i < unit.pieces.size(); ++i) {
        Unit::Piece& piece = unit.pieces[i];
        if (piece.unit) {
            placeUnit(*piece.unit, afterHeader);
            afterHeader = false;
            continue;
        }
        const Placed& band = piece.band;
        if (band.breakBefore && m_pageHasContent && !afterHeader) {
            newPage(band.row.get());
        } else {
            const double need = band.kind == BandKind::Heading ? band.height + headingLead(unit, i + 1)
                                : band.height + (band.header ? lead(unit, i + 1) : 0);
            if (need > remaining() + kEpsilon && m_columnHasContent && !afterHeader)
                nextColumn(band.row.get());
        }
        placeBand(band);
        afterHeader = band.header;
    }
}

void ReportRenderer::emitBand(const Band& band, std::shared_ptr<const RowRef> row, BandKind kind, bool glued,
                              int group)
{
    Placed placed;
    placed.band = &band;
    placed.height = measureBand(band, row.get());
    placed.row = std::move(row);
    placed.header = glued;
    placed.kind = kind;
    placed.breakBefore = m_pendingBreak;
    placed.repeats = m_repeatContext;
    m_pendingBreak = false;
    if (!m_open.empty()) {
        m_open.back()->add(std::move(placed));
        return;
    }
    // A heading after lines ends the wait of the headings before it: what it heads is its own.
    if (kind == BandKind::Heading && m_pendingLeads && m_pendingLines > 0)
        placePending();
    if (!m_pending)
        m_pending = std::make_unique<Unit>();
    if (kind == BandKind::Heading && !m_pendingLeads) {
        m_pendingLeads = true;
        m_leadGroup = group;
    }
    m_pending->add(std::move(placed));
    if (kind == BandKind::Line && m_pendingLeads)
        ++m_pendingLines;
    // Headings wait for their first lines; anything else goes to its place with what led to it.
    if (!glued && !m_pendingLeads)
        placePending();
}

void ReportRenderer::placePending()
{
    m_pendingLeads = false;
    m_pendingLines = 0;
    m_leadGroup = -1;
    if (!m_pending)
        return;
    std::unique_ptr<Unit> unit = std::move(m_pending);
    placeUnit(*unit, false);
}

void ReportRenderer::keepBlockAhead(const RowRef* row)
{
    // Only between blocks: inside a kept group or behind a pending header the group rules decide.
    if (!m_t.hasLookAhead || !m_open.empty() || m_pending || !m_columnHasContent)
        return;
    bool ok = false;
    const double lines = numberOf(valueRef(m_t.lookAheadField, row), &ok);
    if (!(lines > 0))
        return;
    const double need = lines * m_t.lookAheadLine;
    // A block taller than a whole column starts where it is.
    if (need > remaining() + kEpsilon && need <= m_freshHeight + kEpsilon)
        nextColumn(row);
}

void ReportRenderer::beginKeep() { m_open.push_back(std::make_unique<Unit>()); }

void ReportRenderer::endKeep()
{
    std::unique_ptr<Unit> unit = std::move(m_open.back());
    m_open.pop_back();
    if (unit->pieces.empty())
        return;
    if (!m_open.empty()) {
        m_open.back()->add(std::move(unit));
        return;
    }
    if (!m_pending)
        m_pending = std::make_unique<Unit>();
    const bool blank = unit->blank;
    m_pending->add(std::move(unit));
    // A group kept together is one line of the headings it follows, unless it shows nothing.
    if (m_pendingLeads) {
        m_pendingLines += blank ? 0 : 1;
        return;
    }
    placePending();
}

void ReportRenderer::pass()
{
    m_page = 0;
    m_column = 0;
    m_y = m_bodyTop = m_bodyBottom = 0;
    m_columnHasContent = m_pageHasContent = m_pendingBreak = false;
    m_lastRow.reset();
    m_open.clear();
    m_pending.reset();
    m_pendingLeads = false;
    m_pendingLines = 0;
    m_leadGroup = -1;
    for (LookupCache& cache : m_lookups)
        cache = LookupCache{};
    m_lookupRows.reset();
    for (const Memo& memo : m_memo)
        memo.known = false;
    m_repeatContext.reset();
    m_columnRepeated = m_repeating = false;
    // The rows read are shared, not copied; those that count the pages hold the layout's columns
    // only, found through their positions.
    m_readPositions = m_painter ? nullptr : &m_layoutPositions;

    const size_t groups = m_t.groups.size();
    std::shared_ptr<const RowRef> previous;
    // The headers printed again on a continued column: those of the open groups that ask for it,
    // then the heading rows of the innermost group, level by level.
    std::vector<Repeat> repeatStack;
    std::vector<bool> repeated(groups, false);
    std::vector<std::vector<Repeat>> headingRuns; // per level, from 1
    int previousLevel = 0;                         // the heading level of the row before; 0 a line
    bool afterHeading = false;                     // the band emitted last was a heading
    auto setRepeatContext = [&] {
        size_t count = repeatStack.size();
        for (const std::vector<Repeat>& run : headingRuns)
            count += run.size();
        if (count == 0) {
            m_repeatContext = nullptr;
            return;
        }
        auto context = std::make_shared<std::vector<Repeat>>(repeatStack);
        for (const std::vector<Repeat>& run : headingRuns)
            context->insert(context->end(), run.begin(), run.end());
        m_repeatContext = std::move(context);
    };
    auto openGroup = [&](size_t k, const std::shared_ptr<const RowRef>& row) {
        const Group& g = m_t.groups[k];
        if (g.newPageAlways || (!g.newPageWhen.empty() && holds(g.newPageWhen, row.get())))
            m_pendingBreak = true;
        if (g.keepTogether)
            beginKeep();
        if (g.header.present && holds(g.header.visible, row.get())) {
            emitBand(g.header, row, BandKind::Heading, true, int(k));
            afterHeading = true;
            if (g.repeatHeader) {
                repeatStack.push_back(Repeat{&g.header, row});
                repeated[k] = true;
                setRepeatContext();
            }
        }
    };
    auto closeGroup = [&](size_t k, const std::shared_ptr<const RowRef>& row) {
        const Group& g = m_t.groups[k];
        if (g.footer.present && holds(g.footer.visible, row.get()))
            emitBand(g.footer, row, BandKind::Footer, false, int(k));
        if (g.keepTogether)
            endKeep();
        // The heading rows head the innermost group: they end with it.
        const bool headingsEnd = k + 1 == groups && !headingRuns.empty();
        if (headingsEnd) {
            headingRuns.clear();
            previousLevel = 0;
        }
        const bool wasRepeated = repeated[k];
        if (wasRepeated) {
            repeatStack.pop_back();
            repeated[k] = false;
        }
        if (headingsEnd || wasRepeated)
            setRepeatContext();
        // A group that ends before two lines of its heading's leaves them as they are.
        if (m_pendingLeads && int(k) <= m_leadGroup)
            placePending();
    };

    if (m_t.detailTable >= 0) {
        const size_t detail = size_t(m_t.detailTable);
        std::vector<const Band*> shown;
        try {
            const bool counting = !m_painter;
            db::Query query = m_db[detail]->query(counting ? (m_storedInOrder ? m_layoutScanSql : m_layoutSql)
                                                           : (m_storedInOrder ? m_detailScanSql : m_detailSql));
            std::shared_ptr<RowRef> reading = freshRow();
            while (query.next(reading->detail, previous ? &previous->detail : nullptr)) {
                std::shared_ptr<const RowRef> row = makeRow(std::move(reading));
                reading = freshRow();
                size_t changed = 0;
                if (previous) {
                    changed = groups;
                    for (size_t k = 0; k < groups; ++k) {
                        // A group on the previous group's field changes with it, which was not.
                        if (m_groupSameField[k])
                            continue;
                        if (!sameValue(valueRef(m_t.groups[k].field, previous.get()),
                                       valueRef(m_t.groups[k].field, row.get()))) {
                            changed = k;
                            break;
                        }
                    }
                    for (size_t k = groups; k > changed; --k)
                        closeGroup(k - 1, previous);
                }
                bool ok = false;
                const int level = m_t.hasHeadingRows
                    ? int(std::clamp(numberOf(valueRef(m_t.headingLevelField, row.get()), &ok), 0.0, 9.0))
                    : 0;
                const bool beginsBlock =
                    !m_t.hasLookAhead || numberOf(valueRef(m_t.lookAheadField, row.get()), &ok) > 0;
                // Headings that have their two lines: the block that begins here is not theirs.
                if (m_pendingLeads && m_pendingLines >= LeadLines && (beginsBlock || level > 0))
                    placePending();
                keepBlockAhead(row.get());
                for (size_t k = changed; k < groups; ++k)
                    openGroup(k, row);
                if (holds(m_t.detail.visible, row.get())) {
                    // The sections that show lead on to each other like headings: the row's
                    // block moves on whole rather than leave its first lines at a column's foot.
                    shown.clear();
                    for (const Band& section : m_t.detailSections)
                        if (holds(section.visible, row.get()))
                            shown.push_back(&section);
                    if (level > 0) {
                        // A heading row of a level replaces the headings of its level and below
                        // unless it goes on with them; it prints again on a continued column.
                        if (level != previousLevel && size_t(level) <= headingRuns.size())
                            headingRuns.resize(size_t(level) - 1);
                        if (headingRuns.size() < size_t(level))
                            headingRuns.resize(size_t(level));
                        setRepeatContext();
                        const int group = int(groups) - 1;
                        emitBand(m_t.detail, row, BandKind::Heading, true, group);
                        headingRuns[size_t(level) - 1].push_back(Repeat{&m_t.detail, row});
                        for (const Band* section : shown) {
                            emitBand(*section, row, BandKind::Heading, true, group);
                            headingRuns[size_t(level) - 1].push_back(Repeat{section, row});
                        }
                        setRepeatContext();
                        afterHeading = true;
                    } else {
                        // The first line after headings begins a line of theirs, whatever its block;
                        // a row that shows nothing there (room under a title) is none of theirs.
                        const bool space = afterHeading && shown.empty() && showsNothing(m_t.detail, row.get());
                        const bool line = !space && (beginsBlock || afterHeading);
                        afterHeading = space;
                        emitBand(m_t.detail, row,
                                 space ? BandKind::Space : line ? BandKind::Line : BandKind::More,
                                 !shown.empty(), -1);
                        for (size_t i = 0; i < shown.size(); ++i)
                            emitBand(*shown[i], row, BandKind::More, i + 1 < shown.size(), -1);
                    }
                    previousLevel = level;
                }
                previous = row;
            }
        } catch (const db::Error& e) {
            throw ReportError(err::ReadFailed, QStringLiteral("Cannot read table \"%1\": %2")
                                                   .arg(m_tableNames[detail], e.description()));
        }
        if (previous)
            for (size_t k = groups; k > 0; --k)
                closeGroup(k - 1, previous);
    }
    m_repeatContext.reset();
    if (m_t.reportFooter.present && holds(m_t.reportFooter.visible, previous.get()))
        emitBand(m_t.reportFooter, previous, BandKind::Footer, false, -1);
    placePending();
    ensurePage(previous.get());
    endPage();
}

bool ReportRenderer::detailStoredInOrder() const
{
    if (m_t.detailTable < 0 || m_rowOrderSql.isEmpty())
        return false;
    // The sort's own order of the row ids, ties and all: rising throughout, reading the table by
    // row id gives the same rows in the same order. A table without row ids is sorted as before.
    try {
        db::Query query = m_db[size_t(m_t.detailTable)]->query(m_rowOrderSql);
        bool first = true;
        qint64 last = 0;
        while (query.next()) {
            const qint64 id = query.row().values().at(0).toLongLong();
            if (!first && id <= last)
                return false;
            first = false;
            last = id;
        }
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

namespace {

// Pages of a PDF writer, a printer or the preview.
class DeviceSink : public ReportRenderer::PageSink {
public:
    explicit DeviceSink(QPagedPaintDevice& device) : m_device(device) {}
    QPaintDevice& metrics() override { return m_device; }
    bool begin(QPainter& painter) override { return painter.begin(&m_device); }
    bool newPage(QPainter&) override { return m_device.newPage(); }
    bool end(QPainter& painter) override { return painter.end(); }

private:
    QPagedPaintDevice& m_device;
};

} // namespace

void ReportRenderer::render(QPagedPaintDevice& device, int lastPage)
{
    DeviceSink sink(device);
    render(sink, lastPage);
}

void ReportRenderer::render(PageSink& sink, int lastPage)
{
    QPaintDevice& device = sink.metrics();
    m_sink = &sink;
    m_lastPage = lastPage;
    m_scale = device.logicalDpiY() / 72.0;
    m_metrics.clear();
    m_widest.clear();
    m_ascent.clear();
    for (const QFont& font : m_fonts) {
        m_metrics.emplace_back(font, &device);
        m_widest.push_back(m_metrics.back().maxWidth());
        m_ascent.push_back(m_metrics.back().ascent());
    }
    m_advances = std::vector<MeasuredTexts>(m_fonts.size());
    // A preview renders again later: its lookup tables are read as they are then.
    m_lookupIndex.assign(m_t.tables.size(), {});

    m_storedInOrder = detailStoredInOrder();
    m_pagesCounted = 0;
    if (m_t.usesPageCount) {
        m_painter = nullptr;
        pass();
        m_pagesCounted = m_page;
    }
    QPainter painter;
    if (!sink.begin(painter))
        throw ReportError(err::PrintFailed, QStringLiteral("The printer or file refused the report"));
    painter.setPen(Qt::black);
    m_painter = &painter;
    m_painterFont = -1;
    try {
        pass();
        m_pagesPainted = m_page;
        pageDone(Progress{m_page, m_pagesCounted, false});
    } catch (const EnoughPages&) {
        m_pagesPainted = m_page - 1; // the page begun last was not painted
    } catch (...) {
        m_painter = nullptr;
        sink.end(painter);
        throw;
    }
    m_painter = nullptr;
    if (!sink.end(painter))
        throw ReportError(err::PrintFailed, QStringLiteral("The report could not be finished"));
}

} // namespace velmora::report
