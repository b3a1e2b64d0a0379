/*
 * Computes each request on its own thread and brings the result back by a queued call to the
 * owner's thread. There it is compared with generation_, so the newest request alone is answered.
 * The members need no lock as long as start is called on that thread too.
 */
#include "session/background_tonight_list.h"

#include <QMetaObject>

namespace lumivex::session {

BackgroundTonightList::BackgroundTonightList(QObject* parent) : QObject(parent) {}

BackgroundTonightList::~BackgroundTonightList()
{
    // A list still being computed is waited for: its thread reads the request it holds.
    for (const QPointer<QThread>& thread : running_) {
        if (thread)
            thread->wait();
    }
}

void BackgroundTonightList::start(TonightListRequest request)
{
    const int generation = ++generation_;
    busy_ = true;
    // `this` outlives the thread: the destructor waits for it.
    QThread* thread = QThread::create([this, generation, request = std::move(request)] {
        std::shared_ptr<const TonightList> list;
        if (std::optional<TonightList> computed =
                tonightListOf(request.evening, request.place, request.zone, data::NameIndex::everyName(),
                              request.starMagnitude))
            list = std::make_shared<const TonightList>(std::move(*computed));
        QMetaObject::invokeMethod(
            this,
            [this, generation, list] {
                // After two quick starts the first result carries 1 while generation_ is 2: it is
                // dropped, and busy_ stays true for the second.
                if (generation != generation_)
                    return;
                busy_ = false;
                emit ready(list);
            },
            Qt::QueuedConnection);
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // Threads already deleted have left null pointers, cleared here so the list does not grow.
    std::erase_if(running_, [](const QPointer<QThread>& t) { return t.isNull(); });
    running_.emplace_back(thread);
    thread->start();
}

}  // namespace lumivex::session
