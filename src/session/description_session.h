#pragma once

#include <chrono>

#include <QString>
#include <QTimer>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>

#include "data/settings_file.h"
#include "data/sky_tables.h"
#include "info/answer_store.h"
#include "info/background_answer_store.h"
#include "info/streaming_description.h"

namespace lumivex::info {
class StreamPlanner;
}

namespace lumivex::session {

// What the panel shows for a constellation's description.
struct DescriptionPanel {
    QString plain;           // the names, as they are
    QString markdownAnswer;  // the answer so far, in Markdown; empty: none
    QString note;            // a quiet line after the answer; empty: none

    friend bool operator==(const DescriptionPanel&, const DescriptionPanel&) = default;
};

// Replace: a new text, read from the top. Grow: the same answer, longer, so
// the reader keeps their place. End: the same answer, complete or cut off,
// shown whole once more; the reader keeps their place.
enum class PanelChange { Replace, Grow, End };

enum class Freshness {
    KeptIfAny,  // a kept answer is shown without asking
    AskAgain,   // asked again, and the kept answer replaced
};

// Asks the description service about constellations without ever waiting:
// the answer comes through `show` piece by piece on the event loop, is kept
// in the answers file when complete, and is shown from there next time.
class DescriptionSession {
public:
    using ShowPanel = std::function<void(const DescriptionPanel&, PanelChange)>;

    inline static const QString kAskingNote = QStringLiteral("説明を問い合わせています…");

    // `answersPath` empty: nothing is kept. The file is opened at the first
    // description, not before, and used on a thread of its own: while a kept
    // answer is looked up the panel shows the asking note.
    // `storePatience`: how long the file may be waited for when another
    // program holds it locked.
    DescriptionSession(data::SettingsValues settings, std::shared_ptr<info::StreamPlanner> client,
                       QString answersPath, std::ostream& console, ShowPanel show,
                       std::chrono::milliseconds storePatience = std::chrono::milliseconds(3'000));
    ~DescriptionSession();
    DescriptionSession(const DescriptionSession&) = delete;
    DescriptionSession& operator=(const DescriptionSession&) = delete;

    // Shows the description of `constellation`, whose plain names panel is
    // `namesPanel`; a running request is cancelled first.
    void describe(const data::ConstellationRow& constellation, const QString& namesPanel,
                  Freshness freshness);
    // Asks again about the constellation the panel shows; false when it shows none.
    bool askAgain();
    // The panel shows something else now: a running answer goes on into the
    // answers file without being shown.
    void leavePanel();

    // Loads now what the first description would otherwise wait for.
    void prepareForFirstUse() { stream_.prepare(); }

    // A kept answer being looked up counts as asking.
    bool isAsking() const { return lookingUp_ || stream_.isRunning(); }
    bool showsDescription() const { return showing_ && topic_.has_value(); }

private:
    struct Topic {
        data::ConstellationRow constellation;
        QString namesPanel;
        QString head;
    };

    void onLookedUp(unsigned lookup, const std::optional<info::StoredAnswer>& kept);
    void showAnswerSoFar();
    void onFinished(const QString& text);
    void onFailed(const QString& failure);
    void onCutOff(const QString& textSoFar, const QString& failure);
    // The names, and a quiet line saying why no description came.
    void showNames(const QString& failure);
    void report(const QString& failure);
    QString shownAnswer(const QString& text) const;

    data::SettingsValues settings_;
    std::shared_ptr<info::StreamPlanner> client_;
    QString answersPath_;
    std::ostream& console_;
    ShowPanel show_;

    std::unique_ptr<info::BackgroundAnswerStore> store_;
    // Each description's lookup has its number: an answer for an earlier one is ignored.
    unsigned lookupNumber_ = 0;
    bool lookingUp_ = false;
    std::optional<info::StreamPlan> planAfterLookup_;  // sent when nothing is kept
    info::StreamingDescription stream_;
    // Pieces that arrive close together are shown together: re-laying out
    // a long answer for every few words would slow the window down.
    QTimer growPause_;
    bool growPending_ = false;

    std::optional<Topic> topic_;
    info::AnswerKey askedKey_;
    QString apiKey_;  // masked out of every text shown or kept
    bool showing_ = false;
};

}  // namespace lumivex::session
