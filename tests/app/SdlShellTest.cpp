// The platform layer over SDL2, under SDL's dummy video driver: the key table, SDL2's events as
// the toolkit's (text merged into key presses, repeats dropped, left-hand modifiers, the wheel
// and the side buttons), the window at scale 1 and 2 with the mouse mapped back, and the
// clipboard.

#include "app/SdlShell.h"
#include "app/KeyTable.h"
#include "app/SdlEvents.h"
#include "app/SdlVideo.h"

#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace
{

// Feeds hand-made events into SDL's real queue and reads them back through the event source.
// GoogleTest builds a new fixture for each test, so whatever the source remembers, such as the
// last mouse position, does not carry over.
class SdlShellTest : public testing::Test
{
protected:
	// Video is started once for the suite, before the first test, because the queue, the windows
	// and the clipboard all depend on it.
	static void SetUpTestSuite() { ASSERT_EQ(InitialiseVideo(), 0) << "the tests run with SDL_VIDEODRIVER=dummy"; }
	// SDL's queue is shared by the whole process, so events left by an earlier test or its window
	// are thrown away first; otherwise the exact event counts below would be off.
	void SetUp() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

	static void PushKey(Uint32 type, SDL_Keycode sym, Uint16 mod = 0, Uint8 repeat = 0)
	{
		SDL_Event event{};
		event.type = type;
		event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
		event.key.repeat = repeat;
		event.key.keysym.sym = sym;
		event.key.keysym.mod = mod;
		SDL_PushEvent(&event);
	}
	static void PushText(const char* text)
	{
		SDL_Event event{};
		event.type = SDL_TEXTINPUT;
		// The event starts zeroed and the last byte is never written, so the text stays
		// terminated. SDL's buffer has 32 bytes, which leaves 31 for text; anything longer is cut.
		std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
		SDL_PushEvent(&event);
	}
	// Window id 0 belongs to no SDL window. The scale test passes a real id, since its positions
	// are in that window's pixels.
	static void PushMotion(int x, int y, Uint32 windowID = 0)
	{
		SDL_Event event{};
		event.type = SDL_MOUSEMOTION;
		event.motion.windowID = windowID;
		event.motion.x = x;
		event.motion.y = y;
		SDL_PushEvent(&event);
	}
	static void PushButton(Uint32 type, Uint8 button, int x, int y)
	{
		SDL_Event event{};
		event.type = type;
		event.button.button = button;
		event.button.x = x;
		event.button.y = y;
		SDL_PushEvent(&event);
	}
	static void PushWheel(int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL)
	{
		SDL_Event event{};
		event.type = SDL_MOUSEWHEEL;
		event.wheel.y = y;
		event.wheel.direction = direction;
		SDL_PushEvent(&event);
	}

	// Polls until the source reports nothing more, so a test sees all the toolkit events its
	// pushed SDL events produced, in order. The size check after it thereby also catches surplus
	// events.
	std::vector<ShellEvent> Drain()
	{
		std::vector<ShellEvent> events;
		ShellEvent event;
		while (source.Poll(event))
			events.push_back(event);
		return events;
	}

	SdlEventSource source;
};

// Keys with a Latin-1 code keep it, while the others move to SDL 1.2's numbers in blocks: keypad 5
// is 256 + 5 = 261 and F12 is 282 + 11 = 293. Zero stands for a key without a number. The
// modifiers are listed singly because their order varies: right comes before left for Shift, Ctrl
// and Alt, but left before right for the GUI keys.
TEST(KeyTableTest, SdlTwoKeyCodesBecomeSdlOneKeyNumbers)
{
	struct Case
	{
		SDL_Keycode code;
		int legacy;
	};
	const Case cases[] = {
	    {SDLK_a, 97},
	    {SDLK_z, 122},
	    {SDLK_0, 48},
	    {SDLK_9, 57},
	    {SDLK_SPACE, 32},
	    {SDLK_RETURN, 13},
	    {SDLK_ESCAPE, 27},
	    {SDLK_BACKSPACE, 8},
	    {SDLK_TAB, 9},
	    {SDLK_DELETE, 127},
	    {SDLK_LEFTBRACKET, 91},
	    {0xE9, 0xE9}, // é keeps its Latin-1 code
	    {SDLK_UP, 273},
	    {SDLK_DOWN, 274},
	    {SDLK_RIGHT, 275},
	    {SDLK_LEFT, 276},
	    {SDLK_INSERT, 277},
	    {SDLK_HOME, 278},
	    {SDLK_END, 279},
	    {SDLK_PAGEUP, 280},
	    {SDLK_PAGEDOWN, 281},
	    {SDLK_KP_0, 256},
	    {SDLK_KP_5, 261},
	    {SDLK_KP_9, 265},
	    {SDLK_KP_PERIOD, 266},
	    {SDLK_KP_DIVIDE, 267},
	    {SDLK_KP_MULTIPLY, 268},
	    {SDLK_KP_MINUS, 269},
	    {SDLK_KP_PLUS, 270},
	    {SDLK_KP_ENTER, 271},
	    {SDLK_KP_EQUALS, 272},
	    {SDLK_F1, 282},
	    {SDLK_F12, 293},
	    {SDLK_F15, 296},
	    {SDLK_NUMLOCKCLEAR, 300},
	    {SDLK_CAPSLOCK, 301},
	    {SDLK_SCROLLLOCK, 302},
	    {SDLK_RSHIFT, 303},
	    {SDLK_LSHIFT, 304},
	    {SDLK_RCTRL, 305},
	    {SDLK_LCTRL, 306},
	    {SDLK_RALT, 307},
	    {SDLK_LALT, 308},
	    {SDLK_LGUI, 311},
	    {SDLK_RGUI, 312},
	    {SDLK_PAUSE, 19},
	    {SDLK_PRINTSCREEN, 316},
	    {SDLK_MENU, 319},
	    {SDLK_F16, 0},
	    {0x436, 0}, // keys SDL 1.2 had no number for
	};
	for (const Case& c : cases)
		EXPECT_EQ(LegacyKeyNumber(c.code), c.legacy) << SDL_GetKeyName(c.code);
}

// SDL 1.2 used buttons 4 and 5 for the wheel, whereas SDL2 gives those values to the side buttons.
// They are moved up by two, to 6 and 7, so that a side button is not taken for a wheel step.
TEST(KeyTableTest, SideButtonsGetNumbersPastTheWheel)
{
	EXPECT_EQ(LegacyButtonNumber(SDL_BUTTON_LEFT), 1u);
	EXPECT_EQ(LegacyButtonNumber(SDL_BUTTON_MIDDLE), 2u);
	EXPECT_EQ(LegacyButtonNumber(SDL_BUTTON_RIGHT), 3u);
	EXPECT_EQ(LegacyButtonNumber(SDL_BUTTON_X1), 6u);
	EXPECT_EQ(LegacyButtonNumber(SDL_BUTTON_X2), 7u);
}

// Three SDL events become two: the text is folded into the press before it, and the release
// carries no character. The key stays 97 for the letter key even though Shift makes the character
// 'A'.
TEST_F(SdlShellTest, AKeyPressCarriesTheTextThatFollowsIt)
{
	PushKey(SDL_KEYDOWN, SDLK_a, KMOD_LSHIFT);
	PushText("A");
	PushKey(SDL_KEYUP, SDLK_a, KMOD_LSHIFT);
	std::vector<ShellEvent> events = Drain();
	ASSERT_EQ(events.size(), 2u);
	EXPECT_EQ(events[0].type, ShellEvent::Type::KeyPress);
	EXPECT_EQ(events[0].key, 97);
	EXPECT_EQ(events[0].character, 'A');
	EXPECT_TRUE(events[0].shift);
	EXPECT_EQ(events[1].type, ShellEvent::Type::KeyRelease);
	EXPECT_EQ(events[1].key, 97);
	EXPECT_EQ(events[1].character, 0);
}

// No text event follows these presses, so the character must come from the key itself. Keypad
// Enter shows the two are separate: its key is 271 but its character is 13. Ctrl with C gives 0,
// not a control code.
TEST_F(SdlShellTest, KeysWithoutTextCarrySdlOnesControlCharacters)
{
	struct Case
	{
		SDL_Keycode sym;
		int key;
		std::uint16_t character;
	};
	const Case cases[] = {{SDLK_RETURN, 13, 13},  {SDLK_KP_ENTER, 271, 13}, {SDLK_ESCAPE, 27, 27}, {SDLK_TAB, 9, 9},
	                      {SDLK_BACKSPACE, 8, 8}, {SDLK_DELETE, 127, 127},  {SDLK_LEFT, 276, 0},   {SDLK_c, 99, 0}};
	for (const Case& c : cases)
	{
		PushKey(SDL_KEYDOWN, c.sym, KMOD_LCTRL);
		// The queue is drained after each single press, so the source must also deliver a press
		// when nothing follows it.
		std::vector<ShellEvent> events = Drain();
		ASSERT_EQ(events.size(), 1u);
		EXPECT_EQ(events[0].key, c.key);
		EXPECT_EQ(events[0].character, c.character) << SDL_GetKeyName(c.sym);
		EXPECT_TRUE(events[0].ctrl);
	}
}

TEST_F(SdlShellTest, OnlyTheLeftHandModifiersCount)
{
	struct Case
	{
		Uint16 mod;
		bool shift, ctrl, alt;
	};
	const Case cases[] = {
	    {KMOD_LSHIFT, true, false, false},
	    {KMOD_LCTRL, false, true, false},
	    {KMOD_LALT, false, false, true},
	    {KMOD_RSHIFT | KMOD_RCTRL | KMOD_RALT, false, false, false},
	    {KMOD_CAPS | KMOD_NUM, false, false, false},
	    {KMOD_LSHIFT | KMOD_LCTRL | KMOD_LALT | KMOD_RALT, true, true, true},
	};
	for (const Case& c : cases)
	{
		// A release is enough here, as the modifiers travel with it too and no text has to be
		// considered.
		PushKey(SDL_KEYUP, SDLK_x, c.mod);
		std::vector<ShellEvent> events = Drain();
		ASSERT_EQ(events.size(), 1u);
		EXPECT_EQ(events[0].shift, c.shift) << std::hex << c.mod;
		EXPECT_EQ(events[0].ctrl, c.ctrl) << std::hex << c.mod;
		EXPECT_EQ(events[0].alt, c.alt) << std::hex << c.mod;
	}
}

// Six SDL events leave one press. If only the repeated presses were dropped, their two texts would
// arrive as key-zero presses and releases, four events more.
TEST_F(SdlShellTest, SdlsOwnKeyRepeatsAreDroppedWithTheirText)
{
	PushKey(SDL_KEYDOWN, SDLK_b);
	PushText("b");
	PushKey(SDL_KEYDOWN, SDLK_b, 0, 1);
	PushText("b");
	PushKey(SDL_KEYDOWN, SDLK_b, 0, 1);
	PushText("b");
	std::vector<ShellEvent> events = Drain();
	ASSERT_EQ(events.size(), 1u);
	EXPECT_EQ(events[0].character, 'b');
}

TEST_F(SdlShellTest, TextWithoutAKeyComesAsPressAndReleaseOfKeyZeroPerCharacter)
{
	PushText("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"); // é, €, and an emoji beyond one code unit
	std::vector<ShellEvent> events = Drain();
	// Two characters give a press and a release each; the emoji does not fit one UTF-16 code unit
	// and gives nothing.
	ASSERT_EQ(events.size(), 4u);
	EXPECT_EQ(events[0].type, ShellEvent::Type::KeyPress);
	EXPECT_EQ(events[0].key, 0);
	EXPECT_EQ(events[0].character, 0xE9);
	EXPECT_EQ(events[1].type, ShellEvent::Type::KeyRelease);
	EXPECT_EQ(events[2].character, 0x20AC);
	EXPECT_EQ(events[3].type, ShellEvent::Type::KeyRelease);

	// Text of several characters after a key: the first goes with the key.
	PushKey(SDL_KEYDOWN, SDLK_q);
	PushText("qr");
	events = Drain();
	// The press of 'q' takes the first character, and 'r' follows as a press and release of key 0,
	// which makes three.
	ASSERT_EQ(events.size(), 3u);
	EXPECT_EQ(events[0].key, 'q');
	EXPECT_EQ(events[0].character, 'q');
	EXPECT_EQ(events[1].key, 0);
	EXPECT_EQ(events[1].character, 'r');
}

// Malformed or too large sequences are skipped without an error. The x behind most of them proves
// that decoding picks up again at the next good byte: in "\xC3x" the lead byte is dropped but the
// x is not swallowed with it.
TEST(DecodeTextTest, KeepsWholeCharactersOfOneCodeUnitOnly)
{
	struct Case
	{
		const char* utf8;
		std::u16string units;
	};
	const Case cases[] = {
	    {"abc", u"abc"},
	    {"\xC3\xA9", u"\u00E9"},
	    {"\xE2\x82\xAC", u"\u20AC"},
	    {"\xF0\x9F\x98\x80x", u"x"}, // beyond U+FFFF
	    {"\x80\xBFx", u"x"},         // stray continuation bytes
	    {"\xC3x", u"x"},             // a lead without its continuation
	    {"\xC0\xAFx", u"x"},         // an overlong form of '/'
	    {"\xED\xA0\x80x", u"x"},     // an encoded surrogate
	    {"\xE2\x82", u""},           // cut off at the end
	    {"\xFF\xFEx", u"x"},         // bytes that never lead
	};
	for (const Case& c : cases)
		EXPECT_EQ(DecodeText(c.utf8), c.units) << c.utf8;
}

// SDL's wheel events are pushed without a position, so the source has to supply the one from the
// motion before them.
TEST_F(SdlShellTest, TheWheelStepsAtTheLastMousePosition)
{
	PushMotion(40, 50);
	PushWheel(1);
	PushWheel(-3);
	PushWheel(1, SDL_MOUSEWHEEL_FLIPPED);
	PushWheel(0); // sideways only
	std::vector<ShellEvent> events = Drain();
	// Five events go in and four come out, because a vertical step of 0 is dropped. The size of a
	// step is lost, so -3 becomes -1, and a flipped direction turns 1 into -1.
	ASSERT_EQ(events.size(), 4u);
	const int deltas[] = {1, -1, -1};
	for (int i = 0; i < 3; ++i)
	{
		// The offset of one skips the mouse move at the front.
		EXPECT_EQ(events[i + 1].type, ShellEvent::Type::MouseWheel);
		EXPECT_EQ(events[i + 1].delta, deltas[i]);
		EXPECT_EQ(events[i + 1].x, 40);
		EXPECT_EQ(events[i + 1].y, 50);
	}
}

TEST_F(SdlShellTest, ButtonsArriveInSdlOnesNumbersAndTheSideButtonsAreNoWheel)
{
	PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 6);
	PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_X1, 7, 8);
	PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X2, 9, 10);
	PushWheel(1);
	std::vector<ShellEvent> events = Drain();
	ASSERT_EQ(events.size(), 4u);
	EXPECT_EQ(events[0].type, ShellEvent::Type::MouseDown);
	EXPECT_EQ(events[0].button, 3u);
	EXPECT_EQ(events[1].type, ShellEvent::Type::MouseUp);
	EXPECT_EQ(events[1].button, 6u);
	EXPECT_EQ(events[2].button, 7u);
	EXPECT_EQ(events[3].type, ShellEvent::Type::MouseWheel);
	// The wheel takes its position from the last button event, so presses and releases must update
	// the remembered position just as motion does.
	EXPECT_EQ(events[3].x, 9);
	EXPECT_EQ(events[3].y, 10);
}

