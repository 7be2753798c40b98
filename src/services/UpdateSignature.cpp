#include "UpdateSignature.h"

#include "model/CLumevoraSettings.h"

#include <QBuffer>
#include <QFile>
#include <QSettings>

#include <algorithm>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace {

struct BioFree
{
    void operator()(BIO* bio) const { BIO_free(bio); }
};
struct KeyFree
{
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree
{
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

std::unique_ptr<EVP_PKEY, KeyFree> readPublicKey(const QByteArray& pem)
{
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.constData(), pem.size()));
    if (!bio)
        return nullptr;
    return std::unique_ptr<EVP_PKEY, KeyFree>(
        PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
}

} // namespace

QString updatePublicKeyKey()
{
    return QStringLiteral("updatePublicKeyFile");
}

QByteArray updatePublicKeyPem(const QString& settingsFile)
{
    const QSettings settings(settingsFile, QSettings::IniFormat);
    const QString path = settings.value(updatePublicKeyKey()).toString().trimmed();
    if (path.isEmpty())
        return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.read(64 * 1024); // a public key is a few kilobytes at most
}

bool verifyDetachedSignature(const QByteArray& data, const QByteArray& signature,
                             const QByteArray& publicKeyPem)
{
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    return verifyDetachedSignature(buffer, signature, publicKeyPem);
}

bool verifyDetachedSignature(QIODevice& data, const QByteArray& signature,
                             const QByteArray& publicKeyPem, qint64 chunkBytes)
{
    if (publicKeyPem.isEmpty() || signature.isEmpty() || chunkBytes <= 0)
        return false;
    const auto key = readPublicKey(publicKeyPem);
    if (!key)
        return false;
    std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    if (!context ||
        EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1)
        return false;
    QByteArray chunk(int(std::min<qint64>(chunkBytes, 1 << 24)), Qt::Uninitialized);
    for (;;) {
        const qint64 got = data.read(chunk.data(), chunk.size());
        if (got < 0)
            return false; // a read error: the bytes checked would not be the file's
        if (got == 0)
            break;
        if (EVP_DigestVerifyUpdate(context.get(), chunk.constData(), size_t(got)) != 1)
            return false;
    }
    const auto* signatureBytes = reinterpret_cast<const unsigned char*>(signature.constData());
    return EVP_DigestVerifyFinal(context.get(), signatureBytes, size_t(signature.size())) == 1;
}

bool verifyUpdateFile(const QString& filePath, const QByteArray& signature)
{
    const QByteArray key = updatePublicKeyPem(CLumevoraSettings::settingsFilePath());
    if (key.isEmpty())
        return false;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return verifyDetachedSignature(file, signature, key);
}
