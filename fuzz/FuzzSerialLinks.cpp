// Device text of the serial links: a result transmission's event, round and heat either name a
// plain file of the meet's folder (letters and digits, then the extension) or are refused; the
// FieldLynx coding and the check value take any bytes.
#include "FuzzSupport.h"

#include "devices/links/SerialReplies.h"
#include "platform/errors/Error.h"

#include <QRegularExpression>

using namespace velmora;

namespace {

void checkName(const QString& name, const QString& text, const char* extension)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]{0,7}\\.(lif|lff|mac|hwk)$"));
    fuzz::check(name.isEmpty() || (plain.match(name).hasMatch() && name.endsWith(QLatin1String(extension))), text,
                "a result file name is plain");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = QString::fromLatin1(bytes);
    const QByteArray message = QByteArray("\x01RFL\x02") + bytes;
    try {
        checkName(devices::LynxResultFileName(message, QStringLiteral(".lif")), text, ".lif");
    } catch (const errors::Error&) {
    }
    try {
        checkName(devices::MacFinishResultFileName(message), text, ".mac");
    } catch (const errors::Error&) {
    }
    const QStringList parts = text.split(QLatin1Char(','));
    checkName(devices::HawkeyeResultFileName(parts.value(0), parts.value(1), parts.value(2), parts.value(3)), text,
              ".hwk");

    devices::VerifyCheckValue(message);
    const QByteArray decoded = devices::FieldLynxDecodeText(message);
    fuzz::check(decoded.size() == message.size(), text, "decoding keeps the length");
    try {
        const QByteArray coded = devices::FieldLynxEncodeText(bytes);
        if (!bytes.contains('\x03') && !bytes.contains('\x04'))
            fuzz::check(devices::FieldLynxDecodeText("\x01SRP\x02" + coded).mid(5) == bytes, text,
                        "decoding undoes the coding");
    } catch (const errors::Error&) {
    }
    fuzz::check(devices::FieldLynxCheckValue(bytes).size() == 8, text, "a check value has eight digits");
    return 0;
}
