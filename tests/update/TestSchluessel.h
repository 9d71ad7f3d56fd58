// An Ed25519 key pair made for one test run, standing in for the release key:
// its public half is put in place of the built-in one, and it signs version
// files as the release does (base64 of the 64 signature bytes).
#pragma once

#include <QByteArray>

#include <openssl/evp.h>

#include <memory>

class TestSchluessel
{
public:
    TestSchluessel()
    {
        EVP_PKEY *key = nullptr;
        const std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(
            EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr), &EVP_PKEY_CTX_free);
        if (ctx && EVP_PKEY_keygen_init(ctx.get()) == 1)
            EVP_PKEY_keygen(ctx.get(), &key);
        m_key.reset(key);
    }

    // The 32 bytes of the public key.
    QByteArray Oeffentlich() const
    {
        QByteArray roh(32, '\0');
        size_t laenge = size_t(roh.size());
        if (!m_key
            || EVP_PKEY_get_raw_public_key(m_key.get(), reinterpret_cast<unsigned char *>(roh.data()), &laenge) != 1)
            return {};
        return roh;
    }

    // The signature file of the data.
    QByteArray Signiere(const QByteArray &daten) const
    {
        QByteArray signatur(64, '\0');
        size_t laenge = size_t(signatur.size());
        const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
        if (!m_key || !ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, m_key.get()) != 1
            || EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char *>(signatur.data()), &laenge,
                              reinterpret_cast<const unsigned char *>(daten.constData()), size_t(daten.size()))
                != 1)
            return {};
        return signatur.toBase64() + '\n';
    }

private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> m_key{nullptr, &EVP_PKEY_free};
};
