#pragma once

#include <gtest/gtest.h>

#include "app/window_in_folder.h"
#include "support/fake_http_server.h"
#include "support/service_faults.h"

namespace lumivex::testing {

// The window over the small catalogue, its description service a server on
// loopback that gives the answer the test's parameter holds, once.
template <typename Answer>
class WindowWithServiceAnswer : public ::testing::WithParamInterface<Answer>, public WindowInFolder {
protected:
    void SetUp() override
    {
        WindowInFolder::SetUp();
        writeFile(QStringLiteral("Hip.csv"), kSmallCatalogue);
        server.enqueue(this->GetParam().answer(ServiceKind::OpenAi));
        openWindow({QStringLiteral("openai"), QStringLiteral("gpt-4o-mini"), QString()},
                   plannerFor(ServiceKind::OpenAi, server));
    }

    // Whatever the answer did, the detail chart is shown and 「北天再表示」
    // still brings the overview back.
    void expectTheWindowGoesOn()
    {
        ASSERT_NE(named<QFrame>("_frame"), nullptr);
        pressRedisplay();
        EXPECT_EQ(named<QFrame>("_frame"), nullptr);
        EXPECT_GT(named<app::SceneCanvas>("canvas")->itemCount(), 0);
    }

    FakeHttpServer server;
};

}  // namespace lumivex::testing