TEST_F(SdlShellTest, AQuitRequestArrivesAsOne)
{
	SDL_Event quit{};
	quit.type = SDL_QUIT;
	SDL_PushEvent(&quit);
	std::vector<ShellEvent> events = Drain();
	ASSERT_EQ(events.size(), 1u);
	EXPECT_EQ(events[0].type, ShellEvent::Type::Quit);
}

// Odd window positions at scale 2 test the rounding: 1257 / 2 gives 628 and 3 / 2 gives 1. Mapping
// twice would turn 1257 into 314, so the far corner also shows that the division happens once.
TEST_F(SdlShellTest, TheWindowIsTheSurfaceTimesTheScaleAndTheMouseIsMappedBackOnce)
{
	const struct
	{
		int scale;
		int windowX, windowY;
		int surfaceX, surfaceY;
	} cases[] = {{1, 628, 423, 628, 423}, {2, 1257, 847, 628, 423}, {2, 2, 3, 1, 1}};
	for (const auto& c : cases)
	{
		SdlVideo video;
		ASSERT_TRUE(video.Open(c.scale, false));
		int width = 0;
		int height = 0;
		SDL_GetWindowSize(video.Window(), &width, &height);
		EXPECT_EQ(width, 629 * c.scale);
		EXPECT_EQ(height, 424 * c.scale);
		EXPECT_STREQ(SDL_GetWindowTitle(video.Window()), "The Quarzel");

		// The window's own id makes this look like motion SDL reported for that window.
		PushMotion(c.windowX, c.windowY, SDL_GetWindowID(video.Window()));
		std::vector<ShellEvent> events = Drain();
		ASSERT_EQ(events.size(), 1u);
		EXPECT_EQ(events[0].x, c.surfaceX) << "scale " << c.scale;
		EXPECT_EQ(events[0].y, c.surfaceY) << "scale " << c.scale;
	}
}

