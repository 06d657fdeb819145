#pragma once
// How the save dialogues, the save-file browser and the stamp browser, which live above the
// game screen, hand back to it what the user did: the file written or chosen, the uploaded
// save, the stamp to paste. Each screen owns the callback it was given and deletes it.

#include "game/GameController.h"
#include "interface/ControllerCallback.h"
#include "interface/FileSavedCallback.h"
#include "interface/FileSelectedCallback.h"
#include "interface/SaveUploadedCallback.h"

// "Save to computer:" wrote the file: it becomes the open local file.
class GameController::LocalSaveCallback : public FileSavedCallback
{
public:
	explicit LocalSaveCallback(GameController* controller) : controller(controller) {}
	void FileSaved(SaveFile* file) override;

private:
	GameController* controller;
};

// "Save to server:" uploaded the save: the record, with the service's id, becomes the open
// online save.
class GameController::SaveUploadedCallback : public ::SaveUploadedCallback
{
public:
	explicit SaveUploadedCallback(GameController* controller) : controller(controller) {}
	void SaveUploaded(SaveRecord save) override;

private:
	GameController* controller;
};

// The save-file browser's choice is opened; the copy it hands over is this callback's.
class GameController::LocalSaveOpenCallback : public FileSelectedCallback
{
public:
	explicit LocalSaveOpenCallback(GameController* controller) : controller(controller) {}
	void FileSelected(SaveFile* file) override;

private:
	GameController* controller;
};

// The stamp browser has closed: a chosen stamp goes into paste mode.
class GameController::StampsCallback : public ControllerCallback
{
public:
	explicit StampsCallback(GameController* controller) : controller(controller) {}
	void ControllerExit() override;

private:
	GameController* controller;
};
