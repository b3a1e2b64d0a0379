#pragma once

#include <optional>

#include <QString>

namespace lumivex::info {

struct StreamPlan;

// The answer of a description service: the reply's text, or a failure with a
// short description for the operator (never containing the key).
struct DescriptionResult {
    std::optional<QString> text;
    QString failure;
    // Ended by cancel() or by the application quitting: nothing to report.
    bool cancelled = false;

    static DescriptionResult success(QString reply) { return {std::move(reply), {}, false}; }
    static DescriptionResult failed(QString description)
    {
        return {std::nullopt, std::move(description), false};
    }
    bool ok() const { return text.has_value(); }
};

// A language-model service that describes a constellation. describe() blocks
// until the service answers or fails; see HttpRequestRunner for what happens
// to the window's events meanwhile.
class DescriptionClient {
public:
    virtual ~DescriptionClient() = default;

    virtual DescriptionResult describe(const QString& model, const QString& prompt) = 0;

    // Ends a describe() in progress with a "cancelled" failure.
    virtual void cancel() {}

    // The same question asked in the service's streaming form, for a
    // StreamingDescription; by default one that cannot be sent.
    virtual info::StreamPlan streamPlan(const QString& model, const QString& prompt) const;
};

}  // namespace lumivex::info
