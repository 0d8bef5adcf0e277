#pragma once

#include "common/GridArray.h"
#include "common/MeetSettingsRecord.h"
#include "interchange/ExportCopy.h"
#include "interchange/ExportWork.h"

#include <QString>
#include <QStringList>

namespace velmora::ui {
class Prompt;
}

namespace velmora::records {

// What the records export reads: the screen's record rows and tags, the tag chosen (its row in
// the tags), the meet's divisions (DivisionCache) and settings.
struct RecordsExportSource {
    const common::GridArray& records;
    const common::GridArray& tags;
    int tagRow = 1;
    const common::GridArray& divisions;
    const common::MeetSettingsRecord& settings;
};

// The rows of the tag that go into its file: a stored mark above 0 and not hidden.
int CountExportedRecords(const common::GridArray& records, qint64 tagPtr);

// The lines of the tag's records file: the A1 header, then per exported row its G1 line and,
// when its team text is not empty, its G2 line. Throws errors::Error when a text cannot be
// written (a character outside the file's code page).
QStringList BuildRecordsExportLines(const RecordsExportSource& source, const interchange::ExportProducer& producer);

// The Export command: asks, writes the tag's records into `workPath` (temp.tcl of the program
// folder) and hands it to CopyRecordsExportFile. Every refusal and failure is told through the
// prompt; nothing is written to the meet.
void ExportRecordsTag(const RecordsExportSource& source, const interchange::ExportProducer& producer,
                      const QString& workPath, ui::Prompt& prompt, const interchange::ExportCopyHost& host);

// Copies a records file into a folder the user chooses under the first free name tcl01-01.tcl
// to tcl99-01.tcl. False only after an error, which it has shown.
bool CopyRecordsExportFile(const QString& source, const QString& chooserCaption, const interchange::ExportCopyHost& host);

} // namespace velmora::records
