#include "render/render_fixtures.h"

#include <QProcess>
#include <QRegularExpression>
#include <memory>
#include <stdexcept>

#include "render/chart_sources.h"

namespace lumivex::render::testing {

const charts::ChartInputs& bundledChartInputs()
{
    static const std::shared_ptr<ChartSources> sources = [] {
        ChartSources::Load load = ChartSources::fromCatalogueFile(LUMIVEX_RUNTIME_DIR "/Hip.csv");
        if (!load.sources)
            throw std::runtime_error(load.error);
        return load.sources;
    }();
    static const charts::ChartInputs inputs = sources->inputs();
    return inputs;
}

std::optional<QString> outputOf(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

std::optional<int> pdfPageCount(const QString& pdfPath)
{
    const std::optional<QString> info = outputOf(QStringLiteral("pdfinfo"), {pdfPath});
    if (!info)
        return std::nullopt;
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption)
            .match(*info);
    if (!pages.hasMatch())
        return std::nullopt;
    return pages.captured(1).toInt();
}

QString pdfText(const QString& pdfPath, int firstPage, int lastPage)
{
    return outputOf(QStringLiteral("pdftotext"),
                    {QStringLiteral("-f"), QString::number(firstPage), QStringLiteral("-l"),
                     QString::number(lastPage), pdfPath, QStringLiteral("-")})
        .value_or(QString())
        .simplified();
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

}  // namespace lumivex::render::testing
