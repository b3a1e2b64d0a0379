#include "data/remembered_state.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace lumivex::data {
namespace {

QString writeFile(const QTemporaryDir& folder, const QByteArray& bytes)
{
    const QString path = folder.filePath(QStringLiteral("window.ini"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

TEST(RememberedState, KeepsValuesForTheNextRun)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sub/window.ini"));
    {
        RememberedState state(path);
        EXPECT_TRUE(state.damageNote().isEmpty());
        EXPECT_FALSE(state.flag(QStringLiteral("view/nightMode")));
        state.setFlag(QStringLiteral("view/nightMode"), true);
        state.setNumber(QStringLiteral("view/nightBrightness"), 3);
        state.setBytes(QStringLiteral("window/geometry"), QByteArray("\x01\x00\xff", 3));
    }
    const RememberedState again(path);
    EXPECT_TRUE(again.flag(QStringLiteral("view/nightMode")));
    EXPECT_EQ(again.number(QStringLiteral("view/nightBrightness"), 0), 3);
    EXPECT_EQ(again.bytes(QStringLiteral("window/geometry")), QByteArray("\x01\x00\xff", 3));
}

TEST(RememberedState, OddValuesGiveTheDefault)
{
    QTemporaryDir folder;
    const RememberedState state(writeFile(folder, "[view]\nnightMode=perhaps\nnightBrightness=bright\n"));
    EXPECT_TRUE(state.flag(QStringLiteral("view/nightMode"), true));
    EXPECT_FALSE(state.flag(QStringLiteral("view/nightMode"), false));
    EXPECT_EQ(state.number(QStringLiteral("view/nightBrightness"), 2), 2);
}

TEST(RememberedState, DamagedFileMeansDefaultsAndOneNote)
{
    QTemporaryDir folder;
    const QString path = writeFile(folder, "[view\nnightMode=true\n\"=\n");
    const RememberedState state(path);
    EXPECT_TRUE(state.damageNote().contains(path)) << state.damageNote().toStdString();
    EXPECT_FALSE(state.flag(QStringLiteral("view/nightMode")));
}

}  // namespace
}  // namespace lumivex::data
