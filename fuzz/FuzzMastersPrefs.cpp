// The masters news format's remembered answers, resultsmasterspref.mem, as a damaged or
// hand-edited file may hold them: a loaded file gives seven answers, the federation and the
// output each name one of their two options, and what OK writes back reads back the same.
#include "FuzzSupport.h"

#include "reports/MastersNews.h"

#include <QFile>
#include <QTemporaryDir>

using namespace velmora;

namespace {

QString writeFile(const QString& text)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(reports::MastersNewsPreferences::fileName());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text.toUtf8());
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Input in = fuzz::split(data, size);
    const QString path = writeFile(in.text);
    reports::MastersNewsPreferences prefs;
    prefs.load(path);
    fuzz::check(prefs.Answers.size() == reports::MastersNewsPreferences::LineCount, in.text, "seven answers");
    fuzz::check(prefs.federation() == 0 || prefs.federation() == 1, in.text, "a federation of the group");
    fuzz::check(prefs.output() == 0 || prefs.output() == 1, in.text, "an output of the group");
    fuzz::check(prefs.Answers.at(5) == QString::number(prefs.federation()), in.text, "the federation line names it");
    fuzz::check(prefs.Answers.at(6) == QString::number(prefs.output()), in.text, "the output line names it");

    if (in.option(0)) {
        prefs.tick(4, !prefs.ticked(4));
        prefs.chooseOutput(1 - prefs.output());
    }
    // A value Windows-1252 cannot hold is refused by the writer; anything written reads back as it was.
    if (prefs.save(path)) {
        reports::MastersNewsPreferences again;
        again.load(path);
        fuzz::check(again.Answers == prefs.Answers, in.text, "written answers read back the same");
    }
    return 0;
}
