#pragma once

#include <QString>
#include <optional>

namespace lumivex::render {

enum class ExportFormat { Pdf, Svg, Png };

// The format a file name asks for by its extension, in any case: .pdf,
// .svg, .png. Absent for any other name.
inline std::optional<ExportFormat> exportFormatOf(const QString& path)
{
    if (path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return ExportFormat::Pdf;
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return ExportFormat::Svg;
    if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        return ExportFormat::Png;
    return std::nullopt;
}

}  // namespace lumivex::render
