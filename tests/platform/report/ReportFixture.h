#pragma once

#include "platform/report/ReportEngine.h"
#include "support/PdfText.h"
#include "support/TestFolders.h"

#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

namespace velmora::test {

struct Athlete {
    QString team;    // "Club 03"
    QString name;    // "Athlete 03-07"
    QString mark;
    int number = 0;  // 70000 + a running number
    bool captain = false;
};

// Program folder with a reports folder holding the sample templates, a report database and a
// meet database built from a generated roster, and readers for the PDFs the engine writes.
class ReportTest : public FolderTest {
public:
    static int pdfPages(const QString& pdf);

protected:
    void SetUp() override;

    QString reportsDir() const;
    QString reportDbPath() const;
    QString meetDbPath() const;
    QString outputPath(const QString& name = QStringLiteral("out.pdf")) const;

    // Copies a sample template from the source tree into the reports folder.
    QString installTemplate(const QString& name) const;
    // Writes a template of the test's own into the reports folder.
    QString writeTemplate(const QString& name, const QByteArray& json) const;
    // A sample template with some text replaced.
    QString installVariant(const QString& sample, const QString& name, const QString& from, const QString& to) const;

    // Teams "Club 01".. with the given sizes; the first athlete of each team is its captain.
    static std::vector<Athlete> makeRoster(const std::vector<int>& teamSizes);
    // The report database (parameters, language, roster, plainlines) and the meet database
    // (teaminfo: a coach for every odd-numbered team).
    void writeDatabases(const std::vector<Athlete>& roster, bool includeNumbers = false,
                        const QStringList& plainLines = {}) const;

    // Sets the template, points each table at its database and sends the report to a PDF.
    void prepareEngine(report::ReportEngine& engine, const QString& templatePath, const QString& pdf) const;

    // Every bar code zbarimg reads on a page rendered at 300 dpi.
    QStringList decodeBarcodes(const QString& pdf, int page) const;
};

} // namespace velmora::test
