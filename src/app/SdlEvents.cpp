// Translating SDL2's events.
#include "app/SdlEvents.h"
#include "app/KeyTable.h"

namespace
{

ShellEvent KeyEvent(ShellEvent::Type type, int key, std::uint16_t character, int modifiers)
{
	ShellEvent event;
	event.type = type;
	event.key = key;
	event.character = character;
	event.shift = modifiers & KMOD_LSHIFT;
	event.ctrl = modifiers & KMOD_LCTRL;
	event.alt = modifiers & KMOD_LALT;
	return event;
}

ShellEvent MouseEvent(ShellEvent::Type type, int x, int y)
{
	ShellEvent event;
	event.type = type;
	event.x = x;
	event.y = y;
	return event;
}

// Takes the text input event that comes right after a key press, when there is one.
bool TakeFollowingText(SDL_Event& text)
{
	SDL_Event next;
	// Peeks at the head of the queue whatever its type and leaves it in place: text further back
	// belongs to some later key and must not be attached to this one.
	if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1 || next.type != SDL_TEXTINPUT)
		return false;
	return SDL_PeepEvents(&text, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) == 1;
}

} // namespace

std::u16string DecodeText(const char* utf8)
{
	std::u16string units;
	const auto* bytes = reinterpret_cast<const unsigned char*>(utf8);
	size_t i = 0;
	while (bytes[i])
	{
		unsigned char lead = bytes[i];
		// The lead byte's high bits give the sequence length, 0 meaning no valid lead. For the
		// bytes C3 A9, C3 >> 5 is 6, so the length is 2; the mask 0x7F >> 2 keeps 3, and 3 << 6 |
		// 0x29 gives U+00E9.
		int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
		if (length == 0)
		{
			++i; // a stray continuation byte or an invalid lead
			continue;
		}
		char32_t point = length == 1 ? lead : lead & (0x7F >> length);
		int taken = 1;
		// The terminating zero is not a continuation byte, so a sequence cut short ends here
		// without reading past the string. Only accepted bytes are counted, so the byte that broke
		// the sequence is tried next as a lead.
		while (taken < length && (bytes[i + taken] & 0xC0) == 0x80)
			point = (point << 6) | (bytes[i + taken++] & 0x3F);
		i += taken;
		// The smallest character each length may encode, indexed by length. C0 80 decodes to 0,
		// below 0x80, and is dropped as overlong.
		static constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
		bool whole = taken == length && point >= SMALLEST[length];
		bool surrogate = point >= 0xD800 && point <= 0xDFFF;
		if (whole && !surrogate && point <= 0xFFFF)
			units.push_back(static_cast<char16_t>(point));
	}
	return units;
}

bool SdlEventSource::Poll(ShellEvent& event)
{
	SDL_Event sdlEvent;
	// One SDL event may queue several events or none, as a dropped key repeat does, so this goes
	// on until something is pending or SDL has no more.
	while (pending.empty())
	{
		if (!SDL_PollEvent(&sdlEvent))
			return false;
		Translate(sdlEvent);
	}
	event = pending.front();
	pending.pop_front();
	return true;
}

// Skip is the number of leading UTF-16 units that a key press has already carried.
void SdlEventSource::PushText(const char* utf8, size_t skip, int modifiers)
{
	std::u16string units = DecodeText(utf8);
	for (size_t i = skip; i < units.size(); ++i)
	{
		pending.push_back(KeyEvent(ShellEvent::Type::KeyPress, 0, units[i], modifiers));
		pending.push_back(KeyEvent(ShellEvent::Type::KeyRelease, 0, 0, modifiers));
	}
}

void SdlEventSource::Translate(const SDL_Event& event)
{
	SDL_Event text;
	switch (event.type)
	{
	case SDL_KEYDOWN:
	{
		// The text is taken before the repeat check so that a repeat's text is dropped with it;
		// left in the queue, it would come back as typing with key 0.
		bool typed = TakeFollowingText(text);
		if (event.key.repeat)
			break;
		int key = LegacyKeyNumber(event.key.keysym.sym);
		std::u16string units = typed ? DecodeText(text.text.text) : std::u16string();
		// Without usable text the character is worked out from the key number. When the text has
		// several units, the first goes with this press and PushText sends the rest.
		std::uint16_t character = units.empty() ? ControlCharacter(key) : units[0];
		pending.push_back(KeyEvent(ShellEvent::Type::KeyPress, key, character, event.key.keysym.mod));
		if (typed)
			PushText(text.text.text, 1, event.key.keysym.mod);
		break;
	}
	case SDL_KEYUP:
		pending.push_back(
		    KeyEvent(ShellEvent::Type::KeyRelease, LegacyKeyNumber(event.key.keysym.sym), 0, event.key.keysym.mod));
		break;
	case SDL_TEXTINPUT:
		// A text event holds no modifiers of its own, so the current keyboard state is used.
		PushText(event.text.text, 0, SDL_GetModState());
		break;
	case SDL_MOUSEMOTION:
		lastX = event.motion.x;
		lastY = event.motion.y;
		pending.push_back(MouseEvent(ShellEvent::Type::MouseMove, lastX, lastY));
		break;
	case SDL_MOUSEBUTTONDOWN:
	case SDL_MOUSEBUTTONUP:
	{
		lastX = event.button.x;
		lastY = event.button.y;
		bool down = event.type == SDL_MOUSEBUTTONDOWN;
		ShellEvent button = MouseEvent(down ? ShellEvent::Type::MouseDown : ShellEvent::Type::MouseUp, lastX, lastY);
		button.button = LegacyButtonNumber(event.button.button);
		pending.push_back(button);
		break;
	}
	case SDL_MOUSEWHEEL:
	{
		// A flipped wheel reports y with the opposite sign; negating it gives both settings the
		// same direction. Purely sideways scrolling leaves 0 and queues nothing.
		int steps = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
		if (steps == 0)
			break;
		ShellEvent wheel = MouseEvent(ShellEvent::Type::MouseWheel, lastX, lastY);
		// The size of the movement is lost: a y of 3 still makes a single step of 1.
		wheel.delta = steps > 0 ? 1 : -1;
		pending.push_back(wheel);
		break;
	}
	case SDL_QUIT:
		pending.push_back(ShellEvent());
		break;
	default:
		break;
	}
}
