/*
 * Makes the Ed25519 keys, signatures and bzip2 packages with which a test can act as the publisher
 * of an update. A SigningKey gets its key from the generator or from a PEM file; if that fails the
 * key stays null, and PublicKey and Sign then throw. BuildTestKey turns such an invalid key into a
 * null pointer instead. MakePackage uses no key, so a test signs the finished package bytes in a
 * separate step.
 */
#include "support/UpdatePackages.h"

#include <bzlib.h>
#include <cstdio>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <stdexcept>

#ifndef QUARZEL_UPDATE_TEST_KEY_FILE
#error "QUARZEL_UPDATE_TEST_KEY_FILE names the test build's key (empty when the build has a publisher key)"
#endif

namespace updates
{

SigningKey::SigningKey()
{
	EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
	// The chain stops at the first failure, so a null context is not used; the reset then makes
	// Valid() report false.
	if (!context || EVP_PKEY_keygen_init(context) != 1 || EVP_PKEY_keygen(context, &key) != 1)
		key = nullptr;
	EVP_PKEY_CTX_free(context);
}

SigningKey::SigningKey(const std::string& pemFile)
{
	if (FILE* file = std::fopen(pemFile.c_str(), "r"))
	{
		// A file that opens but holds no readable key gives null, the same state as a file that
		// does not open.
		key = PEM_read_PrivateKey(file, nullptr, nullptr, nullptr);
		std::fclose(file);
	}
}

SigningKey::~SigningKey()
{
	EVP_PKEY_free(key);
}

UpdatePublicKey SigningKey::PublicKey() const
{
	UpdatePublicKey publicKey{};
	// In and out: the buffer's size before the call, the bytes written after it.
	size_t length = publicKey.size();
	if (!key || EVP_PKEY_get_raw_public_key(key, publicKey.data(), &length) != 1 || length != publicKey.size())
		throw std::runtime_error("no public key");
	return publicKey;
}

Bytes SigningKey::Sign(const Bytes& data) const
{
	Bytes signature(UpdateSignatureSize);
	size_t length = signature.size();
	EVP_MD_CTX* context = EVP_MD_CTX_new();
	// The digest is null because Ed25519 does its own hashing; it also needs the whole message in
	// one call, with no separate updates.
	bool signed_ = key && context && EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key) == 1 &&
	               EVP_DigestSign(context, signature.data(), &length, data.data(), data.size()) == 1;
	EVP_MD_CTX_free(context);
	if (!signed_ || length != UpdateSignatureSize)
		throw std::runtime_error("cannot sign");
	return signature;
}

std::unique_ptr<SigningKey> BuildTestKey()
{
	const std::string file = QUARZEL_UPDATE_TEST_KEY_FILE;
	if (file.empty())
		return nullptr;
	auto key = std::make_unique<SigningKey>(file);
	return key->Valid() ? std::move(key) : nullptr;
}

Bytes MakePackage(const Bytes& program, std::optional<uint32_t> announcedSize)
{
	// Only the header takes the announced size; the stream still holds the whole program, so a
	// test can make the two disagree.
	uint32_t size = announcedSize.value_or(static_cast<uint32_t>(program.size()));
	// The size is stored lowest byte first: 70000 (0x11170) becomes 70 11 01 00.
	Bytes package = {'B',
	                 'u',
	                 'T',
	                 'T',
	                 static_cast<unsigned char>(size),
	                 static_cast<unsigned char>(size >> 8),
	                 static_cast<unsigned char>(size >> 16),
	                 static_cast<unsigned char>(size >> 24)};
	// Room for bzip2's worst case, the input plus 1% plus 600 bytes, so even an empty program has
	// a buffer. The call replaces this with the length really used.
	unsigned int compressedLength = static_cast<unsigned int>(program.size() + program.size() / 100 + 600);
	Bytes compressed(compressedLength);
	if (BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(compressed.data()), &compressedLength,
	                             const_cast<char*>(reinterpret_cast<const char*>(program.data())),
	                             static_cast<unsigned int>(program.size()), 9, 0, 0) != BZ_OK)
		throw std::runtime_error("cannot compress");
	package.insert(package.end(), compressed.begin(), compressed.begin() + compressedLength);
	return package;
}

} // namespace updates
