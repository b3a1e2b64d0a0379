/*
 * Takes one constellation at a time from request to panel text. describe() resets the state of the
 * previous request, shows the names with an asking note, then either looks for a kept answer or
 * starts the stream; onLookedUp() starts it later when nothing was kept. The stream's signals,
 * wired up in the constructor, lead to the handlers that grow, finish, fail or cut off the answer.
 * They share topic_, askedKey_ and apiKey_, which describe() sets before anything is asked, while
 * showing_ decides only whether results reach the panel, not whether they are kept.
 */
#include "session/description_session.h"

#include <ostream>
#include <utility>

#include "info/api_key.h"
#include "info/description_prompt.h"
#include "info/description_report.h"
#include "info/safe_text.h"
#include "info/service_setup.h"
#include "info/stream_planner.h"

namespace lumivex::session {
namespace {

// About one frame of the screen: however many pieces arrive, the panel
// changes at most once a frame.
constexpr int kGrowPauseMs = 16;

QString fromUtf8(std::string_view text)
{
    // The length is passed along because a string_view need not end in a zero byte.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

DescriptionSession::DescriptionSession(data::SettingsValues settings,
                                       std::shared_ptr<info::StreamPlanner> client, QString answersPath,
                                       std::ostream& console, ShowPanel show,
                                       std::chrono::milliseconds storePatience)
    : settings_(std::move(settings)),
      client_(std::move(client)),
      answersPath_(std::move(answersPath)),
      console_(console),
      show_(std::move(show))
{
    // With an empty path store_ stays null, which describe() and onFinished() check before looking
    // up or keeping an answer.
    if (!answersPath_.isEmpty())
        store_ = std::make_unique<info::BackgroundAnswerStore>(answersPath_, console_, storePatience);
    growPause_.setSingleShot(true);
    growPause_.setInterval(kGrowPauseMs);
    QObject::connect(&growPause_, &QTimer::timeout, &stream_, [this] {
        if (growPending_)
            showAnswerSoFar();
    });
    // The first piece is shown at once and starts the pause; those arriving during it only set
    // growPending_. Pieces at 0, 5 and 10 ms give one drawing at 0 and one at 16 with the other
    // two together.
    QObject::connect(&stream_, &info::StreamingDescription::textAppended, &stream_, [this] {
        if (growPause_.isActive()) {
            growPending_ = true;
            return;
        }
        showAnswerSoFar();
        growPause_.start();
    });
    QObject::connect(&stream_, &info::StreamingDescription::finished, &stream_,
                     [this](const QString& text) { onFinished(text); });
    QObject::connect(&stream_, &info::StreamingDescription::failed, &stream_,
                     [this](const QString& failure) { onFailed(failure); });
    QObject::connect(
        &stream_, &info::StreamingDescription::cutOff, &stream_,
        [this](const QString& textSoFar, const QString& failure) { onCutOff(textSoFar, failure); });
}

DescriptionSession::~DescriptionSession() = default;

void DescriptionSession::describe(const data::ConstellationRow& constellation, const QString& namesPanel,
                                  Freshness freshness)
{
    // Stopped before askedKey_ changes below, since onFinished() files its text under whatever key
    // is set at that moment.
    stream_.cancel();
    ++lookupNumber_;
    lookingUp_ = false;
    planAfterLookup_.reset();
    growPause_.stop();
    growPending_ = false;
    showing_ = true;
    const QString japaneseName = fromUtf8(constellation.japaneseName);
    topic_ = Topic{constellation, namesPanel,
                   info::descriptionPanelHead(fromUtf8(constellation.latinName), japaneseName)};

    if (info::serviceNamedBy(settings_.mytarget) == info::DescriptionService::None) {
        topic_.reset();  // nothing to ask again
        show_(DescriptionPanel{namesPanel, {}, {}}, PanelChange::Replace);
        return;
    }
    // Unlike the case above, topic_ stays set: showNames() needs it, and askAgain() can try again.
    if (!client_) {
        const QString failure = QStringLiteral("説明サービスを使えません (APIキーが設定されていません)");
        report(failure);
        showNames(failure);
        return;
    }

    info::StreamPlan plan =
        client_->streamPlan(settings_.mymodel, info::descriptionPrompt(japaneseName, settings_.mykeyword));
    // Copied out before the plan is moved away, as the masking needs the key for as long as texts
    // arrive.
    apiKey_ = plan.apiKey;
    askedKey_ = info::AnswerKey{plan.service, settings_.mymodel, settings_.mykeyword,
                                fromUtf8(constellation.abbreviation)};
    show_(DescriptionPanel{topic_->head, {}, kAskingNote}, PanelChange::Replace);
    if (freshness == Freshness::KeptIfAny && store_) {
        // Both are set before find(), so the callback has its plan whenever it runs.
        lookingUp_ = true;
        planAfterLookup_ = std::move(plan);
        store_->find(askedKey_,
                     [this, lookup = lookupNumber_](const std::optional<info::StoredAnswer>& kept) {
                         onLookedUp(lookup, kept);
                     });
        return;
    }
    stream_.start(std::move(plan));
}

void DescriptionSession::onLookedUp(unsigned lookup, const std::optional<info::StoredAnswer>& kept)
{
    // A second describe() during lookup 1 raises the number to 2, so the callback carrying 1 stops
    // here. lookingUp_ also vouches that planAfterLookup_ holds a plan, which is dereferenced
    // below.
    if (lookup != lookupNumber_ || !lookingUp_)
        return;
    lookingUp_ = false;
    // exchange() empties the member; a plain move would leave the optional engaged with a
    // moved-from plan.
    std::optional<info::StreamPlan> plan = std::exchange(planAfterLookup_, std::nullopt);
    if (!kept) {
        // Nothing kept: asked now, even when the panel was left meanwhile, so
        // that the answer is kept as a request already running would be.
        stream_.start(std::move(*plan));
        return;
    }
    if (showing_ && topic_)
        show_(DescriptionPanel{topic_->head, shownAnswer(kept->text), info::fetchedOnLine(kept->fetchedOn)},
              PanelChange::Replace);
}

bool DescriptionSession::askAgain()
{
    if (!showsDescription())
        return false;
    // A copy, because describe() takes references and replaces or resets topic_ while still using
    // them.
    const Topic topic = *topic_;
    describe(topic.constellation, topic.namesPanel, Freshness::AskAgain);
    return true;
}

void DescriptionSession::leavePanel()
{
    // The stream and askedKey_ are left alone, so onFinished() can still keep the answer.
    showing_ = false;
    growPause_.stop();
    growPending_ = false;
}

QString DescriptionSession::shownAnswer(const QString& text) const
{
    return info::panelSafeAnswer(info::withoutKey(text, apiKey_));
}

// Passes the whole text so far, not just the new piece.
void DescriptionSession::showAnswerSoFar()
{
    growPending_ = false;
    if (showing_ && topic_)
        show_(DescriptionPanel{topic_->head, shownAnswer(stream_.text()), {}}, PanelChange::Grow);
}

void DescriptionSession::onFinished(const QString& text)
{
    // A pause still running could otherwise fire after the End below and show the answer as
    // growing again.
    growPause_.stop();
    growPending_ = false;
    // Kept as the panel shows it; the key is masked after the cleaning, which
    // could join a key split by control characters.
    const QString answer = info::withoutKey(info::panelSafeAnswer(text), apiKey_);
    if (store_)
        store_->keep(askedKey_, answer);
    if (showing_ && topic_)
        show_(DescriptionPanel{topic_->head, info::panelSafeAnswer(answer), {}}, PanelChange::End);
}

void DescriptionSession::onFailed(const QString& failure)
{
    report(failure);
    if (showing_)
        showNames(failure);
}

// Keeps the partial text on the panel, where onFailed() falls back to the names. Nothing goes to
// store_, so a partial answer is never found later as a complete one.
void DescriptionSession::onCutOff(const QString& textSoFar, const QString& failure)
{
    growPause_.stop();
    growPending_ = false;
    report(failure);
    if (showing_ && topic_)
        show_(
            DescriptionPanel{topic_->head, shownAnswer(textSoFar), info::StreamingDescription::cutOffMark()},
            PanelChange::End);
}

void DescriptionSession::showNames(const QString& failure)
{
    if (topic_)
        show_(DescriptionPanel{topic_->namesPanel,
                               {},
                               info::descriptionFailurePanelNote(info::withoutKey(failure, apiKey_))},
              PanelChange::Replace);
}

void DescriptionSession::report(const QString& failure)
{
    // Flushed so that the message appears at once, not when the buffer next fills.
    console_ << info::descriptionFailureConsoleText(info::withoutKey(failure, apiKey_)).toStdString()
             << std::flush;
}

}  // namespace lumivex::session