TEST_F(SdlShellTest, AFrameReachesTheWindowPixelForPixelAtScaleOneAndAsTwoByTwoSquaresAtScaleTwo)
{
	// Stepping one pixel across changes the first channel and stepping one down changes the
	// second, so a picture shifted by a pixel or with its axes swapped does not match.
	std::vector<pixel> frame(629 * 424);
	for (int y = 0; y < 424; ++y)
	{
		for (int x = 0; x < 629; ++x)
			frame[y * 629 + x] = PixRGB(x & 0xFF, y & 0xFF, (x * 7 + y * 3) & 0xFF);
	}
	for (int scale : {1, 2})
	{
		SdlVideo video;
		ASSERT_TRUE(video.Open(scale, false));
		video.Blit(frame.data());
		int width = 629 * scale;
		int height = 424 * scale;
		std::vector<pixel> shown(width * height);
		// SDL wants the pitch in bytes, hence the row's width times the pixel size. The format has
		// no alpha, so the comparison below masks the top byte away.
		ASSERT_EQ(SDL_RenderReadPixels(video.Renderer(), nullptr, SDL_PIXELFORMAT_RGB888, shown.data(),
		                               width * sizeof(pixel)),
		          0)
		    << SDL_GetError();
		// Mismatches are counted and checked once, as a wrong picture at scale 2 could otherwise
		// print over a million failures. Dividing both coordinates by the scale compares the shown
		// pixels (2,2), (3,2), (2,3) and (3,3) with the frame's pixel (1,1).
		int wrong = 0;
		for (int y = 0; y < height; ++y)
		{
			for (int x = 0; x < width; ++x)
				wrong += (shown[y * width + x] & 0xFFFFFF) != frame[(y / scale) * 629 + x / scale];
		}
		EXPECT_EQ(wrong, 0) << "scale " << scale;
	}
}

