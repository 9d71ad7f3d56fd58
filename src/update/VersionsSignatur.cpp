/*
 * Checks with OpenSSL that a detached Ed25519 signature matches a file, against a 32-byte public
 * key that is either one a test has set or the one compiled into the build as hex text. Schluessel
 * picks the key and Stimmt does the check, so a caller asks Schluessel first and passes its result
 * on.
 */
#include "VersionsSignatur.h"

#include <openssl/evp.h>

#include <memory>

namespace VersionsSignatur {

namespace {

constexpr qsizetype SchluesselLaenge = 32;
constexpr qsizetype SignaturLaenge = 64;

// Empty means no test key is set, and the build's key is used.
QByteArray g_testSchluessel;

QByteArray GebauterSchluessel()
{
    // Both sizes are checked: the text must be exactly 64 characters and must decode to 32 bytes,
    // otherwise the result is empty and counts as no key.
    const QByteArray hex = QByteArrayLiteral(MQ_UPDATE_PUBLIC_KEY).trimmed();
    const QByteArray roh = QByteArray::fromHex(hex);
    return hex.size() == 2 * SchluesselLaenge && roh.size() == SchluesselLaenge ? roh : QByteArray();
}

} // namespace

QByteArray Schluessel()
{
    return g_testSchluessel.isEmpty() ? GebauterSchluessel() : g_testSchluessel;
}

void SetzeSchluessel(const QByteArray &schluessel)
{
    g_testSchluessel = schluessel;
}

bool Stimmt(const QByteArray &datei, const QByteArray &signatur, const QByteArray &schluessel)
{
    if (schluessel.size() != SchluesselLaenge)
        return false;
    // With AbortOnBase64DecodingErrors a stray character fails the decoding instead of being
    // skipped; 64 bytes is the length of an Ed25519 signature.
    const auto dekodiert = QByteArray::fromBase64Encoding(signatur.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!dekodiert || dekodiert.decoded.size() != SignaturLaenge)
        return false;
    // The unique_ptr owners free the key and the context on every return path below.
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char *>(schluessel.constData()),
                                    size_t(schluessel.size())),
        &EVP_PKEY_free);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // The digest argument stays null because Ed25519 has no separate digest.
    if (!key || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // Ed25519 signs the message whole: one call, no digest of our own.
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(dekodiert.decoded.constData()),
                            size_t(dekodiert.decoded.size()),
                            reinterpret_cast<const unsigned char *>(datei.constData()), size_t(datei.size()))
        == 1;
}

} // namespace VersionsSignatur
