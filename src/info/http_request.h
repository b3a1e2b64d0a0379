#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>
#include <utility>

namespace lumivex::info {

// What a description request sends before its body: where, and its headers.
// Plain values, so that the request can be planned without the network code.
struct HttpRequest {
    QUrl url;
    QList<std::pair<QByteArray, QByteArray>> headers;

    void setRawHeader(const QByteArray& name, const QByteArray& value) { headers.push_back({name, value}); }
};

}  // namespace lumivex::info
