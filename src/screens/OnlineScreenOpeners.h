#pragma once
// The sign-in dialogue, the save preview and the tag editor in the form the game screen's table
// of screens takes them: each made controller is returned to the game screen, which shows its
// window and deletes it once it has exited. What the game screen does with the outcome arrives
// through plain functions, so that it needs to know nothing of these screens.

#include <functional>

class SaveRecord;
class ScreenController;

// Without a callback: on closing, the user it ends with becomes the Client's signed-in user.
ScreenController* MakeLoginScreen();

// The preview of an online save (date 0: its newest version). When the user opens the save,
// `opened` gets the record, with its save loaded, as the preview closes; the record stays the
// preview's, so the receiver copies what it keeps.
ScreenController* MakeSavePreview(int saveID, int saveDate, std::function<void(SaveRecord* save)> opened);

// The tag editor of a record that outlives it; `exited` runs when it closes.
ScreenController* MakeTagsScreen(SaveRecord* save, std::function<void()> exited);
