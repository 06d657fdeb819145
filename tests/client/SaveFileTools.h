#pragma once
// Test-side tools for save files of the current format, written independently of the reader
// and the writer: unpack a file into its header and BSON document, list a document's
// top-level keys, pull out a binary block, and pack a hand-made document into a file.

#include <bson/bson.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace save_test
{

using Bytes = std::vector<unsigned char>;

struct Header
{
	unsigned char magic[3];
	unsigned char mark;
	int version;
	int cellSize;
	int blockWidth;
	int blockHeight;
	uint32_t documentLength;
};

Header ReadHeader(const Bytes& file);
// The document bytes behind the header; empty when bzip2 refuses.
Bytes Decompress(const Bytes& file);

// A parsed document that owns its bytes.
class Document
{
public:
	explicit Document(Bytes bytes);
	// From a save file: header skipped, stream decompressed.
	static Document FromFile(const Bytes& file);

	const bson_t* Get() const { return &bson; }
	bool Valid() const { return valid; }
	// Top-level keys in document order.
	std::vector<std::string> Keys() const;
	bson_type_t TypeOf(const char* key) const;
	// The bytes of a binary element; empty when it is missing.
	Bytes Binary(const char* key) const;
	int Int(const char* key) const;
	bool Bool(const char* key) const;

private:
	Bytes bytes;
	bson_t bson;
	bool valid;
};

// A document being built with libbson, for hand-made saves.
class DocumentBuilder
{
public:
	DocumentBuilder() { bson_init(&bson); }
	~DocumentBuilder() { bson_destroy(&bson); }
	DocumentBuilder(const DocumentBuilder&) = delete;
	DocumentBuilder& operator=(const DocumentBuilder&) = delete;

	bson_t* Get() { return &bson; }
	DocumentBuilder& Binary(const char* key, const Bytes& bytes, int subtype = 0x80);
	DocumentBuilder& Int(const char* key, int value);
	DocumentBuilder& Bool(const char* key, bool value);
	DocumentBuilder& Text(const char* key, const char* value);
	Bytes Finish() const;

private:
	bson_t bson;
};

// A save file around a document: header fields as given, the document compressed with bzip2.
Bytes PackFile(const Bytes& document, int blockWidth, int blockHeight, int version = 86, int cellSize = 4);
// The same with a header length field of our choosing (for lying headers).
Bytes PackFileWithLength(const Bytes& document, int blockWidth, int blockHeight, uint32_t documentLength);
// The bytes of a libbson document.
Bytes DocumentBytes(const bson_t* document);

// The plain serial bzip2 stream of data, BZ2_bzBuffToBuffCompress at level 9 with the default
// work factor: what the save writer's stream must equal byte for byte.
Bytes SerialBzip2(const Bytes& data);

} // namespace save_test
