#pragma once
// How the save-to-server dialogues hand the uploaded save, with the id the service gave it, to
// the screen that opened them. The dialogues name it ServerSaveActivity::SaveUploadedCallback;
// it lives down here so that the game screen, below the dialogues, can implement it.

class SaveRecord;

class SaveUploadedCallback
{
public:
	virtual ~SaveUploadedCallback() = default;
	virtual void SaveUploaded(SaveRecord save) = 0;
};
