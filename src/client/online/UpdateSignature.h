#pragma once
// The publisher's signature of an update: an Ed25519 signature (64 bytes) of the unpacked
// program, which travels as a file of its own beside the package (the package's address with
// ".sig" appended). It is checked against the publisher's public key, a setting of the build
// (QUARZEL_UPDATE_PUBLIC_KEY); a build without a key accepts no update.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

inline constexpr size_t UpdateSignatureSize = 64;
inline constexpr size_t UpdateKeySize = 32;
using UpdatePublicKey = std::array<unsigned char, UpdateKeySize>;

// The key of this build, or nothing when it has none.
std::optional<UpdatePublicKey> UpdatePublisherKey();

// Whether the signature is the key's valid Ed25519 signature of the bytes.
bool VerifyEd25519Signature(const UpdatePublicKey& key, const unsigned char* data, size_t length,
                            const unsigned char* signature, size_t signatureLength);

// Empty when the program carries a valid signature of the publisher of this build; otherwise
// the reason it is refused. A missing signature is given as nothing.
std::string CheckUpdateSignature(const std::vector<unsigned char>& program,
                                 const std::optional<std::vector<unsigned char>>& signature);
// The same against the given key (nothing: a build without a key).
std::string CheckUpdateSignature(const std::optional<UpdatePublicKey>& key, const std::vector<unsigned char>& program,
                                 const std::optional<std::vector<unsigned char>>& signature);
