// Interchange files as imports read them: line check values, the whole-file check, the file
// type of the header line and interchange dates. The input after the options byte is the file's
// bytes, read as Windows-1252 the way the file layer reads them.
#include "FuzzSupport.h"

#include "interchange/InterchangeLine.h"
#include "platform/errors/Error.h"
#include "platform/files/TextFile.h"

#include <QStringList>

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t options = data[0];
    const QString text = files::fromWindows1252(QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    fuzz::resetServices(true);

    const int failing = interchange::FirstFailingInterchangeLine(lines);
    fuzz::check(failing >= 0 && failing <= lines.size(), text, "the failing line is a line of the file");
    const int fileType = interchange::InterchangeFileType(lines.first());
    for (int i = 0; i < lines.size(); ++i) {
        const bool passes = interchange::VerifyInterchangeLineChecksum(lines.at(i), fileType);
        if (failing == 0 || i + 1 < failing)
            fuzz::check(passes, text, "a line before the first failing one passes");
        else if (i + 1 == failing)
            fuzz::check(!passes, text, "the failing line fails");
        fuzz::check(interchange::PadInterchangeLine(lines.at(i)).size() == interchange::ReadWidth, text,
                    "read lines are 122 characters");

        // A line finished by the builders verifies, whatever it held.
        const QString body = lines.at(i).left(interchange::BodyWidth);
        try {
            const QString finished = interchange::FinishInterchangeLine(body);
            fuzz::check(finished.size() == interchange::LineWidth, text, "a finished line is 120 characters");
            fuzz::check(interchange::VerifyInterchangeLineChecksum(finished, fileType == 12 ? 1 : fileType), text,
                        "a finished line verifies");
        } catch (const errors::Error&) {
            // line breaks or Ctrl-Z: refused, never written
        }

        const QDate date = interchange::ParseInterchangeDate(lines.at(i));
        if (date.isValid()) {
            fuzz::check(date.year() >= 1900 && date.year() <= 2099, text, "an interchange year lies in two centuries");
            fuzz::check(interchange::ParseInterchangeDate(interchange::FormatInterchangeDate(date)) == date, text,
                        "a date changes when written and read back");
        }
    }

    const int kind = 1 + options % 5;
    const bool accepted = interchange::CheckInterchangeFileType(lines.first(), kind, options & 8,
                                                                QStringLiteral(".tcl"), fuzz::prompt());
    fuzz::check(!accepted || kind <= 4, text, "an unknown import kind takes no file");
    return 0;
}
