#pragma once

#include <QString>

/// Which certificate authorities TLS connections trust: the system's, plus an optional extra CA
/// file from the setting "tls/caFile" (or the QUILO_CA_FILE environment variable, or --ca-file).
/// Certificate errors are never ignored.
class TlsSettings
{
public:
    /// The configured extra CA file, or empty.
    static QString caFileSetting();
    /// Adds the certificates of a PEM file to the trust of every later TLS connection of the
    /// program (sockets and HTTP). Returns false when the file holds no certificate.
    static bool addCaFile(const QString &path);
    /// Applies the configured setting, if any.
    static bool applySetting();
};
