/*
 * Supplies broken and awkward answers for the two AI services, and planners wired to a fake server
 * that sends them. Each fault pairs a response with the error line expected for it, both as
 * functions of the service, so one table serves both. The hostile answers are well-formed replies
 * whose text is the trouble, sent whole or as a stream. Expected texts depend on the test key and
 * on the short deadlines set near the end, so these have to change together.
 */
#include "support/service_faults.h"

#include "info/gemini_stream_planner.h"
#include "info/openai_stream_planner.h"

namespace lumivex::testing {

// Here and in the rest of the code, whatever is not OpenAi is treated as Gemini, so a new service
// kind needs its own branch everywhere.
QString serviceName(ServiceKind service)
{
    return service == ServiceKind::OpenAi ? QStringLiteral("OpenAI") : QStringLiteral("Gemini");
}

std::string caseNameOf(ServiceKind service)
{
    return service == ServiceKind::OpenAi ? "OpenAi" : "Gemini";
}

namespace {

using namespace std::chrono_literals;
using Ending = CannedResponse::Ending;

// A successful answer's shape with `textJson` where the text belongs.
QByteArray answerWithText(ServiceKind service, const QByteArray& textJson)
{
    // The text goes in as raw JSON, so the caller brings the quotes: "\"x\"" gives a string, while
    // "42" gives a number where a string belongs.
    if (service == ServiceKind::OpenAi)
        return R"({"choices":[{"index":0,"message":{"role":"assistant","content":)" + textJson + "}}]}";
    return R"({"candidates":[{"content":{"role":"model","parts":[{"text":)" + textJson + "}]}}]}";
}

// The same wrong JSON at the same depth of either service's answer.
CannedResponse wrongAt(ServiceKind service, const char* openAi, const char* gemini)
{
    return CannedResponse::json(200, service == ServiceKind::OpenAi ? openAi : gemini);
}

std::function<QString(ServiceKind)> failureText(QString openAi, QString gemini)
{
    // Captures copies of the texts, as the function outlives this call inside the static table.
    return [openAi, gemini](ServiceKind service) {
        return serviceName(service) + QStringLiteral(": ") +
               (service == ServiceKind::OpenAi ? openAi : gemini);
    };
}

std::function<QString(ServiceKind)> failureText(QString both)
{
    // For faults that both services report in the same words; only the name in front differs.
    return failureText(both, both);
}

QByteArray echoedKey()
{
    // Put into JSON bodies without escaping, so the key must not hold quotes or backslashes. It
    // also needs more than 14 characters for the cases that send a part of it.
    return kEchoedKey.toUtf8();
}

}  // namespace

const std::vector<ServiceFault>& serviceFaults()
{
    // Built once, at the first call. The bodies are made only when a case's function runs, so
    // listing the cases does not allocate the large ones. Entries that end in false give just the
    // start of the expected line, up to where words from Qt or the system would follow.
    static const std::vector<ServiceFault> faults = {
        {"answer_of_50_mb",
         [](ServiceKind service) {
             return CannedResponse::json(
                 200, answerWithText(service, '"' + QByteArray(50 * 1024 * 1024, 'x') + '"'));
         },
         failureText(QStringLiteral("応答が 8 MB を超えたため受け取りませんでした"))},
        {"invalid_utf8_in_a_string",
         [](ServiceKind service) {
             // E9 opens a three-byte sequence in UTF-8 and the space after it cannot continue one,
             // so the string is invalid. The key comes along in the same body.
             return CannedResponse::json(200, answerWithText(service, "\"caf\xE9 " + echoedKey() + "\""));
         },
         failureText(QStringLiteral("応答が正しい JSON ではありません (HTTP 200: ")), false},
        {"answer_is_an_array", [](ServiceKind) { return CannedResponse::json(200, "[{\"text\":\"x\"}]"); },
         failureText(QStringLiteral("応答が JSON オブジェクトではありません (HTTP 200)"))},
        {"list_of_answers_is_an_object",
         [](ServiceKind s) { return wrongAt(s, R"({"choices":{"0":{}}})", R"({"candidates":{"0":{}}})"); },
         failureText(QStringLiteral("応答の choices が配列ではなくオブジェクトです"),
                     QStringLiteral("応答の candidates が配列ではなくオブジェクトです"))},
        {"first_answer_is_a_string",
         [](ServiceKind s) { return wrongAt(s, R"({"choices":["text"]})", R"({"candidates":["text"]})"); },
         failureText(QStringLiteral("最初の選択肢にメッセージの内容 (content) がありません"),
                     QStringLiteral("応答にテキストがありません"))},
        {"message_is_an_array",
         [](ServiceKind s) {
             return wrongAt(s, R"({"choices":[{"message":["x"]}]})", R"({"candidates":[{"content":["x"]}]})");
         },
         failureText(QStringLiteral("最初の選択肢にメッセージの内容 (content) がありません"),
                     QStringLiteral("応答にテキストがありません"))},
        {"parts_are_not_objects",
         [](ServiceKind s) {
             // The finish reason is there for Gemini's message, which quotes it when there is no
             // text.
             return wrongAt(s, R"({"choices":[{"message":{"content":{"text":"x"}}}]})",
                            R"({"candidates":[{"content":{"parts":"x"},"finishReason":"STOP"}]})");
         },
         failureText(
             QStringLiteral("最初の選択肢のメッセージの内容 (content) が文字列ではなくオブジェクトです"),
             QStringLiteral("応答にテキストがありません (終了理由: STOP)"))},
        {"text_is_a_number", [](ServiceKind s) { return CannedResponse::json(200, answerWithText(s, "42")); },
         failureText(QStringLiteral("最初の選択肢のメッセージの内容 (content) が文字列ではなく数値です"),
                     QStringLiteral("応答にテキストがありません"))},
        {"error_is_a_string",
         [](ServiceKind) {
             // The error is a bare string instead of an object, yet its words are still expected
             // in the line, with the key replaced by three asterisks.
             return CannedResponse::json(400,
                                         R"({"error":"Incorrect API key provided: )" + echoedKey() + "\"}");
         },
         failureText(QStringLiteral("HTTP 400: Incorrect API key provided: ***"))},
        {"error_fields_of_wrong_types",
         [](ServiceKind) {
             return CannedResponse::json(401, R"({"error":{"message":5,"code":[1],"status":{}}})");
         },
         failureText(QStringLiteral("HTTP 401 (エラーメッセージなし)"))},
        {"html_error_page",
         [](ServiceKind) {
             return CannedResponse::html(502, "<html><body>Bad gateway " + echoedKey() + "</body></html>");
         },
         failureText(QStringLiteral("HTTP 502 (エラーメッセージなし)"))},
        {"html_page_with_status_200",
         [](ServiceKind) {
             return CannedResponse::html(200, "<!DOCTYPE html><html>Sign in " + echoedKey() + "</html>");
         },
         // After the offset come Qt's own words, translated once a test has
         // installed Qt's Japanese messages.
         failureText(QStringLiteral("応答が正しい JSON ではありません (HTTP 200: 1 バイト目で ")), false},
        {"headers_then_silence",
         [](ServiceKind s) {
             // The 3 seconds in the expected text are the idle deadline from quickHttpOptions();
             // change both together.
             return CannedResponse::json(200, answerWithText(s, "\"x\""))
                 .endingWith(Ending::StallAfterHeaders);
         },
         failureText(QStringLiteral("3 秒間新しいデータが届きませんでした"))},
        {"reset_in_the_middle_of_the_body",
         [](ServiceKind s) {
             return CannedResponse::json(200, answerWithText(s, '"' + QByteArray(4096, 'y') + '"'))
                 .endingWith(Ending::ResetMidBody);
         },
         failureText(QStringLiteral("ネットワークエラー: ")), false},
        // Terminal controls in an error: a title change (OSC 0), a screen
        // clear (CSI 2J), a clipboard write (OSC 52), a C1 CSI and a
        // right-to-left override. None may reach the terminal.
        {"error_with_terminal_controls",
         [](ServiceKind) {
             return CannedResponse::json(
                 400, R"({"error":{"message":"\u001b]0;owned\u0007\u001b[2J\u001b]52;c;ZXZpbA==\u0007)"
                      R"(\u009b31m bad \u202egnp.exe\r\nsecond line"}})");
         },
         failureText(QStringLiteral("HTTP 400: ]0;owned[2J]52;c;ZXZpbA==31m bad gnp.exe second line"))},
        {"error_of_5_million_characters",
         [](ServiceKind) {
             return CannedResponse::json(400,
                                         R"({"error":{"message":")" + QByteArray(5'000'000, 'A') + R"("}})");
         },
         [](ServiceKind service) {
             // The whole line is cut to 500 characters, the cut note included.
             const QString start = serviceName(service) + QStringLiteral(": HTTP 400: ");
             const QString note = QStringLiteral("…（以下省略）");
             // For OpenAI the start has 18 characters and the note 7, which leaves 500 - 18 - 7 =
             // 475 letters.
             return start + QString(500 - start.size() - note.size(), u'A') + note;
         }},
        {"error_echoes_a_part_of_the_key",
         [](ServiceKind) {
             // The seven asterisks expected are three for the masked piece of the key and the four
             // that the server sent itself.
             return CannedResponse::json(
                 401, R"({"error":"Incorrect API key provided: )" + echoedKey().left(14) + "****\"}");
         },
         failureText(QStringLiteral("HTTP 401: Incorrect API key provided: *******"))},
        {"error_echoes_the_key_split_by_controls",
         [](ServiceKind) {
             // With the two controls dropped, the halves join into the whole key again. Expecting
             // one mask therefore requires the controls to go before the key is looked for.
             const QByteArray key = echoedKey();
             return CannedResponse::json(
                 400, R"({"error":"bad key )" + key.left(6) + R"(\u0007\u001b)" + key.mid(6) + "\"}");
         },
         failureText(QStringLiteral("HTTP 400: bad key ***"))},
        {"deflate_broken_in_the_middle",
         [](ServiceKind s) {
             // "deflate" in HTTP is a zlib stream (RFC 9110 8.4.1.2; RFC 1950, 1951):
             // header 78 01, then a stored block holding the first half of an
             // answer, then a block of the reserved type 11, which no inflater takes.
             const QByteArray answer = answerWithText(s, '"' + QByteArray(8000, 'x') + '"');
             const QByteArray half = answer.left(answer.size() / 2);
             // A stored block gives its length in 16 bits, so the half must stay below 65536
             // bytes.
             const auto length = static_cast<quint16>(half.size());
             // The explicit size keeps the zero byte, which opens a stored block that is not the
             // last one.
             QByteArray body("\x78\x01\x00", 3);
             // The length and its complement go out low byte first. For OpenAI the half is 4034
             // bytes, 0x0FC2, written as C2 0F and then 3D F0.
             for (quint16 value : {length, static_cast<quint16>(~length)}) {
                 body += static_cast<char>(value & 0xFF);
                 body += static_cast<char>(value >> 8);
             }
             // The low three bits of 07 mark the last block and give it type 11.
             body += half + QByteArray("\x07\x00\x00\x00", 4);
             return CannedResponse::json(200, body, {{"Content-Encoding", "deflate"}});
         },
         failureText(QStringLiteral("ネットワークエラー: ")), false},
    };
    return faults;
}

