/*
 * Gives a plan with cannotSend set whatever the model and prompt, so both arguments are ignored.
 */
#include "info/stream_plan.h"

#include "info/description_client.h"

namespace lumivex::info {

info::StreamPlan DescriptionClient::streamPlan(const QString&, const QString&) const
{
    info::StreamPlan plan;
    plan.cannotSend = QStringLiteral("この説明サービスは逐次受信で問い合わせられません");
    return plan;
}

}  // namespace lumivex::info
