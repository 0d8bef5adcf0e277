#include "platform/report/ReportEngine.h"

#include "platform/db/DbTypes.h"
#include "platform/files/SaveFile.h"
#include "platform/report/PreviewKeys.h"
#include "platform/report/ReportRenderer.h"
#include "platform/ui/ProgressPump.h"
#include "platform/ui/screens/ProgressWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPaintEngine>
#include <QPdfWriter>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>

#include <optional>

namespace velmora::report {

namespace {

// The pages of a printout that takes longer than about half a second, counted in a small window
// that keeps the program's windows painted while the pages are made.
class PrintProgress {
public:
    PrintProgress(const QString& title, QWidget* parent, qint64 firstMs) : m_progress(title, parent, firstMs) {}

    void show(const ReportRenderer::Progress& p)
    {
        m_progress.step([&] {
            if (p.counting)
                return QStringLiteral("Laying out page %1").arg(p.page);
            if (p.pages > 0)
                return QStringLiteral("Page %1 of %2").arg(p.page).arg(p.pages);
            return QStringLiteral("Page %1").arg(p.page);
        });
    }

private:
    ui::TimedProgress m_progress;
};

// While the pages are painted again into the preview, its old pages are gone: the preview is
// hidden behind a picture of what it showed, which the windows above it repaint from.
class PreviewSnapshot {
public:
    explicit PreviewSnapshot(QPrintPreviewWidget* preview) : m_preview(preview)
    {
        if (!preview || !preview->isVisible() || !preview->parentWidget())
            return;
        m_picture = new QLabel(preview->parentWidget());
        m_picture->setPixmap(preview->grab());
        m_picture->setGeometry(preview->geometry());
        m_picture->show();
        m_picture->raise();
        preview->hide();
    }
    ~PreviewSnapshot()
    {
        if (!m_picture)
            return;
        // Shown again once the preview holds its new pages.
        QTimer::singleShot(0, m_picture, [preview = m_preview, picture = m_picture] {
            if (preview)
                preview->show();
            picture->deleteLater();
        });
    }
    PreviewSnapshot(const PreviewSnapshot&) = delete;
    PreviewSnapshot& operator=(const PreviewSnapshot&) = delete;

private:
    QPointer<QPrintPreviewWidget> m_preview;
    QPointer<QLabel> m_picture;
};

} // namespace

ReportEngine::ReportEngine() = default;
ReportEngine::~ReportEngine() = default;

void ReportEngine::reset()
{
    m_template.reset();
    m_loadErrorNumber = 0;
    m_loadErrorText.clear();
    m_reportFile.clear();
    m_dataFiles.clear();
    m_openDatabases.clear();
    m_title.clear();
    m_copies = 1;
    m_printer.clear();
    m_destination = Destination::Window;
    m_printFile.clear();
    m_pdfFolder.clear();
    m_paper = PaperSize::Letter;
    m_sortFields.clear();
    m_formulas.clear();
    m_lastPages = 0;
    m_errorNumber = 0;
    m_errorText.clear();
}

int ReportEngine::fail(const ReportError& error)
{
    m_errorNumber = error.number();
    m_errorText = error.text();
    return m_errorNumber;
}

int ReportEngine::succeed()
{
    m_errorNumber = 0;
    m_errorText.clear();
    return 0;
}

int ReportEngine::setReportFile(const QString& path)
{
    m_template.reset();
    m_reportFile = path;
    m_loadErrorNumber = 0;
    m_loadErrorText.clear();
    try {
        m_template = ReportTemplate::load(path);
        return succeed();
    } catch (const ReportError& e) {
        m_loadErrorNumber = e.number();
        m_loadErrorText = e.text();
        return fail(e);
    }
}

QString ReportEngine::reportFile() const { return m_reportFile; }

int ReportEngine::tableCount() const { return m_template ? int(m_template->tables.size()) : 0; }

ReportTable ReportEngine::table(int index) const
{
    if (!m_template || index < 0 || index >= tableCount())
        return {};
    const TemplateTable& t = m_template->tables[size_t(index)];
    return ReportTable{t.name, t.source};
}

QList<ReportTable> ReportEngine::tables() const
{
    QList<ReportTable> list;
    for (int i = 0; i < tableCount(); ++i)
        list << table(i);
    return list;
}

int ReportEngine::setDataFile(int index, const QString& path)
{
    // Entries may be cleared before a template is known, as the report forms do.
    if (index < 0 || index > 255 || (m_template && index >= tableCount() && !path.isEmpty()))
        return fail(ReportError(err::BadTableNumber,
                                QStringLiteral("There is no table number %1 in the report template").arg(index)));
    while (m_dataFiles.size() <= index)
        m_dataFiles << QString();
    m_dataFiles[index] = path;
    return succeed();
}

QString ReportEngine::dataFile(int index) const { return m_dataFiles.value(index); }

void ReportEngine::useOpenDatabase(db::Database* database)
{
    if (database && std::find(m_openDatabases.begin(), m_openDatabases.end(), database) == m_openDatabases.end())
        m_openDatabases.push_back(database);
}

void ReportEngine::setWindowTitle(const QString& title) { m_title = title; }
void ReportEngine::setCopies(int copies) { m_copies = std::clamp(copies, 1, 999); }
void ReportEngine::setPrinterName(const QString& name) { m_printer = name.trimmed(); }
void ReportEngine::setDestination(Destination destination) { m_destination = destination; }
void ReportEngine::setPrintFileName(const QString& path) { m_printFile = path; }
void ReportEngine::setPaperSize(PaperSize paper) { m_paper = paper; }

void ReportEngine::setSortField(int index, const QString& sortField)
{
    if (index < 0 || index > 255)
        return;
    while (m_sortFields.size() <= index)
        m_sortFields << QString();
    m_sortFields[index] = sortField;
}

QString ReportEngine::sortField(int index) const { return m_sortFields.value(index); }

void ReportEngine::setFormula(const QString& name, const QString& value)
{
    for (auto it = m_formulas.begin(); it != m_formulas.end(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
            it.value() = value;
            return;
        }
    }
    m_formulas.insert(name, value);
}

bool ReportEngine::declaresFormula(const QString& name) const
{
    return m_template && m_template->formulas.contains(name.trimmed().toLower());
}

QString ReportEngine::formula(const QString& name) const
{
    for (auto it = m_formulas.begin(); it != m_formulas.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

std::unique_ptr<ReportRenderer> ReportEngine::preparedRenderer() const
{
    if (!m_template) {
        if (m_loadErrorNumber)
            throw ReportError(m_loadErrorNumber, m_loadErrorText);
        throw ReportError(err::NoTemplate, QStringLiteral("No report template has been given"));
    }
    RenderSettings settings;
    settings.paper = m_paper;
    settings.dataFiles = m_dataFiles;
    settings.sortFields = m_sortFields;
    settings.formulas = m_formulas;
    settings.openDatabases = m_openDatabases;
    auto renderer = std::make_unique<ReportRenderer>(*m_template, settings);
    renderer->prepare();
    return renderer;
}

void ReportEngine::renderTo(ReportRenderer::PageSink& sink, QPageLayout* paper)
{
    try {
        const std::unique_ptr<ReportRenderer> renderer = preparedRenderer();
        if (paper)
            *paper = renderer->pageLayout();
        renderer->render(sink, 0);
    } catch (const db::Error& e) {
        throw ReportError(err::ReadFailed, e.description());
    }
}

namespace {

// A template's pages as the destinations take them.
class TemplatePages : public PageSource {
public:
    explicit TemplatePages(std::unique_ptr<ReportRenderer> renderer) : m_renderer(std::move(renderer)) {}
    QPageLayout pageLayout() const override { return m_renderer->pageLayout(); }
    void render(QPagedPaintDevice& device) override { m_renderer->render(device); }
    int pageCount() const override { return m_renderer->pageCount(); }
    void setPageDone(std::function<bool(const ReportRenderer::Progress&)> done) override
    {
        m_renderer->setPageDone(std::move(done));
    }

private:
    std::unique_ptr<ReportRenderer> m_renderer;
};

} // namespace

int ReportEngine::print()
{
    std::optional<TemplatePages> pages;
    return printPages([&]() -> PageSource& { return pages.emplace(preparedRenderer()); });
}

int ReportEngine::print(PageSource& pages)
{
    return printPages([&]() -> PageSource& { return pages; });
}

int ReportEngine::printPages(const std::function<PageSource&()>& source)
{
    m_lastPages = 0;
    try {
        PageSource& pages = source();
        PrintProgress progress(m_title, m_parent ? m_parent : QApplication::activeWindow(), m_progressFirstMs);
        pages.setPageDone([&progress](const ReportRenderer::Progress& p) {
            progress.show(p);
            return true;
        });
        switch (m_destination) {
        case Destination::File:
            printToFile(pages);
            break;
        case Destination::Printer:
            printToPrinter(pages);
            break;
        case Destination::Window:
            preview(pages);
            break;
        }
        m_lastPages = pages.pageCount();
        return succeed();
    } catch (const ReportError& e) {
        return fail(e);
    } catch (const db::Error& e) {
        return fail(ReportError(err::ReadFailed, e.description()));
    } catch (const std::exception& e) {
        return fail(ReportError(err::PrintFailed, QString::fromLocal8Bit(e.what())));
    }
}

namespace {

// The pages written into the PDF file `path` under a temporary name, put in place once complete:
// a report the disk refuses leaves no file, or the one before it whole.
void writePdf(PageSource& renderer, const QString& path, const QPageLayout& layout, const QString& title)
{
    const auto refused = [&path](const files::SaveFile& file) {
        const QString why = file.refusal() ? file.failureText(path)
                                           : QStringLiteral("Cannot write the file %1: %2")
                                                 .arg(QDir::toNativeSeparators(path), file.errorString());
        return ReportError(err::CannotWriteFile, why);
    };
    files::SaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw refused(file);
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(layout);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("VELMORA"));
        try {
            renderer.render(writer);
        } catch (const ReportError&) {
            // A page the disk refused is the file's refusal, said as such.
            if (file.refusal())
                throw refused(file);
            throw;
        }
    }
    if (!file.commit())
        throw refused(file);
}

// A print from the preview into a PDF file (the preview's own painting goes to its pictures).
bool printsToPdfFile(QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()
        && printer.paintEngine() && printer.paintEngine()->type() == QPaintEngine::Pdf;
}

} // namespace

void ReportEngine::printToFile(PageSource& renderer)
{
    if (m_printFile.trimmed().isEmpty())
        throw ReportError(err::CannotWriteFile, QStringLiteral("No file name is set for the report"));
    writePdf(renderer, m_printFile, renderer.pageLayout(), m_title);
}

namespace {

void setUpPrinter(QPrinter& printer, const QString& name, int copies, const QString& title, const QPageLayout& layout)
{
    if (!name.isEmpty())
        printer.setPrinterName(name);
    printer.setCopyCount(copies);
    printer.setDocName(title);
    printer.setFullPage(true);
    printer.setPageLayout(layout);
}

} // namespace

void ReportEngine::printToPrinter(PageSource& renderer)
{
    const bool missing = m_printer.isEmpty() ? QPrinterInfo::defaultPrinter().isNull()
                                             : !QPrinterInfo::availablePrinterNames().contains(m_printer);
    if (missing) {
        // Labels and reports are never lost for want of a printer: the preview offers the
        // printers there are and a PDF file.
        preview(renderer);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, m_printer, m_copies, m_title, renderer.pageLayout());
    renderer.render(printer);
}

namespace {

// A file name for a report's PDF file from its title: no separators, nothing hidden.
QString pdfFileName(const QString& title)
{
    QString name = title.simplified();
    for (QChar& c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    name = name.simplified();
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return (name.isEmpty() ? QStringLiteral("Report") : name) + QStringLiteral(".pdf");
}

} // namespace

void ReportEngine::preview(PageSource& renderer)
{
    QPrinter printer(QPrinter::HighResolution);
    // The print dialog offers the folder a printout was last saved to; paper stays the first
    // choice wherever there is a printer.
    const QString folder = m_pdfFolder.isEmpty() ? QDir::homePath() : m_pdfFolder;
    const QString offered = QDir(folder).filePath(pdfFileName(m_title));
    printer.setOutputFileName(offered);
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        printer.setOutputFormat(QPrinter::NativeFormat);
    // An unknown printer is no reason to refuse the preview: the user can choose one from it.
    const QString name = QPrinterInfo::availablePrinterNames().contains(m_printer) ? m_printer : QString();
    setUpPrinter(printer, name, m_copies, m_title, renderer.pageLayout());
    QPrintPreviewDialog dialog(&printer, m_parent ? m_parent : QApplication::activeWindow());
    dialog.setWindowTitle(m_title);
    keysForThePreview(dialog);
    std::optional<ReportError> failure;
    // The first pages go into the preview as soon as they are painted: a printout that takes
    // longer than a tenth of a second is shown from the pages painted by then, and the rest
    // follow with the progress window over the preview.
    constexpr qint64 FirstPagesMs = 100;
    bool first = true;
    PrintProgress progress(m_title, &dialog, m_progressFirstMs);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
        if (failure)
            return;
        QPrintPreviewWidget* shown = dialog.findChild<QPrintPreviewWidget*>();
        const PreviewSnapshot snapshot(shown);
        const bool firstPages = first;
        first = false;
        bool cut = false;
        QElapsedTimer clock;
        clock.start();
        renderer.setPageDone([&](const ReportRenderer::Progress& p) {
            progress.show(p);
            if (firstPages && !p.counting && clock.elapsed() >= FirstPagesMs) {
                cut = true;
                return false;
            }
            return true;
        });
        // Nothing may escape into the dialog's event handling.
        try {
            if (printsToPdfFile(*target))
                writePdf(renderer, target->outputFileName(), target->pageLayout(), m_title);
            else
                renderer.render(*target);
        } catch (const ReportError& e) {
            failure = e;
        } catch (const db::Error& e) {
            failure = ReportError(err::ReadFailed, e.description());
        } catch (const std::exception& e) {
            failure = ReportError(err::PrintFailed, QString::fromLocal8Bit(e.what()));
        }
        if (failure) {
            dialog.reject();
        } else if (cut && shown) {
            QTimer::singleShot(0, shown, [shown] { shown->updatePreview(); });
        }
    });
    dialog.exec();
    if (failure)
        throw *failure;
    // A PDF file written from the preview: its folder is the one to offer next time.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()
        && QFileInfo(printer.outputFileName()).absolutePath() != QFileInfo(offered).absolutePath()) {
        m_pdfFolder = QFileInfo(printer.outputFileName()).absolutePath();
    }
}

} // namespace velmora::report