TEST_F(SdlShellTest, ChangingTheVideoModeResizesTheWindowOrKeepsTheOldMode)
{
	SdlVideo video;
	ASSERT_TRUE(video.Open(1, false));
	ASSERT_TRUE(video.SetVideoMode(2, false));
	int width = 0;
	int height = 0;
	SDL_GetWindowSize(video.Window(), &width, &height);
	EXPECT_EQ(width, 1258);
	EXPECT_EQ(height, 848);

	// A scale of 0 has no size and 1000 would need a window 629000 pixels wide. Both are refused,
	// and the scale and window width must still be those of the last successful change.
	EXPECT_FALSE(video.SetVideoMode(0, false));
	EXPECT_FALSE(video.SetVideoMode(1000, false));
	EXPECT_EQ(video.Scale(), 2);
	SDL_GetWindowSize(video.Window(), &width, &height);
	EXPECT_EQ(width, 1258);

	ASSERT_TRUE(video.SetVideoMode(1, false));
	SDL_GetWindowSize(video.Window(), &width, &height);
	EXPECT_EQ(width, 629);
	EXPECT_EQ(height, 424);

	// Full screen fills the desktop and keeps the frame's proportions; leaving it returns to
	// the window's size.
	ASSERT_TRUE(video.SetVideoMode(1, true));
	EXPECT_TRUE(SDL_GetWindowFlags(video.Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
	ASSERT_TRUE(video.SetVideoMode(2, false));
	// The plain full-screen bit is part of the desktop flag as well, so this fails if either kind
	// of full screen is still on.
	EXPECT_FALSE(SDL_GetWindowFlags(video.Window()) & SDL_WINDOW_FULLSCREEN);
	SDL_GetWindowSize(video.Window(), &width, &height);
	EXPECT_EQ(width, 1258);
}

// Opening directly in full screen is a separate path from switching an open window, so the
// window's flag and the reported state are both checked.
TEST_F(SdlShellTest, KioskModeOpensTheWindowFullScreen)
{
	SdlVideo video;
	ASSERT_TRUE(video.Open(1, true));
	EXPECT_TRUE(SDL_GetWindowFlags(video.Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
	EXPECT_TRUE(video.Fullscreen());
}

TEST_F(SdlShellTest, TheClipboardGoesThroughSdl)
{
	SdlVideo video;
	ASSERT_TRUE(video.Open(1, false));
	// The shell is built on the video object and declared after it, so it is destroyed first.
	SdlShell shell(video);
	ASSERT_TRUE(shell.PutClipboardText("sand and water"));
	// Starting with an empty string means the text compared below can only have come from the
	// clipboard.
	std::string text;
	ASSERT_TRUE(shell.TakeClipboardText(text));
	EXPECT_EQ(text, "sand and water");
	EXPECT_LE(shell.ElapsedMilliseconds(), shell.ElapsedMilliseconds());
}

} // namespace
