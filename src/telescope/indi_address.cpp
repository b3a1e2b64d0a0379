/*
 * Splits an address text into host and port or answers with a Japanese reason, and builds the
 * telescope settings on that result. A refused address leaves the settings without one and with a
 * single warning. A blank device name is milder: it warns, but the address stays, with its device
 * empty.
 */
#include "telescope/indi_address.h"

#include "data/console_text.h"

namespace lumivex::telescope {
namespace {

constexpr qsizetype kQuotedChars = 80;

QString quoted(const QString& text)
{
    return QStringLiteral("「%1」").arg(data::consoleSafeText(text, kQuotedChars));
}

}  // namespace

std::variant<IndiAddress, QString> indiAddressFromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    // The last colon divides the text, so [::1]:7624 yields [::1] and 7624. No colon gives -1 and
    // an empty host 0; both are refused.
    const qsizetype colon = trimmed.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0)
        return QStringLiteral("%1は「ホスト:ポート」ではありません（例: localhost:7624）").arg(quoted(text));
    QString host = trimmed.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    // Without brackets, ::1:7624 does not show where the host ends, so a host that still holds a
    // colon is refused.
    if (host.isEmpty() || host.contains(QLatin1Char(' ')) ||
        (host.contains(QLatin1Char(':')) && !trimmed.startsWith(QLatin1Char('['))))
        return QStringLiteral("%1のホスト名が使えません（例: localhost:7624）").arg(quoted(text));
    bool isNumber = false;
    const uint port = trimmed.mid(colon + 1).toUInt(&isNumber);
    // The upper bound lets the cast to quint16 below keep the value.
    if (!isNumber || port == 0 || port > 65535)
        return QStringLiteral("%1のポート番号が使えません（1 から 65535）").arg(quoted(text));
    return IndiAddress{host, static_cast<quint16>(port), {}};
}

IndiSettings indiSettingsFrom(const std::optional<QString>& indi, const std::optional<QString>& indiDevice)
{
    IndiSettings settings;
    if (!indi)
        return settings;
    std::variant<IndiAddress, QString> address = indiAddressFromText(*indi);
    if (const QString* problem = std::get_if<QString>(&address)) {
        settings.warnings << QStringLiteral("conf.txt の indi: %1。望遠鏡は使えません").arg(*problem);
        return settings;
    }
    settings.address = std::get<IndiAddress>(address);
    if (indiDevice) {
        if (indiDevice->trimmed().isEmpty())
            settings.warnings << QStringLiteral(
                "conf.txt の indi_device が空です。最初に見つかった望遠鏡を使います");
        else
            settings.address->device = indiDevice->trimmed();
    }
    return settings;
}

}  // namespace lumivex::telescope
