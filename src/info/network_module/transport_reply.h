#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslError>

#include "info/http_request.h"
#include "info/transport_rules.h"

class QTimer;

// The wire rules that need Qt's network code: how a request is secured and
// how a reply's ending is read (the rest are in info/transport_rules.h).
namespace lumivex::info {

// `planned` as every call sends it: redirects not followed, the peer verified.
QNetworkRequest securedRequest(const HttpRequest& planned, const HttpOptions& options);

// Starts `timer` when the reply's socket starts connecting and stops it at
// the first sign that the connection is up. A reused connection has no start,
// so a slow answer on it is never taken for a slow connection.
void limitConnecting(QNetworkReply& reply, QTimer& timer, const RequestDeadlines& deadlines);

// How an attempt that has finished without a readable 2xx body ended.
// `connectTimedOut`: the connect limit aborted it.
HttpOutcome attemptOutcome(const QNetworkReply& reply, const QList<QSslError>& sslErrors,
                           const QByteArray& body, bool connectTimedOut);

// Whether a finished 2xx reply brought its whole body: a reset connection
// sometimes ends a reply without an error, and a compressed body can fail
// to inflate part way.
bool bodyArrivedWhole(const QNetworkReply& reply, qint64 bodyBytes);

}  // namespace lumivex::info
