#include "support/service_faults.h"

#include "info/gemini_client.h"
#include "info/openai_client.h"

namespace lumivex::testing {

namespace {

using namespace std::chrono_literals;
using Ending = CannedResponse::Ending;

QString serviceName(ServiceKind service)
{
    return service == ServiceKind::OpenAi ? QStringLiteral("OpenAI") : QStringLiteral("Gemini");
}

// A successful answer's shape with `textJson` where the text belongs.
QByteArray answerWithText(ServiceKind service, const QByteArray& textJson)
{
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
    return [openAi, gemini](ServiceKind service) {
        return serviceName(service) + QStringLiteral(": ") +
               (service == ServiceKind::OpenAi ? openAi : gemini);
    };
}

std::function<QString(ServiceKind)> failureText(QString both)
{
    return failureText(both, both);
}

QByteArray echoedKey()
{
    return kEchoedKey.toUtf8();
}

}  // namespace

const std::vector<ServiceFault>& serviceFaults()
{
    static const std::vector<ServiceFault> faults = {
        {"answer_of_50_mb",
         [](ServiceKind service) {
             return CannedResponse::json(
                 200, answerWithText(service, '"' + QByteArray(50 * 1024 * 1024, 'x') + '"'));
         },
         failureText(QStringLiteral("応答が 8 MB を超えたため受け取りませんでした"))},
        {"invalid_utf8_in_a_string",
         [](ServiceKind service) {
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
         failureText(
             QStringLiteral("応答が正しい JSON ではありません (HTTP 200: 1 バイト目で illegal value)"))},
        {"headers_then_silence",
         [](ServiceKind s) {
             return CannedResponse::json(200, answerWithText(s, "\"x\""))
                 .endingWith(Ending::StallAfterHeaders);
         },
         failureText(QStringLiteral("応答の制限時間を過ぎました: 3 秒"))},
        {"reset_in_the_middle_of_the_body",
         [](ServiceKind s) {
             return CannedResponse::json(200, answerWithText(s, '"' + QByteArray(4096, 'y') + '"'))
                 .endingWith(Ending::ResetMidBody);
         },
         failureText(QStringLiteral("ネットワークエラー: ")), false},
    };
    return faults;
}

info::HttpOptions quickHttpOptions()
{
    info::HttpOptions http;
    http.deadlines.connect = 2s;
    http.deadlines.total = 3s;
    http.deadlines.firstBackoff = 10ms;
    return http;
}

std::unique_ptr<info::DescriptionClient> clientFor(ServiceKind service, const FakeHttpServer& server,
                                                   const info::HttpOptions& http)
{
    if (service == ServiceKind::OpenAi)
        return std::make_unique<info::OpenAiClient>(
            info::OpenAiClient::Connection{kEchoedKey, server.baseUrl() + QStringLiteral("/v1"), http});
    return std::make_unique<info::GeminiClient>(
        info::GeminiClient::Connection{kEchoedKey, server.baseUrl(), http});
}

}  // namespace lumivex::testing
