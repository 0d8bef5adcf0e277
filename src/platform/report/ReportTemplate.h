#pragma once

#include "platform/db/DbTypes.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QMap>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace velmora::report {

// Paper sizes in the order of the report preferences.
enum class PaperSize { Letter = 0, Legal = 1, A4 = 2 };

enum class TableSource { ReportDatabase, MeetDatabase };

// How the rows of a table are used:
//   Detail  the rows that drive the report (at most one such table)
//   Single  only the first row is read (parameters, language)
//   Lookup  the first row whose link field equals a field of the current detail row
enum class TableRole { Detail, Single, Lookup };

// A field named as "table.field". The table index is fixed when the template loads;
// column and type are filled in by the renderer once it has checked the database's layout.
struct FieldRef {
    int table = -1;
    QString field;
    // Filled in by the renderer:
    int column = -1;
    db::FieldType type = db::FieldType::Text;
};

struct TemplateTable {
    QString name;
    TableSource source = TableSource::ReportDatabase;
    TableRole role = TableRole::Single;
    QString linkField; // Lookup: field of this table ...
    FieldRef linkTo;   // ... matched to this field of the detail table
};

// A visibility test on one value: a field or a formula; or whether the band is a group header
// printed again at the top of a column that continues its group.
struct Condition {
    enum class Op { Equals, NotEquals, In, NotIn, Empty, NotEmpty };
    bool onFormula = false;
    bool onContinued = false; // values[0]: the Boolean the repeat must be
    FieldRef field;
    QString formula;
    Op op = Op::Equals;
    QVariantList values; // Equals/NotEquals: one; In/NotIn: the list
    // Filled in by the renderer: each value as the text a field is compared with (trimmed), and
    // as a whole number when it is one written as a number prints.
    std::vector<QString> texts;
    std::vector<std::optional<qint64>> wholes;
    // ... and each value written as true/false or as a number, as that.
    std::vector<std::optional<bool>> truths;
    std::vector<std::optional<double>> numbers;
    int memo = -1; // filled in by the renderer: conditions alike share where their answer is kept
};

// A condition list holds when every condition holds; an empty list always holds.
using Conditions = std::vector<Condition>;

// A piece of a text item: literal text or a placeholder.
struct Segment {
    enum class Kind { Literal, Page, Pages, Field, Formula };
    Kind kind = Kind::Literal;
    QString text; // Literal: the text; Formula: the name
    FieldRef field;
};

struct ValueFormat {
    QString datePattern; // Qt date pattern; empty means the short date of the locale
    int decimals = -1;   // numbers: fixed decimals; -1 prints as stored
    // Numbers: at most this many decimals, the rest cut as the points texts are, in the
    // computer's decimal mark; -1 prints as stored.
    int maxDecimals = -1;
};

struct Item {
    enum class Type { Field, Text, Label, Line, Box, Picture, Barcode };
    Type type = Type::Text;
    QRectF rect; // points, relative to the band's top-left corner
    QFont font;
    Qt::Alignment align = Qt::AlignLeft;
    bool canGrow = false;
    Conditions visible;
    FieldRef field;                // Field, Label and (optionally) Barcode
    // Field: the fields printed instead, in this order, when the field's text does not fit the
    // item whole (a team's short name, then its abbreviation).
    std::vector<FieldRef> orFields;
    std::vector<Segment> segments; // Text and (optionally) Barcode
    ValueFormat format;
    double penWidth = 0.75; // Line and Box
    QColor fill;            // Box: invalid means not filled
    QString picture;        // Picture: path relative to the program folder
    int symbology = 0;      // Barcode: a zint symbology
    bool showText = false;  // Barcode: print the value under the bars
    int fontSlot = -1;      // filled in by the renderer
};

struct Band {
    bool present = false;
    double height = 0; // points
    Conditions visible;
    std::vector<Item> items;
    bool grows = false; // filled in by the renderer: an item may grow with its text
};

struct Group {
    FieldRef field;
    bool keepTogether = false;
    bool newPageAlways = false;
    Conditions newPageWhen; // when not empty, each group starts a new page while these hold
    // The header prints again at the top of every column or page the group continues on.
    bool repeatHeader = false;
    Band header;
    Band footer;
};

struct SortField {
    FieldRef field;
    bool descending = false;
};

struct PageSpec {
    bool paperFromPreferences = true;
    PaperSize paper = PaperSize::Letter;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double marginLeft = 36, marginTop = 36, marginRight = 36, marginBottom = 36;
    int columns = 1;
    double columnGap = 18;
};

// A report template as loaded from its .rpt file (JSON). Load checks everything that can be
// checked without the databases; the renderer checks table and field names against them.
class ReportTemplate {
public:
    // Throws ReportError: TemplateNotFound, TemplateOutside, TemplateSyntax, TemplateInvalid.
    static std::shared_ptr<const ReportTemplate> load(const QString& path);
    // The same checks on text already read; `name` stands for the file in messages.
    // Does not check the folder.
    static std::shared_ptr<const ReportTemplate> parse(const QByteArray& json, const QString& name);

    // The folders templates are taken from: reports/ of the program folder and of the installed
    // resources. A template is refused anywhere else (symbolic links and ".." resolved first).
    static QStringList reportFolders();
    static bool isInReportFolders(const QString& path);

    QString path;
    QString name; // file name, for messages
    PageSpec page;
    std::vector<TemplateTable> tables;
    int detailTable = -1;
    std::vector<SortField> sort;
    std::vector<Group> groups;
    Band pageHeader, pageFooter, reportHeader, reportFooter, detail;
    // Bands printed after the detail band of each row, each only while its condition holds; a
    // row's detail band and the sections it shows stay in one column when they fit.
    std::vector<Band> detailSections;
    // A detail field giving, per row, the height in lines of the block that starts at the row;
    // the block goes to the next column or page when it does not fit in what is left.
    bool hasLookAhead = false;
    FieldRef lookAheadField;
    double lookAheadLine = 0; // points per line; the detail band's height when not given
    // A detail field giving, per row, its heading level: 0 for a line of the printout, 1 and up
    // for a heading printed as a row (the column headings of a plain-text list, a sub-heading
    // under them). A heading row leads on to the lines it heads and prints again at the top of
    // every further column or page its group goes on in.
    bool hasHeadingRows = false;
    FieldRef headingLevelField;
    QMap<QString, QString> formulas; // lower-case name -> default value
    QMap<QString, QString> formulaNames; // lower-case name -> name as declared
    bool usesPageCount = false;

    int tableIndex(const QString& name) const; // -1 when not declared; case ignored
};

// Parses "+{table.field}", "-{table.field}", "{table.field}", "table.field" or "-table.field".
// Returns false when the text has none of these forms.
bool parseSortText(const QString& text, QString* table, QString* field, bool* descending);

} // namespace velmora::report
