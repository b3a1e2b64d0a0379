// The window opens without Qt's network and print libraries, which come
// with modules beside the program, loaded on first use; INDI's client
// library is only ever loaded by the INDI client program beside it.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include "app/print_job.h"
#include "data/program_module.h"
#include "info/description_transport.h"

namespace lumivex::app {
namespace {

// The shared libraries the dynamic loader loads before the viewer's first line.
QStringList librariesLoadedAtStart()
{
    QProcess loader;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
    loader.setProcessEnvironment(environment);
    loader.start(QStringLiteral(LUMIVEX_VIEWER_PATH), {});
    if (!loader.waitForFinished(30000))
        return {};
    QStringList names;
    const QRegularExpression name(QStringLiteral("^\\s*(\\S+)"));
    for (const QString& line : QString::fromLocal8Bit(loader.readAllStandardOutput()).split(u'\n')) {
        const QRegularExpressionMatch match = name.match(line);
        if (match.hasMatch())
            names << match.captured(1);
    }
    return names;
}

TEST(ModulesOnFirstUse, TheViewerStartsWithoutNetworkPrintOrIndiLibraries)
{
    const QStringList libraries = librariesLoadedAtStart();
    // What the window does need, so that an empty or unread list fails too.
    EXPECT_TRUE(libraries.contains(QStringLiteral("libQt6Widgets.so.6")))
        << libraries.join(u' ').toStdString();
    EXPECT_TRUE(libraries.contains(QStringLiteral("liberfa.so.1"))) << libraries.join(u' ').toStdString();
    for (const char* unwanted : {"libQt6Network.so.6", "libQt6PrintSupport.so.6", "libindiclient.so.1"})
        EXPECT_FALSE(libraries.contains(QString::fromLatin1(unwanted))) << unwanted << " is loaded at start";
}

TEST(ModulesOnFirstUse, EachModuleIsBesideTheViewerWithItsEntry)
{
    const QString folder = QFileInfo(QStringLiteral(LUMIVEX_VIEWER_PATH)).absolutePath();
    const struct {
        const char* file;
        const char* entry;
    } modules[] = {{"lumivex-print.so", kPrintWithDialogEntryName},
                   {"lumivex-network.so", info::kMakeDescriptionTransportEntryName}};
    for (const auto& module : modules) {
        const data::ModuleEntry loaded =
            data::loadModuleEntry(folder + QLatin1Char('/') + QString::fromLatin1(module.file), module.entry);
        EXPECT_NE(loaded.entry, nullptr) << module.file << ": " << loaded.problem.toStdString();
    }
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/lumivex-indi-client")).isExecutable());
}

}  // namespace
}  // namespace lumivex::app