const std::vector<HostileAnswer>& hostileAnswers()
{
    static const std::vector<HostileAnswer> answers = {
        // 8,000,000 bytes of JSON escapes, just inside the 8 MB body limit.
        {"four_million_newlines", [] { return "\"Orion" + QByteArray("\\n").repeated(4'000'000) + '"'; }},
        // U+0301 COMBINING ACUTE ACCENT is CC 81 in UTF-8.
        {"combining_accent_flood", [] { return "\"a" + QByteArray("\xCC\x81").repeated(1'300'000) + '"'; }},
        // U+202E RIGHT-TO-LEFT OVERRIDE is E2 80 AE in UTF-8.
        {"bidi_override_flood",
         [] {
             // The literal is split because a and b are hex digits and would otherwise be read as
             // part of the escape \xAE. Five bytes repeated 1,500,000 times make 7.5 MB.
             return '"' +
                    QByteArray(
                        "\xE2\x80\xAE"
                        "ab")
                        .repeated(1'500'000) +
                    '"';
         }},
        {"terminal_controls_in_the_answer",
         [] {
             // The zero character is written as a JSON escape, so the C string does not end there
             // and the client meets it only after parsing.
             return QByteArray(R"("\u001b]52;c;ZXZpbA==\u0007\u001b[2J\u009bOrion\u0000 is \u202ebright")");
         }},
        {"answer_echoes_the_request",
         [] {
             // Sends the key once whole and once without its first three characters, so hiding
             // only exact copies would miss the second.
             return "\"POST /v1/chat/completions\\nAuthorization: Bearer " + echoedKey() +
                    "\\nx-goog-api-key: " + echoedKey().mid(3) + '"';
         }},
    };
    return answers;
}

