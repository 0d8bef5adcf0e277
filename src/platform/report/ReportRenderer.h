#pragma once

#include "platform/db/DbTypes.h"
#include "platform/report/MeasuredTexts.h"
#include "platform/report/ReportTemplate.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPageLayout>

#include <functional>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QPaintDevice;

namespace velmora::db {
class Database;
}

namespace velmora::report {

// What the caller sets on the engine before a print.
struct RenderSettings {
    PaperSize paper = PaperSize::Letter;
    QStringList dataFiles;             // per template table
    QStringList sortFields;            // the caller's, first to last; "" entries are skipped
    QMap<QString, QString> formulas;   // name as the caller wrote it -> value
    std::vector<db::Database*> openDatabases; // connections to use instead of opening a file again
};

// Renders one template: prepare() checks everything against the databases and reads the
// one-row tables; render() then paints onto a PDF writer or a printer, page by page, reading
// the detail rows through a forward cursor so nothing grows with the number of pages.
class ReportRenderer {
public:
    ReportRenderer(const ReportTemplate& tmpl, RenderSettings settings);
    ~ReportRenderer();
    ReportRenderer(const ReportRenderer&) = delete;
    ReportRenderer& operator=(const ReportRenderer&) = delete;

    // Where the painted pages go.
    class PageSink {
    public:
        virtual ~PageSink() = default;
        virtual QPaintDevice& metrics() = 0; // what fonts are measured for, at its resolution
        virtual bool begin(QPainter& painter) = 0;
        virtual bool newPage(QPainter& painter) = 0;
        virtual bool end(QPainter& painter) = 0;
    };

    // Throws ReportError; no output is touched.
    void prepare();
    QPageLayout pageLayout() const;
    // Paints every page, or the first `lastPage` ones. When the template shows the page count, a
    // first pass lays the pages out without painting to count them. Throws ReportError.
    void render(QPagedPaintDevice& device, int lastPage = 0);
    void render(PageSink& sink, int lastPage = 0);
    int pageCount() const { return m_pagesPainted; }
    // Pages of the report, once counted (a template that shows the count); else 0.
    int pagesCounted() const { return m_pagesCounted; }

    // How far a render is: what a progress window shows.
    struct Progress {
        int page = 0;          // the pages laid out so far
        int pages = 0;         // the pages counted before painting; 0 when not counted (yet)
        bool counting = false; // laid out to count them, not yet painted
    };
    // Called as each page has been laid out (while counting) or painted; false after a page is
    // painted ends the render there (as lastPage does).
    void setPageDone(std::function<bool(const Progress&)> done) { m_pageDone = std::move(done); }

    struct RowRef;
    struct RowPool;
    struct Repeat;
    struct Placed;
    struct Unit;

private:
    void resolveField(FieldRef& ref, const QString& context);
    void resolveConditions(Conditions& list, const QString& context);
    void resolveBand(Band& band, double width, const QString& context, bool itemsShapeLayout = false);
    void loadSingleRows();
    bool lookup(int table, const QVariant& key);
    void indexLookups(int table);
    std::shared_ptr<RowRef> freshRow();
    std::shared_ptr<const RowRef> makeRow(std::shared_ptr<RowRef> row);
    int memoOf(const Condition& c);

    const QVariant& valueRef(const FieldRef& ref, const RowRef* row) const; // valid while the row is
    QString formatted(const FieldRef& ref, const QVariant& value, const ValueFormat& format) const;
    QString formulaValue(const QString& name) const;
    QString segmentsText(const std::vector<Segment>& segments, const RowRef* row) const;
    QString itemText(const Item& item, const RowRef* row) const;
    bool holds(const Conditions& list, const RowRef* row) const;
    bool holds(const Condition& c, const RowRef* row) const;
    bool evaluate(const Condition& c, const RowRef* row) const;

    double layoutBand(const Band& band, const RowRef* row, std::vector<double>* shifts) const;
    double measureBand(const Band& band, const RowRef* row) const;
    bool showsNothing(const Band& band, const RowRef* row) const;
    void paintBand(const Band& band, const RowRef* row, double x, double y, double height);
    void paintText(const Item& item, const QString& text, double x, double y);
    // The text of a field that has others to print instead (Item::orFields).
    QString fittingText(const Item& item, const RowRef* row);
    bool fitsUnmeasured(int slot, const QString& line, double width) const;
    double advanceOf(int slot, const QString& line);

    // What a band is to the page flow: a heading (a group header or a heading row), the first band
    // of a line (a row that begins a block), more of a line (a row continuing a block, a detail
    // section), a group footer, or the band of a row under headings that shows none of its items
    // (room kept under a title), which is no line of theirs.
    enum class BandKind { Heading, Line, More, Footer, Space };

