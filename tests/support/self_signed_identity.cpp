/*
 * Runs the openssl tool to write a certificate and key into the given folder, then loads both into
 * Qt's types. Any step that fails gives an absent result.
 */
#include "support/self_signed_identity.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace lumivex::testing {

namespace {

// An unreadable file gives empty bytes, which parse to a null certificate or key and are caught by
// the caller's null check.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

std::optional<TlsIdentity> makeSelfSignedIdentity(const QString& directory)
{
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty())
        return std::nullopt;
    const QString certificatePath = directory + QStringLiteral("/cert.pem");
    const QString keyPath = directory + QStringLiteral("/key.pem");
    QProcess process;
    // Without -nodes the tool would want a passphrase for the key. The subjectAltName entry
    // matters because TLS clients match an IP address against it.
    process.start(openssl, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                            QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                            QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                            QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                            QStringLiteral("-keyout"), keyPath, QStringLiteral("-out"), certificatePath});
    // Also covers a tool that could not be launched, as waitForFinished() then returns false.
    if (!process.waitForFinished(30'000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    TlsIdentity identity{QSslCertificate(readFile(certificatePath), QSsl::Pem),
                         QSslKey(readFile(keyPath), QSsl::Rsa, QSsl::Pem)};
    if (identity.certificate.isNull() || identity.key.isNull())
        return std::nullopt;
    return identity;
}

}  // namespace lumivex::testing
