#pragma once

#include "platform/report/ReportErrors.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportTemplate.h"
#include "platform/ui/ProgressPump.h"

#include <QMap>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QWidget;

namespace velmora::db {
class Database;
}

namespace velmora::report {

// Where print() sends the report. Window and Printer carry the numbers the report forms
// have always used for the destination (0 preview window, 1 printer).
enum class Destination { Window = 0, Printer = 1, File = 2 };

// Pages a caller paints itself rather than from a template (bar-code labels placed cell by
// cell): printed, previewed or saved as a PDF file through the same destinations as a report.
class PageSource {
public:
    virtual ~PageSource() = default;
    virtual QPageLayout pageLayout() const = 0;
    // Paints every page onto the device; throws ReportError.
    virtual void render(QPagedPaintDevice& device) = 0;
    virtual int pageCount() const = 0;
    // Told as each page is done; false ends the pages there. A source may ignore it.
    virtual void setPageDone(std::function<bool(const ReportRenderer::Progress&)> done) { Q_UNUSED(done); }
};

struct ReportTable {
    QString name;
    TableSource source = TableSource::ReportDatabase;
};

// The report engine as the report forms drive it: give it a template, point each of the
// template's tables at a database file, set title, copies, printer, destination, sort fields
// and formulas, and print. Settings stay until reset() or until they are set again.
//
// Calls that can fail return 0 or an error number (ReportErrors.h); lastErrorNumber() and
// lastErrorText() keep the last failure. A failed print writes no file and prints nothing.
class ReportEngine {
public:
    ReportEngine();
    ~ReportEngine();
    ReportEngine(const ReportEngine&) = delete;
    ReportEngine& operator=(const ReportEngine&) = delete;

    // Drops every setting, the template included.
    void reset();

    // Loads and checks a template from a reports folder of the program. On failure the
    // engine has no template, and print() returns the same error.
    int setReportFile(const QString& path);
    QString reportFile() const;

    int tableCount() const;
    ReportTable table(int index) const; // an empty name for an index out of range
    QList<ReportTable> tables() const;

    // Points table `index` (template order, from 0) at a database file.
    int setDataFile(int index, const QString& path);
    QString dataFile(int index) const;
    // A connection the program holds open (the report database is held exclusively): tables
    // whose data file is this database's file are read through it instead of a second open.
    // The connection must outlive the print; reset() forgets it.
    void useOpenDatabase(db::Database* database);

    void setWindowTitle(const QString& title);
    QString windowTitle() const { return m_title; }
    // How long a printout runs before its page counter shows (about half a second unless set).
    void setProgressDelay(qint64 ms) { m_progressFirstMs = ms; }
    void setCopies(int copies);
    int copies() const { return m_copies; }
    void setPrinterName(const QString& name); // empty: the system's default printer
    QString printerName() const { return m_printer; }
    void setDestination(Destination destination);
    Destination destination() const { return m_destination; }
    void setPrintFileName(const QString& path); // the PDF file of Destination::File
    QString printFileName() const { return m_printFile; }
    // The folder the print dialog offers for a PDF file; after a print from the preview it is the
    // folder the user saved to, for the caller to keep.
    void setPdfFolder(const QString& folder) { m_pdfFolder = folder; }
    QString pdfFolder() const { return m_pdfFolder; }
    void setPaperSize(PaperSize paper); // for templates whose paper follows the report preferences
    PaperSize paperSize() const { return m_paper; }
    // Sort fields by index, from 0: "+{table.field}" ascending, "-{table.field}" descending,
    // "" for none. They come before the template's own sort fields.
    void setSortField(int index, const QString& sortField);
    QString sortField(int index) const;
    void setFormula(const QString& name, const QString& value);
    QString formula(const QString& name) const;
    // Whether the template lists a formula of that name (case ignored); false without a template.
    bool declaresFormula(const QString& name) const;
    // The window the preview dialog belongs to.
    void setParentWindow(QWidget* parent) { m_parent = parent; }
    QWidget* parentWindow() const { return m_parent; }

    // Renders to the destination: 0 when done (for the preview: when the window has been
    // closed, whether or not the user printed from it), else an error number. A printer that
    // is not there (none installed, or not the one named) shows the preview instead, from which
    // any printer or a PDF file can be chosen.
    int print();
    // The same for pages the caller paints: no template, tables or sort fields take part.
    int print(PageSource& pages);
    // Pages of the last report rendered.
    int lastPageCount() const { return m_lastPages; }
    // Paints the pages print() would paint into `sink`, and gives the paper they are laid out on.
    // Throws ReportError (a database error as ReadFailed).
    void renderTo(ReportRenderer::PageSink& sink, QPageLayout* paper = nullptr);

    int lastErrorNumber() const { return m_errorNumber; }
    QString lastErrorText() const { return m_errorText; }

private:
    int fail(const ReportError& error);
    std::unique_ptr<ReportRenderer> preparedRenderer() const;
    int succeed();
    int printPages(const std::function<PageSource&()>& pages);
    void printToFile(PageSource& pages);
    void printToPrinter(PageSource& pages);
    void preview(PageSource& pages);

    std::shared_ptr<const ReportTemplate> m_template;
    int m_loadErrorNumber = 0;
    QString m_loadErrorText;
    QString m_reportFile;
    QStringList m_dataFiles;
    std::vector<db::Database*> m_openDatabases;
    QString m_title;
    qint64 m_progressFirstMs = ui::ProgressPump::FirstMs;
    int m_copies = 1;
    QString m_printer;
    Destination m_destination = Destination::Window;
    QString m_printFile;
    QString m_pdfFolder;
    PaperSize m_paper = PaperSize::Letter;
    QStringList m_sortFields;
    QMap<QString, QString> m_formulas;
    QWidget* m_parent = nullptr;
    int m_lastPages = 0;
    int m_errorNumber = 0;
    QString m_errorText;
};

} // namespace velmora::report
