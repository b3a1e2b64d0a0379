#pragma once

#include <QFile>
#include <QRegularExpression>
#include <QString>

namespace lumivex::testing {

// The version in project(... VERSION x.y) of the top CMakeLists.txt, read
// from the source itself; empty when it cannot be found.
inline QString cmakeProjectVersion()
{
    QFile lists(QStringLiteral(LUMIVEX_RUNTIME_DIR "/../CMakeLists.txt"));
    if (!lists.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression project(QStringLiteral("project\\(\\s*lumivex\\s+VERSION\\s+([0-9.]+)"));
    return project.match(QString::fromUtf8(lists.readAll())).captured(1);
}

}  // namespace lumivex::testing
