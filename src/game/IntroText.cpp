/*
 * Joins the version numbers and the fixed help text into one string, built anew on each call. The
 * short version goes into the heading and the longer one, with the build number, into the last
 * line, next to a fixed list of build features.
 */
#include "game/IntroText.h"

#include "common/Version.h"

std::string GameIntroText()
{
	// Major 1, minor 2 and build 3 would give "1.2" here and "1.2.3" for the build line.
	const std::string version = std::to_string(version::Major) + "." + std::to_string(version::Minor);
	const std::string build = version + "." + std::to_string(version::Build);
	// The std::string around ProductName makes the first + a string join. Each \b is a single
	// backspace character, and the letter right after it belongs to the colour code, not to the
	// sentence: "\bgTo" shows as "To". The row under the heading is 19 copies of one glyph.
	return "\bl" + std::string(version::ProductName) + " - Version " + version +
	       " - service.quarzel.example, #quarzel on the project's chat\n" + std::string(19, '\x7F') +
	       "\n"
	       "\n"
	       "\bgControl+C/V/X are Copy, Paste and cut respectively.\n"
	       "\bgTo choose a material, hover over one of the icons on the right, it will show a selection of elements "
	       "in that group.\n"
	       "\bgPick your material from the menu using mouse left/right buttons.\n"
	       "Draw freeform lines by dragging your mouse left/right button across the drawing area.\n"
	       "Shift+drag will create straight lines of particles.\n"
	       "Ctrl+drag will result in filled rectangles.\n"
	       "Ctrl+Shift+click will flood-fill a closed area.\n"
	       "Ctrl+Z will act as Undo.\n"
	       "Middle click or Alt+Click to \"sample\" the particles.\n"
	       "\n"
	       "\boUse 'Z' for a zoom tool. Click to make the drawable zoom window stay around. Use the wheel to change "
	       "the zoom strength\n"
	       "Use 'S' to save parts of the window as 'stamps'.\n"
	       "'L' will load the most recent stamp, 'K' shows a library of stamps you saved.\n"
	       "Use the mouse scroll wheel to change the tool size for particles.\n"
	       "The spacebar can be used to pause physics.\n"
	       "'P' will take a screenshot and save it into the current directory.\n"
	       "\n"
	       "Written for Quarzel by its contributors, from the game's description.\n"
	       "Elements, physics and interface by the Quarzel developers.\n"
	       "Thanks to everyone who tested, reported and suggested.\n"
	       "\n"
	       "\bgTo use online features such as saving, you need to register at: "
	       "\brservice.quarzel.example/Register.html\n"
	       "\n"
	       "\bt" +
	       build + " WIN32 X86 X86_SSE2 LUACONSOLE GRAVFFT ";
}
