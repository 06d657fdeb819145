#pragma once
// Update packages and their signatures for tests: an Ed25519 key pair made for the test, the
// build's own test key (the one the program trusts in a test build), and packages in the
// service's form ("BuTT", the size, a bzip2 stream) built from any program bytes.

#include "client/online/UpdateSignature.h"

#include <cstdint>
#include <memory>
#include <openssl/evp.h>
#include <optional>
#include <string>
#include <vector>

namespace updates
{

using Bytes = std::vector<unsigned char>;

class SigningKey
{
public:
	// A new random key pair.
	SigningKey();
	// The private key of the PEM file; check Valid().
	explicit SigningKey(const std::string& pemFile);
	~SigningKey();
	SigningKey(const SigningKey&) = delete;
	SigningKey& operator=(const SigningKey&) = delete;

	bool Valid() const { return key != nullptr; }
	UpdatePublicKey PublicKey() const;
	Bytes Sign(const Bytes& data) const;

private:
	EVP_PKEY* key = nullptr;
};

// The key pair whose public half a test build compiles in, or null when the build was given a
// publisher key (then no test can sign for the program).
std::unique_ptr<SigningKey> BuildTestKey();

// A package of the program; the announced size is the program's unless given.
Bytes MakePackage(const Bytes& program, std::optional<uint32_t> announcedSize = std::nullopt);

inline Bytes ToBytes(const std::string& text)
{
	return Bytes(text.begin(), text.end());
}
inline std::string ToText(const Bytes& bytes)
{
	return std::string(bytes.begin(), bytes.end());
}

} // namespace updates
