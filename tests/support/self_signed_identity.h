#pragma once

#include <optional>

#include <QString>

#include "support/fake_http_server.h"

namespace lumivex::testing {

// A fresh self-signed certificate for 127.0.0.1 and its key, made with the
// openssl command-line tool in `directory`; absent when openssl is missing
// or fails.
std::optional<TlsIdentity> makeSelfSignedIdentity(const QString& directory);

}  // namespace lumivex::testing
