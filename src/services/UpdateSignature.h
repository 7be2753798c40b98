// The check a downloaded update must pass before it runs: a detached signature of the file's
// bytes (SHA-256) that verifies against the public key named by the setting
// "updatePublicKeyFile" (a PEM file). Without a key there is nothing to trust, and the check
// fails.
#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

[[nodiscard]] QString updatePublicKeyKey();
// The PEM text of the configured key; empty when no key is set or the file cannot be read.
[[nodiscard]] QByteArray updatePublicKeyPem(const QString& settingsFile);

// True when `signature` is a valid SHA-256 signature of `data` by the key in `publicKeyPem`.
[[nodiscard]] bool verifyDetachedSignature(const QByteArray& data, const QByteArray& signature,
                                           const QByteArray& publicKeyPem);
// The same for the bytes a device gives from where it stands to its end, read `chunkBytes` at a
// time, so that a file of any size is checked without being held in memory.
[[nodiscard]] bool verifyDetachedSignature(QIODevice& data, const QByteArray& signature,
                                           const QByteArray& publicKeyPem,
                                           qint64 chunkBytes = 1 << 20);
// The file's bytes against the key of the run's settings.
[[nodiscard]] bool verifyUpdateFile(const QString& filePath, const QByteArray& signature);
