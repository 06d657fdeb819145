#pragma once
// How the save-to-computer dialogue tells the screen that opened it which file it wrote.

class SaveFile;

class FileSavedCallback
{
public:
	virtual ~FileSavedCallback() = default;
	// The dialogue's own record of the file written (its path and shown name, the save); it
	// stays the dialogue's, so the callback copies what it keeps.
	virtual void FileSaved(SaveFile* file) = 0;
};
