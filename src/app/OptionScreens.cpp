// The game screen's table gets the screens that change how the running game looks and behaves,
// and the ones that choose a colour or a tool for it.
#include "app/OptionScreens.h"

#include "game/GameScreens.h"
#include "screens/colourpicker/ColourPickerActivity.h"
#include "screens/elementsearch/ElementSearchActivity.h"
#include "screens/options/OptionsController.h"
#include "screens/renderoptions/RenderController.h"

#include <utility>

void AddOptionScreens(GameScreens& screens)
{
	screens.makeRenderOptions = [](Renderer* renderer, ControllerCallback* callback) -> ScreenController*
	{ return new RenderController(renderer, callback); };
	screens.makeOptions = [](GameModel* model, ControllerCallback* callback) -> ScreenController*
	{ return new OptionsController(model, callback); };
	// The two windows show themselves and delete themselves when they close.
	screens.openColourPicker = [](ui::Colour initial, ColourPickedCallback* callback)
	{ new ColourPickerActivity(initial, callback); };
	screens.openElementSearch = [](GameModel* model, std::vector<Tool*> tools)
	{ new ElementSearchActivity(model, std::move(tools)); };
}
