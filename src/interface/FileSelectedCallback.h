#pragma once
// How the local save-file browser hands the file the user chose to the screen that opened it.

class SaveFile;

class FileSelectedCallback
{
public:
	virtual ~FileSelectedCallback() = default;
	// The file is a new copy; the callback owns it.
	virtual void FileSelected(SaveFile* file) = 0;
};
