/*
 * Measures how soon streamed text reaches a client, apart from how long the whole answer takes. A
 * local server plays back a prepared event stream, one request object is started anew in each
 * iteration, and this thread's event loop runs until the answer ends. The time to the first text
 * becomes the benchmark's own time, while both averages are reported as counters.
 */
#include <benchmark/benchmark.h>

#include <chrono>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>

#include "info/openai_stream_planner.h"
#include "info/streaming_description.h"
#include "support/fake_http_server.h"

namespace lumivex::bench {
namespace {

using namespace std::chrono_literals;
using testing::CannedResponse;
using testing::FakeHttpServer;

// Five pieces of a streamed answer, `pieceGap` apart, from a loopback server.
CannedResponse pacedAnswer(std::chrono::milliseconds pieceGap)
{
    std::vector<QByteArray> chunks;
    for (int i = 0; i < 5; ++i)
        chunks.push_back(R"(data: {"choices":[{"index":0,"delta":{"content":"オリオン座の説明の一部。"}}]})"
                         "\n\n");
    // With the end marker there are six chunks and so five gaps: at 200 ms apart they spread over
    // about one second.
    chunks.push_back("data: [DONE]\n\n");
    return CannedResponse::stream("text/event-stream", chunks, pieceGap);
}

// From start() to the first text, and to the whole answer, in milliseconds
// of wall time; the server's gap between pieces is the argument.
void BM_StreamFirstText(benchmark::State& state)
{
    FakeHttpServer server;
    server.enqueue(pacedAnswer(std::chrono::milliseconds(state.range(0))));
    info::OpenAiStreamPlanner client(
        {QStringLiteral("sk-bench"), server.baseUrl() + QStringLiteral("/v1"), {}});
    info::StreamingDescription request;
    double firstTextMs = 0;
    double wholeMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        qint64 firstNs = -1;
        bool ended = false;
        // The request outlives the iteration but these lambdas refer to its local variables, so
        // both connections must be cut before the iteration ends.
        const auto first = QObject::connect(&request, &info::StreamingDescription::textAppended, [&] {
            if (firstNs < 0)
                firstNs = clock.nsecsElapsed();
        });
        const auto done =
            QObject::connect(&request, &info::StreamingDescription::finished, [&] { ended = true; });
        clock.start();
        request.start(client.streamPlan(QStringLiteral("m"), QStringLiteral("p")));
        const QDeadlineTimer guard(10s);
        // Leaving the loop without `finished`, because the request stopped or ten seconds passed,
        // counts as a failure below.
        while (!ended && request.isRunning() && !guard.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        const qint64 wholeNs = clock.nsecsElapsed();
        QObject::disconnect(first);
        QObject::disconnect(done);
        if (!ended) {
            state.SkipWithError("the stream did not finish");
            break;
        }
        state.SetIterationTime(static_cast<double>(firstNs) / 1e9);
        firstTextMs += static_cast<double>(firstNs) / 1e6;
        wholeMs += static_cast<double>(wholeNs) / 1e6;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["firstTextMs"] = firstTextMs / runs;
    state.counters["wholeAnswerMs"] = wholeMs / runs;
}
// The count is fixed because the library would otherwise choose it from the manual time, which
// leaves out the rest of each answer's wait.
BENCHMARK(BM_StreamFirstText)
    ->ArgName("pieceGapMs")
    ->Arg(0)
    ->Arg(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace
}  // namespace lumivex::bench
