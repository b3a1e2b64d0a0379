#pragma once

#include <QObject>
#include <QPointer>
#include <QThread>
#include <memory>

#include "session/tonight_list.h"

namespace lumivex::session {

// What a night's list is computed from.
struct TonightListRequest {
    QDate evening;
    sky::ObserverPlace place;
    QTimeZone zone;
    StarMagnitudeLookup starMagnitude;  // must stay valid until the list is ready
};

// Computes a night's list on a thread of its own, so the window never waits
// for it; `ready` comes on the owner's thread. A newer request supersedes an
// older one still running, whose result is dropped.
class BackgroundTonightList final : public QObject {
    Q_OBJECT
public:
    explicit BackgroundTonightList(QObject* parent = nullptr);
    ~BackgroundTonightList() override;

    void start(TonightListRequest request);
    bool isBusy() const { return busy_; }

signals:
    // None when the night cannot be computed (a date out of range).
    void ready(std::shared_ptr<const TonightList> list);

private:
    int generation_ = 0;
    bool busy_ = false;
    std::vector<QPointer<QThread>> running_;
};

}  // namespace lumivex::session
