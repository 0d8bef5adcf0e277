// The live-results site's address and directory as typed in the settings, and the run screen's two
// preference files as a damaged or hand-edited file may hold them: an accepted address is a plain
// host with an optional port and nothing that could reach a URL as a user, path or other command;
// a loaded preference file keeps its line count and every choice inside its group.
#include "FuzzSupport.h"

#include "platform/net/FtpUpload.h"
#include "run/RunPreferences.h"

#include <QFile>
#include <QTemporaryDir>

using namespace velmora;

namespace {

bool plainHostPort(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x21 || c.unicode() > 0x7e || c == u'/' || c == u'@' || c == u'?' || c == u'#'
            || c == u'\\')
            return false;
    }
    return !text.isEmpty();
}

QString writeFile(const QString& name, const QString& text)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text.toUtf8());
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Input in = fuzz::split(data, size);

    QString hostPort;
    bool tls = false;
    if (net::CheckFtpAddress(in.text, &hostPort, &tls).isEmpty())
        fuzz::check(plainHostPort(hostPort), in.text, "an accepted address is a plain host and port");
    if (net::CheckFtpDirectory(in.text).isEmpty()) {
        bool control = false;
        for (const QChar c : in.text)
            control = control || c.unicode() < 0x20 || c.unicode() == 0x7f;
        fuzz::check(!control, in.text, "an accepted directory holds no control characters");
    }

    if (in.option(0)) {
        run::RunResultsPreferences prefs;
        prefs.load(writeFile(run::RunResultsPreferences::fileName(), in.text));
        fuzz::check(prefs.lines().size() == run::RunResultsPreferences::LineCount, in.text, "sixteen lines");
        fuzz::check(prefs.Columns >= 1 && prefs.Columns <= 4, in.text, "a column choice of the group");
        fuzz::check(prefs.NumRelNames >= 0 && prefs.NumRelNames <= 8, in.text, "relay names 0 to 8");
    } else {
        run::RunAwardPreferences prefs;
        prefs.load(writeFile(run::RunAwardPreferences::fileName(), in.text));
        fuzz::check(prefs.lines().size() == run::RunAwardPreferences::LineCount, in.text, "six lines");
        fuzz::check(prefs.LabelType >= 0 && prefs.LabelType <= 5, in.text, "a label stock of the group");
        fuzz::check(prefs.PrintMethod >= 0 && prefs.PrintMethod <= 1, in.text, "a print method of the group");
        fuzz::check(prefs.AwardType >= 0 && prefs.AwardType <= 1, in.text, "an award type of the group");
        fuzz::check(prefs.NumRelNames >= 0 && prefs.NumRelNames <= 8, in.text, "relay names 0 to 8");
    }
    return 0;
}