CannedResponse HostileAnswer::answer(ServiceKind service) const
{
    // The answer is correct in form, so only its text puts the client to the test.
    return CannedResponse::json(200, answerWithText(service, textJson()));
}

CannedResponse HostileAnswer::streamedAnswer(ServiceKind service) const
{
    // OpenAI's stream carries the text in a delta and closes with [DONE], while Gemini's single
    // event has the shape of a whole answer. Line breaks inside the texts are JSON escapes, so
    // each event stays on one data line.
    if (service == ServiceKind::OpenAi)
        return CannedResponse::stream(
            "text/event-stream",
            {R"(data: {"choices":[{"index":0,"delta":{"content":)" + textJson() + "}}]}\n\n",
             "data: [DONE]\n\n"});
    return CannedResponse::stream("text/event-stream",
                                  {"data: " + answerWithText(service, textJson()) + "\n\n"});
}

info::HttpOptions quickHttpOptions()
{
    info::HttpOptions http;
    // The short deadlines let the cases that stall or retry finish quickly.
    http.deadlines.connect = 2s;
    http.deadlines.idle = 3s;
    http.deadlines.firstBackoff = 10ms;
    return http;
}

std::unique_ptr<info::StreamPlanner> plannerFor(ServiceKind service, const FakeHttpServer& server,
                                                const info::HttpOptions& http, const QString& key)
{
    // The version path belongs to OpenAI's base address here, while Gemini gets the bare one. Only
    // the address is taken from the server, so the caller has to keep the server alive while the
    // planner is used.
    if (service == ServiceKind::OpenAi)
        return std::make_unique<info::OpenAiStreamPlanner>(
            info::OpenAiStreamPlanner::Connection{key, server.baseUrl() + QStringLiteral("/v1"), http});
    return std::make_unique<info::GeminiStreamPlanner>(
        info::GeminiStreamPlanner::Connection{key, server.baseUrl(), http});
}

}  // namespace lumivex::testing
