#include "session/description_session.h"

#include <ostream>

#include "info/api_key.h"
#include "info/description_prompt.h"
#include "info/description_report.h"
#include "info/safe_text.h"
#include "info/service_setup.h"
#include "info/stream_planner.h"

namespace lumivex::session {
namespace {

constexpr int kGrowPauseMs = 50;

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

DescriptionSession::DescriptionSession(data::SettingsValues settings,
                                       std::shared_ptr<info::StreamPlanner> client, QString answersPath,
                                       std::ostream& console, ShowPanel show)
    : settings_(std::move(settings)),
      client_(std::move(client)),
      answersPath_(std::move(answersPath)),
      console_(console),
      show_(std::move(show))
{
    growPause_.setSingleShot(true);
    growPause_.setInterval(kGrowPauseMs);
    QObject::connect(&growPause_, &QTimer::timeout, &stream_, [this] {
        if (growPending_)
            showAnswerSoFar();
    });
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

info::AnswerStore* DescriptionSession::store()
{
    if (!storeOpened_ && !answersPath_.isEmpty())
        store_ = std::make_unique<info::AnswerStore>(answersPath_, console_);
    storeOpened_ = true;
    return store_.get();
}

void DescriptionSession::describe(const data::ConstellationRow& constellation, const QString& namesPanel,
                                  Freshness freshness)
{
    stream_.cancel();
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
    if (!client_) {
        report(QStringLiteral("説明サービスを使えません (APIキーが設定されていません)"));
        showNames();
        return;
    }

    info::StreamPlan plan =
        client_->streamPlan(settings_.mymodel, info::descriptionPrompt(japaneseName, settings_.mykeyword));
    apiKey_ = plan.apiKey;
    askedKey_ = info::AnswerKey{plan.service, settings_.mymodel, settings_.mykeyword,
                                fromUtf8(constellation.abbreviation)};
    if (freshness == Freshness::KeptIfAny) {
        if (info::AnswerStore* answers = store()) {
            if (const std::optional<info::StoredAnswer> kept = answers->find(askedKey_)) {
                show_(DescriptionPanel{topic_->head, shownAnswer(kept->text),
                                       info::fetchedOnLine(kept->fetchedOn)},
                      PanelChange::Replace);
                return;
            }
        }
    }
    show_(DescriptionPanel{topic_->head, {}, kAskingNote}, PanelChange::Replace);
    stream_.start(std::move(plan));
}

bool DescriptionSession::askAgain()
{
    if (!showsDescription())
        return false;
    const Topic topic = *topic_;
    describe(topic.constellation, topic.namesPanel, Freshness::AskAgain);
    return true;
}

void DescriptionSession::leavePanel()
{
    showing_ = false;
    growPause_.stop();
    growPending_ = false;
}

QString DescriptionSession::shownAnswer(const QString& text) const
{
    return info::panelSafeAnswer(info::withoutKey(text, apiKey_));
}

void DescriptionSession::showAnswerSoFar()
{
    growPending_ = false;
    if (showing_ && topic_)
        show_(DescriptionPanel{topic_->head, shownAnswer(stream_.text()), {}}, PanelChange::Grow);
}

void DescriptionSession::onFinished(const QString& text)
{
    growPause_.stop();
    growPending_ = false;
    const QString answer = info::withoutKey(text, apiKey_);
    if (info::AnswerStore* answers = store())
        answers->keep(askedKey_, answer);
    if (showing_ && topic_)
        show_(DescriptionPanel{topic_->head, info::panelSafeAnswer(answer), {}}, PanelChange::Grow);
}

void DescriptionSession::onFailed(const QString& failure)
{
    report(failure);
    if (showing_)
        showNames();
}

void DescriptionSession::onCutOff(const QString& textSoFar, const QString& failure)
{
    growPause_.stop();
    growPending_ = false;
    report(failure);
    if (showing_ && topic_)
        show_(
            DescriptionPanel{topic_->head, shownAnswer(textSoFar), info::StreamingDescription::cutOffMark()},
            PanelChange::Grow);
}

void DescriptionSession::showNames()
{
    if (topic_)
        show_(DescriptionPanel{topic_->namesPanel, {}, {}}, PanelChange::Replace);
}

void DescriptionSession::report(const QString& failure)
{
    console_ << info::descriptionFailureConsoleText(info::withoutKey(failure, apiKey_)).toStdString()
             << std::flush;
}

}  // namespace lumivex::session
