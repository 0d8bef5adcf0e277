#include "common/StoredElsewhere.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace velmora::common {

QString StoredElsewhereText(const QList<StoredElsewhere>& refused, const QString& list)
{
    // A window that closes once it has stored shows nothing more: no list is named.
    const QString shows = list.isEmpty() ? QString() : u"the "_s + list + u" now shows what the meet holds."_s;
    if (refused.size() == 1) {
        const StoredElsewhere& r = refused.first();
        return r.where
               + (r.there.isEmpty() ? u": another computer cleared this "_s + r.what + u" meanwhile."_s
                                    : u": another computer stored "_s + r.there + u' ' + r.here + u" meanwhile."_s)
               + QChar(13) + (r.typed.isEmpty() ? u"Your empty entry"_s : u"Your "_s + r.typed)
               + (shows.isEmpty() ? u" was not stored."_s : u" was not stored; "_s + shows);
    }
    // A short line each, so that one message holds a whole heat.
    QStringList lines{u"Another computer stored these meanwhile; what you typed there was not stored:"_s};
    for (const StoredElsewhere& r : refused)
        lines << r.where + u": "_s + (r.there.isEmpty() ? u"cleared"_s : r.there)
                     + (r.here == u"here"_s ? QString() : u' ' + r.here) + u" (yours: "_s
                     + (r.typed.isEmpty() ? u"empty"_s : r.typed) + u')';
    if (!shows.isEmpty())
        lines << u"T"_s + shows.mid(1);
    return lines.join(QChar(13));
}

} // namespace velmora::common