    void pass(); // one layout of every page; paints when m_painter is set
    // `glued`: the band moves on with the band after it. `group`: the group a heading heads.
    void emitBand(const Band& band, std::shared_ptr<const RowRef> row, BandKind kind, bool glued, int group);
    void placePending();
    void beginKeep();
    void endKeep();
    void placeUnit(Unit& unit, bool mustStartHere);
    void placeAll(Unit& unit);
    void split(Unit& unit);
    double lead(const Unit& unit, size_t from) const;
    double headingLead(const Unit& unit, size_t from) const;
    void placeBand(const Placed& band);
    void continueColumn(const Placed* next);
    void ensurePage(const RowRef* row);
    void startPage(const RowRef* row);
    bool pageDone(const Progress& progress);
    void endPage();
    void nextColumn(const RowRef* row);
    void newPage(const RowRef* row);
    double remaining() const { return m_bodyBottom - m_y; }
    void keepBlockAhead(const RowRef* row);
    bool detailStoredInOrder() const;

    std::shared_ptr<RowPool> m_rowPool; // rows let go of, for the next rows read
    ReportTemplate m_t;
    RenderSettings m_settings;
    std::vector<std::unique_ptr<db::Database>> m_owned;
    std::vector<db::Database*> m_db;                  // per table
    std::vector<QStringList> m_columns;               // per table: the fields read, as in the layout
    std::vector<QString> m_tableNames;                // per table: the name as in the layout
    std::vector<db::TableDef> m_defs;                 // per table: its layout
    std::vector<QVariantList> m_single;               // per table: the first row of a one-row table
    struct LookupCache {
        QVariant key;
        bool valid = false;
        QVariantList row; // empty when no row matches
    };
    std::vector<LookupCache> m_lookups;               // per table
    // A lookup table looked up often is read once, into its rows by the whole number they link
    // by, rather than with a statement per key.
    struct LookupIndex {
        int lookups = 0;
        bool tried = false;
        bool usable = false;
        QHash<qint64, QVariantList> rows; // the first row, by row id, of each key
    };
    std::vector<LookupIndex> m_lookupIndex;           // per table
    std::vector<QString> m_lookupSql;                 // per table: the statement that looks a row up
    std::vector<int> m_lookupTables;
    // The looked-up rows of the detail row read last, shared by the rows that follow it while
    // their links stay the same.
    std::shared_ptr<const std::vector<QVariantList>> m_lookupRows;
    quint64 m_rowSerial = 0; // the last row made
    // The answer of each kind of condition for the row it was last held on. Rows are told apart
    // by their serial; conditions on one-row tables and formulas hold alike for every row.
    struct Memo {
        Condition condition; // the first condition of its kind, as resolved
        bool sameForEveryRow = false;
        mutable quint64 row = 0;
        mutable bool known = false;
        mutable bool holds = false;
    };
    std::vector<Memo> m_memo;
    std::vector<bool> m_groupSameField; // per group: its field is the previous group's
    QString m_detailSql;
    QString m_layoutSql;                              // the pass that counts pages: what lays them out
    QString m_rowOrderSql;   // the detail rows' ids in the sort's order; empty when not sorted
    QString m_detailScanSql; // m_detailSql and m_layoutSql reading the table in row id order
    QString m_layoutScanSql;
    bool m_storedInOrder = false; // this render reads the scans: the sort keeps the row id order
    std::vector<int> m_layoutDetailColumns;           // the detail columns it reads, in its order
    std::vector<int> m_layoutPositions;               // per detail column: where it reads it, or -1
    const std::vector<int>* m_readPositions = nullptr; // set while it reads
    std::vector<std::vector<bool>> m_layoutColumns;   // per table and column: read for the layout
    bool m_resolvingLayout = true;
    std::vector<QFont> m_fonts;
    std::vector<QFontMetricsF> m_metrics;
    std::vector<double> m_widest;                     // per font: its widest character
    std::vector<double> m_ascent;                     // per font
    std::vector<MeasuredTexts> m_advances;            // per font: texts measured
    QHash<QString, QImage> m_pictures;
    QHash<QString, QString> m_formulaValues; // lower-case name -> value
    std::vector<double> m_shifts;            // per item of the band being painted

    // Page geometry, points.
    QSizeF m_paper;
    double m_fullWidth = 0;
    double m_columnWidth = 0;
    double m_scale = 1; // device units per point

    // State of one pass.
    PageSink* m_sink = nullptr;
    QPainter* m_painter = nullptr;
    int m_lastPage = 0; // the last page to paint; 0: all
    std::function<bool(const Progress&)> m_pageDone;
    int m_painterFont = -1; // the font slot the painter has
    int m_page = 0;
    int m_pagesCounted = 0;
    int m_pagesPainted = 0;
    int m_column = 0;
    double m_y = 0;
    double m_bodyTop = 0;
    double m_bodyBottom = 0;
    double m_freshHeight = 0;
    bool m_columnHasContent = false;
    bool m_columnRepeated = false; // the continued groups' headers are at the column's top
    bool m_repeating = false;      // a header is being measured or painted as a repeat
    bool m_pageHasContent = false;
    bool m_pendingBreak = false;
    std::shared_ptr<const RowRef> m_lastRow;
    std::vector<std::unique_ptr<Unit>> m_open;
    std::unique_ptr<Unit> m_pending;
    // The pending bands begin with headings that wait for the first lines they head.
    bool m_pendingLeads = false;
    int m_pendingLines = 0; // lines begun after the pending headings
    int m_leadGroup = -1;   // the outermost group the pending headings head; -1 none
    std::shared_ptr<const std::vector<Repeat>> m_repeatContext; // of the bands emitted now
};

} // namespace velmora::report
