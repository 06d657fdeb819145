// The reader of the legacy binary format (magics "fuC" and QZv).

#include "client/GameSave.h"

void GameSave::ReadLegacyFormat(const unsigned char*, std::size_t)
{
	// FIXME: the legacy reader comes with its own change; until then such saves are refused
	// cleanly instead of being read as garbage.
	throw ParseException(ParseException::InternalError, "Legacy saves cannot be read yet");
}
