/*
 * Builds the information panel's text from table records whose fields are UTF-8. Each field gets a
 * line of its own even when empty, so a line's position tells what it holds.
 */
#include "info/object_panel_text.h"

#include <QStringList>

namespace lumivex::info {
namespace {

// The first characters, not bytes: the Dec text holds "°", "′" and "″".
QString firstCharacters(std::string_view utf8, int count)
{
    // Decoding comes before cutting: "+12°34′" is 7 characters but 10 bytes, so a byte cut could
    // split a symbol.
    return QString::fromUtf8(utf8).left(count);
}

}  // namespace

QString objectPanelText(const data::DeepSkyRecord& record, PanelSource source, const QString& creditLine)
{
    const std::string_view designation = record[data::DeepSkyRecord::Designation];
    // No credit for these two: they are a double star and a doubtful record.
    const bool uncredited = designation == "M40" || designation == "M102";

    QStringList lines;
    // An uncredited object still gets an empty first line, so the designation stays on the third.
    lines << (uncredited ? QString() : creditLine) << QString() << QString::fromUtf8(designation)
          << QString::fromUtf8(record[data::DeepSkyRecord::Constellation])
          << QString::fromUtf8(record[data::DeepSkyRecord::ObjectType])
          << QStringLiteral("等級") + QString::fromUtf8(record[data::DeepSkyRecord::Magnitude])
          << QString::fromUtf8(record[data::DeepSkyRecord::Nickname]);
    // M40 and M102 get no coordinates from either source.
    if (source == PanelSource::DeepSky && !uncredited) {
        lines << QStringLiteral("赤経 ") + firstCharacters(record[data::DeepSkyRecord::RaText], 7)
              << QStringLiteral("赤緯 ") + firstCharacters(record[data::DeepSkyRecord::DecText], 7);
    }
    return lines.join(u'\n');
}

QString namesPanelText(const data::ConstellationRow& row)
{
    return QString::fromUtf8(row.latinName) + u'\n' + QString::fromUtf8(row.japaneseName) + u'\n' + u'\n';
}

}  // namespace lumivex::info
