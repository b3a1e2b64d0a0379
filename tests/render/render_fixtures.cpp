/*
 * Gives the render tests their chart inputs, a folder listing and a look into written PDFs by way
 * of command-line tools. Both PDF helpers go through outputOf; pdfPageCount passes a failure on as
 * no value, while pdfText turns it into an empty string.
 */
#include "render/render_fixtures.h"

#include <QProcess>
#include <QRegularExpression>
#include <stdexcept>

#include "support/bundled_chart_model.h"

namespace lumivex::render::testing {

const charts::ChartInputs& bundledChartInputs()
{
    return lumivex::testing::bundledChartModel().inputs();
}

std::optional<QString> outputOf(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // waitForFinished also returns false when the program never started, so a missing tool and a
    // run of over 60 seconds end the same way.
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
    // Multiline mode lets ^ and $ match at line ends, since the count is one line among others.
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption)
            .match(*info);
    if (!pages.hasMatch())
        return std::nullopt;
    return pages.captured(1).toInt();
}

QString pdfText(const QString& pdfPath, int firstPage, int lastPage)
{
    // The closing "-" sends the text to standard output, where outputOf collects it.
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
