// The viewer's side of the INDI client program: whatever a broken client
// writes or however it ends is a lost connection with a short reason.
// Each case stands a small shell script in for lumivex-indi-client.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <ostream>

#include "support/test_application.h"
#include "telescope/indi_client_program.h"
#include "telescope/telescope_link.h"

namespace lumivex::telescope {
namespace {

// One way for the client to misbehave, with the reason the viewer must show for it.
struct BrokenClientCase {
    const char* name;
    // Escaped twice: C++ turns \\t into \t, which the shell's printf turns into a tab. Likewise %%
    // reaches the link as a single %.
    const char* script;  // the body of a /bin/sh script
    const char* says;
};

void PrintTo(const BrokenClientCase& c, std::ostream* os)
{
    *os << c.name;
}

bool waitFor(const std::function<bool()>& done, int timeoutMs = 30000)
{
    return lumivex::testing::processEventsUntil(done, timeoutMs);
}

class BrokenClient : public ::testing::TestWithParam<BrokenClientCase> {
protected:
    // The chosen program outlives a single test, so the real path is put back here. TearDown also
    // runs after a failed assertion in the body.
    void TearDown() override { indiClientProgram().useAt(QStringLiteral(LUMIVEX_INDI_CLIENT_PATH)); }
};

// Writes the row's script to a temporary folder, makes the link start it as its client, and waits
// for the link to give up.
TEST_P(BrokenClient, IsALostConnectionWithItsReason)
{
    lumivex::testing::ensureApplication();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile script(folder.filePath(QStringLiteral("client.sh")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QByteArray("#!/bin/sh\n") + GetParam().script + "\n");
    // Closing flushes the text to disk; a file still open for writing may also be refused when it
    // is started.
    script.close();
    // A newly created file has no execute permission, and the script is started as a program.
    ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    indiClientProgram().useAt(script.fileName());

    // The scripts open no socket, so no server needs to listen at this address.
    TelescopeLink link(IndiAddress{QStringLiteral("127.0.0.1"), 7624, {}});
    link.connectToServer();
    ASSERT_TRUE(waitFor([&] { return link.status().state == TelescopeState::Disconnected; }))
        << link.status().problem.toStdString();
    // The whole text is compared, so the reason must match exactly, with nothing added inside the
    // brackets.
    EXPECT_EQ(link.status().problem,
              QStringLiteral("望遠鏡との接続が切れました（%1）").arg(QString::fromUtf8(GetParam().says)));
    EXPECT_FALSE(link.isConnectedOrConnecting());
}

// Rows ending in "exec sleep 30" keep the process alive, so the link has to react to the bad
// output itself and not to an exit. The endless line is 100000 bytes without a newline, and the
// switch record carries 70 elements, E0 to E69. Signal 11 is SIGSEGV. In the last row the octal
// bytes are U+202E, a text direction control, which the expected message no longer contains.
INSTANTIATE_TEST_SUITE_P(
    Clients, BrokenClient,
    ::testing::Values(
        BrokenClientCase{"UnknownRecord", "printf 'hello\\t1\\nconnected\\nnonsense\\n'; exec sleep 30",
                         "INDI クライアントの応答が不正です"},
        BrokenClientCase{"NoGreeting", "printf 'connected\\n'; exec sleep 30",
                         "INDI クライアントの応答が不正です"},
        BrokenClientCase{"BadEscape",
                         "printf 'hello\\t1\\nconnected\\ntext\\tD%%zz\\tDRIVER_INFO\\tOk\\n'; exec sleep 30",
                         "INDI クライアントの応答が不正です"},
        BrokenClientCase{
            "TooManyElements",
            "printf 'hello\\t1\\nconnected\\nswitch\\tD\\tCONNECTION\\tOk'; "
            "i=0; while [ $i -lt 70 ]; do printf '\\tE%s' $i; i=$((i+1)); done; echo; exec sleep 30",
            "INDI クライアントの応答が不正です"},
        BrokenClientCase{"EndlessLine",
                         "printf 'hello\\t1\\n'; head -c 100000 /dev/zero | tr '\\0' a; exec sleep 30",
                         "INDI クライアントの応答が不正です"},
        BrokenClientCase{"Crash", "printf 'hello\\t1\\nconnected\\n'; kill -SEGV $$",
                         "INDI クライアントがシグナル 11 で異常終了しました"},
        BrokenClientCase{"OutOfMemory", "printf 'hello\\t1\\nconnected\\n'; exit 3",
                         "INDI クライアントがメモリーの上限 512 MB に達しました"},
        BrokenClientCase{
            "EnglishExit",
            "printf 'hello\\t1\\nconnected\\n'; printf 'Failed to allocate \\342\\200\\256memory\\n' >&2; "
            "exit 1",
            "INDI クライアントが終了コード 1 で終了しました: Failed to allocate memory"}),
    [](const ::testing::TestParamInfo<BrokenClientCase>& info) { return info.param.name; });

}  // namespace
}  // namespace lumivex::telescope
