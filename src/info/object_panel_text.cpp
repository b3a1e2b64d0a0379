#include "info/object_panel_text.h"

#include <QStringList>

namespace lumivex {
namespace {

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The first characters, not bytes: the Dec text holds "°", "′" and "″".
QString firstCharacters(std::string_view utf8, int count)
{
    return text(utf8).left(count);
}

}  // namespace

QString objectPanelText(const DeepSkyRecord& record, PanelSource source, const QString& creditLine)
{
    const std::string_view designation = record[DeepSkyRecord::Designation];
    // No credit for these two: they are a double star and a doubtful record.
    const bool uncredited = designation == "M40" || designation == "M102";

    QStringList lines;
    lines << (uncredited ? QString() : creditLine) << QString() << text(designation)
          << text(record[DeepSkyRecord::Constellation]) << text(record[DeepSkyRecord::ObjectType])
          << QStringLiteral("等級") + text(record[DeepSkyRecord::Magnitude])
          << text(record[DeepSkyRecord::Nickname]);
    if (source == PanelSource::DeepSky && !uncredited) {
        lines << QStringLiteral("赤経 ") + firstCharacters(record[DeepSkyRecord::RaText], 7)
              << QStringLiteral("赤緯 ") + firstCharacters(record[DeepSkyRecord::DecText], 7);
    }
    return lines.join(u'\n');
}

QString namesPanelText(const ConstellationRow& row)
{
    return text(row.latinName) + u'\n' + text(row.japaneseName) + u'\n' + u'\n';
}

}  // namespace lumivex
