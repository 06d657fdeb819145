/*
 * Packs BSON documents into save files and takes such files apart again. A file is a twelve-byte
 * header followed by a bzip2 stream: PackFile writes both, ReadHeader and Decompress undo them.
 * Document then looks up top-level elements in the unpacked bytes, and DocumentBuilder produces
 * the bytes that PackFile takes. Lookups report a missing element through a fallback value instead
 * of failing.
 */
#include "client/SaveFileTools.h"

#include <bzlib.h>
#include <cstring>

namespace save_test
{

// A file shorter than the header gives all zeros, including the document length.
Header ReadHeader(const Bytes& file)
{
	Header header{};
	if (file.size() < 12)
		return header;
	std::memcpy(header.magic, file.data(), 3);
	header.mark = file[3];
	header.version = file[4];
	header.cellSize = file[5];
	header.blockWidth = file[6];
	header.blockHeight = file[7];
	// The length is stored low byte first: 2C 01 00 00 reads as 0x012C = 300. Each byte is widened
	// to unsigned before the shift, since a top byte of 128 or more would overflow a signed int.
	header.documentLength =
	    uint32_t(file[8]) | uint32_t(file[9]) << 8 | uint32_t(file[10]) << 16 | uint32_t(file[11]) << 24;
	return header;
}

Bytes Decompress(const Bytes& file)
{
	Header header = ReadHeader(file);
	// The header's length sets the room for the output. A stream that unpacks to more is refused
	// by bzip2 and gives an empty result; one that unpacks to less succeeds, and the resize below
	// cuts the array to the true length.
	Bytes document(header.documentLength);
	unsigned length = header.documentLength;
	int result = BZ2_bzBuffToBuffDecompress(reinterpret_cast<char*>(document.data()), &length,
	                                        const_cast<char*>(reinterpret_cast<const char*>(file.data() + 12)),
	                                        unsigned(file.size() - 12), 0, 0);
	if (result != BZ_OK)
		return {};
	document.resize(length);
	return document;
}

// The bson member points into the bytes member and copies nothing, so that buffer must stay
// unchanged while the document is read. Validation runs just when the first call has accepted the
// bytes.
Document::Document(Bytes documentBytes) : bytes(std::move(documentBytes))
{
	valid = bson_init_static(&bson, bytes.data(), bytes.size()) && bson_validate(&bson, BSON_VALIDATE_NONE, nullptr);
}

Document Document::FromFile(const Bytes& file)
{
	return Document(Decompress(file));
}

std::vector<std::string> Document::Keys() const
{
	std::vector<std::string> keys;
	bson_iter_t iter;
	if (valid && bson_iter_init(&iter, &bson))
		while (bson_iter_next(&iter))
			keys.emplace_back(bson_iter_key(&iter));
	return keys;
}

// BSON_TYPE_EOD marks the end of a document and is no element's type, so it can stand for a
// missing key.
bson_type_t Document::TypeOf(const char* key) const
{
	bson_iter_t iter;
	if (valid && bson_iter_init_find(&iter, &bson, key))
		return bson_iter_type(&iter);
	return BSON_TYPE_EOD;
}

Bytes Document::Binary(const char* key) const
{
	bson_iter_t iter;
	if (!valid || !bson_iter_init_find(&iter, &bson, key) || !BSON_ITER_HOLDS_BINARY(&iter))
		return {};
	bson_subtype_t subtype;
	uint32_t length;
	const uint8_t* data;
	bson_iter_binary(&iter, &subtype, &length, &data);
	return Bytes(data, data + length);
}

// -12345 means an invalid document, a missing key or an element that isn't int32; a 64-bit integer
// gives it too.
int Document::Int(const char* key) const
{
	bson_iter_t iter;
	if (valid && bson_iter_init_find(&iter, &bson, key) && BSON_ITER_HOLDS_INT32(&iter))
		return bson_iter_int32(&iter);
	return -12345;
}

// A missing key reads as false; TypeOf tells the two apart.
bool Document::Bool(const char* key) const
{
	bson_iter_t iter;
	return valid && bson_iter_init_find(&iter, &bson, key) && BSON_ITER_HOLDS_BOOL(&iter) && bson_iter_bool(&iter);
}

// Just bytes 8 to 11 are overwritten; the stream still holds the whole document.
Bytes PackFileWithLength(const Bytes& document, int blockWidth, int blockHeight, uint32_t documentLength)
{
	Bytes file = PackFile(document, blockWidth, blockHeight);
	file[8] = documentLength & 0xFF;
	file[9] = (documentLength >> 8) & 0xFF;
	file[10] = (documentLength >> 16) & 0xFF;
	file[11] = (documentLength >> 24) & 0xFF;
	return file;
}

Bytes PackFile(const Bytes& document, int blockWidth, int blockHeight, int version, int cellSize)
{
	Bytes file(12);
	file[0] = 'Q';
	file[1] = 'Z';
	file[2] = 'S';
	file[3] = '1';
	file[4] = static_cast<unsigned char>(version);
	file[5] = static_cast<unsigned char>(cellSize);
	file[6] = static_cast<unsigned char>(blockWidth);
	file[7] = static_cast<unsigned char>(blockHeight);
	uint32_t length = uint32_t(document.size());
	file[8] = length & 0xFF;
	file[9] = (length >> 8) & 0xFF;
	file[10] = (length >> 16) & 0xFF;
	file[11] = (length >> 24) & 0xFF;
	const Bytes stream = SerialBzip2(document);
	file.insert(file.end(), stream.begin(), stream.end());
	return file;
}

Bytes SerialBzip2(const Bytes& data)
{
	// bzip2 can make small or random input longer, so the buffer has spare room, even for empty
	// data.
	Bytes stream(data.size() * 2 + 600);
	unsigned length = unsigned(stream.size());
	char nothing = 0; // bzip2 refuses a null input even when it is empty
	char* source = data.empty() ? &nothing : const_cast<char*>(reinterpret_cast<const char*>(data.data()));
	if (BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(stream.data()), &length, source, unsigned(data.size()), 9,
	        0, 0) != BZ_OK)
		return {};
	stream.resize(length);
	return stream;
}

DocumentBuilder& DocumentBuilder::Binary(const char* key, const Bytes& bytes, int subtype)
{
	bson_append_binary(&bson, key, -1, bson_subtype_t(subtype), bytes.data(), uint32_t(bytes.size()));
	return *this;
}

DocumentBuilder& DocumentBuilder::Int(const char* key, int value)
{
	bson_append_int32(&bson, key, -1, value);
	return *this;
}

DocumentBuilder& DocumentBuilder::Bool(const char* key, bool value)
{
	bson_append_bool(&bson, key, -1, value);
	return *this;
}

DocumentBuilder& DocumentBuilder::Text(const char* key, const char* value)
{
	bson_append_utf8(&bson, key, -1, value, -1);
	return *this;
}

// The result is a copy, so it outlives the builder.
Bytes DocumentBuilder::Finish() const
{
	return DocumentBytes(&bson);
}

Bytes DocumentBytes(const bson_t* document)
{
	const uint8_t* data = bson_get_data(document);
	return Bytes(data, data + document->len);
}

} // namespace save_test
